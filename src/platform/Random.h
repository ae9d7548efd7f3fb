#pragma once
// The game's random numbers. u32() is the Mersenne Twister recurrence whose outputs are
// the raw state words (no tempering step): levels and shuffles were tuned against exactly
// that sequence. Beside it runs a 15-bit linear congruential generator
// (x = x * 214013 + 2531011, bits 16..30 of x), which fills the twister when seeded and
// drives the shuffles.
//
// The game draws from one process-wide Random through the free functions below; a test
// or a tool that wants a sequence of its own makes its own Random.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace lv {

class Random {
public:
    // Unseeded, the first twister draw seeds with 1.
    Random() = default;

    // Seeds the 15-bit generator with `seed`, fills the twister from it and discards 4094 outputs.
    void seed(uint32_t seed);
    uint32_t u32();
    // A value below n (n == 0 gives 0).
    uint32_t below(uint32_t n);
    // A fraction in [0, 1).
    double fraction();

    // The 15-bit generator: 0 .. 0x7FFF.
    void crandSeed(uint32_t seed);
    int crand();
    // For a shuffle step: r mod (k + 1), r extended by further 15-bit draws while the
    // range covered is below k + 1.
    uint32_t crandShuffleIndex(uint32_t k);

private:
    static constexpr int kN = 624;
    void twist();

    uint32_t mt_[kN] = {};
    int index_ = kN + 1; // past kN: not seeded yet
    uint32_t crand_ = 1;
};

// The process-wide generator, or the calling thread's own while an OwnRandomGenerators
// lives on it.
Random& currentRandom();

inline void seedRandom(uint32_t seed) {
    currentRandom().seed(seed);
}
inline uint32_t randomU32() {
    return currentRandom().u32();
}
inline uint32_t randomBelow(uint32_t n) {
    return currentRandom().below(n);
}
inline double randomFraction() {
    return currentRandom().fraction();
}
inline void crandSeed(uint32_t seed) {
    currentRandom().crandSeed(seed);
}
inline int crand() {
    return currentRandom().crand();
}
inline uint32_t crandShuffleIndex(uint32_t k) {
    return currentRandom().crandShuffleIndex(k);
}

// While one lives, the thread that made it draws from a Random of its own (unseeded, as
// the process-wide one starts) and leaves the process-wide one alone: a worker that plays
// a copy of a level neither disturbs nor depends on the game's sequence.
class OwnRandomGenerators {
public:
    OwnRandomGenerators();
    ~OwnRandomGenerators();
    OwnRandomGenerators(const OwnRandomGenerators&) = delete;
    OwnRandomGenerators& operator=(const OwnRandomGenerators&) = delete;

private:
    std::unique_ptr<Random> own_;
    Random* previous_;
};

// Shuffles with the 15-bit generator: for k = 1..n-1 swap element k with
// crandShuffleIndex(k).
template <class T> void crandShuffle(Random& random, T* items, size_t n) {
    for (size_t k = 1; k < n; ++k) {
        uint32_t r = random.crandShuffleIndex(uint32_t(k));
        T tmp = items[k];
        items[k] = items[r];
        items[r] = tmp;
    }
}
template <class T> void crandShuffle(T* items, size_t n) {
    crandShuffle(currentRandom(), items, n);
}
template <class T> void crandShuffle(std::vector<T>& items) {
    crandShuffle(currentRandom(), items.data(), items.size());
}

} // namespace lv
