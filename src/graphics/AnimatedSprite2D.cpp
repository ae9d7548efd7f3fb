/*
 * Plays one frame sequence on a sprite: update() advances sequence_ and copies a new frame into
 * the base sprite, while setFrameIndex() jumps within that same state.
 */
#include "graphics/AnimatedSprite2D.h"

#include "graphics/FrameGrid.h"

namespace lv {
namespace {

// A negative or too large row falls back to the grid's first frame, and an empty grid gives a
// default frame.
TextureFrame firstFrame(const FrameGrid& grid, int32_t row) {
    if (grid.frames.empty())
        return TextureFrame{};
    if (row >= 0 && uint32_t(row) < grid.rows)
        return *grid.row(uint32_t(row));
    return grid.frames[0];
}

} // namespace

AnimatedSprite2D::AnimatedSprite2D(float x, float y, int32_t row, uint32_t layerIndex, const FrameGrid& grid,
                                   float fps, SequenceOrder order)
    : Sprite2D(firstFrame(grid, row), layerIndex, x, y) {
    // The base is built before sequence_ exists, so it starts with firstFrame(); the sequence's
    // own first frame replaces that below.
    initSequence(grid, row, sequence_, fps, order);
    sequence_.loop = true;
    if (sequence_.frames && sequence_.count) {
        frame_ = sequence_.frameAt(0);
        updateUVs();
    }
}

void AnimatedSprite2D::applyFrame(const TextureFrame& f, bool uvs) {
    frame_ = f;
    if (uvs)
        updateUVs();
}

void AnimatedSprite2D::update(float dt) {
    fade(dt);
    if (const TextureFrame* f = advance(sequence_, dt))
        applyFrame(*f, sequence_.updateTextureCoordinates);
}

void AnimatedSprite2D::setFrameIndex(uint32_t i) {
    if (!sequence_.frames || i >= sequence_.count)
        return;
    sequence_.index = i;
    sequence_.time = 0.0f;
    applyFrame(sequence_.frameAt(i), sequence_.updateTextureCoordinates);
}

} // namespace lv
