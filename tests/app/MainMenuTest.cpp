// The main menu: the click handler's identifiers, the first start, the players dialog,
// the question boxes' keys and modality, and the options.
#include "MenuFixture.h"
#include "support/AllocationCounter.h"

#include "app/GameCursor.h"
#include "audio/SoundManager.h"
#include "data/Titles.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/VirtualKeys.h"
#include "players/UserProfile.h"
#include "screens/dialogs/CreditsDialog.h"
#include "screens/dialogs/OptionsDialog.h"
#include "screens/dialogs/QuestionBox.h"
#include "screens/mainmenu/HighScoresDialog.h"
#include "screens/mainmenu/PlayersDialog.h"
#include "ui/GUIWindow.h"
#include "ui/mGUICheckbox.h"
#include "ui/mGUIEditBox.h"
#include "ui/mGUIListBox.h"
#include "ui/mGUISlider.h"
#include "ui/mGUIStaticText.h"
#include "ui/mGUITable.h"
#include "ui/mGUIWindowFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lv::test {
namespace {

using Kind = GameStateMainMenu::DialogKind;
using M = GameStateMainMenu;

class MainMenuTest : public MenuFixture {
protected:
    // A menu whose first start has named its player.
    void toMenuWith(std::initializer_list<const char16_t*> names) {
        toMainMenu();
        ASSERT_EQ(menu->questionText(), u"EnterName");
        bool first = true;
        for (const char16_t* name : names) {
            if (first) {
                type(name);
                key(VK_RETURN);
                first = false;
            } else {
                ASSERT_TRUE(players().createProfile(name));
            }
        }
        ASSERT_EQ(menu->questionWindow(), nullptr);
    }
    void type(std::u16string_view text) {
        for (char16_t c : text)
            gameWindow.onChar(c, 0);
    }
    void key(uint32_t vk) { gameWindow.onKeyDown(vk); }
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
    // Press and release over the widget's centre, through the window as a player would.
    bool clickWidget(GUIWindow* w, int32_t id) {
        const mGUIWidget* widget = w ? w->findWidget(id) : nullptr;
        if (!widget)
            return false;
        const int x = (widget->left() + widget->right()) / 2, y = (widget->top() + widget->bottom()) / 2;
        gameWindow.onMouseMove(x, y);
        gameWindow.onLButtonDown(x, y);
        gameWindow.onLButtonUp(x, y);
        return true;
    }
    std::vector<std::u16string> listRows() const {
        std::vector<std::u16string> rows;
        if (mGUIListBox* list = menu->playersList())
            for (uint32_t i = 0; i < list->itemCount(); ++i)
                rows.push_back(list->item(i));
        return rows;
    }
    std::u16string currentName() {
        const UserProfile* p = players().currentProfile();
        return p ? p->name() : u"";
    }
};

// ---- The first start ---------------------------------------------------------------

TEST_F(MainMenuTest, FirstStartAsksForANameBeforeAnythingElse) {
    toMainMenu();
    EXPECT_EQ(menu->questionText(), u"EnterName");
    ASSERT_NE(menu->editBox(), nullptr);
    EXPECT_EQ(menu->editBox()->text(), u"");
    EXPECT_EQ(menu->welcomeText(), title(u"Welcome"));
    // The menu behind the box takes no clicks.
    EXPECT_TRUE(clickWidget(menu->baseWindow(), M::kIdOptions));
    EXPECT_EQ(menu->dialogKind(), Kind::None);

    type(u"Ann.a  ");
    EXPECT_EQ(menu->editBox()->text(), u"Anna  ");
    key(VK_RETURN);
    EXPECT_EQ(menu->questionWindow(), nullptr);
    EXPECT_EQ(players().count(), 1u);
    EXPECT_EQ(currentName(), u"Anna");
    EXPECT_EQ(menu->welcomeText(), title(u"Welcome") + u", Anna!");
}

TEST_F(MainMenuTest, ControllerStepsBetweenTheButtonsOfTheTopWindowOnly) {
    toMainMenu();
    const auto centre = [](const mGUIWidget* w) {
        return std::make_pair((w->left() + w->right()) / 2, (w->top() + w->bottom()) / 2);
    };
    const auto targets = [&] {
        std::vector<PointerPoint> out;
        menu->pointerTargets(out);
        std::vector<std::pair<int, int>> points;
        for (const PointerPoint& p : out)
            points.emplace_back(p.x, p.y);
        return points;
    };
    // The name question is modal: only its buttons, none of the menu's behind it.
    const mGUIWidget* options = menu->baseWindow()->findWidget(M::kIdOptions);
    ASSERT_NE(options, nullptr);
    std::vector<std::pair<int, int>> asked = targets();
    ASSERT_FALSE(asked.empty());
    for (const auto& [x, y] : asked) {
        bool inQuestion = false;
        for (size_t i = 0; i < menu->questionWindow()->widgetCount(); ++i)
            inQuestion = inQuestion || menu->questionWindow()->widget(i)->contains(x, y);
        EXPECT_TRUE(inQuestion) << x << "," << y;
    }
    key(VK_RETURN);
    ASSERT_EQ(menu->questionWindow(), nullptr);
    const std::vector<std::pair<int, int>> menuTargets = targets();
    EXPECT_NE(std::find(menuTargets.begin(), menuTargets.end(), centre(options)), menuTargets.end());
    // Start confirms here.
    EXPECT_EQ(gameWindow.padStartKey(), uint32_t(VK_RETURN));
}

TEST_F(MainMenuTest, FirstStartWithoutAUsableNameMakesPlayer) {
    struct Case {
        const char* what;
        uint32_t key;
    };
    // An empty name confirmed with Enter and a box dismissed with Escape end the same way, with
    // one profile under the default name.
    for (const Case c : {Case{"empty name, OK", VK_RETURN}, Case{"Escape", VK_ESCAPE}}) {
        toMainMenu();
        key(c.key);
        EXPECT_EQ(menu->questionWindow(), nullptr) << c.what;
        EXPECT_EQ(players().count(), 1u) << c.what;
        EXPECT_EQ(currentName(), u"Player") << c.what;
        // Both cases share one test body, so the fixture is taken down and set up by hand between
        // them. The second case then gets a new data folder; with the old one it could find the
        // first case's profile and not ask for a name at all.
        manager.reset();
        TearDown();
        SetUp();
    }
}

TEST_F(MainMenuTest, ProfilesWithoutACurrentOneSelectTheFirst) {
    start();
    ASSERT_TRUE(players().createProfile(u"Zed"));
    ASSERT_TRUE(players().createProfile(u"Amy"));
    LogCapture capture;
    waitForLoader();
    gameWindow.onLButtonDown(1, 1);
    ASSERT_EQ(manager->currentState(), menu);
    EXPECT_TRUE(capture.has(u"GameStateMainMenu::activate() - selected profile = invalid, num profiles > "
                            u"0; selecting first profile"));
    EXPECT_EQ(currentName(), u"Zed");
    EXPECT_EQ(menu->questionWindow(), nullptr);
}

// ---- The identifier table -------------------------------------------------------------

TEST_F(MainMenuTest, EachMenuIdentifierOpensItsDialogOrBox) {
    toMenuWith({u"Ann"});
    struct Case {
        int32_t id;
        Kind dialog;
        const char16_t* question; // the box it opens, or null
    };
    const Case cases[] = {
        {M::kIdOptions, Kind::Options, nullptr},           {M::kIdChangePlayer, Kind::PlayersList, nullptr},
        {M::kIdGoblet, Kind::HighScores, nullptr},         {M::kIdExit, Kind::None, u"ExitConfirmation"},
        {M::kIdQuickPlay, Kind::None, u"QuickplayLocked"},
    };
    // The cases share one menu, so each must leave it bare for the next. A null question stands
    // for no box, which questionText() reports as an empty text. The state is checked as well,
    // since none of these identifiers may leave the main menu.
    for (const Case& c : cases) {
        click(c.id);
        EXPECT_EQ(menu->dialogKind(), c.dialog) << c.id;
        EXPECT_EQ(menu->questionText(), c.question ? c.question : u"") << c.id;
        EXPECT_EQ(manager->currentState(), menu) << c.id;
        // Back to the bare menu: Escape answers a box, closes a dialog.
        key(VK_ESCAPE);
        EXPECT_EQ(menu->questionWindow(), nullptr) << c.id;
        EXPECT_EQ(menu->dialogKind(), Kind::None) << c.id;
    }
    EXPECT_EQ(window.closesPosted, 0) << "No on the exit box keeps the game";
}

TEST_F(MainMenuTest, DialogButtonsLeadOnOrClose) {
    toMenuWith({u"Ann"});
    struct Case {
        int32_t open;  // opens the dialog
        int32_t click; // then this
        Kind after;
    };
    const Case cases[] = {
        {M::kIdOptions, OptionsDialog::kCredits, Kind::Credits},
        {M::kIdOptions, OptionsDialog::kClose, Kind::None},
        {M::kIdGoblet, HighScoresDialog::kClose, Kind::None},
        {M::kIdChangePlayer, PlayersDialog::kCancel, Kind::None},
        {M::kIdChangePlayer, PlayersDialog::kOk, Kind::None},
    };
    for (const Case& c : cases) {
        click(c.open);
        // Through the dialog's own button, as a click from inside its window.
        ASSERT_TRUE(clickWidget(menu->dialogWindow(), c.click)) << c.click;
        EXPECT_EQ(menu->dialogKind(), c.after) << c.click;
        if (c.after == Kind::Credits) {
            // The credits go back to the options they were opened from.
            ASSERT_TRUE(clickWidget(menu->dialogWindow(), CreditsDialog::kClose));
            EXPECT_EQ(menu->dialogKind(), Kind::Options);
            ASSERT_TRUE(clickWidget(menu->dialogWindow(), OptionsDialog::kClose));
            EXPECT_EQ(menu->dialogKind(), Kind::None);
        }
        // Windows closed from their own click are gone once the event has returned.
        EXPECT_EQ(menu->windows().retiredCount(), 0u);
    }
}

// Every dialog and box of the title screen with its keys: Escape closes only the
// top-most window (and does what its cancel button does), Enter presses its default.
TEST_F(MainMenuTest, EscapeClosesTheTopDialogEnterPressesItsDefault) {
    toMenuWith({u"Ann", u"Bob"});
    struct Case {
        const char* name;
        std::vector<int32_t> open; // clicks that open it
        uint32_t key;
        Kind after;               // the dialog left open
        const char16_t* question; // the box left open, or empty
        int closes;               // close requests posted to the game window
        const char16_t* current;  // the current player afterwards
    };
    const Case cases[] = {
        {"options Esc", {M::kIdOptions}, VK_ESCAPE, Kind::None, u"", 0, u"Ann"},
        {"options Enter", {M::kIdOptions}, VK_RETURN, Kind::None, u"", 0, u"Ann"},
        {"credits Esc", {M::kIdOptions, OptionsDialog::kCredits}, VK_ESCAPE, Kind::Options, u"", 0, u"Ann"},
        {"credits Enter", {M::kIdOptions, OptionsDialog::kCredits}, VK_RETURN, Kind::Options, u"", 0, u"Ann"},
        {"high scores Esc", {M::kIdGoblet}, VK_ESCAPE, Kind::None, u"", 0, u"Ann"},
        {"players Esc", {M::kIdChangePlayer}, VK_ESCAPE, Kind::None, u"", 0, u"Ann"},
        {"players Enter", {M::kIdChangePlayer}, VK_RETURN, Kind::None, u"", 0, u"Ann"},
        {"delete box Esc",
         {M::kIdChangePlayer, PlayersDialog::kDelete},
         VK_ESCAPE,
         Kind::PlayersList,
         u"",
         0,
         u"Ann"},
        {"add box Esc",
         {M::kIdChangePlayer, PlayersDialog::kAdd},
         VK_ESCAPE,
         Kind::PlayersList,
         u"",
         0,
         u"Ann"},
        {"locked box Esc", {M::kIdQuickPlay}, VK_ESCAPE, Kind::None, u"", 0, u"Ann"},
        {"locked box Enter", {M::kIdQuickPlay}, VK_RETURN, Kind::None, u"", 0, u"Ann"},
        {"exit box Esc", {M::kIdExit}, VK_ESCAPE, Kind::None, u"", 0, u"Ann"},
        {"title screen Esc", {}, VK_ESCAPE, Kind::None, u"ExitConfirmation", 0, u"Ann"},
        {"title screen Enter", {}, VK_RETURN, Kind::None, u"", 0, u"Ann"},
        {"exit box Enter", {M::kIdExit}, VK_RETURN, Kind::None, u"", 1, u"Ann"},
    };
    for (const Case& c : cases) {
        for (int32_t id : c.open)
            click(id);
        const int closes = window.closesPosted;
        key(c.key);
        manager->collectRetired();
        EXPECT_EQ(menu->dialogKind(), c.after) << c.name;
        EXPECT_EQ(menu->questionText(), c.question) << c.name;
        EXPECT_EQ(window.closesPosted - closes, c.closes) << c.name;
        EXPECT_EQ(currentName(), c.current) << c.name;
        EXPECT_EQ(menu->windows().retiredCount(), 0u) << c.name;
        // Back to the bare title screen for the next case.
        while (menu->questionWindow() || menu->dialogWindow()) {
            const size_t open = menu->windows().size();
            key(VK_ESCAPE);
            ASSERT_LT(menu->windows().size(), open) << c.name;
        }
    }
}

// Without the mouse: Tab walks the title screen's buttons, Enter opens the options,
// whose controls the arrows and Space work.
TEST_F(MainMenuTest, TheMenuAndItsOptionsWorkFromTheKeyboardAlone) {
    toMenuWith({u"Ann"});
    GUIWindow* base = menu->baseWindow();
    std::vector<int32_t> order;
    for (int i = 0; i < 6; ++i) {
        key(VK_TAB);
        ASSERT_NE(base->focus(), nullptr);
        order.push_back(base->focus()->id());
    }
    EXPECT_EQ(order, (std::vector<int32_t>{M::kIdAdventure, M::kIdQuickPlay, M::kIdOptions, M::kIdExit,
                                           M::kIdGoblet, M::kIdChangePlayer}));
    // Back to Options (Shift+Tab is the window's own business; the arrows go back too).
    for (int i = 0; i < 3; ++i)
        key(VK_LEFT);
    ASSERT_EQ(base->focus()->id(), M::kIdOptions);
    key(VK_RETURN);
    ASSERT_EQ(menu->dialogKind(), Kind::Options);
    GUIWindow* options = menu->dialogWindow();
    // The first Tab reaches the full screen box, the second the quick cursor box.
    key(VK_TAB);
    key(VK_TAB);
    ASSERT_EQ(options->focus()->id(), OptionsDialog::kQuickCursor);
    key(VK_SPACE);
    EXPECT_TRUE(manager->cursor().isQuick());
    key(VK_DOWN);
    ASSERT_EQ(options->focus()->id(), OptionsDialog::kSharpPixels);
    key(VK_DOWN);
    ASSERT_EQ(options->focus()->id(), OptionsDialog::kMusicVolume);
    auto* music = static_cast<mGUISlider*>(options->focus());
    const float before = music->value();
    key(VK_RIGHT);
    EXPECT_NEAR(music->value(), std::min(1.0f, std::round(before * 10.0f + 1.0f) / 10.0f), 1e-5f);
    EXPECT_FLOAT_EQ(players().currentProfile()->musicVolume(), music->value());
    // Only the options hear the keys while they are open: the base keeps its focus.
    EXPECT_EQ(base->focus()->id(), M::kIdOptions);
    key(VK_ESCAPE);
    EXPECT_EQ(menu->dialogKind(), Kind::None);
}

TEST_F(MainMenuTest, OptionsOnlyOpenWhenNoDialogIs) {
    toMenuWith({u"Ann"});
    // The high scores are already open when the options are asked for; the request is dropped and
    // the open dialog stays as it is.
    click(M::kIdGoblet);
    click(M::kIdOptions);
    EXPECT_EQ(menu->dialogKind(), Kind::HighScores);
}

TEST_F(MainMenuTest, ExitAsksAndYesClosesTheWindow) {
    toMenuWith({u"Ann"});
    ASSERT_TRUE(clickWidget(menu->baseWindow(), M::kIdExit));
    EXPECT_EQ(menu->questionText(), u"ExitConfirmation");
    ASSERT_TRUE(clickWidget(menu->questionWindow(), QuestionBox::kFirst));
    EXPECT_EQ(window.closesPosted, 1);
}

TEST_F(MainMenuTest, QuickPlayOpensAtTenWonLevels) {
    toMenuWith({u"Ann"});
    LevelsSequence& sequence = *LevelsSequence::instance();
    for (uint32_t i = 0; i < 9; ++i)
        sequence.markDone(i);
    click(M::kIdQuickPlay);
    EXPECT_EQ(menu->questionText(), u"QuickplayLocked");
    // Enter on a message presses its only button.
    key(VK_RETURN);
    EXPECT_EQ(menu->questionWindow(), nullptr);

    sequence.markDone(9);
    LogCapture capture;
    menu->GUI_onClick(M::kIdQuickPlay);
    EXPECT_EQ(menu->questionWindow(), nullptr);
    // The switch waits for the click to return.
    EXPECT_TRUE(manager->host().hasQueuedSwitch());
    EXPECT_EQ(manager->currentState(), menu);
    manager->collectRetired();
    EXPECT_EQ(manager->currentState(), manager->findState(GameStateId::GameStateQuickPlay));
}

TEST_F(MainMenuTest, AdventureStartsTheLevelFromInsideTheButtonsOwnClick) {
    toMenuWith({u"Ann"});
    ASSERT_TRUE(clickWidget(menu->baseWindow(), M::kIdAdventure));
    ASSERT_NE(manager->currentState(), nullptr);
    EXPECT_EQ(manager->currentState()->id(), GameStateId::GameStateLevel);
    EXPECT_NE(manager->host().levelContext(), nullptr);
    // The menu's windows went with the switch, once the click had returned.
    EXPECT_EQ(menu->windows().size(), 0u);
    EXPECT_EQ(menu->windows().retiredCount(), 0u);
    EXPECT_EQ(menu->baseWindow(), nullptr);
}

TEST_F(MainMenuTest, AFinishedAdventureAsksBeforeStartingAgain) {
    toMenuWith({u"Ann"});
    // A completed adventure turns the button into a question. Escape has to leave both the menu
    // and the completed mark untouched; Enter gives the first answer, which clears the mark and
    // goes on into the level.
    players().markGameCompleted();
    click(M::kIdAdventure);
    EXPECT_EQ(menu->questionText(), u"NewGame");
    key(VK_ESCAPE);
    EXPECT_EQ(manager->currentState(), menu);
    EXPECT_TRUE(players().isGameCompleted());
    click(M::kIdAdventure);
    key(VK_RETURN);
    EXPECT_FALSE(players().isGameCompleted());
    EXPECT_EQ(manager->currentState()->id(), GameStateId::GameStateLevel);
}

TEST_F(MainMenuTest, UnknownIdentifiersAreLoggedAndLogosNeedTheirPictures) {
    toMenuWith({u"Ann"});
    LogCapture capture;
    click(999);
    EXPECT_TRUE(capture.has(u"GameStateMainMenu::GUI_onClick() - invalid button ID (999)"));
    // The pack ships no logo pictures: no logo buttons.
    EXPECT_EQ(menu->baseWindow()->findWidget(M::kIdPartnerLogo), nullptr);
    EXPECT_EQ(menu->baseWindow()->findWidget(M::kIdCompanyLogo), nullptr);
}

TEST_F(MainMenuTest, AQuestionBoxIsModal) {
    toMenuWith({u"Ann"});
    click(M::kIdExit);
    // The menu's own buttons lie under the box: a click on them reaches only the box.
    EXPECT_TRUE(clickWidget(menu->baseWindow(), M::kIdOptions));
    EXPECT_EQ(menu->dialogKind(), Kind::None);
    EXPECT_EQ(menu->questionText(), u"ExitConfirmation");
    // Identifiers of the menu that arrive while a box is open do nothing either.
    click(M::kIdGoblet);
    EXPECT_EQ(menu->dialogKind(), Kind::None);
    // Escape answers with the second button.
    key(VK_ESCAPE);
    EXPECT_EQ(menu->questionWindow(), nullptr);
    EXPECT_EQ(window.closesPosted, 0);
}

// A box's handler may open another box in its place (a question after a message, a
// message after a question): the one it opened stays although the handler said "close".
TEST_F(MainMenuTest, ABoxAHandlerOpenedStaysOpen) {
    toMenuWith({u"Ann"});
    for (const bool fromMessage : {true, false}) {
        SCOPED_TRACE(fromMessage);
        if (fromMessage) {
            menu->showMessage(u"NoSlots", u"button_ok");
            menu->setFirstHandler([this] {
                menu->showQuestion(u"ExitConfirmation", u"button_yes", u"button_no", true);
                return true;
            });
        } else {
            menu->showQuestion(u"ExitConfirmation", u"button_yes", u"button_no", true);
            menu->setFirstHandler([this] {
                menu->showMessage(u"NoSlots", u"button_ok");
                return true;
            });
        }
        key(VK_RETURN);
        manager->collectRetired();
        EXPECT_EQ(menu->questionText(), fromMessage ? u"ExitConfirmation" : u"NoSlots");
        ASSERT_NE(menu->questionWindow(), nullptr);
        key(VK_ESCAPE);
        EXPECT_EQ(menu->questionWindow(), nullptr);
        EXPECT_EQ(window.closesPosted, 0);
    }
}

// ---- The players dialog ---------------------------------------------------------------

TEST_F(MainMenuTest, AddingANameThatExistsAsksAgain) {
    toMenuWith({u"Ann"});
    click(M::kIdChangePlayer);
    struct Case {
        const char16_t* typed;
        const char16_t* boxAfterOk; // the box that shows after OK
        std::vector<std::u16string> rows;
    };
    const Case cases[] = {
        {u"", nullptr, {u"Ann"}},            // empty: closes without change
        {u"aNN", u"UniqueName", {u"Ann"}},   // names compare without case
        {u"Bob", nullptr, {u"Ann", u"Bob"}}, // a new row, selected
        {u"Bob", u"UniqueName", {u"Ann", u"Bob"}},
        {u"Ann  ", u"UniqueName", {u"Ann", u"Bob"}}, // trailing spaces do not make a new name
    };
    for (const Case& c : cases) {
        click(PlayersDialog::kAdd);
        ASSERT_EQ(menu->questionText(), u"EnterName") << toUtf8(c.typed);
        type(c.typed);
        key(VK_RETURN);
        EXPECT_EQ(menu->questionText(), c.boxAfterOk ? c.boxAfterOk : u"") << toUtf8(c.typed);
        if (c.boxAfterOk) {
            // OK on the message asks for a name again, with the name typed still there.
            key(VK_RETURN);
            EXPECT_EQ(menu->questionText(), u"EnterName");
            ASSERT_NE(menu->editBox(), nullptr);
            EXPECT_EQ(menu->editBox()->text(), mGUIEditBox::trimmed(c.typed));
            key(VK_ESCAPE);
        }
        EXPECT_EQ(listRows(), c.rows) << toUtf8(c.typed);
        EXPECT_EQ(menu->dialogKind(), Kind::PlayersList);
    }
    EXPECT_EQ(menu->playersList()->selected(), 1);
}

// A click on a player's name moves the selection and is no unknown button.
TEST_F(MainMenuTest, AClickOnANameOfThePlayersListSelectsIt) {
    toMenuWith({u"Ann", u"Bob"});
    click(M::kIdChangePlayer);
    mGUIListBox* list = menu->playersList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->itemCount(), 2u);
    ASSERT_EQ(list->selected(), 0);
    const int x = (list->left() + list->right()) / 2;
    const int y = int(list->rowCentreY(1));
    LogCapture log;
    gameWindow.onMouseMove(x, y);
    gameWindow.onLButtonDown(x, y);
    gameWindow.onLButtonUp(x, y);
    EXPECT_EQ(list->selected(), 1);
    for (const std::u16string& line : log.lines())
        EXPECT_EQ(line.find(u"invalid button"), std::u16string::npos) << toUtf8(line);
}

TEST_F(MainMenuTest, RenamingKeepsTheRowAndRefreshesTheCorner) {
    toMenuWith({u"Ann", u"Bob"});
    click(M::kIdChangePlayer);
    mGUIListBox* list = menu->playersList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selected(), 0) << "the current profile is selected";

    struct Case {
        const char16_t* typed; // added after clearing the box
        const char16_t* boxAfterOk;
        std::vector<std::u16string> rows;
    };
    const Case cases[] = {
        {u"", nullptr, {u"Ann", u"Bob"}},
        {u"bob", u"UniqueName", {u"Ann", u"Bob"}},
        {u"Cleo", nullptr, {u"Cleo", u"Bob"}},
    };
    for (const Case& c : cases) {
        click(PlayersDialog::kRename);
        ASSERT_NE(menu->editBox(), nullptr);
        EXPECT_EQ(menu->editBox()->text(), listRows()[0]) << "the box starts with the name";
        for (size_t i = listRows()[0].size(); i > 0; --i)
            gameWindow.onChar(u'\b', 0);
        type(c.typed);
        key(VK_RETURN);
        EXPECT_EQ(menu->questionText(), c.boxAfterOk ? c.boxAfterOk : u"") << toUtf8(c.typed);
        if (c.boxAfterOk) {
            key(VK_RETURN);
            EXPECT_EQ(menu->questionText(), u"EnterNewName") << "rename again";
            ASSERT_NE(menu->editBox(), nullptr);
            EXPECT_EQ(menu->editBox()->text(), c.typed);
            key(VK_ESCAPE);
        }
        EXPECT_EQ(listRows(), c.rows) << toUtf8(c.typed);
    }
    EXPECT_EQ(currentName(), u"Cleo");
    EXPECT_EQ(menu->welcomeText(), title(u"Welcome") + u", Cleo!");
}

TEST_F(MainMenuTest, NamesHoldOnlyWhatTheFontsDrawAndStopVisiblyAtTheLimit) {
    toMainMenu();
    ASSERT_NE(menu->editBox(), nullptr);
    mGUIEditBox& box = *menu->editBox();
    // Latin-1 letters are drawn by the fonts; Greek, Cyrillic and CJK are not.
    type(u"Zo\u00eb \u03a9\u03bb \u042e \u674e\u00df");
    EXPECT_EQ(box.text(), u"Zo\u00eb   \u00df");
    EXPECT_TRUE(box.refusing()) << "a refused character shows";
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_FALSE(box.refusing());
    type(u"abcdefghij");
    EXPECT_EQ(box.text().size(), mGUIEditBox::kMaxLength);
    EXPECT_TRUE(box.full());
    EXPECT_TRUE(box.refusing()) << "the limit shows too";
    // Leading and trailing spaces never become part of a name.
    EXPECT_EQ(mGUIEditBox::trimmed(u"  Ann B  "), u"Ann B");
    EXPECT_EQ(mGUIEditBox::trimmed(u"   "), u"");
}

TEST_F(MainMenuTest, DeleteNamesThePlayerAndRenameHasItsOwnPrompt) {
    toMenuWith({u"Ann", u"Bob"});
    click(M::kIdChangePlayer);
    menu->playersList()->setSelected(1);
    click(PlayersDialog::kDelete);
    EXPECT_EQ(menu->questionText(), u"DeleteProfileConfirmation");
    const std::u16string shown = menu->questionShownText();
    EXPECT_NE(shown.find(u"Bob"), std::u16string::npos) << toUtf8(shown);
    EXPECT_EQ(shown.find(u"$Player"), std::u16string::npos);
    key(VK_ESCAPE);
    click(PlayersDialog::kRename);
    EXPECT_EQ(menu->questionText(), u"EnterNewName");
}

TEST_F(MainMenuTest, DeletingTheCurrentPlayerMakesThePreviousOneCurrent) {
    toMenuWith({u"Ann", u"Bob", u"Cid"});
    ASSERT_TRUE(players().selectProfile(2));
    click(M::kIdChangePlayer);
    ASSERT_EQ(menu->playersList()->selected(), 2);
    click(PlayersDialog::kDelete);
    EXPECT_EQ(menu->questionText(), u"DeleteProfileConfirmation");
    key(VK_RETURN);
    EXPECT_EQ(listRows(), (std::vector<std::u16string>{u"Ann", u"Bob"}));
    EXPECT_EQ(currentName(), u"Bob");
    EXPECT_EQ(menu->playersList()->selected(), 1);
    EXPECT_EQ(menu->welcomeText(), title(u"Welcome") + u", Bob!");

    // Cancel on the confirmation deletes nothing.
    click(PlayersDialog::kDelete);
    key(VK_ESCAPE);
    EXPECT_EQ(players().count(), 2u);
}

TEST_F(MainMenuTest, DeletingTheLastPlayerAsksForANewNameAtOnce) {
    toMenuWith({u"Ann"});
    click(M::kIdChangePlayer);
    click(PlayersDialog::kDelete);
    key(VK_RETURN);
    EXPECT_EQ(players().count(), 0u);
    EXPECT_EQ(menu->dialogKind(), Kind::None) << "the players dialog closes";
    EXPECT_EQ(menu->questionText(), u"EnterName");
    EXPECT_EQ(menu->welcomeText(), title(u"Welcome"));
    type(u"Dana");
    key(VK_RETURN);
    EXPECT_EQ(currentName(), u"Dana");
    EXPECT_EQ(menu->questionWindow(), nullptr);
}

TEST_F(MainMenuTest, RenameAndDeleteNeedASelectedRow) {
    toMenuWith({u"Ann"});
    click(M::kIdChangePlayer);
    menu->playersList()->setSelected(-1);
    click(PlayersDialog::kRename);
    click(PlayersDialog::kDelete);
    EXPECT_EQ(menu->questionWindow(), nullptr);
    // OK without a selection takes row 0.
    click(PlayersDialog::kOk);
    EXPECT_EQ(currentName(), u"Ann");
    EXPECT_EQ(menu->dialogKind(), Kind::None);
}

TEST_F(MainMenuTest, NoRoomForAnotherPlayer) {
    toMenuWith({u"P0"});
    for (uint32_t i = 1; i < PlayersDialog::kMaxProfiles; ++i) {
        ASSERT_TRUE(players().createProfile(u"P" + fromUtf8(std::to_string(i))));
    }
    click(M::kIdChangePlayer);
    EXPECT_EQ(listRows().size(), size_t(PlayersDialog::kMaxProfiles));
    click(PlayersDialog::kAdd);
    EXPECT_EQ(menu->questionText(), u"NoSlots");
}

// ---- Options and high scores ------------------------------------------------------------

TEST_F(MainMenuTest, OptionsSetTheVolumesAndTheProfileKeepsThem) {
    toMenuWith({u"Ann"});
    click(M::kIdOptions);
    auto* music = static_cast<mGUISlider*>(menu->dialogWindow()->findWidget(OptionsDialog::kMusicVolume));
    auto* effects = static_cast<mGUISlider*>(menu->dialogWindow()->findWidget(OptionsDialog::kSoundVolume));
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effects, nullptr);
    // A click far from the knob jumps there.
    const int y = (music->top() + music->bottom()) / 2;
    menu->onLButtonDown(music->left() + 13, y);
    menu->onLButtonUp(music->left() + 13, y);
    EXPECT_LT(music->value(), 0.05f);
    EXPECT_FLOAT_EQ(players().currentProfile()->musicVolume(), music->value());
    menu->optionsDialog().onValueChanged(OptionsDialog::kSoundVolume, 0.8f);
    EXPECT_FLOAT_EQ(players().currentProfile()->soundVolume(), 0.8f);
    if (SoundManager::instance()->enabled()) {
        EXPECT_EQ(SoundManager::instance()->soundVolume(), 80u);
    }

    // The quick cursor box sets the manager's option and the profile's.
    ASSERT_TRUE(clickWidget(menu->dialogWindow(), OptionsDialog::kQuickCursor));
    EXPECT_TRUE(manager->cursor().isQuick());
    EXPECT_TRUE(players().currentProfile()->quickCursor());
}

TEST_F(MainMenuTest, EachPlayerGetsTheirOptionsBackWhenChosen) {
    toMenuWith({u"Ann", u"Bob"});
    click(M::kIdOptions);
    ASSERT_TRUE(clickWidget(menu->dialogWindow(), OptionsDialog::kQuickCursor));
    menu->optionsDialog().onValueChanged(OptionsDialog::kMusicVolume, 0.2f);
    click(OptionsDialog::kClose);
    ASSERT_TRUE(manager->cursor().isQuick());

    // Choosing Bob saves Ann's options and applies Bob's (a new player's defaults).
    click(M::kIdChangePlayer);
    menu->playersList()->setSelected(1);
    click(PlayersDialog::kOk);
    EXPECT_EQ(currentName(), u"Bob");
    EXPECT_FALSE(manager->cursor().isQuick());

    click(M::kIdChangePlayer);
    menu->playersList()->setSelected(0);
    click(PlayersDialog::kOk);
    EXPECT_EQ(currentName(), u"Ann");
    EXPECT_TRUE(manager->cursor().isQuick());
    EXPECT_TRUE(players().currentProfile()->quickCursor());
    if (SoundManager::instance()->enabled()) {
        EXPECT_EQ(SoundManager::instance()->musicVolume(), 20u);
    }
}

// Sharp pixels are one player's choice: the box changes the fit at once, the profile
// keeps it, and choosing another player brings that player's fit.
TEST_F(MainMenuTest, SharpPixelsBoxSetsTheFitForEachPlayer) {
    toMenuWith({u"Ann", u"Bob"});
    click(M::kIdOptions);
    auto* box = static_cast<mGUICheckbox*>(menu->dialogWindow()->findWidget(OptionsDialog::kSharpPixels));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->checked());
    ASSERT_TRUE(clickWidget(menu->dialogWindow(), OptionsDialog::kSharpPixels));
    EXPECT_TRUE(box->checked());
    EXPECT_TRUE(manager->host().sharpPixels());
    EXPECT_TRUE(players().currentProfile()->sharpPixels());
    manager->events().onWindowSize(1000, 750, false);
    const GameManager::Viewport& v = manager->viewport();
    EXPECT_EQ((std::vector<int>{v.left, v.top, v.width, v.height}), (std::vector<int>{100, 75, 800, 600}));
    click(OptionsDialog::kClose);

    click(M::kIdChangePlayer);
    menu->playersList()->setSelected(1);
    click(PlayersDialog::kOk);
    EXPECT_EQ(currentName(), u"Bob");
    EXPECT_FALSE(manager->host().sharpPixels());
    EXPECT_EQ(manager->viewport().width, 1000);

    click(M::kIdChangePlayer);
    menu->playersList()->setSelected(0);
    click(PlayersDialog::kOk);
    EXPECT_EQ(currentName(), u"Ann");
    EXPECT_TRUE(manager->host().sharpPixels());
    EXPECT_EQ(manager->viewport().left, 100);
    // The box opens showing the option as it is.
    click(M::kIdOptions);
    box = static_cast<mGUICheckbox*>(menu->dialogWindow()->findWidget(OptionsDialog::kSharpPixels));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->checked());
}

TEST_F(MainMenuTest, HighScoresShowFinishedGamesThenBuiltInPlayersUpToTen) {
    toMenuWith({u"Ann"});
    click(M::kIdGoblet);
    mGUITable* table = menu->highScoresTable();
    ASSERT_NE(table, nullptr);
    // Ann has finished no game, so the table is filled by built-in players alone, cut off at ten:
    // 12 of them would give 10 rows, 6 would give 6.
    const size_t builtIn = players().builtInPlayers().size();
    EXPECT_EQ(table->rowCount(), std::min<size_t>(10, builtIn));
    ASSERT_GT(table->rowCount(), 0u);
    // Ann is the one profile and takes index 0, so index 1 names the first built-in player. The
    // number beside that name is read from entry 0 of the built-in list, which is the same player.
    EXPECT_EQ(table->cell(0, 0).text, players().getPlayerName(1));
    EXPECT_EQ(table->cell(0, 1).number, players().builtInPlayers()[0].days);
    EXPECT_EQ(table->highlightRow(), -1);
}

// The table's heading (its sorters over its icons) stays below the window's title.
TEST_F(MainMenuTest, HighScoresHeadingStaysBelowTheTitle) {
    toMenuWith({u"Ann"});
    click(M::kIdGoblet);
    GUIWindow* w = menu->dialogWindow();
    ASSERT_NE(w, nullptr);
    const mGUIWidget* title = nullptr;
    std::vector<const mGUIWidget*> sorters;
    for (size_t i = 0; i < w->widgetCount(); ++i) {
        const mGUIWidget* widget = w->widget(i);
        if (auto* t = dynamic_cast<const mGUIStaticText*>(widget);
            t && t->text() == lv::title(u"HighScoresTitle"))
            title = widget;
        if (dynamic_cast<const mGUITableSorter*>(widget))
            sorters.push_back(widget);
    }
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(sorters.empty());
    for (const mGUIWidget* s : sorters)
        EXPECT_GE(s->top(), title->bottom()) << "sorter " << s->id();
}

// The players window reaches down to its buttons with a few names, and grows with the
// list until every row lies inside it.
TEST_F(MainMenuTest, ThePlayersWindowIsAsTallAsItsRows) {
    toMenuWith({u"Ann"});
    click(M::kIdChangePlayer);
    auto frameOf = [&] {
        GUIWindow* w = menu->dialogWindow();
        return w && w->widgetCount() ? dynamic_cast<mGUIWindowFrame*>(w->widget(0)) : nullptr;
    };
    mGUIWindowFrame* frame = frameOf();
    ASSERT_NE(frame, nullptr);
    const mGUIWidget* cancel = menu->dialogWindow()->findWidget(PlayersDialog::kCancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_GT(frame->bottom(), cancel->bottom());
    EXPECT_LT(frame->height(), frame->pictureHeight() - 60.0f) << "no half-empty page below the buttons";
    const int32_t shortBottom = frame->bottom();
    const char16_t* names[] = {u"Bob", u"Cid", u"Dee", u"Eve", u"Fay", u"Gus", u"Hal", u"Ivy", u"Jo", u"Kit"};
    for (const char16_t* name : names) {
        click(PlayersDialog::kAdd);
        type(name);
        key(VK_RETURN);
    }
    ASSERT_EQ(menu->playersList()->itemCount(), 11u);
    const mGUIListBox* list = menu->playersList();
    EXPECT_GT(float(frame->bottom()), list->rowCentreY(10) + 10.0f);
    EXPECT_GT(frame->bottom(), shortBottom);
    EXPECT_EQ(frameOf(), frame);
}

TEST_F(MainMenuTest, HighScoresSortFromTheKeyboard) {
    toMenuWith({u"Ann"});
    click(M::kIdGoblet);
    GUIWindow* w = menu->dialogWindow();
    ASSERT_NE(w, nullptr);
    // The column sorters come first, one after the other, then the close button.
    key(VK_TAB);
    ASSERT_NE(w->focus(), nullptr);
    EXPECT_EQ(w->focus()->id(), mGUITableSorter::kFirstId);
    key(VK_TAB);
    ASSERT_EQ(w->focus()->id(), mGUITableSorter::kFirstId + 1);
    auto* days = static_cast<mGUITableSorter*>(w->focus());
    key(VK_SPACE);
    EXPECT_EQ(days->state(), mGUITableSorter::State::Ascending);
    mGUITable* table = menu->highScoresTable();
    for (uint32_t r = 1; r < table->rowCount(); ++r)
        EXPECT_LE(table->cell(r - 1, 1).number, table->cell(r, 1).number) << r;
    key(VK_RETURN);
    EXPECT_EQ(days->state(), mGUITableSorter::State::Descending);
    key(VK_ESCAPE);
    EXPECT_EQ(menu->dialogKind(), Kind::None);
}

// ---- Screenshots -------------------------------------------------------------------------

TEST_F(MainMenuTest, F12WritesNumberedScreenshotsIntoTheDataFolder) {
    toMenuWith({u"Ann"});
    frame();
    LogCapture capture;
    key(VK_F12);
    key(VK_F12);
    const std::filesystem::path folder = manager->services().appDataFolder() / "screenshots";
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "screenshot000.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "screenshot001.png"));
    EXPECT_TRUE(capture.has(u"GameManager::saveScreenshot() - saved '" +
                            (folder / "screenshot001.png").u16string() + u"'"));
    // The key is the window's: the menu does not see it.
    EXPECT_EQ(menu->questionWindow(), nullptr);
    // A notice names the new file on screen for a moment, then goes.
    ASSERT_TRUE(manager->notice().shown());
    EXPECT_NE(manager->notice().text().find(u"screenshot001.png"), std::u16string::npos);
    for (int i = 0; i < 200 && manager->notice().shown(); ++i)
        frame();
    EXPECT_FALSE(manager->notice().shown());
}

// ---- Idle frames -------------------------------------------------------------------------

TEST_F(MainMenuTest, IdleFramesAllocateNothingWithOrWithoutADialog) {
    toMenuWith({u"Ann"});
    device->recording = false;
    // Zero stands for the bare menu without a dialog. The casts give the identifiers one common
    // type, which the braced list needs.
    for (const int32_t dialog : {0, int32_t(M::kIdOptions), int32_t(M::kIdGoblet), int32_t(M::kIdExit)}) {
        if (dialog)
            click(dialog);
        // Caption meshes, sparkles and sprite batches reach their size first.
        for (int i = 0; i < 60; ++i)
            frame();
        // Counting begins after 60 warm-up frames, 1.5 seconds of game time at 25 ms each, and
        // covers the next 40, one second. The count is read before Escape closes the dialog, so
        // opening and closing stay outside the measured stretch.
        AllocationCounter counter;
        for (int i = 0; i < 40; ++i)
            frame();
        EXPECT_EQ(counter.count(), 0) << "with " << dialog;
        if (dialog)
            key(VK_ESCAPE);
        // The next round would otherwise measure a leftover window together with its own, or have
        // its click ignored because a dialog is already open.
        ASSERT_EQ(menu->questionWindow(), nullptr);
        ASSERT_EQ(menu->dialogWindow(), nullptr);
    }
}

} // namespace
} // namespace lv::test
