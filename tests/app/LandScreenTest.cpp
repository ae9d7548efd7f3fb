// The adventure land in the main menu: markers that follow the wallet, the build
// dialog's button, the opening of new sites, the DragonCave's marker, the day-over
// notice, the closing presentation and the way back from a day's level.
#include "MenuFixture.h"
#include "support/AllocationCounter.h"

#include "app/GameCursor.h"
#include "board/MoneyManager.h"
#include "contexts/LevelContext.h"
#include "data/GameSettings.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "land/BuildingManager.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandTypes.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/VirtualKeys.h"
#include "screens/dialogs/QuestionBox.h"
#include "screens/mainmenu/LandScreen.h"
#include "screens/mainmenu/LandSpriteCanvas.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMenus.h"
#include "ui/GUIWindow.h"
#include "ui/mGUIButton.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUIStaticText.h"

#include <functional>

namespace lv::test {
namespace {

using Look = LandScreen::Look;
using Kind = GameStateMainMenu::DialogKind;

class LandScreenTest : public MenuFixture {
protected:
    void TearDown() override {
        MenuFixture::TearDown();
        money = nullptr;
    }
    // The game (not the editor) at its main menu with a named player and no money.
    void toLand() {
        toMainMenu(false);
        money = MoneyManager::instance();
        ASSERT_EQ(menu->questionText(), u"EnterName");
        for (char16_t c : std::u16string_view(u"Builder"))
            gameWindow.onChar(c, 0);
        gameWindow.onKeyDown(VK_RETURN);
        ASSERT_EQ(menu->questionWindow(), nullptr);
        land = menu->land();
        buildings = manager->services().buildings();
        ASSERT_NE(land, nullptr);
        ASSERT_NE(buildings, nullptr);
        money->setUnlockedKinds(5);
    }
    // The click reaches the listener of the top window when the widget is there (a
    // dialog hears its own), otherwise the screen's click handler.
    void click(int32_t id) {
        GUIWindow* top = menu->windows().top();
        if (top && top->findWidget(id) && top->listener())
            top->listener()->onClick(id);
        else
            menu->GUI_onClick(id);
        manager->collectRetired();
    }
    void toBuildMode() {
        click(GameStateMainMenu::kIdAdventure);
        ASSERT_EQ(land->mode(), LandScreen::LandView);
        click(LandScreen::kIdBuild);
        ASSERT_EQ(land->mode(), LandScreen::BuildMode);
    }
    void give(const ResourceSet& amounts) { money->addToWallet(amounts); }
    ResourceSet plenty() const {
        ResourceSet r;
        r[0] = 9000000;
        for (uint32_t k = 1; k < 5; ++k)
            r[k] = 90000;
        return r;
    }
    // Through the marker and the dialog's build button, as the player buys.
    void buy(uint32_t site, bool upgrade) {
        click(
            int32_t((upgrade ? LandScreen::kIdFirstUpgradeMarker : LandScreen::kIdFirstBuildMarker) + site));
        ASSERT_EQ(menu->dialogKind(), Kind::Build) << "site " << site;
        click(LandScreen::kIdDialogBuild);
    }
    bool hasWidget(int32_t id) const { return menu->baseWindow() && menu->baseWindow()->findWidget(id); }

    MoneyManager* money = nullptr; // the game's wallet
    LandScreen* land = nullptr;
    BuildingManager* buildings = nullptr;
};

TEST_F(LandScreenTest, IncomeTurnsTheMarkerAndTheOpenDialogsButtonAffordable) {
    toLand();
    toBuildMode();
    EXPECT_EQ(land->markerLook(0, false), Look::Unaffordable);
    EXPECT_EQ(land->markerLook(3, false), Look::None); // not open yet
    EXPECT_EQ(land->markerLook(0, true), Look::None);  // nothing to upgrade

    click(LandScreen::kIdFirstBuildMarker + 0);
    ASSERT_EQ(menu->dialogKind(), Kind::Build);
    ASSERT_NE(land->dialogBuildButton(), nullptr);
    EXPECT_FALSE(land->dialogBuildButton()->enabled());
    // A press on the disabled button buys nothing.
    click(LandScreen::kIdDialogBuild);
    EXPECT_EQ(buildings->siteState(0), 0u);
    EXPECT_EQ(menu->dialogKind(), Kind::Build);

    // One coin short of the price, then a character's income pays the rest.
    ResourceSet almost = buildings->price(0, false);
    ASSERT_GT(almost[0], 0u);
    almost[0] -= 1;
    give(almost);
    frame();
    EXPECT_EQ(land->markerLook(0, false), Look::Unaffordable);
    EXPECT_FALSE(land->dialogBuildButton()->enabled());
    buildings->dwellers().payIncome(IncomeKnight, nullptr);
    EXPECT_EQ(land->markerLook(0, false), Look::Affordable);
    EXPECT_TRUE(land->dialogBuildButton()->enabled());

    click(LandScreen::kIdDialogBuild);
    EXPECT_EQ(buildings->siteState(0), 1u);
    EXPECT_EQ(menu->dialogKind(), Kind::None);
    EXPECT_EQ(land->markerLook(0, false), Look::None);
    EXPECT_NE(land->markerLook(0, true), Look::None); // the Market's marker
}

// Markers and characters answer the pointer: the marker under it grows, the character
// under it is highlighted, and the pointer shows that a click acts there; nothing does
// while a dialog covers the land.
TEST_F(LandScreenTest, MarkersAndCharactersReactToThePointer) {
    toLand();
    toBuildMode();
    float mx = 0.0f, my = 0.0f;
    LandScreen::markerCentre(0, false, mx, my);
    auto* marker = dynamic_cast<mGUIButton*>(menu->baseWindow()->findWidget(LandScreen::kIdFirstBuildMarker));
    ASSERT_NE(marker, nullptr);
    GameCursor& cursor = manager->cursor();

    menu->onMouseMove(int(mx), int(my));
    EXPECT_TRUE(marker->grown());
    EXPECT_TRUE(cursor.isPointing());
    menu->onMouseMove(5, 300);
    EXPECT_FALSE(marker->grown());
    EXPECT_FALSE(cursor.isPointing());

    // A character: wherever it stands, the pointer over its drawn picture finds it.
    Dweller* knight = buildings->dwellers().addDweller(KindKnight);
    ASSERT_NE(knight, nullptr);
    knight->setPosition(250.0f, 300.0f);
    const int kx = int(knight->x() + knight->drawnShiftX()), ky = int(knight->y() + knight->drawnShiftY());
    menu->onMouseMove(kx, ky);
    EXPECT_TRUE(knight->highlighted());
    EXPECT_TRUE(cursor.isPointing());
    // Under a dialog the land does not answer.
    click(LandScreen::kIdFirstBuildMarker + 0);
    ASSERT_EQ(menu->dialogKind(), Kind::Build);
    menu->onMouseMove(kx, ky);
    EXPECT_FALSE(knight->highlighted());
    EXPECT_FALSE(cursor.isPointing());
}

// The land's dialogs and modes with their keys: Escape closes only the top-most
// dialog (or steps back one mode), Enter presses the default button, and a build
// button waiting for its price does nothing.
TEST_F(LandScreenTest, EscapeClosesTheTopDialogEnterPressesItsDefault) {
    toLand();
    toBuildMode();
    struct Step {
        const char* name;
        std::function<void()> open;
        uint32_t key;
        Kind after;
        LandScreen::Mode mode;
        uint32_t site0; // site 0's state afterwards
    };
    const auto marker = [&] { click(LandScreen::kIdFirstBuildMarker + 0); };
    const Step steps[] = {
        {"build, short of the price: Enter", marker, VK_RETURN, Kind::Build, LandScreen::BuildMode, 0},
        {"build: Esc", [] {}, VK_ESCAPE, Kind::None, LandScreen::BuildMode, 0},
        {"build, paid: Enter",
         [&] {
             give(plenty());
             marker();
         },
         VK_RETURN, Kind::None, LandScreen::BuildMode, 1},
        {"structure: Esc", [&] { land->showStructureInfo(*buildings->structure(0)); }, VK_ESCAPE, Kind::None,
         LandScreen::BuildMode, 1},
        {"structure: Enter", [&] { land->showStructureInfo(*buildings->structure(0)); }, VK_RETURN,
         Kind::None, LandScreen::BuildMode, 1},
        {"character: Esc", [&] { land->showCharacterMessage(0, u"bVillage"); }, VK_ESCAPE, Kind::None,
         LandScreen::BuildMode, 1},
        {"character: Enter", [&] { land->showCharacterMessage(0, u"bVillage"); }, VK_RETURN, Kind::None,
         LandScreen::BuildMode, 1},
        {"exit box over build mode: Esc",
         [&] { menu->showQuestion(u"ExitConfirmation", u"button_yes", u"button_no", true); }, VK_ESCAPE,
         Kind::None, LandScreen::BuildMode, 1},
        {"build mode: Esc", [] {}, VK_ESCAPE, Kind::None, LandScreen::LandView, 1},
        {"land view: Esc", [] {}, VK_ESCAPE, Kind::None, LandScreen::MainMenu, 1},
    };
    for (const Step& s : steps) {
        s.open();
        gameWindow.onKeyDown(s.key);
        manager->collectRetired();
        EXPECT_EQ(menu->dialogKind(), s.after) << s.name;
        EXPECT_EQ(menu->questionWindow(), nullptr) << s.name;
        EXPECT_EQ(land->mode(), s.mode) << s.name;
        EXPECT_EQ(buildings->siteState(0), s.site0) << s.name;
    }
}

TEST_F(LandScreenTest, ThirdAndSixthStructureOpenTheNextSitesWithOneNoticeEach) {
    toLand();
    give(plenty());
    toBuildMode();
    struct Step {
        uint32_t site;
        bool notice;
    };
    const Step steps[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, false}, {5, true}, {6, false}};
    for (const Step& step : steps) {
        buy(step.site, false);
        EXPECT_EQ(buildings->siteState(step.site), 1u) << step.site;
        EXPECT_EQ(menu->questionText() == u"NewStructures", step.notice) << "after site " << step.site;
        if (menu->questionWindow())
            click(QuestionBox::kFirst);
        for (uint32_t s = 3; s < 10; ++s) {
            const bool open =
                (s < 6 && buildings->basicBuiltCount() >= 3) || buildings->basicBuiltCount() >= 6;
            const bool markerWanted = open && buildings->siteState(s) == 0;
            EXPECT_EQ(land->markerLook(s, false) != Look::None, markerWanted)
                << "site " << s << " after " << step.site;
        }
    }
    // The notice came twice in all; a frame later nothing asks again.
    frame();
    EXPECT_EQ(menu->questionWindow(), nullptr);
}

TEST_F(LandScreenTest, DragonCaveIsOfferedAfterTheNinthUpgradeAndEndsTheGame) {
    toLand();
    for (uint32_t s = 0; s < kSiteCount; ++s)
        buildings->buildStructure(s);
    for (uint32_t s = 0; s < 8; ++s)
        buildings->upgradeStructure(s);
    give(plenty());
    toBuildMode();
    EXPECT_NE(land->markerLook(8, true), Look::None);
    EXPECT_EQ(land->markerLook(9, true), Look::None);
    buy(8, true);
    ASSERT_EQ(buildings->siteState(8), 2u);
    EXPECT_EQ(land->markerLook(9, true), Look::Affordable);

    // The last upgrade: the celebration, the dragon's call after its pause, its words,
    // "click to continue", and the main menu.
    buy(9, true);
    ASSERT_EQ(buildings->siteState(9), 2u);
    EXPECT_TRUE(players().isGameCompleted());
    EXPECT_EQ(land->finale(), LandScreen::Finale::Countdown);
    EXPECT_FALSE(hasWidget(LandScreen::kIdDragonCall));
    for (int i = 0; i < 60 && land->finale() == LandScreen::Finale::Countdown; ++i)
        frame(100);
    ASSERT_EQ(land->finale(), LandScreen::Finale::DragonCall);
    ASSERT_TRUE(hasWidget(LandScreen::kIdDragonCall));
    click(LandScreen::kIdDragonCall);
    EXPECT_EQ(menu->dialogKind(), Kind::CharacterMessage);
    EXPECT_EQ(land->messageKey(), u"DragonTalk");
    // The window names who speaks.
    bool named = false;
    if (GUIWindow* w = menu->dialogWindow())
        for (size_t i = 0; i < w->widgetCount(); ++i)
            if (auto* t = dynamic_cast<mGUIStaticText*>(w->widget(i)))
                named = named || t->text() == u"Dragon";
    EXPECT_TRUE(named);
    click(LandScreen::kIdMessageOk);
    EXPECT_EQ(menu->dialogKind(), Kind::None);
    ASSERT_TRUE(hasWidget(LandScreen::kIdClickToContinue));
    click(LandScreen::kIdClickToContinue);
    EXPECT_EQ(land->mode(), LandScreen::MainMenu);
    EXPECT_EQ(menu->dialogKind(), Kind::HighScores);
    EXPECT_TRUE(hasWidget(GameStateMainMenu::kIdAdventure));
    EXPECT_FALSE(hasWidget(LandScreen::kIdClickToContinue));
    EXPECT_FALSE(hasWidget(LandScreen::kIdPanel));
}

TEST_F(LandScreenTest, DayOverComesOncePerStayAndNeverForAFinishedGame) {
    toLand();
    buildings->dwellers().restoreDayTime(0.0f);
    click(GameStateMainMenu::kIdAdventure);
    frame();
    EXPECT_EQ(menu->questionText(), u"DayOver");
    click(QuestionBox::kFirst);
    frame();
    EXPECT_EQ(menu->questionWindow(), nullptr);
    // Building and back is the same stay.
    click(LandScreen::kIdBuild);
    frame();
    click(LandScreen::kIdModeBack);
    frame();
    EXPECT_EQ(menu->questionWindow(), nullptr);
    // Back to the title and in again is a new one.
    click(LandScreen::kIdModeBack);
    ASSERT_EQ(land->mode(), LandScreen::MainMenu);
    click(GameStateMainMenu::kIdAdventure);
    frame();
    EXPECT_EQ(menu->questionText(), u"DayOver");
    click(QuestionBox::kFirst);

    // A finished game has no days to end.
    click(LandScreen::kIdModeBack);
    players().markGameCompleted();
    click(GameStateMainMenu::kIdAdventure);
    ASSERT_EQ(menu->questionText(), u"NewGame");
    click(QuestionBox::kSecond);
    land->enterLandView();
    frame();
    frame();
    EXPECT_EQ(menu->questionWindow(), nullptr);
}

// The land view entered by a player's click on Adventure (inside the window's own
// dispatch): the hint looks for the button it points at among the buttons the view has
// just added, with or without something to buy.
TEST_F(LandScreenTest, TheLandsHintFindsItsButtonWhenAClickOpensTheLand) {
    for (bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "something to buy" : "nothing to buy");
        toLand();
        if (rich)
            give(plenty());
        const mGUIWidget* adventure = menu->baseWindow()->findWidget(GameStateMainMenu::kIdAdventure);
        ASSERT_NE(adventure, nullptr);
        const GameManager::Viewport& v = manager->viewport();
        const int x = v.left + ((adventure->left() + adventure->right()) / 2 * v.width + 799) / 800;
        const int y = v.top + ((adventure->top() + adventure->bottom()) / 2 * v.height + 599) / 600;
        LogCapture log;
        gameWindow.onMouseMove(x, y);
        gameWindow.onLButtonDown(x, y);
        gameWindow.onLButtonUp(x, y);
        manager->collectRetired();
        ASSERT_EQ(land->mode(), LandScreen::LandView);
        for (const std::u16string& line : log.lines())
            EXPECT_EQ(line.find(u"button not found"), std::u16string::npos) << toUtf8(line);
        if (!rich) {
            // A fresh game for the next case.
            TearDown();
            SetUp();
        }
    }
}

TEST_F(LandScreenTest, PlayStartsTheDaysLevelAndItsEndComesBackToTheLandView) {
    toLand();
    click(GameStateMainMenu::kIdAdventure);
    EXPECT_TRUE(hasWidget(LandScreen::kIdPlay));
    EXPECT_FALSE(hasWidget(GameStateMainMenu::kIdAdventure));
    click(LandScreen::kIdPlay);
    ASSERT_EQ(manager->currentState()->id(), GameStateId::GameStateLevel);
    ASSERT_NE(manager->host().levelContext(), nullptr);
    manager->host().levelContext()->continueAfterResults();
    manager->collectRetired();
    ASSERT_EQ(manager->currentState(), menu);
    EXPECT_EQ(land->mode(), LandScreen::LandView);
    EXPECT_TRUE(hasWidget(LandScreen::kIdPlay));
    EXPECT_FALSE(hasWidget(GameStateMainMenu::kIdAdventure));
    // Escape goes on to the title screen.
    gameWindow.onKeyDown(VK_ESCAPE);
    EXPECT_EQ(land->mode(), LandScreen::MainMenu);
    EXPECT_TRUE(hasWidget(GameStateMainMenu::kIdAdventure));
}

TEST_F(LandScreenTest, TitleScreensTipPointsAtQuickPlayOnceGoesWithTheNextClick) {
    toLand();
    TutorialManager& tutorials = *TutorialManager::instance();
    // A new player has not won the levels quick play needs.
    EXPECT_EQ(tutorials.currentMenuTip(), -1);
    for (uint32_t i = 0; i < 10; ++i)
        LevelsSequence::instance()->markDone(i);
    click(GameStateMainMenu::kIdAdventure);
    gameWindow.onKeyDown(VK_ESCAPE);
    manager->collectRetired();
    ASSERT_EQ(land->mode(), LandScreen::MainMenu);
    EXPECT_EQ(tutorials.currentMenuTip(), int32_t(menu_tip::QuickPlay));
    frame();
    EXPECT_EQ(tutorials.currentMenuTip(), int32_t(menu_tip::QuickPlay));
    // Any of the menu's buttons takes it away; it is not shown to this player again.
    click(GameStateMainMenu::kIdOptions);
    EXPECT_EQ(tutorials.currentMenuTip(), -1);
    gameWindow.onKeyDown(VK_ESCAPE);
    click(GameStateMainMenu::kIdAdventure);
    gameWindow.onKeyDown(VK_ESCAPE);
    manager->collectRetired();
    ASSERT_EQ(land->mode(), LandScreen::MainMenu);
    EXPECT_EQ(tutorials.currentMenuTip(), -1);
}

TEST_F(LandScreenTest, DeveloperKeysBuyOnlyWhenTheSettingAllowsThem) {
    constexpr uint32_t kF3 = 0x72, kF7 = 0x76, kF9 = 0x78;
    toLand();
    toBuildMode();
    GameSettings::instance()->set(Setting::HelpFromOuterSpace, 0);
    gameWindow.onKeyDown(kF9);
    EXPECT_EQ(buildings->siteState(0), 0u);
    GameSettings::instance()->set(Setting::HelpFromOuterSpace, 1);
    // Each key pays exactly the price it then spends.
    gameWindow.onKeyDown(kF9);
    manager->collectRetired();
    EXPECT_EQ(buildings->siteState(0), 1u);
    EXPECT_EQ(money->wallet()[0], 0u);
    gameWindow.onKeyDown(kF7);
    manager->collectRetired();
    EXPECT_EQ(buildings->siteState(0), 2u);
    EXPECT_EQ(menu->dialogKind(), Kind::None);
    gameWindow.onKeyDown(kF3);
    EXPECT_TRUE(land->overlayShown());
    frame();
}

TEST_F(LandScreenTest, EachPlayerHasTheirOwnLand) {
    toLand();
    give(plenty());
    toBuildMode();
    buy(0, false);
    ASSERT_EQ(buildings->siteState(0), 1u);
    click(LandScreen::kIdModeBack);
    click(LandScreen::kIdModeBack);
    ASSERT_TRUE(players().createProfile(u"Other"));
    ASSERT_TRUE(players().selectProfile(1));
    EXPECT_EQ(buildings->siteState(0), 0u);
    EXPECT_EQ(buildings->basicBuiltCount(), 0u);
    ASSERT_TRUE(players().selectProfile(0));
    EXPECT_EQ(buildings->siteState(0), 1u);
    // The rebuilt land still reports to the screen.
    EXPECT_EQ(buildings->dwellers().listener(), land);
}

// The land's own ambience may start a leaf or a fish in any frame; what the screen adds
// to a frame (panel amounts, marker and button checks, the tip, the land's pictures
// through the canvas) must allocate nothing.
TEST_F(LandScreenTest, TheScreensShareOfAFrameAllocatesNothing) {
    toLand();
    give(plenty());
    toBuildMode();
    click(LandScreen::kIdFirstBuildMarker + 0);
    for (int i = 0; i < 5; ++i)
        frame();
    device->calls.clear();
    device->drawnVertices.clear();
    device->calls.reserve(4096);
    device->drawnVertices.reserve(size_t(LandSpriteCanvas::kMaxSprites) * 6 * 4);
    LandSpriteCanvas& canvas = *manager->services().landCanvas();
    Renderer& renderer = manager->services().renderer();
    LandSprite ground;
    ground.picture = LandPicture::Overlay;
    LandSprite village;
    village.picture = LandPicture::Structure;
    long total = 0;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(renderer.beginScene(true));
        manager->services().spriteRenderer().beginFrame();
        const AllocationCounter counter;
        for (int k = 0; k < 50; ++k)
            canvas.sprite(k % 2 ? ground : village);
        canvas.drawLand(renderer);
        land->afterWindows(0.025f);
        total += counter.count();
        manager->services().spriteRenderer().flush();
        renderer.endScene(false);
    }
    EXPECT_EQ(total, 0);
}

TEST_F(LandScreenTest, AClickOnAStructureShowsWhatItIs) {
    toLand();
    buildings->buildStructure(0);
    click(GameStateMainMenu::kIdAdventure);
    // A point of the Village's rectangle that no character stands on at the start.
    land->onLandClick(330.0f, 575.0f);
    if (menu->dialogKind() == Kind::None)
        land->onLandClick(140.0f, 575.0f);
    ASSERT_EQ(menu->dialogKind(), Kind::StructureInfo);
    EXPECT_EQ(land->messageKey(), u"Village");
    gameWindow.onKeyDown(VK_ESCAPE);
    manager->collectRetired();
    EXPECT_EQ(menu->dialogKind(), Kind::None);
    EXPECT_EQ(land->mode(), LandScreen::LandView);
}

} // namespace
} // namespace lv::test
