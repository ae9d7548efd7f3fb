#include "platform/Random.h"

#include <memory>

namespace lv {
namespace {

constexpr int kN = 624;
constexpr int kM = 397;

} // namespace

struct RandomGenerators {
    uint32_t mt[kN] = {};
    int index = kN + 1;
    uint32_t crand = 1;
};

namespace {

RandomGenerators g_process;
thread_local RandomGenerators* t_own = nullptr;

RandomGenerators& generators() {
    return t_own ? *t_own : g_process;
}

void twist(RandomGenerators& g) {
    for (int i = 0; i < kN; ++i) {
        uint32_t y = (g.mt[i] & 0x80000000u) | (g.mt[(i + 1) % kN] & 0x7FFFFFFFu);
        g.mt[i] = g.mt[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
    }
    g.index = 0;
}

} // namespace

OwnRandomGenerators::OwnRandomGenerators() : own_(std::make_unique<RandomGenerators>()), previous_(t_own) {
    t_own = own_.get();
}

OwnRandomGenerators::~OwnRandomGenerators() {
    t_own = previous_;
}

void crandSeed(uint32_t seed) {
    generators().crand = seed;
}

int crand() {
    RandomGenerators& g = generators();
    g.crand = g.crand * 214013u + 2531011u;
    return int((g.crand >> 16) & 0x7FFF);
}

void seedRandom(uint32_t seed) {
    crandSeed(seed);
    RandomGenerators& g = generators();
    for (int i = 0; i < kN; ++i)
        g.mt[i] = uint32_t(crand());
    g.index = kN;
    for (int i = 0; i < 4094; ++i)
        randomU32();
}

uint32_t randomU32() {
    RandomGenerators& g = generators();
    if (g.index > kN)
        seedRandom(1); // used before start-up seeded it: behave as a fixed seed
    if (g.index >= kN)
        twist(g);
    return g.mt[g.index++];
}

uint32_t randomBelow(uint32_t n) {
    return n ? randomU32() % n : 0;
}

double randomFraction() {
    return randomU32() * (1.0 / 4294967296.0);
}

uint32_t crandShuffleIndex(uint32_t k) {
    uint64_t r = uint64_t(crand() & 0x7FFF);
    uint64_t range = 0x8000;
    while (range < uint64_t(k) + 1) {
        r = r * 0x8000 + uint64_t(crand() & 0x7FFF);
        range *= 0x8000;
    }
    return uint32_t(r % (uint64_t(k) + 1));
}

} // namespace lv
