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
        Random random;
        random.seed(c.seed);
        for (uint32_t expected : c.values)
            EXPECT_EQ(random.u32(), expected);
    }
}

TEST(Random, FifteenBitGeneratorIsTheLcg214013Plus2531011) {
    // x = x * 214013 + 2531011 from x = 1, bits 16..30 of each new x.
    Random random;
    random.crandSeed(1);
    EXPECT_EQ(random.crand(), 41);
    EXPECT_EQ(random.crand(), 18467);
    EXPECT_EQ(random.crand(), 6334);
    EXPECT_EQ(random.crand(), 26500);
}

// Each Random is a sequence of its own, a copy goes on as the original does, and the free
// functions draw from the process-wide one unless the thread has its own.
TEST(Random, GeneratorsAreValuesAndTheProcessWideOneIsShared) {
    Random a, b;
    a.seed(5);
    b.seed(5);
    const uint32_t first = a.u32();
    a.u32();
    EXPECT_EQ(b.u32(), first); // b did not move with a
    Random copy = a;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(copy.u32(), a.u32());

    Random expected;
    expected.seed(9);
    seedRandom(9);
    EXPECT_EQ(randomU32(), expected.u32());
    EXPECT_EQ(&currentRandom(), &currentRandom());
    {
        OwnRandomGenerators own;
        // The thread's own starts unseeded, whatever the process-wide one did.
        Random fresh;
        EXPECT_EQ(randomU32(), fresh.u32());
        EXPECT_EQ(randomU32(), fresh.u32());
    }
    EXPECT_EQ(randomU32(), expected.u32()); // untouched while the thread had its own
}

TEST(Random, ShuffleIsAPermutationAndReproducible) {
    std::vector<int> a(100), b(100);
    std::iota(a.begin(), a.end(), 0);
    b = a;
    crandSeed(7);
    crandShuffle(a);
    Random random;
    random.crandSeed(7);
    crandShuffle(random, b.data(), b.size());
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(100);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(a, expected);
    // Indices beyond one 15-bit draw are still reachable and in range.
    random.crandSeed(3);
    for (int i = 0; i < 100; ++i)
        EXPECT_LE(random.crandShuffleIndex(100000), 100000u);
    EXPECT_EQ(random.below(0), 0u);
}

} // namespace
} // namespace lv
