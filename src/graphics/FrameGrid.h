#pragma once
// An animation's frames, row-major. A single-texture grid holds one texture and
// rectangles of it; otherwise every frame is a texture of its own, all with the same
// coordinates. The grid owns the textures it was built with.
#include "graphics/Surface.h"
#include "graphics/TextureFrame.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lv {

class Surface;

struct FrameGrid {
    FrameGrid() = default;
    FrameGrid(uint32_t frameW, uint32_t frameH, bool single)
        : frameWidth(frameW), frameHeight(frameH), singleTexture(single) {}
    ~FrameGrid();
    FrameGrid(const FrameGrid&) = delete;
    FrameGrid& operator=(const FrameGrid&) = delete;

    uint32_t columns = 0;
    uint32_t rows = 0;
    uint32_t frameWidth = 0;
    uint32_t frameHeight = 0;
    std::vector<TextureFrame> frames;
    bool singleTexture = true;
    std::vector<std::unique_ptr<Surface>> textures;

    uint32_t frameCount() const { return uint32_t(frames.size()); }
    const TextureFrame* row(uint32_t r) const { return frames.data() + size_t(r) * columns; }
    // Bytes the grid holds, for the resource memory report.
    uint32_t memoryEstimate() const;
    // Drops frames and textures.
    void clear();
};

} // namespace lv
