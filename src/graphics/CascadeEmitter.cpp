/*
 * Emits at most one spark per expired countdown, at a random angle and distance from the centre,
 * until remaining_ reaches zero.
 */
#include "graphics/CascadeEmitter.h"

#include "graphics/ParticleSystem.h"
#include "platform/Random.h"

#include <cmath>

namespace lv {

CascadeEmitter::CascadeEmitter(float centreX, float centreY, float radius, uint32_t count,
                               const uint32_t* colours, uint32_t minMs, uint32_t maxMs)
    : ParticleEmitter(minMs, maxMs), centreX_(centreX), centreY_(centreY), radius_(radius), remaining_(count),
      colours_(colours) {}

void CascadeEmitter::update(float dt) {
    // The zero test comes first, so a finished emitter no longer runs its countdown.
    if (remaining_ == 0 || !countdownExpired(dt))
        return;
    // Counted even when no system is attached or emit() returns null, so the emitter still comes
    // to an end.
    --remaining_;
    const float f1 = particleFraction();
    const float f2 = particleFraction();
    const float a = f2 * 6.2831855f;
    const uint32_t colour = colours_ ? colours_[randomU32() % kColours] : 0xFFFFFFFFu;
    if (system_) {
        if (Particle* p =
                system_->emit(centreX_ + f1 * radius_ * std::cos(a), centreY_ + f1 * radius_ * std::sin(a)))
            system_->setParticleColour(*p, colour);
    }
    drawCountdown();
}

} // namespace lv
