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
    const uint32_t r = randomU32();
    // A reversed pair from the settings is taken the right way round instead of
    // wrapping to a zero or huge modulus.
    const uint32_t lo = minMs_ <= maxMs_ ? minMs_ : maxMs_;
    const uint32_t hi = minMs_ <= maxMs_ ? maxMs_ : minMs_;
    const uint64_t span = uint64_t(hi) - lo + 1;
    countdown_ = float(uint64_t(lo) + r % span) * 0.001f;
}

bool ParticleEmitter::countdownExpired(float dt) {
    countdown_ -= dt;
    return countdown_ < 0.0f;
}

} // namespace lv
