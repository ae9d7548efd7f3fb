/*
 * Checks the stage tree a Profiler records, with time moved by hand through the FakeClock counter.
 * beginFrame opens a root stage itself, so a test's own first stage sits at index 1, and one
 * further endStage closes the root. Stages are listed in the order they began, and parent is an
 * index into that list.
 */
#include "contexts/Profiler.h"

#include "AppFakes.h"

#include <gtest/gtest.h>
#include <string>

namespace lv::test {
namespace {

TEST(ProfilerTest, PercentagesAreOfTheDirectParent) {
    FakeClock clock; // 1000 counts per second: one count is a millisecond
    Profiler profiler(clock);
    profiler.beginFrame(); // Frame 0..20 ms
    clock.counter = 5;
    profiler.beginStage(u"update"); // 5..15 ms
    profiler.beginStage(u"board");  // 5..9 ms
    clock.counter = 9;
    profiler.endStage();
    clock.counter = 15;
    profiler.endStage();
    clock.counter = 20;
    profiler.endStage();
    profiler.endFrame();

    const auto& s = profiler.stages();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(std::u16string(s[0].name), u"Frame");
    EXPECT_FLOAT_EQ(s[0].seconds, 0.020f);
    EXPECT_EQ(s[1].parent, 0);
    EXPECT_EQ(s[2].parent, 1);
    EXPECT_EQ(s[2].depth, 2);
    // 10 of the frame's 20 ms.
    EXPECT_FLOAT_EQ(s[1].percentOfParent, 50.0f);
    // 4 of update's 10 ms; measured against the whole frame it would be 20.
    EXPECT_FLOAT_EQ(s[2].percentOfParent, 40.0f);
}

TEST(ProfilerTest, ZeroLengthParentGivesZeroPercent) {
    FakeClock clock;
    Profiler profiler(clock);
    profiler.beginFrame();
    profiler.beginStage(u"instant");
    profiler.endStage();
    profiler.endStage();
    profiler.endFrame();
    ASSERT_EQ(profiler.stages().size(), 2u);
    // The clock never moves, so a plain division would be 0/0, a NaN that equals nothing and fails
    // this check.
    EXPECT_EQ(profiler.stages()[1].percentOfParent, 0.0f);
}

TEST(ProfilerTest, StagesOutsideAFrameAndExtraEndsAreIgnored) {
    FakeClock clock;
    Profiler profiler(clock);
    profiler.beginStage(u"before any frame");
    profiler.endStage();
    EXPECT_TRUE(profiler.stages().empty());
    profiler.beginFrame();
    // Closes the root, leaving no stage open.
    profiler.endStage();
    profiler.endStage(); // one too many
    profiler.beginStage(u"after the root closed");
    profiler.endFrame();
    profiler.beginStage(u"after the frame");
    ASSERT_EQ(profiler.stages().size(), 2u);
    // Begun with nothing open but still inside the frame, so it is kept at the top level beside
    // the root.
    EXPECT_EQ(profiler.stages()[1].depth, 0);
}

TEST(ProfilerTest, LongNamesAreCut) {
    FakeClock clock;
    Profiler profiler(clock);
    profiler.beginFrame();
    std::u16string longName(100, u'x');
    profiler.beginStage(longName.c_str());
    // The string is built up to the terminator, so the cut name must still end in one after
    // kMaxName characters.
    EXPECT_EQ(std::u16string(profiler.stages()[1].name).size(), size_t(ProfilerStage::kMaxName));
}

} // namespace
} // namespace lv::test
