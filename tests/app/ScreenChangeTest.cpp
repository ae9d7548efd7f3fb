// Screens left from their own handlers, through the real screens and the window as a
// player's clicks and keys reach them: quick play's Play and Main Menu, the level's
// menu, the main menu's and the land's ways into a level, the editor's test play and
// its way back. Each change happens once the event has returned, and the screen that
// asked for it is still whole while its handler runs.
#include "MenuFixture.h"

#include "board/MoneyManager.h"
#include "contexts/AdventureLevelContext.h"
#include "contexts/EditorLevelContext.h"
#include "contexts/QuickplayLevelContext.h"
#include "editor/LevelEditor.h"
#include "levels/LevelsSequence.h"
#include "platform/VirtualKeys.h"
#include "screens/dialogs/QuestionBox.h"
#include "screens/editor/GameStateLevelEditor.h"
#include "screens/level/GameStateLevel.h"
#include "screens/level/LevelMenuDialog.h"
#include "screens/mainmenu/LandScreen.h"
#include "screens/quickplay/GameStateQuickPlay.h"
#include "ui/GUIWindow.h"
#include "ui/mGUIWidget.h"

#include <chrono>
#include <thread>

namespace lv::test {
namespace {

using M = GameStateMainMenu;
using Q = GameStateQuickPlay;
using L = GameStateLevel;

// The first client pixel of a virtual one, where the picture lies in the window.
void toClient(const GameManager& manager, int& x, int& y) {
    const GameManager::Viewport& v = manager.viewport();
    x = v.left + (x * v.width + GameManager::kVirtualWidth - 1) / GameManager::kVirtualWidth;
    y = v.top + (y * v.height + GameManager::kVirtualHeight - 1) / GameManager::kVirtualHeight;
}

// Press and release at a virtual point, as the window forwards a player's click.
void clickAt(GameWindow& gameWindow, const GameManager& manager, int x, int y, bool twice = false) {
    toClient(manager, x, y);
    gameWindow.onMouseMove(x, y);
    gameWindow.onLButtonDown(x, y);
    gameWindow.onLButtonUp(x, y);
    if (twice)
        gameWindow.onDoubleClick(x, y);
}

// The same over a widget's centre.
bool clickWidget(GameWindow& gameWindow, const GameManager& manager, GUIWindow* w, int32_t id) {
    const mGUIWidget* widget = w ? w->findWidget(id) : nullptr;
    if (!widget)
        return false;
    clickAt(gameWindow, manager, (widget->left() + widget->right()) / 2,
            (widget->top() + widget->bottom()) / 2);
    return true;
}

class ScreenChangeTest : public MenuFixture {
protected:
    // The game at its main menu with a named player who has won the first two pages.
    void toMenu() {
        toMainMenu(false);
        money = MoneyManager::instance();
        ASSERT_EQ(menu->questionText(), u"EnterName");
        for (char16_t c : std::u16string_view(u"Player"))
            gameWindow.onChar(c, 0);
        gameWindow.onKeyDown(VK_RETURN);
        ASSERT_EQ(menu->questionWindow(), nullptr);
        for (uint32_t l = 0; l < 12; ++l)
            LevelsSequence::instance()->markDone(l);
        quick = static_cast<Q*>(manager->findState(GameStateId::GameStateQuickPlay));
        level = static_cast<L*>(manager->findState(GameStateId::GameStateLevel));
    }
    void TearDown() override {
        MenuFixture::TearDown();
        money = nullptr;
    }
    bool click(GUIWindow* w, int32_t id) { return clickWidget(gameWindow, *manager, w, id); }
    void toQuickPlay() {
        ASSERT_TRUE(click(menu->baseWindow(), M::kIdQuickPlay));
        ASSERT_EQ(manager->currentState(), quick);
        frame();
    }
    // Escape, then frames until the board is away and the menu is open.
    GUIWindow* openLevelMenu() {
        gameWindow.onKeyDown(VK_ESCAPE);
        for (int i = 0; i < 100 && !level->modalWindow(); ++i)
            frame();
        return level->modalWindow();
    }

    MoneyManager* money = nullptr; // the game's wallet
    Q* quick = nullptr;
    L* level = nullptr;
};

TEST_F(ScreenChangeTest, PlayOnQuickPlayStartsTheLevelOnceTheClickHasReturned) {
    toMenu();
    toQuickPlay();
    ASSERT_TRUE(quick->playableLookShown());
    ASSERT_TRUE(click(quick->window(), Q::kPlayButton));
    ASSERT_EQ(manager->currentState(), level);
    ASSERT_NE(dynamic_cast<QuickplayLevelContext*>(manager->host().levelContext()), nullptr);
    EXPECT_EQ(manager->host().levelContext()->levelIndex(), 0);
    EXPECT_EQ(quick->window(), nullptr);
    frame();
}

TEST_F(ScreenChangeTest, MainMenuOnQuickPlayReturnsOnceTheClickHasReturned) {
    toMenu();
    toQuickPlay();
    ASSERT_TRUE(click(quick->window(), Q::kMainMenuButton));
    ASSERT_EQ(manager->currentState(), menu);
    EXPECT_EQ(quick->window(), nullptr);
    frame();
    // And in again, through the other way out: a double click on a won level.
    toQuickPlay();
    const int x = int(Q::kSlotX[4]), y = int(Q::kSlotY[4]);
    clickAt(gameWindow, *manager, x, y);
    EXPECT_EQ(manager->currentState(), quick);
    EXPECT_EQ(quick->selectedSlot(), 4u);
    clickAt(gameWindow, *manager, x, y, true);
    ASSERT_EQ(manager->currentState(), level);
    EXPECT_EQ(manager->host().levelContext()->levelIndex(), 4);
}

// The way a new player goes: a quick play level, its menu back to the chooser, the
// main menu, the land and the adventure's first day.
TEST_F(ScreenChangeTest, QuickPlayLevelMenuMainMenuAndOnIntoTheAdventure) {
    toMenu();
    toQuickPlay();
    ASSERT_TRUE(click(quick->window(), Q::kPlayButton));
    ASSERT_EQ(manager->currentState(), level);
    for (int i = 0; i < 40; ++i)
        frame();

    // The level's menu: Restart and its confirmation start the same level afresh.
    ASSERT_NE(openLevelMenu(), nullptr);
    LevelContext* before = manager->host().levelContext();
    ASSERT_TRUE(click(level->modalWindow(), LevelMenuDialog::kRestart));
    ASSERT_TRUE(click(level->modalWindow(), QuestionBox::kFirst));
    ASSERT_EQ(manager->currentState(), level);
    ASSERT_NE(manager->host().levelContext(), nullptr);
    EXPECT_NE(manager->host().levelContext(), before);
    EXPECT_EQ(manager->host().levelContext()->levelIndex(), 0);
    EXPECT_EQ(level->modalWindow(), nullptr);
    for (int i = 0; i < 40; ++i)
        frame();

    // Main Menu from the level's menu goes back to the chooser, with the level saved.
    ASSERT_NE(openLevelMenu(), nullptr);
    ASSERT_TRUE(click(level->modalWindow(), LevelMenuDialog::kMainMenu));
    ASSERT_EQ(manager->currentState(), quick);
    EXPECT_EQ(manager->host().levelContext(), nullptr);
    EXPECT_TRUE(QuickplayLevelContext::savedGameExists());
    frame();

    ASSERT_TRUE(click(quick->window(), Q::kMainMenuButton));
    ASSERT_EQ(manager->currentState(), menu);
    frame();
    ASSERT_TRUE(click(menu->baseWindow(), M::kIdAdventure));
    ASSERT_EQ(menu->land()->mode(), LandScreen::LandView);
    frame();
    ASSERT_TRUE(click(menu->baseWindow(), LandScreen::kIdPlay));
    ASSERT_EQ(manager->currentState(), level);
    EXPECT_NE(dynamic_cast<AdventureLevelContext*>(manager->host().levelContext()), nullptr);
    for (int i = 0; i < 10; ++i)
        frame();
}

// The editor with its test play: F9 plays the level, the level's menu comes back.
class EditorTestPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(LV_GAME_DIR) / "system" / "levels")) {
            GTEST_SKIP() << "the game's content is not built";
        }
        setGameFolder(LV_GAME_DIR);
        manager = std::make_unique<GameManager>(
            window, clock,
            ServicesConfig{.editorMode = true, .device = std::make_unique<FakeDeviceBackend>()});
        auto editorState = std::make_unique<GameStateLevelEditor>(*manager, manager->services().screens());
        editor = editorState.get();
        manager->addState(std::move(editorState));
        auto levelState = std::make_unique<GameStateLevel>(*manager, manager->services().screens());
        level = levelState.get();
        manager->addState(std::move(levelState));
        setFullscreenDefault(false);
        gameWindow.attachManager(*manager);
        gameWindow.onCreate();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!manager->host().resourcesLoaded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame();
    }
    void TearDown() override {
        manager.reset();
        setGameFolder({});
        setFullscreenDefault(true);
    }
    void frame() {
        clock.now += 15;
        manager->runFrame();
    }

    MessageBoxRecorder boxes;
    FakeClock clock;
    FakeShellWindow window;
    GameWindow gameWindow;
    std::unique_ptr<GameManager> manager;
    GameStateLevelEditor* editor = nullptr;
    GameStateLevel* level = nullptr;
};

TEST_F(EditorTestPlayTest, F9PlaysTheLevelAndTheLevelsMenuReturnsToTheEditor) {
    ASSERT_EQ(manager->currentState(), editor);
    ASSERT_TRUE(editor->editor()->active());
    gameWindow.onKeyDown(VK_F9);
    ASSERT_EQ(manager->currentState(), level);
    ASSERT_NE(dynamic_cast<EditorLevelContext*>(manager->host().levelContext()), nullptr);
    EXPECT_FALSE(editor->editor()->active());
    for (int i = 0; i < 40; ++i)
        frame();
    gameWindow.onKeyDown(VK_ESCAPE);
    for (int i = 0; i < 100 && !level->modalWindow(); ++i)
        frame();
    ASSERT_TRUE(clickWidget(gameWindow, *manager, level->modalWindow(), LevelMenuDialog::kMainMenu));
    ASSERT_EQ(manager->currentState(), editor);
    EXPECT_EQ(manager->host().levelContext(), nullptr);
    EXPECT_TRUE(editor->editor()->active());
    frame();
}

} // namespace
} // namespace lv::test
