// The loading screen as the game runs it: the splash, clicks during it and while loading, the progress bar,
// the prompt, and the way to the main menu.
#include "MenuFixture.h"

#include "contexts/GameStateId.h"
#include "graphics/GameContentProvider.h"
#include "platform/Log.h"
#include "ui/mGUIClickAnywhereLabel.h"
#include "ui/mGUIProgressBar.h"

#include <algorithm>

namespace lv::test {
namespace {

using LoadingScreenTest = MenuFixture;

TEST_F(LoadingScreenTest, TheSplashStandsThreeSecondsThenLoadingStarts) {
    start();
    EXPECT_EQ(manager->currentState(), loading);
    ASSERT_EQ(loading->splashCount(), 1u) << "the pack ships the company splash only";
    ASSERT_NE(loading->progressBar(), nullptr);
    ASSERT_NE(loading->prompt(), nullptr);
    EXPECT_TRUE(loading->prompt()->hidden());
    // No display-mode switch while the loader may be creating textures.
    EXPECT_FALSE(loading->canSwitchDisplayMode());
    int frames = 0;
    while (loading->timeline().inSplashes() && frames < 100) {
        frame(100);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    waitForLoader();
    EXPECT_TRUE(loading->canSwitchDisplayMode());
}

TEST_F(LoadingScreenTest, ASplashClickStartsLoadingAndOneWhileLoadingDoesNothing) {
    start();
    frame(100);
    ASSERT_TRUE(loading->timeline().inSplashes());
    gameWindow.onLButtonDown(5, 5);
    EXPECT_FALSE(loading->timeline().inSplashes());
    // Until the loader is done, clicks change nothing.
    for (int i = 0; i < 5 && !manager->host().resourcesLoaded(); ++i) {
        gameWindow.onLButtonDown(5, 5);
        EXPECT_FALSE(loading->leaving());
    }
    waitForLoader();
    EXPECT_EQ(manager->currentState(), loading);
}

TEST_F(LoadingScreenTest, TheBarFollowsTheLoaderAndThePromptWaitsForIt) {
    start();
    waitForLoader();
    frame();
    const GameContentProvider& content = manager->services().contentProvider();
    EXPECT_FLOAT_EQ(loading->progressBar()->fraction(),
                    float(double(content.loadedCount()) / double(content.total())));
    EXPECT_FLOAT_EQ(loading->progressBar()->fraction(), 1.0f);
    EXPECT_FALSE(loading->prompt()->hidden());
    EXPECT_EQ(manager->currentState(), loading) << "the prompt waits for the player";
}

TEST_F(LoadingScreenTest, TheSetTimeInTheForegroundMovesOn) {
    start();
    waitForLoader();
    // Twenty seconds in the background change nothing.
    manager->events().setActive(false);
    for (int i = 0; i < 300; ++i)
        frame(100);
    EXPECT_EQ(manager->currentState(), loading);
    manager->events().setActive(true);
    LogCapture capture;
    int frames = 0;
    while (manager->currentState() == loading && frames < 400) {
        frame(100);
        ++frames;
    }
    EXPECT_EQ(manager->currentState(), menu);
    // Frames are clamped to 0.1 s: about 200 of them.
    EXPECT_NEAR(frames, 200, 3);
    const auto lines = capture.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        u"GameStateLoadingScreen::skip() - no level editor screen, going to the main menu"),
              lines.end());
}

TEST_F(LoadingScreenTest, AKeyAfterLoadingGoesToTheMenuOnceTheEventHasReturned) {
    start();
    waitForLoader();
    loading->onKeyDown(0x41);
    EXPECT_TRUE(loading->leaving());
    EXPECT_EQ(manager->currentState(), loading) << "the switch waits for the event to return";
    manager->collectRetired();
    EXPECT_EQ(manager->currentState(), menu);
    EXPECT_EQ(loading->progressBar(), nullptr) << "the loading screen's window is gone";
}

} // namespace
} // namespace lv::test
