// The tip walk of the help dialog: two columns of 410 pixels a page, tips 5 pixels
// apart, and a tip taller than a column ends the walk.
#include "ui/HelpDialog.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

TEST(HelpLayout, TipPagesFromTipHeights) {
    struct Case {
        const char* name;
        std::vector<float> heights;
        uint32_t pages;
        size_t placed;
    };
    // Tips of 205 and 200 take 205 + 5 + 200 = 410 and just fill a column. With 201 the sum is
    // 411, so the second tip moves to the right column, still on the first page. In {100, 411, 50}
    // the walk stops at 411, so the 50 is not placed although it would fit.
    const Case cases[] = {
        {"no tips", {}, 0, 0},
        {"one short tip", {40}, 1, 1},
        {"a column exactly full", {205, 200}, 1, 2},
        {"one pixel over goes right", {205, 201}, 1, 2},
        {"four full columns", {410, 410, 410, 410}, 2, 4},
        {"a fifth column starts page three", {410, 410, 410, 410, 10}, 3, 5},
        {"a tip taller than a column ends the walk", {100, 411, 50}, 1, 1},
        {"a tall tip first leaves no tip pages", {500, 20}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HelpDialog::tipPageCount(c.heights), c.pages);
        EXPECT_EQ(HelpDialog::layoutTips(c.heights).size(), c.placed);
    }
}

TEST(HelpLayout, TipsFillTheLeftColumnThenTheRight) {
    const auto places = HelpDialog::layoutTips({200, 200, 100, 300, 300});
    ASSERT_EQ(places.size(), 5u);
    EXPECT_EQ(places[0].column, 0u);
    EXPECT_FLOAT_EQ(places[1].top, 85.0f + 205.0f);
    EXPECT_EQ(places[2].column, 1u); // 85 + 410 + 100 > 495
    EXPECT_FLOAT_EQ(places[2].top, 85.0f);
    EXPECT_EQ(places[3].column, 1u);
    EXPECT_FLOAT_EQ(places[3].top, 85.0f + 105.0f);
    // The right column already holds 100 + 5 + 300 = 405, so another 300 opens the left column of
    // the next page. Pages and columns count from zero.
    EXPECT_EQ(places[4].page, 1u);
    EXPECT_EQ(places[4].column, 0u);
}

} // namespace
} // namespace lv
