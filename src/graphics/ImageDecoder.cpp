/*
 * Turns PNG and JPEG bytes in memory into textures or raw pixels. Both texture paths run alike:
 * open the file and check its header, create a texture or match the existing one, lock it, decode
 * straight into its rows, unlock it and close the library. Library errors arrive by longjmp, so
 * the state that must outlast a jump sits in a job struct owned by the caller of the function that
 * calls setjmp. PNG memory comes from the caller's arena and is reclaimed by resetting that arena,
 * while libjpeg manages its own. Raw images stay in the arena, and rectangles of them can be
 * copied into textures.
 */
#include "graphics/ImageDecoder.h"

#include "data/FileStream.h"
#include "graphics/ImageArena.h"
#include "graphics/PixelFormat.h"
#include "graphics/Surface.h"
#include "graphics/TextureFactory.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

// jerror.h's message codes; only the end-of-data warning is needed here.
#include <jerror.h>

namespace lv {
namespace {

// ---- Size limits --------------------------------------------------------------------

// A header of a few bytes can declare any size, so the declared size is checked before
// anything is allocated for it.
constexpr uint32_t kMaxImageSide = 16384;               // when the device does not say
constexpr uint64_t kMaxImagePixels = 4096ull * 4096ull; // 64 MB of 32-bit texels
// libjpeg's own working memory: a progressive file keeps every coefficient (up to four
// components of two bytes per pixel).
constexpr long kMaxJpegMemory = long(kMaxImagePixels * 8 + (16u << 20));
// Each scan of a progressive file passes over the whole picture.
constexpr int kMaxJpegScans = 100;

// False with the reason in `error`. `factory` null: decoding into an existing texture or a
// raw image, where only the fixed limits apply.
bool sizeAllowed(uint32_t w, uint32_t h, const TextureFactory* factory, char* error, size_t errorSize) {
    // A factory that reports a limit of 0 counts as not knowing it, so the fixed side limit
    // applies, as it does without a factory.
    const uint32_t maxW = factory && factory->maxTextureWidth() ? factory->maxTextureWidth() : kMaxImageSide;
    const uint32_t maxH =
        factory && factory->maxTextureHeight() ? factory->maxTextureHeight() : kMaxImageSide;
    // Both the sides and the area must pass: 16384 by 1024 is exactly 16,777,216 pixels and is
    // accepted, while 16384 by 1025 is not. The product is taken in 64 bits because a device may
    // allow longer sides, and 65536 by 65536 would wrap to 0 in 32 bits.
    if (w > 0 && h > 0 && w <= maxW && h <= maxH && uint64_t(w) * h <= kMaxImagePixels)
        return true;
    std::snprintf(error, errorSize, "image size %u by %u is out of range (at most %u by %u and %llu pixels)",
                  w, h, maxW, maxH, static_cast<unsigned long long>(kMaxImagePixels));
    return false;
}

// ---- PNG ----------------------------------------------------------------------------

// Everything the decoder touches across a library error lives here: the functions that
// call setjmp keep no objects with destructors of their own.
struct PngJob {
    FileImage* file = nullptr;
    ImageArena* arena = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Filled by pngError or by the checks in the functions below; the callers log it once the
    // failing function has returned.
    char error[200] = {0};
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0, channels = 0;
};

// libpng requires that its error handler does not return. The text is copied first, because it may
// lie in a stack frame that the jump discards; control then resumes at the setjmp armed last, in
// pngOpen or pngReadRows.
void pngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->error, sizeof job->error, "%s", message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// A null from a full arena is reported by libpng as a failed allocation, so running out of arena
// ends as an ordinary decoding error.
png_voidp pngMalloc(png_structp png, png_alloc_size_t size) {
    auto* job = static_cast<PngJob*>(png_get_mem_ptr(png));
    return job->arena->allocate(size);
}

// Nothing is released one block at a time: the arena takes everything back at its next reset, so
// even a closed job still occupies it.
void pngFree(png_structp, png_voidp) {}

void pngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    FileImage& f = *job->file;
    // The position must not be past the size, or this unsigned difference would wrap. With 100
    // bytes, position 90 and a request for 16, the 10 remaining bytes are copied and the error
    // below ends the decoding.
    const uint32_t left = f.size - f.position;
    const uint32_t n = length < left ? uint32_t(length) : left;
    std::memcpy(out, f.data + f.position, n);
    f.position += n;
    // A truncated file must not leave libpng decoding whatever was in the buffer.
    if (n < length)
        png_error(png, "unexpected end of the image data");
}

void logProgramError(const char* text) {
    logLine(widen(text));
}

// Steps up to the header; false with job.error set.
bool pngOpen(PngJob& job, const TextureFactory* factory) {
    FileImage& f = *job.file;
    // The length is tested first so that the comparison cannot read beyond a file shorter than the
    // signature.
    if (f.size - f.position < 8 || png_sig_cmp(f.data + f.position, 0, 8) != 0) {
        std::snprintf(job.error, sizeof job.error, "png_check_sig failed, is that file corrupted?");
        return false;
    }
    f.position += 8;
    job.png =
        png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &job, pngError, pngWarning, &job, pngMalloc, pngFree);
    if (!job.png) {
        std::snprintf(job.error, sizeof job.error, "failed to create PNG read struct");
        return false;
    }
    // Any libpng error from here to the end of this function lands here with the message already
    // in the job. Only the job is used after a jump; the structs made so far are left for the
    // caller's pngClose.
    if (setjmp(png_jmpbuf(job.png)))
        return false;
    job.info = png_create_info_struct(job.png);
    if (!job.info) {
        std::snprintf(job.error, sizeof job.error, "failed to create PNG info struct");
        return false;
    }
    png_set_read_fn(job.png, &job, pngRead);
    // The signature was consumed by hand above, so libpng has to be told not to expect it in the
    // stream.
    png_set_sig_bytes(job.png, 8);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Mutated files almost never carry right checksums; what lies behind them is tested.
    png_set_crc_action(job.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(job.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    // Reads the chunks in front of the pixel data, which is enough to judge the picture before any
    // row is decoded.
    png_read_info(job.png, job.info);
    png_uint_32 w = 0, h = 0;
    png_get_IHDR(job.png, job.info, &w, &h, &job.bitDepth, &job.colourType, nullptr, nullptr, nullptr);
    job.width = w;
    job.height = h;
    job.channels = png_get_channels(job.png, job.info);
    // Has to come before png_read_update_info, which allocates row buffers in proportion to the
    // declared width.
    if (!sizeAllowed(w, h, factory, job.error, sizeof job.error))
        return false;
    if (job.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::snprintf(job.error, sizeof job.error, "unsupported paletted PNG file");
        return false;
    }
    // PNG stores RGB and RGBA with 8 or 16 bits only, so a picture that passes this test and the
    // channel test below has exactly one byte per channel, which the byte shuffling in
    // pngIntoLocked relies on.
    if (job.bitDepth > 8) {
        std::snprintf(job.error, sizeof job.error,
                      "images with more than 8 bits per channel are not supported");
        return false;
    }
    // Refuses grey (1 channel) and grey with alpha (2), leaving 3 or 4 for the rest of the code.
    if (job.channels < 3) {
        std::snprintf(job.error, sizeof job.error, "images with less than 3 channels are not supported");
        return false;
    }
    // Lets png_read_image run all the passes of an interlaced picture. Later passes add to rows
    // written by earlier ones, so each row needs its own memory until the last pass is over.
    png_set_interlace_handling(job.png);
    png_read_update_info(job.png, job.info);
    return true;
}

// Decodes every row into rows[0..height).
bool pngReadRows(PngJob& job, png_bytep* rows) {
    // The jump buffer is armed again because the one set in pngOpen belongs to a call that has
    // returned, and jumping into it would be undefined.
    if (setjmp(png_jmpbuf(job.png)))
        return false;
    png_read_image(job.png, rows);
    return true;
}

// Must be reached on every way out after pngOpen, failed or not. It copes with a job that stopped
// at any stage, and clearing the pointers makes a second call do nothing.
void pngClose(PngJob& job) {
    if (job.png)
        png_destroy_read_struct(&job.png, job.info ? &job.info : nullptr, nullptr);
    job.png = nullptr;
    job.info = nullptr;
}

// Rows of the locked texture, red first, into the texture's B, G, R(, A) order.
bool pngIntoLocked(PngJob& job, uint8_t* bits, uint32_t pitch) {
    auto** rows = static_cast<png_bytep*>(job.arena->allocate(sizeof(png_bytep) * job.height));
    // Holds one packed RGB row, 3000 bytes for a width of 1000; the four-channel branch does not
    // use it.
    auto* saved = static_cast<uint8_t*>(job.arena->allocate(size_t(job.width) * 3));
    if (!rows || !saved) {
        std::snprintf(job.error, sizeof job.error, "not enough decoding memory");
        return false;
    }
    // Rows are placed by the texture's pitch, which can be larger than the bytes of one picture
    // row.
    for (uint32_t y = 0; y < job.height; ++y)
        rows[y] = bits + size_t(y) * pitch;
    if (!pngReadRows(job, rows))
        return false;
    for (uint32_t y = 0; y < job.height; ++y) {
        uint8_t* row = rows[y];
        // Four channels already have the texel size, so exchanging the first and third byte is
        // enough: 10, 20, 30, 255 becomes 30, 20, 10, 255.
        if (job.channels == 4) {
            for (uint32_t x = 0; x < job.width; ++x)
                std::swap(row[x * 4], row[x * 4 + 2]);
        } else {
            // libpng left three bytes per pixel at the start of a row that needs four. Widening in
            // place from the left would destroy input: pixel 1 is written to bytes 4 to 6, but
            // byte 6 is the red of pixel 2. Reading from the copy avoids that. The fourth byte of
            // each texel is not set here.
            std::memcpy(saved, row, size_t(job.width) * 3);
            for (uint32_t x = 0; x < job.width; ++x) {
                row[x * 4 + 0] = saved[x * 3 + 2];
                row[x * 4 + 1] = saved[x * 3 + 1];
                row[x * 4 + 2] = saved[x * 3 + 0];
            }
        }
    }
    return true;
}

// Whether a 32-bit ARGB picture hides whatever it is drawn over (its padding included).
bool everyAlphaFull(const uint8_t* bits, uint32_t pitch, uint32_t width, uint32_t height) {
    // Alpha is the fourth byte of a texel. The first one below 0xFF settles the answer, so only a
    // fully opaque picture is scanned to the end.
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = bits + size_t(y) * pitch;
        for (uint32_t x = 0; x < width; ++x)
            if (row[size_t(x) * 4 + 3] != 0xFF)
                return false;
    }
    return true;
}

// Creates the texture (existing == null) or checks the existing one, then fills it.
std::unique_ptr<Surface> pngDecode(FileImage& file, ImageArena& arena, TextureFactory* factory,
                                   Surface* existing, bool& ok) {
    // Success is reported through this flag because the returned pointer cannot show it: when an
    // existing texture is refilled, the result is null even if all went well.
    ok = false;
    PngJob job;
    job.file = &file;
    job.arena = &arena;
    std::unique_ptr<Surface> created;
    if (!pngOpen(job, factory)) {
        logProgramError(job.error);
        pngClose(job);
        return nullptr;
    }
    const uint32_t format = job.channels == 3 ? RGB_x8 : ARGB_8;
    Surface* target = existing;
    if (existing) {
        // The picture's own size is compared, not the padded texture size, and the format follows
        // from the file's channel count. A file replaced by one with other dimensions, or with
        // alpha added, is therefore refused.
        if (existing->imageWidth() != job.width || existing->imageHeight() != job.height ||
            existing->pixelFormat() != format) {
            logFormat(u"different texture params on recreation. Surface params: %u by %u, pf = %u, Required "
                      u"params: "
                      u"%u by %u, pf = %u",
                      existing->imageWidth(), existing->imageHeight(), existing->pixelFormat(), job.width,
                      job.height, format);
            // Falls into the common failure exit below, so a mismatch logs this detail and then
            // the general line.
            target = nullptr;
        }
    } else {
        // Without an existing texture the factory must not be null; decodeToTexture is the caller
        // that takes this branch.
        created = factory->createBlankTexture(job.width, job.height, format);
        target = created.get();
    }
    if (!target) {
        logLine(u"surface creation failed");
        pngClose(job);
        return nullptr;
    }
    uint32_t pitch = 0;
    uint8_t* bits = target->lockSurface(pitch);
    if (!bits) {
        logLine(u"failed to lock the surface");
        pngClose(job);
        return nullptr;
    }
    const bool decoded = pngIntoLocked(job, bits, pitch);
    // Has to run before the unlock, while the pixel pointer is still valid. It covers the full
    // texture size, since padding with a lower alpha would also let the background through. For
    // RGB_x8 the flag stays false.
    const bool opaque =
        decoded && format == ARGB_8 && everyAlphaFull(bits, pitch, target->width(), target->height());
    target->unlockSurface();
    pngClose(job);
    // A new texture is destroyed on this return. An existing one survives, but may already hold
    // some rows of the failed picture.
    if (!decoded) {
        logProgramError(job.error);
        return nullptr;
    }
    target->setOpaque(opaque);
    ok = true;
    return created;
}

// ---- JPEG ---------------------------------------------------------------------------

struct JpegError {
    // Must remain the first member: libjpeg stores a pointer to it, and the handlers cast that
    // pointer back to the whole JpegError.
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg does not expect this handler to return. The message is formatted before the jump, while
// the error state is still at hand, and control resumes in jpegOpen or jpegReadRows.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// A file that ends early is a warning to libjpeg, which then pads the picture with grey;
// for us it is a broken file.
void jpegEmitMessage(j_common_ptr cinfo, int level) {
    // Negative levels are warnings and the others are trace output. Warnings apart from the early
    // end are dropped and decoding carries on.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        jpegErrorExit(cinfo);
}

// libjpeg calls this repeatedly while it works, so a file with too many scans is stopped midway:
// scan 100 still passes, scan 101 jumps out. The message is written here because it is not one of
// libjpeg's own.
void jpegProgress(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxJpegScans)
        return;
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "jpg file has more than %d scans", kMaxJpegScans);
    std::longjmp(err->jump, 1);
}

struct JpegJob {
    jpeg_decompress_struct cinfo;
    JpegError err;
    jpeg_progress_mgr progress;
    // Set once jpeg_create_decompress has returned; before that there is nothing for
    // jpeg_destroy_decompress to release.
    bool created = false;
    int components = 0;
    uint32_t width = 0, height = 0;
    char error[JMSG_LENGTH_MAX] = {0};
};

// 1: ready to read scanlines; 0: failed with a library message; -1 with err set by us.
int jpegOpen(JpegJob& job, const FileImage& file, const TextureFactory* factory) {
    // Fills in the default handlers, so the two replacements must follow it.
    job.cinfo.err = jpeg_std_error(&job.err.pub);
    job.err.pub.error_exit = jpegErrorExit;
    job.err.pub.emit_message = jpegEmitMessage;
    // Armed before the decompressor is created, because creation itself can report an error
    // through error_exit.
    if (setjmp(job.err.jump)) {
        std::snprintf(job.error, sizeof job.error, "%s", job.err.message);
        return 0;
    }
    jpeg_create_decompress(&job.cinfo);
    job.created = true;
    // The memory manager exists only after creation, which also clears the rest of the struct
    // apart from the error handler. Setting this limit or the progress hook any earlier would lose
    // it.
    job.cinfo.mem->max_memory_to_use = kMaxJpegMemory;
    job.progress = {};
    job.progress.progress_monitor = jpegProgress;
    job.cinfo.progress = &job.progress;
    jpeg_mem_src(&job.cinfo, file.data, file.size);
    jpeg_read_header(&job.cinfo, TRUE);
    // Checked between the header and jpeg_start_decompress, before working memory is set up for
    // the declared size.
    if (!sizeAllowed(job.cinfo.image_width, job.cinfo.image_height, factory, job.error, sizeof job.error))
        return -1;
    job.components = job.cinfo.num_components;
    if (job.components == 1) {
        std::snprintf(job.error, sizeof job.error, "1-component jpg files are not supported");
        return -1;
    }
    if (job.components != 3 && job.components != 4) {
        std::snprintf(job.error, sizeof job.error, "unknown number of components for jpg file");
        return -1;
    }
    // Three components arrive as B, G, R, X: the texture's own byte order.
    if (job.components == 3)
        job.cinfo.out_color_space = JCS_EXT_BGRX;
    // The output colour space must be chosen by now, and the output size read below is final only
    // after this call. For a progressive file this is where all the scans are read, and so where
    // the scan limit takes effect.
    jpeg_start_decompress(&job.cinfo);
    job.width = job.cinfo.output_width;
    job.height = job.cinfo.output_height;
    return 1;
}

bool jpegReadRows(JpegJob& job, uint8_t* bits, uint32_t pitch) {
    // Replaces the jump target of jpegOpen, whose stack frame is gone by now.
    if (setjmp(job.err.jump)) {
        std::snprintf(job.error, sizeof job.error, "%s", job.err.message);
        return false;
    }
    // The library advances output_scanline itself, so each row goes straight to its place in the
    // texture without a buffer between.
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        JSAMPROW row = bits + size_t(job.cinfo.output_scanline) * pitch;
        jpeg_read_scanlines(&job.cinfo, &row, 1);
    }
    // Reads on to the end marker, so a file cut off after its last row can still fail here.
    jpeg_finish_decompress(&job.cinfo);
    return true;
}

std::unique_ptr<Surface> jpegDecode(FileImage& file, TextureFactory* factory, Surface* existing, bool& ok) {
    ok = false;
    auto job = std::make_unique<JpegJob>();
    std::unique_ptr<Surface> created;
    const int opened = jpegOpen(*job, file, factory);
    // Every exit below has to call this, since the job's destructor does not release what libjpeg
    // allocated.
    auto finish = [&] {
        if (job->created)
            jpeg_destroy_decompress(&job->cinfo);
        job->created = false;
    };
    // Both failure codes are handled alike, because jpegOpen has put the text into the job in
    // either case.
    if (opened <= 0) {
        logProgramError(job->error);
        finish();
        return nullptr;
    }
    const uint32_t format = job->components == 3 ? RGB_x8 : ARGB_8;
    Surface* target = existing;
    if (existing) {
        if (existing->imageWidth() != job->width || existing->imageHeight() != job->height ||
            existing->pixelFormat() != format) {
            logFormat(u"different texture params on recreation. Surface params: %u by %u, pf = %u, Required "
                      u"params: "
                      u"%u by %u, pf = %u",
                      existing->imageWidth(), existing->imageHeight(), existing->pixelFormat(), job->width,
                      job->height, format);
            finish();
            return nullptr;
        }
    } else {
        created = factory->createBlankTexture(job->width, job->height, format);
        target = created.get();
        if (!target) {
            finish();
            return nullptr;
        }
    }
    uint32_t pitch = 0;
    uint8_t* bits = target->lockSurface(pitch);
    if (!bits) {
        logLine(u"failed to lock the surface");
        finish();
        return nullptr;
    }
    const bool decoded = jpegReadRows(*job, bits, pitch);
    // Runs for a failed decode too, so the texture is never left locked.
    target->unlockSurface();
    finish();
    if (!decoded) {
        logProgramError(job->error);
        return nullptr;
    }
    ok = true;
    return created;
}

} // namespace

bool isPngSignature(const uint8_t* bytes, uint32_t size) {
    // A null pointer or fewer than 8 bytes simply means "not PNG", which sends the data to the
    // JPEG decoder.
    return bytes && size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

std::unique_ptr<Surface> decodeToTexture(FileImage& file, ImageArena& arena, TextureFactory& factory) {
    bool ok = false;
    std::unique_ptr<Surface> texture = isPngSignature(file.data + file.position, file.size - file.position)
                                           ? pngDecode(file, arena, &factory, nullptr, ok)
                                           : jpegDecode(file, &factory, nullptr, ok);
    // The file can be decoded again: the device's copy is the only one kept.
    if (texture)
        texture->setReleaseAfterUpload(true);
    return texture;
}

// The returned pointers are ignored: they are null whenever an existing texture is passed in, and
// the flag carries the result.
bool decodeIntoTexture(FileImage& file, ImageArena& arena, Surface& texture) {
    bool ok = false;
    if (isPngSignature(file.data + file.position, file.size - file.position))
        pngDecode(file, arena, nullptr, &texture, ok);
    else
        jpegDecode(file, nullptr, &texture, ok);
    return ok;
}

// On success the image points into the arena, so its pixels last only until the arena is reset or
// destroyed. On failure the image is left untouched.
bool decodeToRawImage(FileImage& file, ImageArena& arena, RawImage& image) {
    PngJob job;
    job.file = &file;
    job.arena = &arena;
    if (!pngOpen(job, nullptr)) {
        logProgramError(job.error);
        pngClose(job);
        return false;
    }
    const size_t rowBytes = size_t(job.width) * size_t(job.channels);
    // Passing the size check does not mean fitting the arena: a 3000 by 3000 RGBA picture needs
    // 36,000,000 bytes, all of kBulkCapacity, and libpng has already taken some of it.
    auto* pixels = static_cast<uint8_t*>(arena.allocate(rowBytes * job.height));
    auto** rows = static_cast<png_bytep*>(arena.allocate(sizeof(png_bytep) * job.height));
    if (!pixels || !rows) {
        logLine(u"not enough decoding memory");
        pngClose(job);
        return false;
    }
    // Rows are packed without padding and stay red first; refillFromSubimage depends on both.
    for (uint32_t y = 0; y < job.height; ++y)
        rows[y] = pixels + rowBytes * y;
    const bool decoded = pngReadRows(job, rows);
    pngClose(job);
    if (!decoded) {
        logProgramError(job.error);
        return false;
    }
    image.width = job.width;
    image.height = job.height;
    image.channels = uint32_t(job.channels);
    image.pixels = pixels;
    return true;
}

bool refillFromSubimage(const RawImage& image, uint32_t x, uint32_t y, uint32_t w, uint32_t h,
                        Surface& texture) {
    // The rectangle must lie inside the picture and fit the texture; nothing is locked or written
    // otherwise.
    if (!image.pixels || x + w > image.width || y + h > image.height || w > texture.width() ||
        h > texture.height())
        return false;
    uint32_t pitch = 0;
    uint8_t* bits = texture.lockSurface(pitch);
    if (!bits)
        return false;
    const uint32_t ch = image.channels;
    for (uint32_t r = 0; r < h; ++r) {
        // In a picture 10 pixels wide with 4 channels, x = 2 and y = 3 start at (3 * 10 + 2) * 4 =
        // byte 128.
        const uint8_t* src = image.pixels + (size_t(y + r) * image.width + x) * ch;
        uint8_t* dst = bits + size_t(r) * pitch;
        for (uint32_t c = 0; c < w; ++c, src += ch, dst += 4) {
            // Exchanges red and blue for the texture's order. With three channels the fourth byte
            // of the texel keeps its value.
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            if (ch == 4)
                dst[3] = src[3];
        }
    }
    texture.unlockSurface();
    return true;
}

std::unique_ptr<Surface> createTextureFromSubimage(const RawImage& image, uint32_t x, uint32_t y, uint32_t w,
                                                   uint32_t h, const char16_t* name,
                                                   TextureFactory& factory) {
    auto texture = factory.createBlankTexture(w, h, image.channels == 3 ? RGB_x8 : ARGB_8);
    if (!texture)
        return nullptr;
    // Fails for a rectangle outside the picture as well as for a failed lock; the new texture is
    // then destroyed.
    if (!refillFromSubimage(image, x, y, w, h, *texture)) {
        logFormat(u"%s - CreateTexture from subimage, lock surface failed", name);
        return nullptr;
    }
    texture->setReleaseAfterUpload(true);
    return texture;
}

// Larger than any picture of the game (the bulk reader holds 3 MiB at most).
constexpr uint64_t kImageFileLimit = 16u << 20;

std::unique_ptr<Surface> loadTexture(const std::u16string& path, ImageArena& arena, TextureFactory& factory) {
    FileStream in(path, FileStream::ModeRead);
    if (!in.isOpen()) {
        logFormat(u"loadTexture() - failed to open '%s'", path.c_str());
        return nullptr;
    }
    std::string bytes;
    if (!readAllBytes(in, kImageFileLimit, bytes, u"loadTexture()")) {
        logFormat(u"loadTexture() - failed to read '%s'", path.c_str());
        return nullptr;
    }
    // Invalidates whatever was allocated from this arena before, including the pixels of a
    // RawImage still in use.
    arena.reset();
    // Only points into the bytes, which therefore have to outlive the decoding call.
    FileImage file{reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), 0};
    return decodeToTexture(file, arena, factory);
}

} // namespace lv
