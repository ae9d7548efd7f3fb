#pragma once
#include "graphics/FrameSequence.h"
#include "graphics/Sprite2D.h"

namespace lv {

// A sprite that plays one frame sequence of a grid.
class AnimatedSprite2D : public Sprite2D {
public:
    AnimatedSprite2D(float x, float y, int32_t row, uint32_t layerIndex, const FrameGrid& grid, float fps,
                     SequenceOrder order);
    void update(float dt) override;
    void setFrameIndex(uint32_t i);
    FrameSequence& sequence() { return sequence_; }
    const FrameSequence& sequence() const { return sequence_; }

private:
    void applyFrame(const TextureFrame& f, bool updateUVs);
    FrameSequence sequence_;
};

} // namespace lv
