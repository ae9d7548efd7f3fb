/*
 * When the countdown expires, scales two random fractions by the rectangle's size to place one
 * particle. The next interval is drawn even with no system attached; otherwise each later update
 * would find the countdown expired.
 */
#include "graphics/ParticleEmitter_Box.h"

#include "graphics/ParticleSystem.h"

namespace lv {

ParticleEmitter_Box::ParticleEmitter_Box(float left, float top, float width, float height, uint32_t minMs,
                                         uint32_t maxMs)
    : ParticleEmitter(minMs, maxMs), left_(left), top_(top), width_(width), height_(height) {}

void ParticleEmitter_Box::update(float dt) {
    if (!countdownExpired(dt))
        return;
    const float f1 = particleFraction();
    const float f2 = particleFraction();
    if (system_)
        system_->emit(left_ + width_ * f2, top_ + height_ * f1);
    drawCountdown();
}

} // namespace lv
