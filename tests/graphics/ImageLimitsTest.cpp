// What a picture file's header may declare: sizes are checked against the device and a
// pixel budget before anything is allocated, and libjpeg's own work is bounded.
#include "graphics/FileImage.h"
#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"
#include "graphics/Surface.h"
#include "graphics/TextureFactory.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

namespace lv {
namespace {

// Counts what is asked of it; a device limit of 0 is unknown.
class CountingFactory : public TextureFactory {
public:
    // The defaults of 0 leave the device limit unknown, so only the decoder's fixed limits apply.
    explicit CountingFactory(uint32_t maxW = 0, uint32_t maxH = 0) : maxW_(maxW), maxH_(maxH) {}
    std::unique_ptr<Surface> createBlankTexture(uint32_t w, uint32_t h, uint32_t fmt) override {
        // Counted on entry, so a test can tell that no texture was even asked for.
        ++created;
        auto s = std::make_unique<Surface>(nullptr, Surface::Kind::Texture, w, h, fmt);
        s->setImageSize(w, h);
        return s;
    }
    uint32_t maxTextureWidth() const override { return maxW_; }
    uint32_t maxTextureHeight() const override { return maxH_; }
    int created = 0;

private:
    uint32_t maxW_, maxH_;
};

// PNG stores its integers with the high byte first: 13 becomes 0, 0, 0, 13.
void putBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(uint8_t(v >> s));
}

// The signature, a header chunk declaring w x h RGBA and the start of the first data
// chunk: 41 bytes that reach the point where the decoder sizes its texture.
std::vector<uint8_t> pngHeaderOnly(uint32_t w, uint32_t h) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Type and data are gathered apart from the length because the chunk's checksum covers those
    // two but not the length.
    std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
    putBE32(chunk, w);
    putBE32(chunk, h);
    // 8 bits per channel and colour type 6, which is RGBA, then the standard compression and
    // filter methods and no interlacing.
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
    // The length counts the data only: 4 + 4 for the size and 5 for the bytes above.
    putBE32(out, 13);
    out.insert(out.end(), chunk.begin(), chunk.end());
    // The checksum has to be right, or libpng would reject the header and the size check would
    // never be reached.
    putBE32(out, uint32_t(crc32(0, chunk.data(), uInt(chunk.size()))));
    // Announces 1000 bytes of image data that never follow. Reading the header stops at this
    // chunk, so the size is judged before the data is wanted.
    putBE32(out, 1000);
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    return out;
}

// scans 0: baseline; 1: the library's own progression; more: the DC scan, then one scan
// per coefficient and component (190 scans).
std::vector<uint8_t> encodeJpeg(uint32_t w, uint32_t h, int scans) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // cinfo keeps a bare pointer to this array, so it must live until compression has finished.
    std::vector<jpeg_scan_info> script;
    if (scans == 1) {
        jpeg_simple_progression(&cinfo);
    } else if (scans > 1) {
        // A progressive file may interleave components only in its DC scan; each AC scan holds one
        // component. That gives 1 + 3 * 63 = 190 scans.
        script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
        for (int c = 0; c < 3; ++c)
            for (int k = 1; k < 64; ++k)
                script.push_back({1, {c, 0, 0, 0}, k, k, 0, 0});
        // Taken after the last push_back, since a growing vector moves its storage.
        cinfo.scan_info = script.data();
        cinfo.num_scans = int(script.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(w * 3);
    // One row is built and written for every line; only the declared size and the number of scans
    // matter to these tests.
    for (uint32_t x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c)
            row[x * 3 + c] = uint8_t(x * 11 + c * 70);
    while (cinfo.next_scanline < h) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

// Rewrites the frame header's height and width.
void declareJpegSize(std::vector<uint8_t>& bytes, uint16_t w, uint16_t h) {
    // Looks for the frame header marker, FF C0 for baseline or FF C2 for progressive. After the
    // marker come two length bytes and one precision byte, so height is at offset 5 and width at
    // 7, high byte first: 5000 is stored as 0x13, 0x88. The loop bound keeps offset 8 inside the
    // buffer.
    for (size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            bytes[i + 5] = uint8_t(h >> 8);
            bytes[i + 6] = uint8_t(h);
            bytes[i + 7] = uint8_t(w >> 8);
            bytes[i + 8] = uint8_t(w);
            return;
        }
    }
    // FAIL returns from the function it stands in, which is why this helper returns void.
    FAIL() << "no frame header";
}

// With nothing logged this gives an empty string, so the comparison fails with a readable message
// instead of reading the back of an empty list.
std::u16string lastLine(const LogCapture& log) {
    return log.lines().empty() ? std::u16string() : log.lines().back();
}

TEST(ImageLimits, DeclaredSizesAreCheckedBeforeAnythingIsAllocated) {
    // The budget of 16777216 pixels is 4096 * 4096, so 4096 by 4097 is one row too many although
    // each side is allowed. The other cases go over a side limit, the device's where it is known
    // and 16384 otherwise.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t deviceMax; // 0: not known
        std::u16string message;
    } cases[] = {
        {"a 41-byte PNG asking for four terabytes", pngHeaderOnly(1000000, 1000000), 0,
         u"image size 1000000 by 1000000 is out of range (at most 16384 by 16384 and 16777216 pixels)"},
        {"a PNG wider than the device", pngHeaderOnly(3000, 16), 2048,
         u"image size 3000 by 16 is out of range (at most 2048 by 2048 and 16777216 pixels)"},
        {"a PNG over the pixel budget", pngHeaderOnly(4096, 4097), 0,
         u"image size 4096 by 4097 is out of range (at most 16384 by 16384 and 16777216 pixels)"},
        {"a baseline JPEG asking for 17 GB",
         [] {
             // The compressed data is still that of a 16 x 16 picture; only the header claims
             // more, at four bytes a pixel about 17 GB.
             std::vector<uint8_t> b = encodeJpeg(16, 16, 0);
             declareJpegSize(b, 65500, 65500);
             return b;
         }(),
         0, u"image size 65500 by 65500 is out of range (at most 16384 by 16384 and 16777216 pixels)"},
        {"a progressive JPEG taller than the device",
         [] {
             // Progressive files matter separately because libjpeg holds the coefficients of the
             // whole picture in memory, so the size must be checked before decompression starts.
             std::vector<uint8_t> b = encodeJpeg(16, 16, 1);
             declareJpegSize(b, 16, 5000);
             return b;
         }(),
         4096, u"image size 16 by 5000 is out of range (at most 4096 by 4096 and 16777216 pixels)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageArena arena(ImageArena::kSingleCapacity);
        CountingFactory factory(c.deviceMax, c.deviceMax);
        LogCapture log;
        FileImage file{c.bytes.data(), uint32_t(c.bytes.size()), 0};
        EXPECT_FALSE(decodeToTexture(file, arena, factory));
        // Together with the message this shows that the refusal came before a texture was
        // requested.
        EXPECT_EQ(factory.created, 0);
        EXPECT_EQ(lastLine(log), c.message);
    }

    // Raw images (frame sheets) are cut into textures later: only the fixed limits apply.
    std::vector<uint8_t> sheet = pngHeaderOnly(20000, 2);
    ImageArena arena(ImageArena::kSingleCapacity);
    LogCapture log;
    FileImage file{sheet.data(), uint32_t(sheet.size()), 0};
    RawImage raw;
    EXPECT_FALSE(decodeToRawImage(file, arena, raw));
    EXPECT_EQ(lastLine(log),
              u"image size 20000 by 2 is out of range (at most 16384 by 16384 and 16777216 pixels)");
    // Nothing was asked of the arena: a larger one would not help, and the result must not look
    // like lack of room.
    EXPECT_EQ(arena.shortfall(), 0u);
}

// The 190-scan file is a valid picture of only 24 x 16 pixels. It is refused for the work it asks
// for, since a small file can make the decoder pass over the picture many times; the library's own
// progression of ten scans has to stay accepted.
TEST(ImageLimits, ProgressiveJpegScansAreBounded) {
    struct Case {
        int scans;
        bool decodes;
    } cases[] = {{0, true}, {1, true}, {190, false}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = encodeJpeg(24, 16, c.scans);
        ImageArena arena(ImageArena::kSingleCapacity);
        CountingFactory factory;
        LogCapture log;
        FileImage file{bytes.data(), uint32_t(bytes.size()), 0};
        std::unique_ptr<Surface> t = decodeToTexture(file, arena, factory);
        EXPECT_EQ(t != nullptr, c.decodes) << c.scans;
        if (!c.decodes) {
            EXPECT_EQ(lastLine(log), u"jpg file has more than 100 scans");
        } else if (t) {
            EXPECT_EQ(t->imageWidth(), 24u);
        }
    }
}

} // namespace
} // namespace lv
