/*
 * Cuts a decoded image into frames, either as rectangles of one texture or as one texture per
 * frame, and later refills the same surfaces. createAnimation keeps new textures in locals and
 * writes to the grid only after its checks have passed, so a refused image leaves the grid as it
 * was. recreateAnimation works on the existing Surface objects, which keeps the pointers in the
 * frames valid. Both reset the caller's arena before decoding.
 */
#include "graphics/FrameGridLoader.h"

#include "graphics/FileImage.h"
#include "graphics/FrameGrid.h"
#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"
#include "graphics/Surface.h"
#include "platform/Log.h"

namespace lv {
namespace {

constexpr uint32_t kRecommendedTextureSize = 1024;

// Divides rounding down and multiplies back to find a remainder: a 100-pixel image with 32-pixel
// frames gives 3 columns, and 96 differs from 100, so it is refused. The frame size must not be
// zero. The outputs are written even when the result is false.
bool gridDivides(const char16_t* name, uint32_t imageW, uint32_t imageH, const FrameGrid& grid,
                 uint32_t& columns, uint32_t& rows) {
    columns = imageW / grid.frameWidth;
    rows = imageH / grid.frameHeight;
    if (columns * grid.frameWidth != imageW) {
        logFormat(u"%s - num columns: %u, frame width: %u (number of frames may be invalid)", name, columns,
                  grid.frameWidth);
        return false;
    }
    if (rows * grid.frameHeight != imageH) {
        logFormat(u"%s - num rows: %u, frame height: %u (number of frames may be invalid)", name, rows,
                  grid.frameHeight);
        return false;
    }
    return true;
}

} // namespace

bool createAnimation(ImageArena& arena, FileImage& file, FrameGrid& grid, const char16_t* name,
                     TextureFactory& factory) {
    arena.reset();
    // Keeps a zero frame size away from the divisions in gridDivides.
    if (grid.frameWidth * grid.frameHeight == 0) {
        logFormat(u"%s - frame size is 0", name);
        return false;
    }
    if (grid.singleTexture) {
        std::unique_ptr<Surface> texture = decodeToTexture(file, arena, factory);
        if (!texture) {
            logFormat(u"%s - failed to load image", name);
            return false;
        }
        const uint32_t iw = texture->imageWidth(), ih = texture->imageHeight();
        if (iw > kRecommendedTextureSize || ih > kRecommendedTextureSize)
            logFormat(u"Warning: %s - surface dimensions(%ux%u) exceed recommended limit", name, iw, ih);
        // A filled grid is refused, since replacing its textures would leave earlier users of its
        // frames with dead pointers. The texture just decoded is freed on return.
        if (!grid.frames.empty()) {
            logFormat(u"%s - already created!", name);
            return false;
        }
        uint32_t columns = 0, rows = 0;
        if (!gridDivides(name, iw, ih, grid, columns, rows))
            return false;
        // Coordinates are fractions of the surface, which can be larger than the image in it. With
        // 64-pixel frames in a 256-pixel surface, column 1 runs from 0.25 to 0.5.
        const float sw = float(texture->width()), sh = float(texture->height());
        grid.columns = columns;
        grid.rows = rows;
        grid.frames.resize(size_t(columns) * rows);
        for (uint32_t r = 0; r < rows; ++r) {
            for (uint32_t c = 0; c < columns; ++c) {
                TextureFrame& f = grid.frames[size_t(r) * columns + c];
                f.u0 = float(c * grid.frameWidth) / sw;
                f.v0 = float(r * grid.frameHeight) / sh;
                f.u1 = float((c + 1) * grid.frameWidth) / sw;
                f.v1 = float((r + 1) * grid.frameHeight) / sh;
                // The raw pointer stays good when the owner moves into grid.textures below,
                // because the move does not relocate the Surface.
                f.texture = texture.get();
            }
        }
        grid.textures.clear();
        grid.textures.push_back(std::move(texture));
        return true;
    }

    RawImage raw;
    if (!decodeToRawImage(file, arena, raw)) {
        logFormat(u"%s - failed to create raw image", name);
        return false;
    }
    uint32_t columns = 0, rows = 0;
    if (!gridDivides(name, raw.width, raw.height, grid, columns, rows))
        return false;
    std::vector<std::unique_ptr<Surface>> textures(size_t(columns) * rows);
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < columns; ++c)
            textures[size_t(r) * columns + c] =
                createTextureFromSubimage(raw, c * grid.frameWidth, r * grid.frameHeight, grid.frameWidth,
                                          grid.frameHeight, name, factory);
    // The first texture supplies the coordinate range for all frames, so it has to exist. A null
    // further on is stored as a frame without a texture.
    if (textures.empty() || !textures[0])
        return false;
    if (!grid.frames.empty()) {
        logFormat(u"%s - already created!", name);
        return false;
    }
    grid.columns = columns;
    grid.rows = rows;
    grid.frames.resize(textures.size());
    // Every frame is cut to the same size, so one pair of limits serves them all.
    const float uMax = textures[0]->uMax(), vMax = textures[0]->vMax();
    for (size_t i = 0; i < textures.size(); ++i)
        grid.frames[i] = TextureFrame{0.0f, 0.0f, uMax, vMax, textures[i].get()};
    grid.textures = std::move(textures);
    return true;
}

bool recreateAnimation(ImageArena& arena, FrameGrid& grid, FileImage& file, const char16_t* name) {
    arena.reset();
    // The refill needs the surfaces of an earlier createAnimation; an empty grid has nothing to
    // write into.
    if (grid.frames.empty() || !grid.frames[0].texture)
        return false;
    if (grid.singleTexture)
        return decodeIntoTexture(file, arena, *grid.frames[0].texture);

    RawImage raw;
    if (!decodeToRawImage(file, arena, raw)) {
        logFormat(u"%s - failed to create raw image on recreating", name);
        return false;
    }
    const Surface* first = grid.frames[0].texture;
    // The frame size is taken from the first surface. A zero side gives zero columns or rows,
    // which cannot match a filled grid and ends in the refusal below.
    const uint32_t fw = first->imageWidth(), fh = first->imageHeight();
    const uint32_t columns = fw ? raw.width / fw : 0, rows = fh ? raw.height / fh : 0;
    if (columns != grid.columns || rows != grid.rows) {
        logFormat(u"%s - number of columns and rows differs from the corresponding values stored by "
                  u"animation object",
                  name);
        return false;
    }
    // A frame that fails is logged and the loop goes on, so the other frames still get their
    // pixels; the result is false all the same.
    bool ok = true;
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t c = 0; c < columns; ++c) {
            Surface* t = grid.frames[size_t(r) * columns + c].texture;
            if (!t || !refillFromSubimage(raw, c * fw, r * fh, fw, fh, *t)) {
                logFormat(u"%s - RecreateTexture from subimage, lock surface failed", name);
                ok = false;
            }
        }
    }
    return ok;
}

} // namespace lv
