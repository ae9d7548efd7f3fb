#include "platform/Random.h"

#include <mutex>

namespace lv {
namespace {

constexpr int kN = 624;
constexpr int kM = 397;
uint32_t g_mt[kN];
int g_index = kN + 1;
uint32_t g_crand = 1;

void twist() {
    for (int i = 0; i < kN; ++i) {
        uint32_t y = (g_mt[i] & 0x80000000u) | (g_mt[(i + 1) % kN] & 0x7FFFFFFFu);
        g_mt[i] = g_mt[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
    }
    g_index = 0;
}

} // namespace

void crandSeed(uint32_t seed) {
    g_crand = seed;
}

int crand() {
    g_crand = g_crand * 214013u + 2531011u;
    return int((g_crand >> 16) & 0x7FFF);
}

void seedRandom(uint32_t seed) {
    crandSeed(seed);
    for (int i = 0; i < kN; ++i)
        g_mt[i] = uint32_t(crand());
    g_index = kN;
    for (int i = 0; i < 4094; ++i)
        randomU32();
}

uint32_t randomU32() {
    if (g_index > kN)
        seedRandom(1); // used before start-up seeded it: behave as a fixed seed
    if (g_index >= kN)
        twist();
    return g_mt[g_index++];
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
