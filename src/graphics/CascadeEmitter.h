#pragma once
#include "graphics/ParticleEmitter.h"

namespace lv {

// A firework cascade: a limited number of sparks at random points of a disc, each
// tinted with a colour of its owner's table.
class CascadeEmitter : public ParticleEmitter {
public:
    static constexpr int kColours = 10;
    // colours: the owner's table of kColours ARGB values; it must outlive the emitter.
    CascadeEmitter(float centreX, float centreY, float radius, uint32_t count, const uint32_t* colours,
                   uint32_t minMs, uint32_t maxMs);
    void update(float dt) override;
    uint32_t remaining() const { return remaining_; }

private:
    float centreX_, centreY_, radius_;
    uint32_t remaining_;
    const uint32_t* colours_;
};

} // namespace lv
