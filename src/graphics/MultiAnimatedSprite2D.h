#pragma once
#include "graphics/FrameSequence.h"
#include "graphics/Sprite2D.h"

#include <vector>

namespace lv {

// A sprite with several sequences (for example one per walking direction), one current.
class MultiAnimatedSprite2D : public Sprite2D {
public:
    MultiAnimatedSprite2D(const TextureFrame& frame, uint32_t layerIndex, float x, float y,
                          uint32_t sequenceCount);
    void update(float dt) override;
    void setSequence(uint32_t i);
    void setFrameIndex(uint32_t i);
    void restart();
    uint32_t currentSequence() const { return current_; }
    uint32_t sequenceCount() const { return uint32_t(sequences_.size()); }
    FrameSequence& sequence(uint32_t i) { return sequences_[i]; }

private:
    std::vector<FrameSequence> sequences_;
    uint32_t current_ = 0;
};

} // namespace lv
