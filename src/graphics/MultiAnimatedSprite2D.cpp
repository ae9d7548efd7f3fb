/*
 * Plays one of several frame sequences on a sprite, with current_ choosing which. update fades,
 * then advances the current sequence and copies any new frame into frame_; the setters show their
 * chosen frame at once instead of waiting for the next update. Time and index live in each
 * sequence, not in the sprite.
 */
#include "graphics/MultiAnimatedSprite2D.h"

namespace lv {

MultiAnimatedSprite2D::MultiAnimatedSprite2D(const TextureFrame& frame, uint32_t layerIndex, float x, float y,
                                             uint32_t sequenceCount)
    : Sprite2D(frame, layerIndex, x, y), sequences_(sequenceCount) {}

void MultiAnimatedSprite2D::update(float dt) {
    fade(dt);
    if (current_ >= sequences_.size())
        return;
    FrameSequence& seq = sequences_[current_];
    if (const TextureFrame* f = advance(seq, dt)) {
        frame_ = *f;
        if (seq.updateTextureCoordinates)
            updateUVs();
    }
}

void MultiAnimatedSprite2D::setSequence(uint32_t i) {
    // Asking for the sequence already current changes nothing, so a caller may repeat the request
    // each frame without rewinding the animation.
    if (i == current_ || i >= sequences_.size())
        return;
    current_ = i;
    FrameSequence& seq = sequences_[i];
    seq.time = 0.0f;
    seq.index = 0;
    if (seq.frames && seq.count)
        setFrame(seq.frameAt(0));
}

void MultiAnimatedSprite2D::setFrameIndex(uint32_t i) {
    if (current_ >= sequences_.size())
        return;
    FrameSequence& seq = sequences_[current_];
    if (!seq.frames || i >= seq.count)
        return;
    seq.time = 0.0f;
    seq.index = i;
    frame_ = seq.frameAt(i);
    if (seq.updateTextureCoordinates)
        updateUVs();
}

void MultiAnimatedSprite2D::restart() {
    current_ = 0;
    if (sequences_.empty())
        return;
    FrameSequence& seq = sequences_[0];
    if (seq.frames && seq.count)
        setFrame(seq.frameAt(seq.index));
    rebuildVertices();
}

} // namespace lv
