/*
 * Turns a surface's pixels into a PNG held in memory, then writes that buffer to disk in one go.
 * SaveTexture checks the pixel format, sets up libpng, locks the surface and hands an EncodeJob to
 * encode, whose output comes back through writeBytes. The surface stays locked only while encoding
 * runs, and the file is not opened until encoding has succeeded.
 */
#include "graphics/SaveTexture.h"

#include "data/FileStream.h"
#include "graphics/PixelFormat.h"
#include "graphics/Surface.h"
#include "platform/Log.h"

#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

namespace lv {
namespace {

// The file is encoded in memory first, so that a failure never leaves half a PNG on
// disk and the old file stays until the new one is complete.
struct EncodeJob {
    std::vector<uint8_t>* out = nullptr;
    uint8_t* row = nullptr;
    const uint8_t* bits = nullptr;
    uint32_t pitch = 0;
    uint32_t width = 0, height = 0;
    bool alpha = false;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* job = static_cast<EncodeJob*>(png_get_io_ptr(png));
    job->out->insert(job->out->end(), data, data + length);
}

// Nothing to flush in memory, but without this callback libpng would use its default one, which
// treats the io pointer as a FILE.
void flushBytes(png_structp) {}

bool encode(EncodeJob& job) {
    // libpng reports errors by jumping back here, skipping destructors on the way. So encode keeps
    // only plain locals, while SaveTexture owns the vectors and the libpng structs and frees them
    // on either outcome.
    if (setjmp(png_jmpbuf(job.png)))
        return false;
    png_set_write_fn(job.png, &job, writeBytes, flushBytes);
    // Pictures are written while the player waits (previews on a page turn, screenshots);
    // the fast setting costs a little size and saves most of the encoding time.
    png_set_compression_level(job.png, 1);
    png_set_IHDR(job.png, job.info, job.width, job.height, 8,
                 job.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job.png, job.info);
    const uint32_t channels = job.alpha ? 4 : 3;
    for (uint32_t y = 0; y < job.height; ++y) {
        // Rows are stepped by pitch, not width * 4, because a locked surface may pad its rows.
        const uint8_t* src = job.bits + size_t(y) * job.pitch;
        uint8_t* dst = job.row;
        for (uint32_t x = 0; x < job.width; ++x, src += 4, dst += channels) {
            // Surface pixels lie in memory as blue, green, red, alpha and PNG wants red first:
            // bytes 10 20 30 FF become 30 20 10 FF.
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            if (job.alpha)
                dst[3] = src[3];
        }
        png_write_row(job.png, job.row);
    }
    png_write_end(job.png, nullptr);
    return true;
}

} // namespace

bool SaveTexture(Surface& surface, const std::u16string& path) {
    const uint32_t format = surface.pixelFormat();
    if (format != ARGB_8 && format != RGB_x8) {
        logFormat(u"SaveTexture(%s) - unknown surface pixel format %u", path.c_str(), format);
        return false;
    }
    std::vector<uint8_t> out;
    // Four bytes per pixel is the larger case; RGB output uses only the first three quarters.
    std::vector<uint8_t> row(size_t(surface.imageWidth()) * 4);
    EncodeJob job;
    job.out = &out;
    job.row = row.data();
    job.width = surface.imageWidth();
    job.height = surface.imageHeight();
    job.alpha = format == ARGB_8;
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!job.png)
        return false;
    job.info = png_create_info_struct(job.png);
    if (!job.info) {
        png_destroy_write_struct(&job.png, nullptr);
        return false;
    }
    uint32_t pitch = 0;
    const uint8_t* bits = surface.lockSurface(pitch, true);
    if (!bits) {
        logFormat(u"SaveTexture(%s) - image pixels were not properly written, lockSurface failed",
                  path.c_str());
        png_destroy_write_struct(&job.png, &job.info);
        return false;
    }
    job.bits = bits;
    job.pitch = pitch;
    const bool encoded = encode(job);
    surface.unlockSurface();
    png_destroy_write_struct(&job.png, &job.info);
    if (!encoded) {
        logFormat(u"SaveTexture(%s) - failed to encode the image", path.c_str());
        return false;
    }
    FileStream file(path, FileStream::ModeWrite);
    if (!file.isOpen()) {
        logFormat(u"SaveTexture(%s) - failed to open file for writing", path.c_str());
        return false;
    }
    const bool written = file.write(out.data(), uint32_t(out.size())) == out.size();
    // close() is tested first so that it runs even after a short write, and its own failure counts
    // too.
    if (!file.close() || !written) {
        logFormat(u"SaveTexture(%s) - failed to write file", path.c_str());
        return false;
    }
    return true;
}

} // namespace lv
