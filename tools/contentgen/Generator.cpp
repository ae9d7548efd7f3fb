/*
 * Writes generated images, raw bytes and text below an output folder, and reads source files from
 * a content folder. Pictures are drawn on a Canvas, whose cairo surface is turned into plain RGBA
 * bytes before the PNG or JPEG writer encodes it row by row. The writers create missing folders
 * themselves, and failures noticed here end in fail(), which throws. Random numbers come from a
 * small generator that depends only on its state, so equal seeds give equal sequences.
 */
#include "Generator.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <jpeglib.h>
#include <png.h>
#include <sstream>
#include <stdexcept>

namespace contentgen {

uint64_t Rng::next() {
    // splitmix64: tiny, fast and identical everywhere.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    // The mixing works on a copy; the state itself only advances by a fixed step and wraps at 64
    // bits.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    // Dropping 11 bits leaves 53, as many as a double holds exactly, and the factor is 1 / 2^53.
    // The largest result is (2^53 - 1) / 2^53, so 1.0 is never returned.
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

// Does not return, so callers go on without an else branch after calling it.
void fail(const std::string& message) {
    throw std::runtime_error(message);
}

namespace {

std::filesystem::path prepare(const Context& ctx, const std::string& rel) {
    std::filesystem::path p = ctx.out / rel;
    std::filesystem::create_directories(p.parent_path());
    return p;
}

// Cairo keeps premultiplied native-endian ARGB; files want straight RGBA bytes.
std::vector<uint8_t> straightRgba(cairo_surface_t* s, int& w, int& h) {
    // Cairo may still have drawing pending; the pixels may be read only after the flush.
    cairo_surface_flush(s);
    w = cairo_image_surface_get_width(s);
    h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        // Rows in the surface are stride bytes apart, which may be more than w * 4, while the
        // output is packed without gaps.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            uint32_t px = row[x];
            uint32_t a = px >> 24, r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            // Undoes the premultiplication, rounding to nearest: alpha 128 with red 64 gives (64 *
            // 255 + 64) / 128 = 128. Alpha 0 must be skipped because it would divide by zero, and
            // at 255 the colour is already right.
            if (a && a < 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            uint8_t* o = &out[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // A colour channel larger than its alpha would come out above 255, and the cast to a
            // byte would wrap it.
            o[0] = uint8_t(r > 255 ? 255 : r);
            o[1] = uint8_t(g > 255 ? 255 : g);
            o[2] = uint8_t(b > 255 ? 255 : b);
            o[3] = uint8_t(a);
        }
    }
    return out;
}

} // namespace

// Without alpha, the fourth byte is dropped and nothing is blended with a background: a half
// transparent red becomes full red. The level is passed on as the compression level.
void writePng(const Context& ctx, const std::string& rel, cairo_surface_t* surface, bool alpha, int level) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = straightRgba(surface, w, h);
    std::filesystem::path p = prepare(ctx, rel);
    FILE* f = std::fopen(p.c_str(), "wb");
    if (!f)
        fail("cannot write " + p.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // On an error libpng jumps back to this point with a nonzero result; the file and the PNG
    // structures are released before the exception is thrown.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        fail("PNG write failed: " + p.string());
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = &rgba[size_t(y) * size_t(w) * 4];
        if (alpha) {
            png_write_row(png, src);
        } else {
            // Packs four bytes per pixel into three, since an RGB row must not contain the alpha.
            for (int x = 0; x < w; ++x)
                std::memcpy(&row[size_t(x) * 3], src + size_t(x) * 4, 3);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

void writeJpeg(const Context& ctx, const std::string& rel, cairo_surface_t* surface, int quality) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = straightRgba(surface, w, h);
    std::filesystem::path p = prepare(ctx, rel);
    FILE* f = std::fopen(p.c_str(), "wb");
    if (!f)
        fail("cannot write " + p.string());
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so it has to be set before this call.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    // The library advances next_scanline with every row written, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = &rgba[size_t(cinfo.next_scanline) * size_t(w) * 4];
        for (int x = 0; x < w; ++x)
            std::memcpy(&row[size_t(x) * 3], src + size_t(x) * 4, 3);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

void writeBytes(const Context& ctx, const std::string& rel, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p = prepare(ctx, rel);
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open leaves the stream in a failed state too, so this one check covers both opening
    // and writing.
    if (!f)
        fail("cannot write " + p.string());
}

// The output begins with the byte order mark FF FE, and each unit follows with its low byte first.
void writeUtf16(const Context& ctx, const std::string& rel, const std::string& utf8) {
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    size_t i = 0;
    auto put = [&](uint32_t u) {
        bytes.push_back(uint8_t(u & 0xFF));
        bytes.push_back(uint8_t(u >> 8));
    };
    while (i < utf8.size()) {
        unsigned char b = utf8[i];
        uint32_t c;
        size_t len;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            len = 3;
        } else {
            c = b & 0x07;
            len = 4;
        }
        // Catches a sequence cut off at the end of the text before the loop below would read past
        // it.
        if (i + len > utf8.size())
            fail("invalid UTF-8 in " + rel);
        // Each following byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        for (size_t k = 1; k < len; ++k)
            c = (c << 6) | (uint8_t(utf8[i + k]) & 0x3F);
        i += len;
        // Code points that do not fit in 16 bits become a surrogate pair. 0x1F600 leaves 0xF600,
        // which gives D83D and DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    writeBytes(ctx, rel, bytes);
}

std::string readSource(const Context& ctx, const std::string& rel) {
    // Binary mode keeps the line ends as they are in the file.
    std::ifstream f(ctx.content / rel, std::ios::binary);
    if (!f)
        fail("missing source content/" + rel);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

Canvas::Canvas(int w, int h) : width(w), height(h) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
}

// The canvas owns both objects and releases them in the reverse order of their creation, the
// context before the surface it draws on.
Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace contentgen
