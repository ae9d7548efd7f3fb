#pragma once
// Base of the emitters that feed a ParticleSystem: each waits a random interval
// between its minimum and maximum, emits one particle at a random point of its shape
// and draws the next interval.
#include <cstdint>

namespace lv {

class ParticleSystem;

class ParticleEmitter {
public:
    virtual ~ParticleEmitter();
    virtual void update(float dt) = 0;

    void setSystem(ParticleSystem* system) { system_ = system; }
    ParticleSystem* system() const { return system_; }
    float countdown() const { return countdown_; }
    uint32_t minInterval() const { return minMs_; }
    uint32_t maxInterval() const { return maxMs_; }

protected:
    // Draws the first countdown.
    ParticleEmitter(uint32_t minMs, uint32_t maxMs);
    // Advances the countdown; true when it fell below zero and a particle is due.
    bool countdownExpired(float dt);
    // Call after emitting: the next interval.
    void drawCountdown();

    ParticleSystem* system_ = nullptr;

private:
    float countdown_ = 0.0f;
    uint32_t minMs_;
    uint32_t maxMs_;
};

// A fraction in [0, 1) from the process-wide generator.
float particleFraction();

} // namespace lv
