/*
 * Keeps two generators in each Random and chooses which Random a thread draws from. Seeding runs
 * the 15-bit generator to fill the twister's table, so seed() also restarts and advances the
 * crand() sequence. Twister draws read the table word by word and renew it as a whole once it is
 * used up.
 */
#include "platform/Random.h"

namespace lv {
namespace {

constexpr int kM = 397;

Random g_process;
thread_local Random* t_own = nullptr;

} // namespace

Random& currentRandom() {
    return t_own ? *t_own : g_process;
}

OwnRandomGenerators::OwnRandomGenerators() : own_(std::make_unique<Random>()), previous_(t_own) {
    t_own = own_.get();
}

OwnRandomGenerators::~OwnRandomGenerators() {
    t_own = previous_;
}

void Random::crandSeed(uint32_t seed) {
    crand_ = seed;
}

int Random::crand() {
    crand_ = crand_ * 214013u + 2531011u;
    return int((crand_ >> 16) & 0x7FFF);
}

void Random::seed(uint32_t seed) {
    crandSeed(seed);
    for (int i = 0; i < kN; ++i)
        mt_[i] = uint32_t(crand());
    // Must come before the discarding draws: u32() would otherwise take the state for unseeded and
    // call seed() again.
    index_ = kN;
    for (int i = 0; i < 4094; ++i)
        u32();
}

void Random::twist() {
    for (int i = 0; i < kN; ++i) {
        uint32_t y = (mt_[i] & 0x80000000u) | (mt_[(i + 1) % kN] & 0x7FFFFFFFu);
        // The table is renewed in place, so from i = 227 on the word 397 places ahead wraps round
        // to one already renewed.
        mt_[i] = mt_[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
    }
    index_ = 0;
}

uint32_t Random::u32() {
    if (index_ > kN)
        seed(1); // used before start-up seeded it: behave as a fixed seed
    if (index_ >= kN)
        twist();
    return mt_[index_++];
}

uint32_t Random::below(uint32_t n) {
    return n ? u32() % n : 0;
}

double Random::fraction() {
    return u32() * (1.0 / 4294967296.0);
}

uint32_t Random::crandShuffleIndex(uint32_t k) {
    uint64_t r = uint64_t(crand() & 0x7FFF);
    uint64_t range = 0x8000;
    while (range < uint64_t(k) + 1) {
        r = r * 0x8000 + uint64_t(crand() & 0x7FFF);
        range *= 0x8000;
    }
    return uint32_t(r % (uint64_t(k) + 1));
}

} // namespace lv
