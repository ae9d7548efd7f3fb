/*
 * Emits particles in a band around an inner rectangle. The constructor turns the areas of the four
 * strips into cumulative thresholds p1_, p2_ and p3_; update draws three fractions, and pointFor
 * uses the first to choose a strip and the other two to place the point in it.
 */
#include "graphics/ParticleEmitter_Frame.h"

#include "graphics/ParticleSystem.h"

namespace lv {

ParticleEmitter_Frame::ParticleEmitter_Frame(float bandX, float bandY, float halfX, float halfY,
                                             float centreX, float centreY, uint32_t minMs, uint32_t maxMs)
    : ParticleEmitter(minMs, maxMs), innerLeft_(centreX - halfX), innerTop_(centreY - halfY),
      innerRight_(centreX + halfX), innerBottom_(centreY + halfY), bandX_(bandX), bandY_(bandY),
      outerTop_(innerTop_ - bandY), outerBottom_(innerBottom_ + bandY) {
    // With half sizes 100 and 40 and both bands 10, the outer height is 100, so g = 1000, h = 200
    // * 10 = 2000 and sum = 6000: p1_ = 1/6, p2_ = 1/2, p3_ = 2/3, and the bottom strip takes the
    // last third.
    const float g = (outerBottom_ - outerTop_) * bandX_;
    const float h = (innerRight_ - innerLeft_) * bandY_;
    const float sum = 2.0f * (g + h);
    // A degenerate band (both widths 0) would divide by zero; it emits on the left edge.
    p1_ = sum != 0.0f ? g / sum : 1.0f;
    p2_ = p1_ + (sum != 0.0f ? h / sum : 0.0f);
    p3_ = p2_ + p1_;
}

void ParticleEmitter_Frame::pointFor(float s, float f, float f2, float& x, float& y) const {
    const float outerHeight = outerBottom_ - outerTop_;
    const float innerWidth = innerRight_ - innerLeft_;
    if (s < p1_) {
        x = innerLeft_ - bandX_ * f;
        y = outerTop_ + f2 * outerHeight;
    } else if (s < p2_) {
        x = innerLeft_ + f * innerWidth;
        y = innerTop_ - bandY_ * f2;
    } else if (s < p3_) {
        x = innerRight_ + f * bandX_;
        y = outerTop_ + f2 * outerHeight;
    } else {
        x = innerLeft_ + f * innerWidth;
        y = innerBottom_ + f2 * bandY_;
    }
}

void ParticleEmitter_Frame::update(float dt) {
    if (!countdownExpired(dt))
        return;
    const float s = particleFraction();
    const float f = particleFraction();
    const float f2 = particleFraction();
    float x, y;
    pointFor(s, f, f2, x, y);
    if (system_)
        system_->emit(x, y);
    drawCountdown();
}

} // namespace lv
