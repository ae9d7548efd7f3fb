/*
 * Empties a frame grid and estimates its bytes, counting a shared texture once and separate
 * textures one by one.
 */
#include "graphics/FrameGrid.h"

#include "graphics/Surface.h"

namespace lv {

FrameGrid::~FrameGrid() = default;

void FrameGrid::clear() {
    // Frames hold raw pointers into textures, so they go first. Frame size and mode stay set.
    frames.clear();
    textures.clear();
    columns = rows = 0;
}

uint32_t FrameGrid::memoryEstimate() const {
    if (frames.empty())
        return 24;
    const uint32_t n = uint32_t(frames.size());
    if (singleTexture) {
        const Surface* t = frames[0].texture;
        return n * 20 + (t ? t->pitch() * t->height() : 0) + 176;
    }
    uint32_t total = n * 20 + 24;
    for (const TextureFrame& f : frames)
        total += (f.texture ? f.texture->pitch() * f.texture->height() : 0) + 152;
    return total;
}

} // namespace lv
