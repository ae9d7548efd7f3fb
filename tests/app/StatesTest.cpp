// Screens and level contexts: switching, starting levels, deferred destruction, pause.
#include "ManagerFixture.h"

#include "platform/Log.h"

#include <algorithm>

namespace lv::test {
namespace {

using StatesTest = ManagerFixture;
using Journal = std::vector<std::string>;

// Compares whole lines, so the expected text must be complete.
bool logged(const LogCapture& capture, const std::u16string& line) {
    auto lines = capture.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(StatesTest, SwitchStateDeactivatesTheOldBeforeActivatingTheNew) {
    addState(GameStateId::GameStateMainMenu);
    addState(GameStateId::GameStateQuickPlay);
    EXPECT_TRUE(manager->switchState(GameStateId::GameStateMainMenu));
    EXPECT_TRUE(manager->switchState(GameStateId::GameStateQuickPlay));
    EXPECT_TRUE(manager->switchState(GameStateId::GameStateQuickPlay));
    // An entry is the state's own id, the event and the id of the other state, with -1 for none:
    // "2:deactivate 3" is the main menu making way for quick play. Switching to the current state
    // is not skipped; it is left and entered again with itself as the other.
    EXPECT_EQ(journal,
              (Journal{"2:activate -1", "2:deactivate 3", "3:activate 2", "3:deactivate 3", "3:activate 3"}));
}

TEST_F(StatesTest, SwitchStateToAnUnknownIdChangesNothing) {
    FakeState& menu = addState(GameStateId::GameStateMainMenu);
    manager->switchState(GameStateId::GameStateMainMenu);
    journal.clear();
    // The editor was never added. The id has to be looked up before the current state is
    // deactivated, or the menu would be left with nothing to follow it.
    EXPECT_FALSE(manager->switchState(GameStateId::GameStateLevelEditor));
    EXPECT_EQ(manager->currentState(), &menu);
    EXPECT_TRUE(journal.empty());
}

TEST_F(StatesTest, InvalidLevelContextIsLoggedAndDestroyed) {
    addState(GameStateId::GameStateLevel);
    FakeState& menu = addState(GameStateId::GameStateMainMenu);
    manager->switchState(GameStateId::GameStateMainMenu);
    journal.clear();
    LogCapture capture;
    bool destroyed = false;
    // The arguments are whether the context is valid, its level index and a flag that its
    // destruction sets.
    manager->startLevel(std::make_unique<FakeContext>(false, 3, &destroyed));
    EXPECT_TRUE(logged(capture, u"GameManager::startLevel() - level context is invalid"));
    EXPECT_EQ(manager->currentState(), &menu);
    EXPECT_EQ(manager->levelContext(), nullptr);
    EXPECT_TRUE(journal.empty());
    // A refused context is still taken over by the manager, so it must be gone at the latest once
    // the retired ones are collected.
    manager->collectRetired();
    EXPECT_TRUE(destroyed);
}

TEST_F(StatesTest, ValidLevelContextIsOwnedWhileTheLevelRuns) {
    FakeState& level = addState(GameStateId::GameStateLevel);
    addState(GameStateId::GameStateMainMenu);
    manager->switchState(GameStateId::GameStateMainMenu);
    // The level screen drops its context when it is left, as the real one does.
    level.onDeactivate = [] { GameManager::instance()->destroyLevelContext(); };
    bool destroyed = false;
    auto context = std::make_unique<FakeContext>(true, 3, &destroyed);
    // Remembers the address for the comparison below, as the ownership moves into startLevel.
    FakeContext* raw = context.get();
    manager->startLevel(std::move(context));
    EXPECT_EQ(manager->currentState(), &level);
    EXPECT_EQ(manager->levelContext(), raw);

    manager->switchState(GameStateId::GameStateMainMenu);
    EXPECT_EQ(manager->levelContext(), nullptr);
    EXPECT_FALSE(destroyed) << "destroyed while the switch was still running";
    // Dropping the context merely retires it; the next frame deletes it, when no switch is in
    // progress.
    manager->runFrame();
    EXPECT_TRUE(destroyed);
}

// A restart runs on the context that its own level's deactivation throws away: the
// context must stay alive until its call has returned.
TEST_F(StatesTest, ContextRestartingItselfOutlivesItsOwnCall) {
    FakeState& level = addState(GameStateId::GameStateLevel);
    level.onDeactivate = [] { GameManager::instance()->destroyLevelContext(); };
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    int indexReadAfterRestart = -1;
    auto first = std::make_unique<FakeContext>(true, 7, &firstDestroyed);
    // This runs inside the first context's own restartLevel. Deactivating retires that context and
    // startLevel installs its successor, yet `self` is read again after both. Deleting the context
    // straight away would leave that last read on freed memory.
    first->onRestart = [&](FakeContext& self) {
        manager->deactivateCurrentState();
        manager->startLevel(std::make_unique<FakeContext>(true, self.levelIndex, &secondDestroyed));
        EXPECT_FALSE(firstDestroyed);
        indexReadAfterRestart = self.levelIndex;
    };
    manager->startLevel(std::move(first));
    journal.clear();
    manager->levelContext()->restartLevel();
    EXPECT_EQ(indexReadAfterRestart, 7);
    // The current state was deactivated first, so the level starts with no state before it: hence
    // -1 in both entries, although it is the same screen.
    EXPECT_EQ(journal, (Journal{"1:deactivate -1", "1:activate -1"}));
    auto* second = dynamic_cast<FakeContext*>(manager->levelContext());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->levelIndex, 7);
    // Collecting deletes the retired context and leaves the running one alone.
    manager->collectRetired();
    EXPECT_TRUE(firstDestroyed);
    EXPECT_FALSE(secondDestroyed);
}

TEST_F(StatesTest, ShutdownDeactivatesTheCurrentStateAndDestroysTheContext) {
    FakeState& level = addState(GameStateId::GameStateLevel);
    level.onDeactivate = [] { GameManager::instance()->destroyLevelContext(); };
    bool destroyed = false;
    manager->startLevel(std::make_unique<FakeContext>(true, 0, &destroyed));
    journal.clear();
    // The deactivation callback calls GameManager::instance(), so the instance must still be
    // reachable at that point of the destruction. No frame follows, so the destructor has to
    // delete the retired context itself.
    manager.reset();
    EXPECT_EQ(journal, Journal{"1:deactivate -1"});
    EXPECT_TRUE(destroyed);
}

TEST_F(StatesTest, PauseDuringTheLoadingScreenDoesNothing) {
    addState(GameStateId::GameStateLoadingScreen);
    manager->switchState(GameStateId::GameStateLoadingScreen);
    journal.clear();
    manager->pause();
    EXPECT_FALSE(manager->isPaused());
    EXPECT_TRUE(journal.empty());
    // The refused pause must not lower the frame rate either, which would slow the loading screen
    // down.
    EXPECT_FLOAT_EQ(manager->currentState()->maxFps(), GameState::kDefaultMaxFps);
}

TEST_F(StatesTest, PauseAndResumeTellTheStateOnceAndSkipThePausedTime) {
    FakeState& menu = addState(GameStateId::GameStateMainMenu);
    manager->switchState(GameStateId::GameStateMainMenu);
    journal.clear();
    manager->pause();
    // Repeated calls must have no effect: the journal below holds one pause and one resume.
    manager->pause();
    EXPECT_TRUE(manager->isPaused());
    EXPECT_FLOAT_EQ(menu.maxFps(), GameState::kPausedMaxFps);
    clock.now += 60000; // a minute in another window
    manager->resume();
    manager->resume();
    EXPECT_FALSE(manager->isPaused());
    EXPECT_FLOAT_EQ(menu.maxFps(), GameState::kDefaultMaxFps);
    EXPECT_EQ(journal, (Journal{"2:pause", "2:resume"}));
    clock.now += 5;
    manager->runFrame();
    ASSERT_EQ(menu.dts.size(), 1u);
    // The clock counts milliseconds. The frame sees the 5 ms since the resume, not 60.005 seconds,
    // which would make the screen jump ahead.
    EXPECT_FLOAT_EQ(menu.dts[0], 0.005f);
}

TEST_F(StatesTest, DisplayModeSwitch) {
    FakeState& menu = addState(GameStateId::GameStateMainMenu);
    manager->switchState(GameStateId::GameStateMainMenu);
    journal.clear();

    manager->switchDisplayMode(false); // already windowed
    EXPECT_TRUE(window.modeRequests.empty());

    // The current state can refuse a switch. The window is then not even asked.
    menu.allowModeSwitch = false;
    manager->switchDisplayMode(true);
    EXPECT_TRUE(window.modeRequests.empty());
    EXPECT_FALSE(manager->isFullscreen());

    menu.allowModeSwitch = true;
    manager->switchDisplayMode(true);
    EXPECT_EQ(window.modeRequests, std::vector<bool>{true});
    EXPECT_TRUE(manager->isFullscreen());
    EXPECT_EQ(journal, Journal{"2:modechanged"});
    EXPECT_EQ(window.closesPosted, 0);

    LogCapture capture;
    // The fake window now refuses every mode change, including the one back to windowed. The
    // manager posts a close, and the state is not told of a change that did not happen.
    window.fullscreenWorks = false;
    manager->switchDisplayMode(false);
    EXPECT_TRUE(logged(capture, u"Failed to switch to windowed mode, exiting"));
    EXPECT_EQ(window.closesPosted, 1);
    EXPECT_EQ(journal, Journal{"2:modechanged"});
}

TEST_F(StatesTest, CursorTextKeepsAtMostFourCharacters) {
    manager->cursor().setText(u"123456");
    EXPECT_EQ(manager->cursor().text(), u"1234");
    // A new text replaces the old one and is not appended, and an empty one clears it.
    manager->cursor().setText(u"12");
    EXPECT_EQ(manager->cursor().text(), u"12");
    manager->cursor().setText({});
    EXPECT_TRUE(manager->cursor().text().empty());
}

TEST_F(StatesTest, CursorPositionIsPlacedThroughTheViewport) {
    // The screen's 800 x 600 units are scaled by 1440 / 800 = 1.8 and moved by the viewport's
    // corner: 400 * 1.8 + 240 = 960 and 300 * 1.8 + 0 = 540.
    manager->setViewport({240, 0, 1440, 1080});
    manager->setCursorPosition(400.0f, 300.0f);
    EXPECT_EQ(window.pointerX, 960);
    EXPECT_EQ(window.pointerY, 540);
}

} // namespace
} // namespace lv::test
