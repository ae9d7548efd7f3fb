#pragma once
// The process-wide generators. randomU32 is the Mersenne Twister recurrence whose
// outputs are the raw state words (no tempering step): levels and shuffles were tuned
// against exactly that sequence. The 15-bit C-library-style generator serves the
// shuffles that always used it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace lv {

// Seeds the 15-bit generator with `seed`, fills the twister from it and discards 4094 outputs.
void seedRandom(uint32_t seed);
uint32_t randomU32();
// A value below n (n == 0 gives 0).
uint32_t randomBelow(uint32_t n);
// A fraction in [0, 1).
double randomFraction();

// The 15-bit generator (RAND_MAX 0x7FFF), seeded like srand.
void crandSeed(uint32_t seed);
int crand();

// Shuffles with the 15-bit generator: for k = 1..n-1 swap element k with r mod (k + 1),
// r extended by further 15-bit draws while the range covered is below k + 1.
// While one lives, the thread that made it draws from generators of its own (unseeded,
// as the process-wide ones start) and leaves the process-wide ones alone: a worker that
// plays a copy of a level neither disturbs nor depends on the game's sequence.
struct RandomGenerators;
class OwnRandomGenerators {
public:
    OwnRandomGenerators();
    ~OwnRandomGenerators();
    OwnRandomGenerators(const OwnRandomGenerators&) = delete;
    OwnRandomGenerators& operator=(const OwnRandomGenerators&) = delete;

private:
    std::unique_ptr<RandomGenerators> own_;
    RandomGenerators* previous_;
};

template <class T> void crandShuffle(std::vector<T>& items);
template <class T> void crandShuffle(T* items, size_t n);

uint32_t crandShuffleIndex(uint32_t k); // r mod (k + 1) as above

template <class T> void crandShuffle(T* items, size_t n) {
    for (size_t k = 1; k < n; ++k) {
        uint32_t r = crandShuffleIndex(uint32_t(k));
        T tmp = items[k];
        items[k] = items[r];
        items[r] = tmp;
    }
}
template <class T> void crandShuffle(std::vector<T>& items) {
    crandShuffle(items.data(), items.size());
}

} // namespace lv
