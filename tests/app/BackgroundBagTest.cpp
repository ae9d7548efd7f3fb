/*
 * Draws twelve rounds of nine numbers from differently seeded bags and checks that a round holds 0
 * to 8 once each, that no number comes twice in a row even across a refill, and that the first
 * draw is not 0.
 */
#include "contexts/BackgroundBag.h"

#include "platform/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace lv {
namespace {

TEST(BackgroundBagTest, RoundsArePermutationsWithoutRepeatsAcrossRefills) {
    for (uint32_t seed : {0u, 1u, 7u, 12345u, 0xFFFFFFFFu}) {
        for (int bag = 0; bag < 20; ++bag) {
            // The sum wraps, so the largest seed carries on with 0, 1 and so on.
            crandSeed(seed + uint32_t(bag));
            BackgroundBag backgrounds;
            std::vector<int> drawn;
            for (int i = 0; i < 9 * 12; ++i)
                drawn.push_back(backgrounds.next());
            EXPECT_NE(drawn[0], 0) << "seed " << seed;
            for (size_t round = 0; round < drawn.size(); round += 9) {
                // Nine different whole numbers with 0 as the smallest and 8 as the largest can
                // only be 0 to 8.
                std::set<int> seen(drawn.begin() + long(round), drawn.begin() + long(round) + 9);
                EXPECT_EQ(seen.size(), 9u) << "seed " << seed << " round " << round / 9;
                EXPECT_EQ(*seen.begin(), 0);
                EXPECT_EQ(*seen.rbegin(), 8);
            }
            for (size_t i = 1; i < drawn.size(); ++i)
                EXPECT_NE(drawn[i], drawn[i - 1]) << "seed " << seed << " draw " << i;
        }
    }
}

} // namespace
} // namespace lv
