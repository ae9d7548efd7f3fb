// Screens and level contexts: queued switching, starting levels, deferred destruction, pause.
#include "ManagerFixture.h"

#include "platform/Log.h"

#include <algorithm>

namespace lv::test {
namespace {

using StatesTest = ManagerFixture;
using Journal = std::vector<std::string>;

// Drives the manager's screen changes with fake states that write their calls into a shared
// journal. switchState(), startLevel() and startFreshLevel() only queue a change;
// collectRetired(), or runFrame() once the frame step has returned, leaves the old screen, enters
// the new one and then destroys a context that was dropped on the way. The tests therefore make a
// request, check that nothing has moved yet, give the manager its turn and compare the journal. In
// an entry the first number is the state's own id and the last is the screen it came from or goes
// to, with -1 for none. Later tests use the same manager for pause, display mode and cursor.
TEST_F(StatesTest, SwitchStateDeactivatesTheOldBeforeActivatingTheNew) {
    addState(GameStateId::GameStateMainMenu);
    addState(GameStateId::GameStateQuickPlay);
    // The last id repeats the current screen, to show that such a switch is not skipped: screen 3
    // is left and entered again.
    for (GameStateId id :
         {GameStateId::GameStateMainMenu, GameStateId::GameStateQuickPlay, GameStateId::GameStateQuickPlay}) {
        const size_t calls = journal.size();
        EXPECT_TRUE(manager->host().switchState(id));
        EXPECT_EQ(journal.size(), calls) << "switched before the manager's turn";
        manager->collectRetired();
    }
    // The first switch has no screen to leave, hence the single activation with -1; each later one
    // gives a deactivate and activate pair.
    EXPECT_EQ(journal,
              (Journal{"2:activate -1", "2:deactivate 3", "3:activate 2", "3:deactivate 3", "3:activate 3"}));
}

TEST_F(StatesTest, SwitchStateToAnUnknownIdChangesNothing) {
    FakeState& menu = addState(GameStateId::GameStateMainMenu);
    manager->host().switchState(GameStateId::GameStateMainMenu);
    manager->collectRetired();
    journal.clear();
    // An id without a state is refused at the call itself, so the current screen is never left for
    // a target that does not exist.
    EXPECT_FALSE(manager->host().switchState(GameStateId::GameStateLevelEditor));
    EXPECT_FALSE(manager->host().hasQueuedSwitch());
    manager->collectRetired();
    EXPECT_EQ(manager->currentState(), &menu);
    EXPECT_TRUE(journal.empty());
}

// A screen's own frame step asks; the change comes once the step has returned.
TEST_F(StatesTest, ASwitchAskedForInsideAFrameHappensAfterItReturns) {
    FakeState& menu = addState(GameStateId::GameStateMainMenu);
    addState(GameStateId::GameStateQuickPlay);
    manager->host().switchState(GameStateId::GameStateMainMenu);
    manager->collectRetired();
    journal.clear();
    // Runs inside the menu's own update; its journal entry must come before the deactivation, or
    // the screen would have been left while its code was still running.
    menu.onUpdate = [&] {
        EXPECT_TRUE(manager->host().switchState(GameStateId::GameStateQuickPlay));
        journal.push_back("asked");
    };
    // No collectRetired() is needed here, because runFrame() carries out the queued change itself.
    manager->runFrame();
    EXPECT_EQ(journal, (Journal{"asked", "2:deactivate 3", "3:activate 2"}));
    EXPECT_EQ(manager->currentState()->id(), GameStateId::GameStateQuickPlay);
}

// The first request of an event wins: what runs after it runs on a screen that is
// already leaving. A dropped request says so, and the context it carried is destroyed.
TEST_F(StatesTest, OfTwoRequestsInOneEventTheFirstWins) {
    FakeState& level = addState(GameStateId::GameStateLevel);
    addState(GameStateId::GameStateMainMenu);
    FakeState& quick = addState(GameStateId::GameStateQuickPlay);
    manager->host().switchState(GameStateId::GameStateMainMenu);
    manager->collectRetired();
    journal.clear();
    // Created after the setup, so only the requests below are captured.
    LogCapture capture;

    EXPECT_TRUE(manager->host().switchState(GameStateId::GameStateQuickPlay));
    bool destroyed = false;
    // The refused context still belongs to the manager, which has to destroy it; the flag is read
    // only after the manager's turn, so the exact moment is left open.
    EXPECT_FALSE(manager->host().startLevel(std::make_unique<FakeContext>(true, 2, &destroyed)));
    EXPECT_FALSE(manager->host().switchState(GameStateId::GameStateMainMenu));
    // Screen 1 is the level that startLevel() asked for: starting a level goes through the same
    // queue and logs the same message as a plain switch.
    EXPECT_TRUE(capture.has(
        u"GameManager::switchState() - a screen change is already waiting, the change to screen 1 "
        u"is dropped"));
    EXPECT_TRUE(capture.has(
        u"GameManager::switchState() - a screen change is already waiting, the change to screen 2 "
        u"is dropped"));
    manager->collectRetired();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(manager->currentState(), &quick);
    EXPECT_EQ(manager->host().levelContext(), nullptr);
    // Only the change from 2 to 3 took place; the level was never activated.
    EXPECT_EQ(journal, (Journal{"2:deactivate 3", "3:activate 2"}));
    EXPECT_FALSE(manager->host().hasQueuedSwitch());
    (void)level;
}

// What an activation asks for follows in the same turn; what a shutdown's deactivation
// asks for never happens.
TEST_F(StatesTest, ChangesAskedForWhileSwitchingFollowExceptAtShutdown) {
    addState(GameStateId::GameStateMainMenu);
    FakeState& quick = addState(GameStateId::GameStateQuickPlay);
    quick.onActivate = [&] {
        quick.onActivate = nullptr;
        manager->host().switchState(GameStateId::GameStateMainMenu);
    };
    manager->host().switchState(GameStateId::GameStateQuickPlay);
    // One call makes both changes: it enters quick play, finds the request made by that activation
    // and goes on to the menu.
    manager->collectRetired();
    EXPECT_EQ(journal, (Journal{"3:activate -1", "3:deactivate 2", "2:activate 3"}));

    FakeState& menu = static_cast<FakeState&>(*manager->currentState());
    // The raw pointer is captured because reset() clears the unique_ptr before it deletes the
    // object, so using the fixture's manager inside this hook would dereference null.
    menu.onDeactivate = [m = manager.get()] { m->host().switchState(GameStateId::GameStateQuickPlay); };
    journal.clear();
    manager.reset();
    // The shutdown leaves for no screen, hence -1, and the quick play request made by the hook
    // brings no activation.
    EXPECT_EQ(journal, Journal{"2:deactivate -1"});
}

TEST_F(StatesTest, InvalidLevelContextIsLoggedAndDestroyed) {
    addState(GameStateId::GameStateLevel);
    FakeState& menu = addState(GameStateId::GameStateMainMenu);
    manager->host().switchState(GameStateId::GameStateMainMenu);
    manager->collectRetired();
    journal.clear();
    LogCapture capture;
    bool destroyed = false;
    // The first argument makes the context invalid. It is refused before anything is queued, so
    // the menu stays current and receives no calls.
    EXPECT_FALSE(manager->host().startLevel(std::make_unique<FakeContext>(false, 3, &destroyed)));
    EXPECT_TRUE(capture.has(u"GameManager::startLevel() - level context is invalid"));
    EXPECT_FALSE(manager->host().hasQueuedSwitch());
    manager->collectRetired();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(manager->currentState(), &menu);
    EXPECT_EQ(manager->host().levelContext(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(StatesTest, ValidLevelContextIsOwnedWhileTheLevelRuns) {
    FakeState& level = addState(GameStateId::GameStateLevel);
    addState(GameStateId::GameStateMainMenu);
    manager->host().switchState(GameStateId::GameStateMainMenu);
    manager->collectRetired();
    bool destroyed = false;
    // The level screen drops its context when it is left, as the real one does; the
    // context lives on until the switch is over.
    level.onDeactivate = [&] {
        // Only takes the context out of use: the flag is still false right after it and becomes
        // true once the change is over.
        manager->host().destroyLevelContext();
        EXPECT_FALSE(destroyed) << "destroyed while the switch was still running";
    };
    auto context = std::make_unique<FakeContext>(true, 3, &destroyed);
    // Ownership moves into the manager below, so the plain pointer is kept for comparing identity.
    FakeContext* raw = context.get();
    EXPECT_TRUE(manager->host().startLevel(std::move(context)));
    // A context that is waiting is not yet the current one; it becomes so only in the manager's
    // turn.
    EXPECT_EQ(manager->host().levelContext(), nullptr);
    manager->collectRetired();
    EXPECT_EQ(manager->currentState(), &level);
    EXPECT_EQ(manager->host().levelContext(), raw);

    manager->host().switchState(GameStateId::GameStateMainMenu);
    // The old context likewise stays in place until the queued switch is carried out, here by
    // runFrame().
    EXPECT_EQ(manager->host().levelContext(), raw);
    manager->runFrame();
    EXPECT_EQ(manager->host().levelContext(), nullptr);
    EXPECT_TRUE(destroyed);
}

// A restart runs on the context that its own level's deactivation throws away: nothing
// happens during its call, the old level is left before the new context is built, and
// the old context lives until the change is over.
TEST_F(StatesTest, ContextRestartingItselfOutlivesItsOwnCall) {
    FakeState& level = addState(GameStateId::GameStateLevel);
    // Drops the context whose restartLevel() made the request, which is why the change must not
    // run within that call.
    level.onDeactivate = [gm = manager.get()] { gm->host().destroyLevelContext(); };
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    auto first = std::make_unique<FakeContext>(true, 7, &firstDestroyed);
    first->onRestart = [&](FakeContext& self) {
        const int index = self.levelIndex;
        // The builder runs after this callback has returned, so the index is captured by value;
        // what it captures by reference are the test's own locals, which are still alive then.
        EXPECT_TRUE(manager->host().startFreshLevel([&, index] {
            journal.push_back("built");
            // The old context still exists while its successor is being built.
            EXPECT_FALSE(firstDestroyed);
            return std::make_unique<FakeContext>(true, index, &secondDestroyed);
        }));
        EXPECT_TRUE(journal.empty());
    };
    manager->host().startLevel(std::move(first));
    manager->collectRetired();
    journal.clear();
    manager->host().levelContext()->restartLevel();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(firstDestroyed);
    manager->collectRetired();
    // The level is left towards -1 and entered from -1, because no next screen is settled until
    // the builder has delivered a context.
    EXPECT_EQ(journal, (Journal{"1:deactivate -1", "built", "1:activate -1"}));
    auto* second = dynamic_cast<FakeContext*>(manager->host().levelContext());
    ASSERT_NE(second, nullptr);
    // The index 7 of the first context reached the second through the builder.
    EXPECT_EQ(second->levelIndex, 7);
    EXPECT_TRUE(firstDestroyed);
    EXPECT_FALSE(secondDestroyed);
}

TEST_F(StatesTest, ARestartWhoseNewContextIsInvalidLeavesNoScreen) {
    FakeState& level = addState(GameStateId::GameStateLevel);
    level.onDeactivate = [gm = manager.get()] { gm->host().destroyLevelContext(); };
    manager->host().startLevel(std::make_unique<FakeContext>(true, 1, nullptr));
    manager->collectRetired();
    LogCapture capture;
    bool destroyed = false;
    // The builder's result can be checked only after the old level has been left. Unlike a refused
    // startLevel(), this failure comes too late to stay where the game was.
    manager->host().startFreshLevel([&] { return std::make_unique<FakeContext>(false, 1, &destroyed); });
    manager->collectRetired();
    EXPECT_TRUE(capture.has(u"GameManager::startLevel() - level context is invalid"));
    EXPECT_TRUE(destroyed);
    // Code that runs after such a restart has to expect a null current state.
    EXPECT_EQ(manager->currentState(), nullptr);
    EXPECT_EQ(manager->host().levelContext(), nullptr);
}

TEST_F(StatesTest, ShutdownDeactivatesTheCurrentStateAndDestroysTheContext) {
    FakeState& level = addState(GameStateId::GameStateLevel);
    // Uses the raw pointer because this hook also runs during manager.reset(), when the fixture's
    // unique_ptr is already null.
    level.onDeactivate = [gm = manager.get()] { gm->host().destroyLevelContext(); };
    bool destroyed = false;
    bool queuedDestroyed = false;
    manager->host().startLevel(std::make_unique<FakeContext>(true, 0, &destroyed));
    manager->collectRetired();
    // Asked for by the last event, never carried out.
    manager->host().startLevel(std::make_unique<FakeContext>(true, 1, &queuedDestroyed));
    journal.clear();
    manager.reset();
    // A single deactivation: the queued level was never entered, yet its context is destroyed
    // along with the running one.
    EXPECT_EQ(journal, Journal{"1:deactivate -1"});
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(queuedDestroyed);
}

TEST_F(StatesTest, PauseDuringTheLoadingScreenDoesNothing) {
    addState(GameStateId::GameStateLoadingScreen);
    manager->host().switchState(GameStateId::GameStateLoadingScreen);
    manager->collectRetired();
    journal.clear();
    // The loading screen is not told, the paused flag stays off and the frame rate keeps its
    // default.
    manager->events().pause();
    EXPECT_FALSE(manager->events().isPaused());
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(manager->currentState()->maxFps(), GameState::kDefaultMaxFps);
}

TEST_F(StatesTest, PauseAndResumeTellTheStateOnceAndSkipThePausedTime) {
    FakeState& menu = addState(GameStateId::GameStateMainMenu);
    manager->host().switchState(GameStateId::GameStateMainMenu);
    manager->collectRetired();
    journal.clear();
    // The second pause, like the second resume below, must not reach the state again: the journal
    // holds one entry of each.
    manager->events().pause();
    manager->events().pause();
    EXPECT_TRUE(manager->events().isPaused());
    // While paused the state is held to a lower frame rate, and resuming restores the default.
    EXPECT_FLOAT_EQ(menu.maxFps(), GameState::kPausedMaxFps);
    clock.now += 60000; // a minute in another window
    manager->events().resume();
    manager->events().resume();
    EXPECT_FALSE(manager->events().isPaused());
    EXPECT_FLOAT_EQ(menu.maxFps(), GameState::kDefaultMaxFps);
    EXPECT_EQ(journal, (Journal{"2:pause", "2:resume"}));
    clock.now += 5;
    manager->runFrame();
    // No frame ran during the setup, so this is the state's first step.
    ASSERT_EQ(menu.dts.size(), 1u);
    // The clock counts milliseconds and steps are in seconds: 5 ms gives 0.005. Had the pause been
    // counted, the step would be 60.005.
    EXPECT_FLOAT_EQ(menu.dts[0], 0.005f);
}

TEST_F(StatesTest, DisplayModeSwitch) {
    FakeState& menu = addState(GameStateId::GameStateMainMenu);
    manager->host().switchState(GameStateId::GameStateMainMenu);
    manager->collectRetired();
    journal.clear();

    manager->host().switchDisplayMode(false); // already windowed
    EXPECT_TRUE(window.modeRequests.empty());

    // The current screen can veto the switch, in which case the window is not even asked.
    menu.allowModeSwitch = false;
    manager->host().switchDisplayMode(true);
    EXPECT_TRUE(window.modeRequests.empty());
    EXPECT_FALSE(manager->host().isFullscreen());

    menu.allowModeSwitch = true;
    manager->host().switchDisplayMode(true);
    EXPECT_EQ(window.modeRequests, std::vector<bool>{true});
    EXPECT_TRUE(manager->host().isFullscreen());
    EXPECT_EQ(journal, Journal{"2:modechanged"});
    EXPECT_EQ(window.closesPosted, 0);

    LogCapture capture;
    // Despite its name the flag also makes the way back to a window fail. The manager then logs
    // the failure and posts one close.
    window.fullscreenWorks = false;
    manager->host().switchDisplayMode(false);
    EXPECT_TRUE(capture.has(u"Failed to switch to windowed mode, exiting"));
    EXPECT_EQ(window.closesPosted, 1);
    // Still only the entry of the first switch: a failed one does not notify the screen.
    EXPECT_EQ(journal, Journal{"2:modechanged"});
}

TEST_F(StatesTest, CursorTextKeepsAtMostFourCharacters) {
    manager->cursor().setText(u"123456");
    // Longer text is cut to its first four characters, not rejected.
    EXPECT_EQ(manager->cursor().text(), u"1234");
    manager->cursor().setText(u"12");
    EXPECT_EQ(manager->cursor().text(), u"12");
    manager->cursor().setText({});
    EXPECT_TRUE(manager->cursor().text().empty());
}

TEST_F(StatesTest, CursorPositionIsPlacedThroughTheViewport) {
    // The picture is 1440 by 1080, with a bar of 240 pixels on its left.
    manager->setViewport({240, 0, 1440, 1080});
    manager->host().setCursorPosition(400.0f, 300.0f);
    // The scale is 1.8 both ways: 240 + 400 * 1.8 = 960 across and 0 + 300 * 1.8 = 540 down.
    EXPECT_EQ(window.pointerX, 960);
    EXPECT_EQ(window.pointerY, 540);
}

} // namespace
} // namespace lv::test
