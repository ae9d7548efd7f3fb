/*
 * Fills a folder with generated pictures that stand where a content list expects its textures and
 * animations, and supplies lists of settings keys. writeContentPictures walks the resource ids,
 * turns each definition's name into a path with relPath, and picks writePng or writeJpeg with
 * dimensions from PictureSizes. Both writers build the image row by row, asking a pattern function
 * for every byte, so the pixels depend only on position, pixel layout and seed, and repeated runs
 * give the same pixels. Each writer creates the parent folders itself and reports failure through
 * its result.
 */
#include "support/ContentPictures.h"

#include "content/ResourceIds.h"
#include "graphics/ContentList.h"
#include "platform/Text.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace lv::test {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. The key spellings, including their mixed case, are data and must stay exactly as they
// are.
const std::vector<const char*>& frameSizeKeys() {
    static const std::vector<const char*> keys = {"bonuses",
                                                  "bonuses_appear_small",
                                                  "bonuses_appear_medium",
                                                  "bonuses_appear_big",
                                                  "bonuses_light_small",
                                                  "bonuses_light_medium",
                                                  "bonuses_light_big",
                                                  "bonus_unfreeze_disappear",
                                                  "bonus_time_explode",
                                                  "bonus_time_dust",
                                                  "bonus_boost_activate",
                                                  "spheres_small_appear",
                                                  "spheres_medium_appear",
                                                  "spheres_big_appear",
                                                  "spheres_small_explode",
                                                  "spheres_medium_explode",
                                                  "spheres_big_explode",
                                                  "obstacle_explode_small",
                                                  "obstacle_explode_big",
                                                  "salute",
                                                  "coin",
                                                  "gems",
                                                  "gems_big",
                                                  "gems_appear",
                                                  "gems_dust",
                                                  "freeze_appear_small_size",
                                                  "freeze_appear_medium_size",
                                                  "freeze_appear_big_size",
                                                  "freeze_disappear_small_size",
                                                  "freeze_disappear_medium_size",
                                                  "freeze_disappear_big_size",
                                                  "buy_cooper",
                                                  "buy_gold",
                                                  "buy_silver",
                                                  "interface_shining",
                                                  "ocean",
                                                  "water_fall",
                                                  "waterfall_lake",
                                                  "river_lake",
                                                  "sunflowers",
                                                  "cast_cloud",
                                                  "leaf",
                                                  "fish",
                                                  "waves",
                                                  "flag",
                                                  "treasure_shine",
                                                  "cast_salute",
                                                  "cast_portal",
                                                  "splash",
                                                  "KaravellaTurn",
                                                  "KaravellaDepart",
                                                  "MineWheel",
                                                  "notes",
                                                  "CaptainStay",
                                                  "CaptainWheel",
                                                  "quest_sign",
                                                  "salute_rain",
                                                  "salute_sphere_big",
                                                  "salute_sphere_small",
                                                  "Galera_frameSize",
                                                  "button",
                                                  "ingame_timer_full",
                                                  "sorter"};
    return keys;
}

const std::vector<const char*>& squareSideKeys() {
    static const std::vector<const char*> keys = {"ShineAlwaysSmallSize", "ShineAlwaysMediumSize",
                                                  "ShineAlwaysBigSize",   "ShineOnceSmallSize",
                                                  "ShineOnceMediumSize",  "ShineOnceBigSize"};
    return keys;
}

const std::vector<const char*>& fontParamsKeys() {
    static const std::vector<const char*> keys = {"font0_params", "font1_params", "font2_params",
                                                  "font1_glow_params"};
    return keys;
}

// Gives only 0x00 or 0xFF. With four bytes per pixel, x 0, y 1, byte 2 gives i = 2 and so 0xFF by
// the first test; x 1, byte 0 gives i = 4, and y + i = 5 makes it 0xFF by the second. The seed is
// ignored, so pictures of equal size and format come out identical.
uint8_t inkPattern(uint32_t x, uint32_t y, uint32_t byte, uint32_t bytesPerPixel, uint32_t) {
    const uint32_t i = x * bytesPerPixel + byte;
    return uint8_t((i % 3 == 2 || (y + i) % 5 == 0) ? 0xFF : 0x00);
}

// A steep ramp along the row that wraps at 256 and shifts by 11 on each line. With three bytes per
// pixel, x 2, y 1, byte 1 gives i = 7, then 259 + 11 = 270, stored as 14. The seed plays no part.
uint8_t stripePattern(uint32_t x, uint32_t y, uint32_t byte, uint32_t bytesPerPixel, uint32_t) {
    const uint32_t i = x * bytesPerPixel + byte;
    return uint8_t((i * 37 + y * 11) & 0xFF);
}

// A smooth slope plus hashed noise, different for each channel and seed. The slope is halved to at
// most 127 and the noise is at most 63, so the sum peaks at 190 and never overflows the byte. The
// multiplications in the hash may wrap, which is well defined for unsigned values.
uint8_t paintedPattern(uint32_t x, uint32_t y, uint32_t byte, uint32_t, uint32_t seed) {
    uint32_t h = (x * 73856093u) ^ (y * 19349663u) ^ (byte * 83492791u) ^ seed;
    h ^= h >> 13;
    return uint8_t(((x + y * 2 + byte * 40 + seed) & 0xFF) / 2 + (h & 0x3F));
}

// Returns false if the file can't be opened, if libpng reports an error, or if closing fails.
bool writePng(const std::filesystem::path& path, uint32_t w, uint32_t h, int channels, int bitDepth,
              PixelPattern pattern, uint32_t seed) {
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No error callbacks were given, so libpng reports a failure by jumping back here; this branch
    // then releases the write struct and closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    // Any channel count other than 2, 3 or 4 is declared as grayscale, so callers pass 1 to 4.
    const int type = channels == 4   ? PNG_COLOR_TYPE_RGBA
                     : channels == 3 ? PNG_COLOR_TYPE_RGB
                     : channels == 2 ? PNG_COLOR_TYPE_GRAY_ALPHA
                                     : PNG_COLOR_TYPE_GRAY;
    png_set_IHDR(png, info, w, h, bitDepth, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Whole bytes per sample are assumed: depth 8 gives RGBA 4 bytes per pixel, depth 16 gives 8.
    // The pattern is then asked for each byte of a sample separately.
    const uint32_t bytesPerPixel = uint32_t(channels * (bitDepth / 8));
    std::vector<uint8_t> row(size_t(w) * bytesPerPixel);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x)
            for (uint32_t b = 0; b < bytesPerPixel; ++b)
                row[size_t(x) * bytesPerPixel + b] = pattern(x, y, b, bytesPerPixel, seed);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only on closing, so the result of fclose counts as part of
    // the write.
    return std::fclose(f) == 0;
}

// Takes 1 component for grayscale or 3 for RGB. The picture is compressed in memory first and
// written to disk in one piece.
bool writeJpeg(const std::filesystem::path& path, uint32_t w, uint32_t h, int components,
               PixelPattern pattern, uint32_t seed) {
    std::filesystem::create_directories(path.parent_path());
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // libjpeg reports through this handler, so it has to be in place before the compressor is
    // created.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // Starting with a null pointer and size 0 makes libjpeg allocate the buffer itself and grow it
    // as needed; it belongs to this function, which frees it at the end.
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults are derived from the input colour space, so that must be set before this call,
    // and the quality after it, or the defaults would replace it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const uint32_t bytesPerPixel = uint32_t(components);
    std::vector<uint8_t> row(size_t(w) * bytesPerPixel);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x)
            for (uint32_t b = 0; b < bytesPerPixel; ++b)
                row[size_t(x) * bytesPerPixel + b] = pattern(x, y, b, bytesPerPixel, seed);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    // Flushes the last data and settles out and outSize; reading them earlier would give an
    // incomplete picture.
    jpeg_finish_compress(&cinfo);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out), std::streamsize(outSize));
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bool(file);
}

std::string relPath(const std::u16string& contentPath) {
    std::string s = toUtf8(contentPath);
    // Replacing single bytes is correct in UTF-8, because a backslash byte never occurs inside a
    // multi-byte character. Pictures\a.png becomes Pictures/a.png.
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

// Returns how many pictures were written. One that fails is left out of the count and the loop
// goes on with the next id.
int writeContentPictures(const std::filesystem::path& root, const ContentList& list,
                         const PictureSizes& sizes) {
    int written = 0;
    uint32_t seed = 1;
    for (int id = 1; id < kResourceSlots; ++id) {
        bool ok = true;
        const ResourceDefinition d = list.define(id, ok);
        const std::filesystem::path p = root / relPath(d.name);
        // Advanced for every id, whether or not it yields a picture, so the seed is id + 1 and a
        // resource's pixels don't depend on what the other ids are.
        ++seed;
        bool done = false;
        if (d.kind == HandleKind::Texture) {
            // Relies on the font image ids being consecutive from FontImage0 to FontImage1Glow.
            // The check comes before the extension, so font images are square RGBA PNGs whatever
            // their name ends in.
            const bool fontImage = id >= resourceIndex(ResourceId::FontImage0) &&
                                   id <= resourceIndex(ResourceId::FontImage1Glow);
            if (fontImage)
                done = writePng(p, sizes.fontImage, sizes.fontImage, 4, 8, sizes.pattern, seed);
            else if (p.extension() == ".jpg")
                done = writeJpeg(p, sizes.jpegWidth, sizes.jpegHeight, 3, sizes.jpegPattern, seed);
            else
                done = writePng(p, sizes.pngWidth, sizes.pngHeight, 4, 8, sizes.pattern, seed);
        } else if (d.kind == HandleKind::Animation && d.frameWidth * d.frameHeight > 0) {
            // The sheet is a whole grid of frames: 64 by 32 frames in 4 columns and 2 rows make a
            // 256 by 64 picture. Animations without a frame size are skipped, as no sheet size can
            // be worked out for them.
            done = writePng(p, d.frameWidth * sizes.gridColumns, d.frameHeight * sizes.gridRows, 4, 8,
                            sizes.pattern, seed);
        }
        written += done ? 1 : 0;
    }
    return written;
}

} // namespace lv::test
