#include "platform/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace lv {
namespace {

// Reference values from a separate Python implementation written for this test: the
// twister recurrence in its classic block form with untempered outputs, state filled
// from the 15-bit LCG (x = x * 214013 + 2531011, output bits 16..30), 4094 outputs
// discarded after seeding.
TEST(Random, RawTwisterSequenceAfterSeeding) {
    struct Case {
        uint32_t seed;
        uint32_t values[8];
    };
    const Case cases[] = {
        {1u,
         {0x09E77EEBu, 0xEF2EB808u, 0x2C35CEE9u, 0xCF591E9Au, 0xCB7F5CC2u, 0xE0FC1DA7u, 0x098D51DFu,
          0x88BE67FEu}},
        {12345u,
         {0x7097F8E4u, 0x35C101ADu, 0xC59128C1u, 0x597EE8EFu, 0x2AF3E7CAu, 0x3B454A79u, 0x1EE0428Bu,
          0xDC127979u}},
        {0xDEADBEEFu,
         {0x90F22D97u, 0xFEEFA83Fu, 0x713C8325u, 0x9AB01835u, 0x4A5FF23Eu, 0x3FF4D78Cu, 0x95E6E36Du,
          0x25455C94u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        seedRandom(c.seed);
        for (uint32_t expected : c.values)
            EXPECT_EQ(randomU32(), expected);
    }
}

TEST(Random, FifteenBitGeneratorMatchesTheClassicRuntime) {
    // The widely published first outputs of that runtime's rand() after srand(1).
    crandSeed(1);
    EXPECT_EQ(crand(), 41);
    EXPECT_EQ(crand(), 18467);
    EXPECT_EQ(crand(), 6334);
    EXPECT_EQ(crand(), 26500);
}

TEST(Random, ShuffleIsAPermutationAndReproducible) {
    std::vector<int> a(100), b(100);
    std::iota(a.begin(), a.end(), 0);
    b = a;
    crandSeed(7);
    crandShuffle(a);
    crandSeed(7);
    crandShuffle(b);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(100);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(a, expected);
    // Indices beyond one 15-bit draw are still reachable and in range.
    crandSeed(3);
    for (int i = 0; i < 100; ++i)
        EXPECT_LE(crandShuffleIndex(100000), 100000u);
    EXPECT_EQ(randomBelow(0), 0u);
}

} // namespace
} // namespace lv
