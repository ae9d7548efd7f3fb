// The size the window opens at: a whole multiple of the picture that fits the desktop.
#include "platform/WindowSize.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

TEST(WindowSize, LargestWholeMultipleFitsTheUsableArea) {
    struct Case {
        int usableWidth, usableHeight;
        int width, height;
    } cases[] = {
        {2560, 1440, 1600, 1200}, // 1440 - margin holds two picture heights only
        {2560, 1400, 1600, 1200}, // a panel takes some of the height
        {3840, 2160, 2400, 1800}, {3840, 2100, 2400, 1800},
        {5120, 2880, 3200, 2400}, {1920, 1080, 800, 600}, // 2 x 600 + decorations is more than 1080
        {1632, 1264, 1600, 1200},                         // exactly 2x with the margins
        {1631, 1264, 800, 600},                           // one pixel short in width
        {1632, 1263, 800, 600},                           // one pixel short in height
        {1366, 768, 800, 600},    {1024, 600, 800, 600},  // smaller than 1x still gets 1x
        {640, 480, 800, 600},     {0, 0, 800, 600},       // unknown area
        {-1, -1, 800, 600},
    };
    for (const Case& c : cases) {
        const WindowSize size = largestWholeMultiple(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
    }
}

TEST(WindowSize, RememberedSizeWinsOnlyWhenPlausibleAndFitting) {
    struct Case {
        const char* what;
        int usableWidth, usableHeight;
        WindowSize remembered;
        WindowSize expected;
    } cases[] = {
        {"none remembered", 2560, 1400, {0, 0}, {1600, 1200}},
        {"remembered", 2560, 1400, {1000, 700}, {1000, 700}},
        {"remembered larger than the rule", 2560, 1400, {2400, 1350}, {2400, 1350}},
        {"smallest allowed",
         2560,
         1400,
         {kMinWindowWidth, kMinWindowHeight},
         {kMinWindowWidth, kMinWindowHeight}},
        {"too narrow", 2560, 1400, {kMinWindowWidth - 1, 600}, {1600, 1200}},
        {"too low", 2560, 1400, {800, kMinWindowHeight - 1}, {1600, 1200}},
        {"negative", 2560, 1400, {-800, 600}, {1600, 1200}},
        {"huge", 2560, 1400, {100000, 100000}, {1600, 1200}},
        {"from a larger desktop", 1920, 1040, {2400, 1800}, {800, 600}},
        {"exactly the usable area", 1920, 1040, {1920, 1040}, {1920, 1040}},
        {"unknown area trusts a plausible size", 0, 0, {1200, 900}, {1200, 900}},
        {"unknown area still refuses a huge size", 0, 0, {kMaxWindowSide + 1, 900}, {800, 600}},
    };
    for (const Case& c : cases) {
        const WindowSize size = chooseWindowSize(c.usableWidth, c.usableHeight, c.remembered);
        EXPECT_EQ(size.width, c.expected.width) << c.what;
        EXPECT_EQ(size.height, c.expected.height) << c.what;
    }
}

} // namespace
} // namespace lv
