#include "graphics/ParticleEmitter.h"

#include "platform/Random.h"

namespace lv {

float particleFraction() {
    return float(double(randomU32()) * 2.3283064370807974e-10);
}

ParticleEmitter::ParticleEmitter(uint32_t minMs, uint32_t maxMs) : minMs_(minMs), maxMs_(maxMs) {
    drawCountdown();
}

ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::drawCountdown() {
    uint32_t r = randomU32();
    // A reversed or full-range interval would make the modulus zero.
    uint32_t span = maxMs_ >= minMs_ ? maxMs_ - minMs_ + 1 : 0;
    uint32_t ms = span ? minMs_ + r % span : minMs_;
    countdown_ = float(ms) * 0.001f;
}

bool ParticleEmitter::countdownExpired(float dt) {
    countdown_ -= dt;
    return countdown_ < 0.0f;
}

} // namespace lv
