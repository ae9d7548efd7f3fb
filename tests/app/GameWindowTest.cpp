// What the window lets through to the current screen, and how.
#include "app/GameWindow.h"
#include "app/FullscreenDefault.h"

#include "ManagerFixture.h"

#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"

#include <unistd.h>

namespace lv::test {
namespace {

using Journal = std::vector<std::string>;
constexpr uint32_t kReturn = 0x0D;
constexpr uint32_t kF11 = 0x7A;

class GameWindowTest : public ManagerFixture {
protected:
    // Creating the window loads the early pictures: those of the built game.
    void SetUp() override {
        setGameFolder(LV_GAME_DIR);
        ManagerFixture::SetUp();
        addState(GameStateId::GameStateMainMenu);
        manager->host().switchState(GameStateId::GameStateMainMenu);
        manager->collectRetired();
        // Windowed, so that the picture lies at the client area's origin.
        setFullscreenDefault(false);
        gameWindow.attachManager(*manager);
        gameWindow.onCreate();
        setFullscreenDefault(true);
        journal.clear();
    }
    // Every kind of input once.
    void sendAll() {
        gameWindow.onMouseMove(1, 2);
        gameWindow.onLButtonDown(3, 4);
        gameWindow.onLButtonUp(3, 4);
        gameWindow.onDoubleClick(3, 4);
        gameWindow.onRButtonDown(5, 6);
        gameWindow.onRButtonUp(5, 6);
        gameWindow.onKeyDown(0x41);
        gameWindow.onKeyUp(0x41);
        gameWindow.onChar(u'a', 0);
    }
    void TearDown() override {
        ManagerFixture::TearDown();
        setGameFolder({});
    }
    GameWindow gameWindow;
};

// A click whose handler leaves the screen: the switch comes once the click has returned.
TEST_F(GameWindowTest, ASwitchAskedForByAClickHappensAfterTheClick) {
    FakeState& quick = addState(GameStateId::GameStateQuickPlay);
    auto& menu = static_cast<FakeState&>(*manager->currentState());
    menu.onLButtonUpHook = [&] {
        EXPECT_TRUE(manager->host().switchState(GameStateId::GameStateQuickPlay));
        journal.push_back("asked");
    };
    gameWindow.onLButtonUp(10, 10);
    EXPECT_EQ(journal, (Journal{"2:lup 10,10", "asked", "2:deactivate 3", "3:activate 2"}));
    EXPECT_EQ(manager->currentState(), &quick);
}

TEST_F(GameWindowTest, InputReachesTheStateOnlyWhileEnabledAndNotPaused) {
    sendAll();
    EXPECT_EQ(journal, (Journal{"2:move 1,2", "2:ldown 3,4", "2:lup 3,4", "2:dbl 3,4", "2:rdown 5,6",
                                "2:rup 5,6", "2:keydown 65", "2:keyup 65", "2:char 97"}));

    journal.clear();
    gameWindow.onDeactivate();
    EXPECT_FALSE(gameWindow.isEnabled());
    EXPECT_EQ(journal, Journal{"2:pause"});
    journal.clear();
    sendAll();
    EXPECT_TRUE(journal.empty());

    // Paused but enabled (a pause that did not come from the window): only key presses.
    gameWindow.onActivate();
    manager->events().pause();
    journal.clear();
    sendAll();
    EXPECT_EQ(journal, Journal{"2:keydown 65"});
}

TEST_F(GameWindowTest, ClickIntoAnInactiveWindowActivatesFirst) {
    gameWindow.onDeactivate();
    gameWindow.onLButtonDown(10, 10);
    journal.clear();
    // The platform layer reports the activation before the click that caused it.
    gameWindow.onActivate();
    gameWindow.onLButtonDown(10, 10);
    EXPECT_EQ(journal, (Journal{"2:resume", "2:ldown 10,10"}));
    EXPECT_TRUE(manager->host().isActive());
}

TEST_F(GameWindowTest, MousePositionsArriveInVirtualPixels) {
    manager->setViewport({240, 0, 1440, 1080});
    // (960 - 240) * 800 / 1440 = 400 and 540 * 600 / 1080 = 300.
    gameWindow.onLButtonDown(960, 540);
    manager->setViewport({0, 0, 0, 0});
    gameWindow.onLButtonDown(960, 540); // nowhere to point into: dropped
    EXPECT_EQ(journal, Journal{"2:ldown 400,300"});
}

TEST_F(GameWindowTest, AltEnterAndF11ToggleTheDisplayMode) {
    window.altDown = true;
    gameWindow.onKeyDown(kReturn);
    EXPECT_TRUE(manager->host().isFullscreen());
    EXPECT_TRUE(gameWindow.isFullscreen());
    gameWindow.toggleFullscreen();
    EXPECT_FALSE(manager->host().isFullscreen());
    // F11 needs no modifier, and also toggles while Alt is held.
    gameWindow.onKeyDown(kF11);
    EXPECT_TRUE(manager->host().isFullscreen());
    window.altDown = false;
    gameWindow.onKeyDown(kF11);
    EXPECT_FALSE(manager->host().isFullscreen());
    EXPECT_EQ(window.modeRequests, (std::vector<bool>{true, false, true, false}));
    // The screen hears of each switch, never of the keys that asked for it.
    EXPECT_EQ(journal, (Journal{"2:modechanged", "2:modechanged", "2:modechanged", "2:modechanged"}));

    journal.clear();
    gameWindow.onKeyDown(kReturn);
    EXPECT_EQ(journal, Journal{"2:keydown 13"});
}

TEST_F(GameWindowTest, MaximisingKeepsAWindowAndFollowsItsSize) {
    gameWindow.onSize(1920, 1053, /*maximized=*/true, /*minimized=*/false);
    EXPECT_FALSE(manager->host().isFullscreen());
    EXPECT_TRUE(window.modeRequests.empty());
    const Surface* back = manager->services().renderer().backSurface();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 1920u);
    EXPECT_EQ(back->height(), 1053u);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameWindowTest, AfterCloseActivationNoLongerPauses) {
    gameWindow.onClose();
    EXPECT_TRUE(manager->events().isClosing());
    gameWindow.onDeactivate();
    EXPECT_FALSE(manager->events().isPaused());
    EXPECT_TRUE(manager->host().isActive());
    EXPECT_TRUE(journal.empty());
}

// Uses no fixture, because the fixture would create a manager. Both defaults are tried, so a fixed
// answer cannot pass.
TEST(GameWindowNoManagerTest, WithoutAManagerTheStartModeAnswers) {
    GameWindow gameWindow;
    setFullscreenDefault(false);
    EXPECT_FALSE(gameWindow.isFullscreen());
    setFullscreenDefault(true);
    EXPECT_TRUE(gameWindow.isFullscreen());
    // Nothing to forward to: no call may fail.
    gameWindow.onIdle();
    gameWindow.onKeyDown(kReturn);
    gameWindow.toggleFullscreen();
    gameWindow.onActivate();
    EXPECT_TRUE(gameWindow.isEnabled());
}

TEST_F(GameWindowTest, IdleRunsFramesAndTheTestFrameLimitClosesOnce) {
    // The cast holds because SetUp registered this state through addState, which creates a
    // FakeState.
    FakeState& menu = static_cast<FakeState&>(*manager->currentState());
    gameWindow.setQuitAfterFrames(3);
    for (int i = 0; i < 5; ++i)
        gameWindow.onIdle();
    // The limit of 3 only posts a close request; frames go on until it is handled, so all five
    // idle calls reach the state while the request is posted once.
    EXPECT_EQ(menu.dts.size(), 5u);
    EXPECT_EQ(window.closesPosted, 1);
}

TEST_F(GameWindowTest, SecondStartBringsTheWindowToTheFront) {
    // The process id keeps test runs at the same time, and a running game, from answering under
    // this name.
    const std::string name = "lv-app-test-raise." + std::to_string(::getpid());
    SingleInstance running(name);
    ASSERT_EQ(running.acquire(), SingleInstance::Result::First);
    gameWindow.setSingleInstance(&running);
    gameWindow.onIdle();
    EXPECT_EQ(window.raises, 0);

    SingleInstance second(name);
    ASSERT_EQ(second.acquire(), SingleInstance::Result::AnotherRunning);
    // The second start's message may take a moment to arrive, so idle is repeated up to 100 times
    // and stops at the first raise.
    for (int i = 0; i < 100 && window.raises == 0; ++i)
        gameWindow.onIdle();
    EXPECT_EQ(window.raises, 1);
    // The window is a fixture member and outlives the local instance, so it must let go of the
    // pointer first.
    gameWindow.setSingleInstance(nullptr);
}

// A window forwards to the manager it adopted or was given, never to one that merely
// exists.
TEST_F(GameWindowTest, AWindowTalksOnlyToTheManagerItWasGiven) {
    GameWindow stranger;
    stranger.onCreate();
    EXPECT_EQ(stranger.manager(), nullptr);
    stranger.onClose();
    EXPECT_FALSE(manager->events().isClosing());
    EXPECT_EQ(gameWindow.manager(), manager.get());
}

TEST_F(GameWindowTest, DestroyTakesTheAdoptedManagerDown) {
    GameWindow owner;
    manager.reset();
    owner.adoptManager(std::make_unique<GameManager>(
        window, clock, ServicesConfig{.device = std::make_unique<FakeDeviceBackend>()}));
    owner.onCreate();
    ASSERT_NE(owner.manager(), nullptr);
    owner.onDestroy();
    EXPECT_EQ(owner.manager(), nullptr);
    EXPECT_EQ(GameManager::instance(), nullptr);
    owner.onDestroy();
}

} // namespace
} // namespace lv::test
