#pragma once
#include "graphics/ParticleEmitter.h"

namespace lv {

// Emits in a band around a rectangle (a window frame). The band's four strips are
// weighted by area so that every point of it is equally likely; the corners belong
// to the side strips.
class ParticleEmitter_Frame : public ParticleEmitter {
public:
    ParticleEmitter_Frame(float bandX, float bandY, float halfX, float halfY, float centreX, float centreY,
                          uint32_t minMs, uint32_t maxMs);
    void update(float dt) override;

    // The point for a strip choice s and fractions f, f2 (exposed for tests).
    void pointFor(float s, float f, float f2, float& x, float& y) const;
    float p1() const { return p1_; }
    float p2() const { return p2_; }
    float p3() const { return p3_; }

private:
    float innerLeft_, innerTop_, innerRight_, innerBottom_;
    float bandX_, bandY_;
    float outerTop_, outerBottom_;
    float p1_, p2_, p3_;
};

} // namespace lv
