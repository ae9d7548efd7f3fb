// PNG and JPEG decoding into textures and raw images, frame grids and PNG writing.
// Fixtures are encoded in the test.
#include "graphics/ImageDecoder.h"
#include "graphics/FileImage.h"
#include "graphics/FrameGrid.h"
#include "graphics/FrameGridLoader.h"
#include "graphics/ImageArena.h"
#include "graphics/PixelFormat.h"
#include "graphics/SaveTexture.h"
#include "graphics/Surface.h"
#include "graphics/TextureFactory.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace lv {
namespace {

// Shadows wider than their rows catch code that ignores the pitch.
class PaddedFactory : public TextureFactory {
public:
    // With `pow2` false the surface has exactly the size asked for; with true each side is rounded
    // up to a power of two, which leaves texels outside the picture.
    explicit PaddedFactory(bool pow2 = false) : pow2_(pow2) {}
    std::unique_ptr<Surface> createBlankTexture(uint32_t w, uint32_t h, uint32_t fmt) override {
        uint32_t sw = w, sh = h;
        // Adding the lowest set bit carries upward until one bit is left, which is the next power
        // of two: 21 goes 22, 24, 32 and 9 goes 10, 12, 16. A size that is already a power of two,
        // or 0, skips the loop.
        while (pow2_ && (sw & (sw - 1)))
            sw += sw & (~sw + 1);
        while (pow2_ && (sh & (sh - 1)))
            sh += sh & (~sh + 1);
        auto s = std::make_unique<Surface>(nullptr, Surface::Kind::Texture, sw, sh, fmt);
        // Twelve spare bytes a row: a 21 texel row takes 84 bytes but starts 96 after the previous
        // one. The memory estimate in the FrameGrids test counts this pitch, so changing the 12
        // changes the sum expected there.
        s->setPitchForTesting(sw * 4 + 12);
        // The surface keeps the picture's own size beside its rounded one, since after rounding
        // the two can differ.
        s->setImageSize(w, h);
        return s;
    }

private:
    bool pow2_;
};

// Pixel (x, y) of the image as R, G, B, A; a pattern that differs per channel.
uint8_t channelAt(uint32_t x, uint32_t y, int c) {
    // The sum wraps modulo 256. Neighbours differ by 7 across, 13 down and 61 between channels, so
    // a shifted row or swapped channels give a wrong value. Channel 3 of (20, 8) is 140 + 104 +
    // 183 = 427, stored as 171.
    return uint8_t(x * 7 + y * 13 + c * 61);
}

// Encodes the `channelAt` pattern with libpng in memory, so that `expectedArgb` can predict each
// decoded pixel. Palette pictures are the exception: they hold a checkerboard of two indices,
// which serves only to be refused.
std::vector<uint8_t> encodePng(uint32_t w, uint32_t h, int colourType, int bitDepth) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep d, png_size_t n) {
            // The lambda captures nothing because libpng takes a plain function pointer; the
            // output vector travels as the io pointer handed to `png_set_write_fn`. libpng calls
            // this many times with small pieces, hence the append.
            auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), d, d + n);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // A paletted PNG must carry its palette ahead of the pixel data, so it is set before
    // `png_write_info` writes the header chunks.
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[2] = {{0, 0, 0}, {255, 255, 255}};
        png_set_PLTE(png, info, palette, 2);
    }
    png_write_info(png, info);
    const int channels = colourType == PNG_COLOR_TYPE_RGBA         ? 4
                         : colourType == PNG_COLOR_TYPE_RGB        ? 3
                         : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                   : 1;
    // At 16 bits both bytes of a sample get the same value, so their order in the file does not
    // matter. A row of 21 RGB pixels is then 21 * 3 * 2 = 126 bytes.
    const size_t bytes = bitDepth == 16 ? 2 : 1;
    std::vector<uint8_t> row(w * channels * bytes);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                for (size_t b = 0; b < bytes; ++b)
                    row[(x * channels + c) * bytes + b] =
                        colourType == PNG_COLOR_TYPE_PALETTE ? uint8_t((x + y) & 1) : channelAt(x, y, c);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Every row is the same: the left half is (200, 120, 40) and the right half (40, 100, 160). With
// one component only the first value of each is used, 200 and 40.
std::vector<uint8_t> encodeJpeg(uint32_t w, uint32_t h, int components) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager has to be in place before `jpeg_create_compress`, which already reports
    // its failures through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // Given a null buffer and size 0, libjpeg allocates the output itself and may replace it as it
    // grows. `mem` and `size` are therefore meaningful only after `jpeg_finish_compress`.
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on `in_color_space`, so it must be set first; the quality comes after,
    // as the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(w * components);
    // `jpeg_write_scanlines` advances `next_scanline`, which is what ends this loop.
    while (cinfo.next_scanline < h) {
        // Smooth blocks of colour survive compression nearly unchanged.
        for (uint32_t x = 0; x < w; ++x)
            for (int c = 0; c < components; ++c)
                row[x * components + c] = x < w / 2 ? uint8_t(200 - c * 80) : uint8_t(40 + c * 60);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&cinfo);
    // Destroying the compressor does not release the memory destination's buffer; it came from
    // malloc and belongs to the caller, so it is freed here once copied.
    free(mem);
    return out;
}

// Reads one 32-bit texel through the real pitch. The `true` asks for a read-only lock, which
// leaves the surface's `opaque()` answer as it was; a plain lock would clear it. The surface must
// be lockable and have four bytes a texel.
uint32_t pixelAt(Surface& s, uint32_t x, uint32_t y) {
    uint32_t pitch = 0;
    uint8_t* bits = s.lockSurface(pitch, true);
    uint32_t v = 0;
    std::memcpy(&v, bits + size_t(y) * pitch + x * 4, 4);
    s.unlockSurface();
    return v;
}

// Packs the pattern as A, R, G, B from the top byte down. Pixel (7, 5) has channels 114, 175, 236
// and 41, giving 0x2972AFEC. Without alpha the top byte is 0, so callers mask that byte off the
// decoded texel before comparing.
uint32_t expectedArgb(uint32_t x, uint32_t y, bool alpha) {
    return (alpha ? uint32_t(channelAt(x, y, 3)) << 24 : 0u) | uint32_t(channelAt(x, y, 0)) << 16 |
           uint32_t(channelAt(x, y, 1)) << 8 | channelAt(x, y, 2);
}

TEST(ImageDecoder, PngKindsAcceptedAndRefused) {
    struct Case {
        int colourType, bitDepth;
        uint32_t format; // 0: refused
        std::u16string message;
    } cases[] = {
        {PNG_COLOR_TYPE_RGB, 8, RGB_x8, u""},
        {PNG_COLOR_TYPE_RGBA, 8, ARGB_8, u""},
        {PNG_COLOR_TYPE_RGB, 16, 0, u"images with more than 8 bits per channel are not supported"},
        {PNG_COLOR_TYPE_GRAY, 8, 0, u"images with less than 3 channels are not supported"},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 8, 0, u"images with less than 3 channels are not supported"},
        {PNG_COLOR_TYPE_PALETTE, 8, 0, u"unsupported paletted PNG file"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = encodePng(21, 9, c.colourType, c.bitDepth);
        FileImage file{bytes.data(), uint32_t(bytes.size()), 0};
        ImageArena arena(ImageArena::kSingleCapacity);
        PaddedFactory factory;
        LogCapture log;
        auto t = decodeToTexture(file, arena, factory);
        if (!c.format) {
            EXPECT_FALSE(t);
            ASSERT_FALSE(log.lines().empty());
            EXPECT_EQ(log.lines().back(), c.message);
            continue;
        }
        ASSERT_TRUE(t) << (log.lines().empty() ? "" : toUtf8(log.lines().back()));
        EXPECT_EQ(t->pixelFormat(), c.format);
        const bool alpha = c.format == ARGB_8;
        // Three of the points are corners of the 21 by 9 picture, where a wrong pitch or a lost
        // last row or column shows; (7, 5) lies inside.
        for (auto [x, y] : {std::pair{0u, 0u}, {20u, 0u}, {7u, 5u}, {20u, 8u}})
            EXPECT_EQ(pixelAt(*t, x, y) & (alpha ? 0xFFFFFFFFu : 0xFFFFFFu), expectedArgb(x, y, alpha))
                << x << "," << y;
    }
}

// Like `encodePng` for 8-bit RGBA, except that the alpha of each pixel comes from the callback
// while the colours keep the pattern.
std::vector<uint8_t> encodeRgba(uint32_t w, uint32_t h,
                                const std::function<uint8_t(uint32_t, uint32_t)>& alpha) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep d, png_size_t n) {
            auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), d, d + n);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(w * 4);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c)
                row[x * 4 + c] = channelAt(x, y, c);
            row[x * 4 + 3] = alpha(x, y);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A picture with an alpha channel hides what it is drawn over only when every texel the
// device holds is at full alpha; a later write may change that.
TEST(ImageDecoder, OpaqueOnlyWhenEveryTexelHasFullAlpha) {
    struct Case {
        const char* what;
        std::function<uint8_t(uint32_t, uint32_t)> alpha;
        bool pow2;
        bool opaque;
    } cases[] = {
        {"full alpha", [](uint32_t, uint32_t) { return uint8_t(255); }, false, true},
        {"one texel short of full",
         [](uint32_t x, uint32_t y) { return uint8_t(x == 20 && y == 8 ? 254 : 255); }, false, false},
        {"clear corner", [](uint32_t x, uint32_t y) { return uint8_t(x + y == 0 ? 0 : 255); }, false, false},
        // The padding of a power-of-two texture holds nothing.
        {"full alpha, padded", [](uint32_t, uint32_t) { return uint8_t(255); }, true, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = encodeRgba(21, 9, c.alpha);
        FileImage file{bytes.data(), uint32_t(bytes.size()), 0};
        ImageArena arena(ImageArena::kSingleCapacity);
        // With `pow2` set the 21 by 9 picture lands in a 32 by 16 surface, so full alpha in the
        // file does not make the whole texture opaque.
        PaddedFactory factory(c.pow2);
        auto t = decodeToTexture(file, arena, factory);
        ASSERT_TRUE(t) << c.what;
        EXPECT_EQ(t->opaque(), c.opaque) << c.what;
        // The read lock has to be tried first: the write lock drops the opaque mark even though no
        // byte is changed here, and after that there would be nothing left to observe.
        uint32_t pitch = 0;
        ASSERT_TRUE(t->lockSurface(pitch, true));
        t->unlockSurface();
        EXPECT_EQ(t->opaque(), c.opaque) << c.what << ", after a read";
        ASSERT_TRUE(t->lockSurface(pitch));
        t->unlockSurface();
        EXPECT_FALSE(t->opaque()) << c.what << ", after a write";
    }
}

TEST(ImageDecoder, RefillChecksSizeAndFormat) {
    std::vector<uint8_t> bytes = encodePng(8, 8, PNG_COLOR_TYPE_RGBA, 8);
    ImageArena arena(ImageArena::kSingleCapacity);
    PaddedFactory factory;
    auto same = factory.createBlankTexture(8, 8, ARGB_8);
    FileImage file{bytes.data(), uint32_t(bytes.size()), 0};
    ASSERT_TRUE(decodeIntoTexture(file, arena, *same));
    EXPECT_EQ(pixelAt(*same, 3, 4), expectedArgb(3, 4, true));

    auto other = factory.createBlankTexture(8, 8, RGB_x8);
    LogCapture log;
    // Back to the start of the file, so that the second decode reads the same picture and fails
    // only because of the texture's format.
    file.position = 0;
    arena.reset();
    EXPECT_FALSE(decodeIntoTexture(file, arena, *other));
    // Two lines are expected: the comparison names both sets of params, then the general failure
    // follows. The sizes agree, so the differing pf values alone cause the refusal.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0],
              u"different texture params on recreation. Surface params: 8 by 8, pf = 16, Required "
              u"params: 8 by 8, pf = 1");
    EXPECT_EQ(log.lines()[1], u"surface creation failed");
}

TEST(ImageDecoder, JpegDecodesAndBrokenFilesFailWithoutEndingTheProcess) {
    std::vector<uint8_t> good = encodeJpeg(32, 16, 3);
    ImageArena arena(ImageArena::kSingleCapacity);
    PaddedFactory factory;
    FileImage file{good.data(), uint32_t(good.size()), 0};
    auto t = decodeToTexture(file, arena, factory);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pixelFormat(), uint32_t(RGB_x8));
    // Columns 4 and 28 lie well away from the colour edge at column 16, so compression blurs
    // neither. The left red is 200 - 0, the left blue 200 - 2 * 80 = 40 and the right green 40 +
    // 60 = 100, each within 4.
    const uint32_t left = pixelAt(*t, 4, 8), right = pixelAt(*t, 28, 8);
    EXPECT_NEAR(int(left >> 16 & 0xFF), 200, 4);
    EXPECT_NEAR(int(left & 0xFF), 40, 4);
    EXPECT_NEAR(int(right >> 8 & 0xFF), 100, 4);

    // libjpeg's stock error handler calls exit, so getting through all these cases is itself part
    // of the check. The 20 bytes of "header only" are the start marker and the JFIF segment, with
    // no tables or picture size after them.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::u16string message; // empty: any line
    } cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)), u""},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20), u""},
        {"not an image", std::vector<uint8_t>(64, 0x5A), u""},
        {"grey", encodeJpeg(8, 8, 1), u"1-component jpg files are not supported"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        FileImage f{c.bytes.data(), uint32_t(c.bytes.size()), 0};
        EXPECT_FALSE(decodeToTexture(f, arena, factory)) << c.what;
        ASSERT_FALSE(log.lines().empty()) << c.what;
        if (!c.message.empty()) {
            EXPECT_EQ(log.lines().back(), c.message);
        }
    }
}

TEST(ImageDecoder, TruncatedPngFails) {
    std::vector<uint8_t> bytes = encodePng(64, 64, PNG_COLOR_TYPE_RGB, 8);
    // The last chunk of a PNG, IEND, takes 12 bytes, so cutting 40 also reaches into the image
    // data before it.
    bytes.resize(bytes.size() - 40);
    ImageArena arena(ImageArena::kSingleCapacity);
    PaddedFactory factory;
    LogCapture log;
    FileImage file{bytes.data(), uint32_t(bytes.size()), 0};
    EXPECT_FALSE(decodeToTexture(file, arena, factory));
    EXPECT_FALSE(log.lines().empty());
}

TEST(ImageDecoder, ArenaTooSmallFailsTheDecode) {
    std::vector<uint8_t> bytes = encodePng(64, 64, PNG_COLOR_TYPE_RGBA, 8);
    // The pixels alone need 64 * 64 * 4 = 16384 bytes, four times this arena. The decode must fail
    // and leave a nonzero shortfall for the caller to read.
    ImageArena arena(4096);
    LogCapture log;
    FileImage file{bytes.data(), uint32_t(bytes.size()), 0};
    RawImage raw;
    EXPECT_FALSE(decodeToRawImage(file, arena, raw));
    EXPECT_GT(arena.shortfall(), 0u);
}

TEST(FrameGrids, SingleTextureAndPerFrameGrids) {
    std::vector<uint8_t> bytes = encodePng(256, 128, PNG_COLOR_TYPE_RGBA, 8);
    ImageArena arena(ImageArena::kBulkCapacity / 8);
    PaddedFactory factory(true);
    FileImage file{bytes.data(), uint32_t(bytes.size()), 0};
    FrameGrid single(64, 64, true);
    ASSERT_TRUE(createAnimation(arena, file, single, u"anim", factory));
    EXPECT_EQ(single.columns, 4u);
    EXPECT_EQ(single.rows, 2u);
    // Frames run row by row: frame 5 of 4 columns is column 1, row 1. Its left edge is 64 / 256 =
    // 0.25 and its top 64 / 128 = 0.5. Both sides are already powers of two, so the factory adds
    // no padding that would alter these fractions.
    const TextureFrame& f = single.frames[5];
    EXPECT_FLOAT_EQ(f.u0, 0.25f);
    EXPECT_FLOAT_EQ(f.v0, 0.5f);
    EXPECT_FLOAT_EQ(f.u1, 0.5f);
    EXPECT_FLOAT_EQ(f.v1, 1.0f);
    file.position = 0;
    EXPECT_TRUE(recreateAnimation(arena, single, file, u"anim"));

    FrameGrid perFrame(64, 64, false);
    file.position = 0;
    ASSERT_TRUE(createAnimation(arena, file, perFrame, u"anim", factory));
    ASSERT_EQ(perFrame.frameCount(), 8u);
    Surface* t5 = perFrame.frames[5].texture;
    ASSERT_TRUE(t5 && t5 != perFrame.frames[4].texture);
    // Frame 5 starts at (64, 64) in the picture, so its own texel (3, 2) must equal picture pixel
    // (67, 66).
    EXPECT_EQ(pixelAt(*t5, 3, 2), expectedArgb(64 + 3, 64 + 2, true));
    // Each frame texture counts with its padded pitch, 64 * 4 + 12 = 268 bytes a row, not 256. The
    // whole sum is 138616.
    EXPECT_EQ(perFrame.memoryEstimate(), 8 * 20 + 24 + 8 * ((64 * 4 + 12) * 64 + 152));
    file.position = 0;
    EXPECT_TRUE(recreateAnimation(arena, perFrame, file, u"anim"));

    LogCapture log;
    file.position = 0;
    // A grid that already has frames is refused; refilling it is the job of `recreateAnimation`,
    // as above.
    EXPECT_FALSE(createAnimation(arena, file, perFrame, u"anim", factory));
    EXPECT_EQ(log.lines().back(), u"anim - already created!");
}

TEST(FrameGrids, SizesThatDoNotDivideAreRefused) {
    struct Case {
        uint32_t w, h, fw, fh;
        bool single;
        std::u16string message;
    } cases[] = {
        {200, 100, 64, 50, true, u"grid - num columns: 3, frame width: 64 (number of frames may be invalid)"},
        {200, 100, 64, 50, false,
         u"grid - num columns: 3, frame width: 64 (number of frames may be invalid)"},
        {128, 100, 64, 30, true, u"grid - num rows: 3, frame height: 30 (number of frames may be invalid)"},
        {128, 100, 0, 30, true, u"grid - frame size is 0"},
    };
    // 200 / 64 leaves 8 columns of pixels over and 100 / 30 leaves 10 rows, and either remainder
    // refuses the grid, whether it uses one texture or many. A frame size of 0 has its own
    // message, as it cannot be divided by.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = encodePng(c.w, c.h, PNG_COLOR_TYPE_RGB, 8);
        ImageArena arena(ImageArena::kBulkCapacity / 8);
        PaddedFactory factory;
        FileImage file{bytes.data(), uint32_t(bytes.size()), 0};
        FrameGrid grid(c.fw, c.fh, c.single);
        LogCapture log;
        EXPECT_FALSE(createAnimation(arena, file, grid, u"grid", factory));
        EXPECT_EQ(log.lines().back(), c.message);
        EXPECT_TRUE(grid.frames.empty());
    }
}

TEST(FrameGrids, LargeSingleTextureWarns) {
    std::vector<uint8_t> bytes = encodePng(2048, 512, PNG_COLOR_TYPE_RGB, 8);
    ImageArena arena(ImageArena::kSingleCapacity);
    PaddedFactory factory;
    FileImage file{bytes.data(), uint32_t(bytes.size()), 0};
    FrameGrid grid(512, 512, true);
    LogCapture log;
    ASSERT_TRUE(createAnimation(arena, file, grid, u"big", factory));
    // The warning does not stop the creation. 512 divides both sides evenly, so no message about
    // columns or rows gets in the way.
    EXPECT_EQ(log.lines().back(), u"Warning: big - surface dimensions(2048x512) exceed recommended limit");
}

class SaveTextureTest : public ::testing::Test {
protected:
    // The process id and test name keep the folders of tests running at the same time apart. Tests
    // run one after another within a process, and `TearDown` deletes the folder with whatever was
    // written.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("lv_save_" + std::to_string(::getpid()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::u16string path(const char* name) { return fromUtf8((dir / name).string()); }
};

TEST_F(SaveTextureTest, RoundTripsThroughTheDecoder) {
    for (uint32_t format : {uint32_t(ARGB_8), uint32_t(RGB_x8)}) {
        std::vector<uint8_t> bytes =
            encodePng(19, 7, format == ARGB_8 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, 8);
        ImageArena arena(ImageArena::kSingleCapacity);
        PaddedFactory factory;
        FileImage file{bytes.data(), uint32_t(bytes.size()), 0};
        auto t = decodeToTexture(file, arena, factory);
        ASSERT_TRUE(t);
        ASSERT_TRUE(SaveTexture(*t, path("out.png")));
        // The arena is emptied before it is used for a second decode; `bytes` lives outside it.
        arena.reset();
        auto back = loadTexture(path("out.png"), arena, factory);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->pixelFormat(), format);
        // RGB_x8 has no alpha to bring back, so its top byte is left out of the comparison.
        const uint32_t mask = format == ARGB_8 ? 0xFFFFFFFFu : 0xFFFFFFu;
        for (uint32_t y = 0; y < 7; ++y)
            for (uint32_t x = 0; x < 19; ++x)
                ASSERT_EQ(pixelAt(*back, x, y) & mask, expectedArgb(x, y, format == ARGB_8)) << x << "," << y;
    }
}

TEST_F(SaveTextureTest, FailuresReportFalseAndLeaveNoFile) {
    Surface rgb565(nullptr, Surface::Kind::Texture, 4, 4, RGB_565);
    LogCapture log;
    EXPECT_FALSE(SaveTexture(rgb565, path("a.png")));
    EXPECT_EQ(log.lines().back(), u"SaveTexture(" + path("a.png") + u") - unknown surface pixel format 8");

    // A target read back off the main thread (here: without a device) cannot be locked.
    Surface target(nullptr, Surface::Kind::RenderTarget, 4, 4, RGB_x8);
    EXPECT_FALSE(SaveTexture(target, path("b.png")));
    EXPECT_EQ(log.lines().back(), u"SaveTexture(" + path("b.png") +
                                      u") - image pixels were not properly written, lockSurface failed");
    EXPECT_FALSE(std::filesystem::exists(dir / "b.png"));

    // This surface has a supported format and can be locked, so the only obstacle is the folder
    // "missing", which `SetUp` does not create.
    Surface ok(nullptr, Surface::Kind::Texture, 4, 4, ARGB_8);
    EXPECT_FALSE(SaveTexture(ok, path("missing/c.png")));
    EXPECT_EQ(log.lines().back(),
              u"SaveTexture(" + path("missing/c.png") + u") - failed to open file for writing");
}

} // namespace
} // namespace lv
