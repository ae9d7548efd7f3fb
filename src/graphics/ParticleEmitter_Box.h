#pragma once
#include "graphics/ParticleEmitter.h"

namespace lv {

// Emits at random points of an axis-aligned rectangle.
class ParticleEmitter_Box : public ParticleEmitter {
public:
    ParticleEmitter_Box(float left, float top, float width, float height, uint32_t minMs, uint32_t maxMs);
    void update(float dt) override;

private:
    float left_, top_, width_, height_;
};

} // namespace lv
