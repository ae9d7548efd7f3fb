// The loading screen's clock: splash timing, skips, the wait after loading, progress.
#include "ui/LoadingScreenTimeline.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

using Action = LoadingScreenTimeline::Action;

// Runs splash frames of dt until the timeline leaves the splashes; the seconds it took.
float runSplashes(LoadingScreenTimeline& t, float dt, std::vector<Action>* actions = nullptr) {
    float elapsed = 0.0f;
    for (int i = 0; i < 100000 && t.inSplashes(); ++i) {
        const auto f = t.splashFrame(dt);
        elapsed += dt;
        if (actions && f.action != Action::None)
            actions->push_back(f.action);
    }
    return elapsed;
}

TEST(LoadingScreenTimelineTest, EachSplashStandsThreeSeconds) {
    struct Case {
        size_t splashes;
        float seconds;
    };
    for (const Case c : {Case{0, 0.0f}, Case{1, 3.0f}, Case{2, 6.0f}}) {
        LoadingScreenTimeline t;
        const Action first = t.begin(c.splashes, 20.0f);
        EXPECT_EQ(first, c.splashes == 0 ? Action::StartLoading : Action::None) << c.splashes;
        std::vector<Action> actions;
        // A splash ends on the first frame past its time.
        EXPECT_NEAR(runSplashes(t, 0.01f, &actions), c.seconds, 0.035f) << c.splashes;
        if (c.splashes == 2) {
            EXPECT_EQ(actions, (std::vector<Action>{Action::NextSplash, Action::StartLoading}));
        }
        EXPECT_FALSE(t.inSplashes());
        EXPECT_FLOAT_EQ(t.remaining(), 20.0f) << "the wait starts in full";
    }
}

TEST(LoadingScreenTimelineTest, TheBlackSheetThinsThenThickens) {
    LoadingScreenTimeline t;
    t.begin(1, 20.0f);
    // First second: the sheet thins out; it is drawn.
    auto f = t.splashFrame(0.5f);
    EXPECT_TRUE(f.drawOverlay);
    EXPECT_FALSE(f.setSplashAlpha);
    EXPECT_FLOAT_EQ(f.overlayAlpha, 0.5f);
    f = t.splashFrame(0.5f);
    EXPECT_FLOAT_EQ(f.overlayAlpha, 0.0f);
    // Middle second: the splash alone.
    f = t.splashFrame(0.5f);
    EXPECT_FALSE(f.drawOverlay);
    // Into the last second: the sheet thickens again.
    f = t.splashFrame(0.5f);
    EXPECT_TRUE(f.drawOverlay);
    EXPECT_FLOAT_EQ(f.overlayAlpha, 0.5f);
    // The splash takes the time left as its alpha.
    f = t.splashFrame(0.25f);
    EXPECT_TRUE(f.setSplashAlpha);
    EXPECT_FLOAT_EQ(f.splashAlpha, 1.0f);
    EXPECT_FLOAT_EQ(f.overlayAlpha, 0.75f);
    f = t.splashFrame(0.25f);
    EXPECT_FLOAT_EQ(f.splashAlpha, 0.75f);
    EXPECT_FLOAT_EQ(f.overlayAlpha, 1.0f);
}

TEST(LoadingScreenTimelineTest, SplashSkipsAdvanceLoadingIgnoresThemUntilDone) {
    LoadingScreenTimeline t;
    t.begin(2, 20.0f);
    t.splashFrame(0.5f);
    // The second splash at once, for its full three seconds.
    EXPECT_EQ(t.skip(false), Action::NextSplash);
    EXPECT_EQ(t.currentSplash(), 1u);
    EXPECT_FLOAT_EQ(t.remaining(), 3.0f);
    // A click during the second starts loading.
    EXPECT_EQ(t.skip(false), Action::StartLoading);
    EXPECT_FALSE(t.inSplashes());
    // While the loader runs a click does nothing; once it is done the click moves on.
    EXPECT_EQ(t.skip(false), Action::None);
    EXPECT_EQ(t.skip(false), Action::None);
    EXPECT_EQ(t.skip(true), Action::Finish);
}

TEST(LoadingScreenTimelineTest, ThePromptCountsOnlyForegroundTimeAfterLoading) {
    LoadingScreenTimeline t;
    t.begin(0, 20.0f);
    // Before loading has finished the time stands.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(t.loadingFrame(0.1f, false, true), Action::None);
    }
    EXPECT_FLOAT_EQ(t.remaining(), 20.0f);
    // In the background it stands too.
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(t.loadingFrame(0.1f, true, false), Action::None);
    }
    EXPECT_FLOAT_EQ(t.remaining(), 20.0f);
    // Twenty seconds in the foreground, then the move on.
    int frames = 0;
    while (t.loadingFrame(0.1f, true, true) == Action::None && frames < 1000)
        ++frames;
    EXPECT_NEAR(float(frames) * 0.1f, 20.0f, 0.15f);
}

TEST(LoadingScreenTimelineTest, ProgressIsLoadedOverTotal) {
    struct Case {
        unsigned loaded, total;
        float expected;
    };
    for (const Case c : {Case{0, 300, 0.0f}, Case{150, 300, 0.5f}, Case{300, 300, 1.0f}, Case{0, 0, 0.0f},
                         Case{301, 300, 1.0f}})
        EXPECT_FLOAT_EQ(LoadingScreenTimeline::progress(c.loaded, c.total), c.expected)
            << c.loaded << "/" << c.total;
}

} // namespace
} // namespace lv::test
