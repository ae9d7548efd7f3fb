/*
 * Runs the title screen as a stack of windows over the land: a base window with the menu and the
 * player corner, a dialog above it, and a question or name box on top. Mouse presses go to the
 * windows first and reach the land only if none took them. Button clicks arrive by widget id in
 * GUI_onClick(), which opens dialogs and boxes or moves on to the adventure or quick play. Code
 * that opens a box then gives it handlers for its answers. Closed windows are only retired, and
 * collectRetired() frees them after the event or frame.
 */
#include "screens/mainmenu/GameStateMainMenu.h"

// Sections: layout helpers; life cycle and input; the main menu and the player corner;
// question boxes; dialogs; the click handler; the first player.

#include "audio/SoundManager.h"
#include "contexts/AdventureLevelContext.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "land/BuildingManager.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/VirtualKeys.h"
#include "platform/WebPage.h"
#include "players/UserProfile.h"
#include "players/UserProfileManager.h"
#include "screens/dialogs/CreditsDialog.h"
#include "screens/dialogs/DialogLayout.h"
#include "screens/dialogs/GameOptionsHost.h"
#include "screens/dialogs/OptionsDialog.h"
#include "screens/mainmenu/HighScoresDialog.h"
#include "screens/mainmenu/LandScreen.h"
#include "screens/mainmenu/NameEntryDialog.h"
#include "screens/mainmenu/PlayersDialog.h"
#include "screens/quickplay/GameStateQuickPlay.h"
#include "ui/GUIWindow.h"
#include "ui/UiResources.h"
#include "ui/mGUIButton.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticText.h"

#include <cstdio>
#include <filesystem>

namespace lv {

namespace {

// ---- Layout helpers -------------------------------------------------------------

constexpr int kTextFont = uires::kBuildMenuTextFont;
constexpr int kFirstBackground = 20;

constexpr int kMenuBorder = 408;
constexpr int kMenuAdventure = 409;
constexpr int kMenuOptions = 410;
constexpr int kMenuQuickPlay = 411;
constexpr int kMenuExit = 412;
constexpr int kCornerFrame = 404;
constexpr int kGoblet = 406;
constexpr int kPartnerLogo = 29;
constexpr int kCompanyLogo = 30;

// Quick play opens once this many levels are won.
constexpr uint32_t kQuickPlayLevels = GameStateQuickPlay::kUnlockLevels;

using dialog::addButton;
using dialog::offsetOf;

// Null when there is no manager, so callers test the result before using it.
UserProfileManager* profiles() {
    return UserProfileManager::instance();
}

SoundManager* sound() {
    return SoundManager::instance();
}

// "%d %d", whole numbers only.
bool readCorner(const char16_t* key, float& x, float& y) {
    const std::u16string* text = GameSettings::instance() ? GameSettings::instance()->getText(key) : nullptr;
    if (!text)
        return false;
    int a = 0, b = 0;
    // x and y are written only when both numbers were read: "12 34" gives 12 and 34, while "12.5
    // 40" stops at the point after one number, returns false and leaves them alone.
    return std::sscanf(toUtf8(*text).c_str(), "%d %d", &a, &b) == 2 && ((x = float(a)), (y = float(b)), true);
}

bool hasFile(const UserProfile* profile, const char* name) {
    // With an error code the check reports a missing folder or a failed lookup as false instead of
    // throwing.
    std::error_code ec;
    return profile && std::filesystem::is_regular_file(profile->folder() / name, ec);
}

uint32_t levelsWon() {
    // Without a sequence or a database nothing counts as won, which keeps quick play locked.
    const LevelsSequence* sequence = LevelsSequence::instance();
    const LevelsDatabase* database = LevelsDatabase::instance();
    if (!sequence || !database)
        return 0;
    uint32_t won = 0;
    // Goes through the whole database by level index and asks the sequence about each one.
    for (uint32_t i = 0; i < database->count(); ++i)
        won += sequence->isDone(i) ? 1 : 0;
    return won;
}

} // namespace

// ---- Life cycle and input -----------------------------------------------------------

// What the players list asks of this screen.
class GameStateMainMenu::PlayersHost final : public PlayersDialog::Host {
public:
    // Keeps a plain reference, which holds because the menu owns this object and the players list
    // that uses it.
    explicit PlayersHost(GameStateMainMenu& menu) : menu_(menu) {}
    // Boxes asked for by the list go through the menu's own functions, so they share its single
    // box slot and replace whatever box is open.
    QuestionBox& showQuestion(std::u16string_view textKey, std::u16string_view firstKey,
                              std::u16string_view secondKey, bool centred,
                              std::u16string_view text) override {
        return menu_.showQuestion(textKey, firstKey, secondKey, centred, text);
    }
    QuestionBox& showMessage(std::u16string_view textKey, std::u16string_view captionKey) override {
        return menu_.showMessage(textKey, captionKey);
    }
    NameEntryDialog& showNameEntry(std::u16string_view name, std::u16string_view promptKey) override {
        return menu_.showNameEntry(name, promptKey);
    }
    void closeQuestion() override { menu_.closeQuestion(); }
    void playerChanged() override { menu_.refreshPlayerCorner(); }
    // Deleting the last player leads to the same name entry as a first start.
    void noPlayersLeft() override { menu_.startFirstProfileEntry(); }

private:
    GameStateMainMenu& menu_;
};

// options_ and players_ are built from the objects behind optionsHost_ and playersHost_. Members
// are initialised in the order the class declares them, so both hosts must be declared ahead of
// the dialogs that use them.
GameStateMainMenu::GameStateMainMenu(ScreenHost& host, const ScreenServices& services)
    : GameState(GameStateId::GameStateMainMenu), host_(host), services_(services),
      playersHost_(std::make_unique<PlayersHost>(*this)),
      optionsHost_(std::make_unique<GameOptionsHost>(host, services.appDataFolder)),
      options_(std::make_unique<OptionsDialog>(*optionsHost_, OptionsDialog::Variant{})),
      credits_(std::make_unique<CreditsDialog>(CreditsDialog::Look::Scrolling)),
      players_(std::make_unique<PlayersDialog>(*playersHost_)),
      highScores_(std::make_unique<HighScoresDialog>()),
      question_(std::make_unique<QuestionBox>(QuestionBox::menuStyle())),
      nameEntry_(std::make_unique<NameEntryDialog>(QuestionBox::menuStyle())) {
    // A dialog that closed itself leaves the slot empty.
    for (ModalDialog* d :
         std::initializer_list<ModalDialog*>{options_.get(), players_.get(), highScores_.get()})
        d->setClosedHandler([this] { dialogKind_ = DialogKind::None; });
    // credits_ is not in the loop above because its own handler reopens the options, and
    // openOptions() sets the slot itself.
    options_->setCreditsHandler([this] { openCredits(); });
    // The credits were opened from the options: closing them goes back there.
    credits_->setClosedHandler([this] { openOptions(); });
}

GameStateMainMenu::~GameStateMainMenu() {
    closeQuestion();
    closeDialog();
}

void GameStateMainMenu::activate(GameState* previous) {
    setMaxFps(kMaxFps);
    // The stack owns the window and base_ only points to it. It is made anew at each activation,
    // since deactivate() closes everything.
    base_ = windows_.push(std::make_unique<GUIWindow>(this, kBaseLayer));
    dialog_ = nullptr;
    dialogKind_ = DialogKind::None;
    // Made once, at the first activation that has buildings, and kept for later ones; land_ stays
    // null without them, so each use tests it.
    if (!land_ && services_.buildings)
        land_ = std::make_unique<LandScreen>(*this, host_, services_);
    if (land_)
        land_->activate();
    // After an adventure day the land view comes back, not the title screen.
    const bool toLand = host_.takeReturnToLand();
    // With no land screen, a request to return to the land ends at the title menu.
    if (land_ && toLand)
        land_->enterLandView();
    else
        buildMainMenu();

    if (SoundManager* s = sound()) {
        // Coming from quick play the music is still running, because deactivate() leaves it on for
        // that screen; starting it again would interrupt it. The two conditions must stay a pair.
        if (!previous || previous->id() != GameStateId::GameStateQuickPlay)
            s->startMenuMusic();
        s->playEffect(SoundEffect::Water, true);
    }
    host_.cursor().show();

    UserProfileManager* players = profiles();
    // The screen needs a current player: the first in the list is taken if there is one, otherwise
    // a name is asked for.
    if (players && !players->currentProfile()) {
        if (players->count() > 0) {
            logLine(
                u"GameStateMainMenu::activate() - selected profile = invalid, num profiles > 0; selecting "
                u"first profile");
            players->selectProfile(0);
            // A menu built above had no player to greet, so its corner is built again.
            refreshPlayerCorner();
        } else {
            startFirstProfileEntry();
        }
    }
}

void GameStateMainMenu::deactivate(GameState* next) {
    if (land_)
        land_->deactivate();
    if (SoundManager* s = sound()) {
        s->stopEffects();
        // The counterpart of the test in activate(): the menu music plays on into quick play and
        // stops for any other screen.
        if (!next || next->id() != GameStateId::GameStateQuickPlay)
            s->stopMusic();
    }
    // Retired, not deleted: this may run inside a click of one of these windows.
    closeQuestion();
    closeDialog();
    windows_.closeAll();
    // The stack has just closed this window. refreshPlayerCorner() and removeMainMenu() test the
    // pointer and do nothing while it is null.
    base_ = nullptr;
}

void GameStateMainMenu::onResume() {
    GameState::onResume();
    setMaxFps(kMaxFps);
}

void GameStateMainMenu::afterInput() {
    // The mouse and key handlers end here. A click can close the window whose own code is handling
    // it, so that window may be freed only after the stack has returned.
    windows_.collectRetired();
}

void GameStateMainMenu::onMouseMove(int x, int y) {
    // The land hears of every move, with one flag for a widget under the pointer and one for an
    // open dialog or box. Clicks are handled differently: onLButtonDown() withholds them from the
    // land altogether.
    const bool overWidget = windows_.onMouseMove(x, y);
    if (land_)
        land_->onLandHover(float(x), float(y), overWidget, dialogWindow() || questionWindow());
    afterInput();
}

void GameStateMainMenu::onLButtonDown(int x, int y) {
    const bool taken = windows_.onMouseDown(x, y);
    // What no window took reaches the land, when nothing covers it.
    if (!taken && land_ && !dialogWindow() && !questionWindow())
        land_->onLandClick(float(x), float(y));
    afterInput();
}

void GameStateMainMenu::onLButtonUp(int x, int y) {
    windows_.onMouseUp(x, y);
    afterInput();
}

void GameStateMainMenu::onKeyDown(uint32_t key) {
    // Keys go the other way round from clicks: the land is asked first, and what it takes never
    // reaches the windows.
    if (land_ && land_->onKeyDown(key)) {
        afterInput();
        return;
    }
    // Escape, Enter, Tab and the arrows belong to the top-most window: each window knows
    // its own default and cancel buttons.
    if (key == VK_F2)
        services_.content.memoryReport();
    else
        windows_.onKeyDown(key, shiftHeld());
    afterInput();
}

void GameStateMainMenu::onChar(char16_t c) {
    // Characters bypass the window stack, since only the name box takes text. The object lives as
    // long as the screen, so it is there even when its window is closed.
    nameEntry_->onChar(c);
}

void GameStateMainMenu::onDisplayModeChanged() {
    options_->showDisplayMode();
}

void GameStateMainMenu::update(float dt) {
    // Without a scene the whole frame is skipped, so neither the windows nor the land advance.
    if (!services_.renderer.beginScene(true))
        return;
    services_.sprites.beginFrame();
    // The land draws behind the menu in every mode; without one, the first background.
    BuildingManager* buildings = services_.buildings;
    // A land without dwellers is not drawn, and the background picture takes its place.
    if (land_ && buildings && !buildings->dwellers().entities().empty()) {
        land_->drawScene(dt);
    } else if (const TextureFrame* background = services_.content.frame(kFirstBackground)) {
        services_.renderer.drawSurface(background->texture);
    }
    // The windows follow the land so that they lie over it, and afterWindows() gives the land a
    // turn once they are done.
    windows_.update(dt);
    if (land_)
        land_->afterWindows(dt);
    host_.drawOverlays();
    services_.renderer.endScene(true);
    // Windows can also be closed in the course of a frame, so retired ones are collected here as
    // well as after input.
    windows_.collectRetired();
}

// ---- The main menu and the player corner ---------------------------------------------

void GameStateMainMenu::buildMainMenu() {
    // Needs the base window, which activate() pushes before calling this.
    GUIWindow& w = *base_;
    if (mGUIStaticSprite* border = mGUIStaticSprite::centred(&w, kMenuBorder, 648.0f, 538.0f)) {
        // The frame takes no clicks but still needs an id, because removeMainMenu() finds its
        // widgets that way.
        border->setId(kIdMenuFrame);
        w.addWidget(border);
    }
    addButton(w, kIdAdventure, kMenuAdventure, {693.5f, 502.5f}, u"mmenu_adventure",
              offsetOf(u"mmenu_adventure_captionOffs"));
    addButton(w, kIdQuickPlay, kMenuQuickPlay, {649.0f, 537.0f}, u"mmenu_quickplay",
              offsetOf(u"mmenu_quickplay_captionOffs"));
    addButton(w, kIdOptions, kMenuOptions, {586.5f, 572.5f}, u"mmenu_options",
              offsetOf(u"mmenu_options_captionOffs"));
    addButton(w, kIdExit, kMenuExit, {723.0f, 571.5f}, u"mmenu_exit", offsetOf(u"mmenu_exit_captionOffs"));
    addLogo(kIdPartnerLogo, kPartnerLogo, u"PartnerLogoXY");
    addLogo(kIdCompanyLogo, kCompanyLogo, u"CompanyLogoXY");
    addPlayerCorner();
    // Escape on the title screen asks whether to leave the game.
    w.setKeyActions(GUIWindow::kNoAction, kIdExit);
    if (land_)
        land_->onMainMenuShown();
}

void GameStateMainMenu::removeMainMenu() {
    if (land_)
        land_->clearTip();
    if (!base_)
        return;
    // Has to name each id that buildMainMenu() and addPlayerCorner() give out; a widget missing
    // here would stay on screen over the land view.
    for (int32_t id : {kIdMenuFrame, kIdAdventure, kIdQuickPlay, kIdOptions, kIdExit, kIdWelcome,
                       kIdChangePlayer, kIdGoblet, kIdPartnerLogo, kIdCompanyLogo})
        base_->removeWidgetsWithId(id);
}

void GameStateMainMenu::addLogo(int32_t id, int resource, const char16_t* key) {
    // A logo is optional: without a picture, or without a setting that holds its two whole
    // numbers, no button is added.
    const TextureFrame* picture = services_.content.frame(resource);
    float x = 0.0f, y = 0.0f;
    if (!picture || !picture->texture || !readCorner(key, x, y))
        return;
    if (mGUIButton* logo = mGUIButton::fromTexture(base_, resource, x, y)) {
        logo->setId(id);
        base_->addWidget(logo);
    }
}

std::u16string GameStateMainMenu::welcomeText() const {
    const UserProfile* current = profiles() ? profiles()->currentProfile() : nullptr;
    // With the title "Welcome" and a player called Ann this gives "Welcome, Ann!"; with no current
    // player the title stands alone.
    std::u16string text = title(u"Welcome");
    if (current)
        text += u", " + current->name() + u"!";
    return text;
}

void GameStateMainMenu::addPlayerCorner() {
    GUIWindow& w = *base_;
    if (mGUIStaticSprite* frame = mGUIStaticSprite::centred(&w, kCornerFrame, 634.5f, 46.0f)) {
        // Shares its id with the change-player button below, so removing that id takes both away.
        frame->setId(kIdChangePlayer);
        w.addWidget(frame);
    }
    addButton(w, kIdGoblet, kGoblet, {510.0f, 62.0f}, {}, {0.0f, 0.0f});
    addButton(w, kIdChangePlayer, uires::kChangePlayerButton, {662.5f, 62.5f}, u"ChangePlayer",
              {-1.0f, 1.0f});
    // Handed over to the window by addWidget(); nothing here deletes it.
    auto* welcome = new mGUIStaticText(&w, 638.0f, 25.0f, kTextFont, welcomeText());
    welcome->setId(kIdWelcome);
    w.addWidget(welcome);
}

void GameStateMainMenu::refreshPlayerCorner() {
    // The players list and the name entry call this whenever the player changes, so it has to cope
    // with there being no base window.
    if (!base_)
        return;
    // Three ids cover the corner's four widgets, as the frame and the button share one. They are
    // removed first, or addPlayerCorner() would lay a second set over the old one.
    base_->removeWidgetsWithId(kIdGoblet);
    base_->removeWidgetsWithId(kIdChangePlayer);
    base_->removeWidgetsWithId(kIdWelcome);
    addPlayerCorner();
}

void GameStateMainMenu::openLogoPage(const char16_t* key) {
    // The settings are used without a test: a logo button exists only if readCorner() found them.
    const std::u16string* url = GameSettings::instance()->getText(key);
    if (!url)
        return;
    // A setting may name a web page, never a program or a file to start.
    if (!isWebPageUrl(*url)) {
        logLine(u"GameStateMainMenu::GUI_onClick() - invalid logo URL");
        return;
    }
    if (!openWebPage(*url))
        logLine(u"GameStateMainMenu::GUI_onClick() - failed to open the logo URL");
}

// ---- Question boxes ---------------------------------------------------------------

QuestionBox& GameStateMainMenu::showQuestion(std::u16string_view textKey, std::u16string_view firstKey,
                                             std::u16string_view secondKey, bool centred,
                                             std::u16string_view text) {
    // question_ and nameEntry_ take turns in one slot on the same layer. Each function that opens
    // a box closes both first, so no more than one is open and openBox() has a single answer.
    closeQuestion();
    question_->ask(windows_, kQuestionLayer, textKey, firstKey, secondKey, centred, text);
    return *question_;
}

QuestionBox& GameStateMainMenu::showMessage(std::u16string_view textKey, std::u16string_view captionKey,
                                            std::u16string_view text) {
    closeQuestion();
    question_->tell(windows_, kQuestionLayer, textKey, captionKey, text);
    return *question_;
}

NameEntryDialog& GameStateMainMenu::showNameEntry(std::u16string_view name, std::u16string_view promptKey) {
    // Closes a question as well as an earlier name entry, so the name box does not open beside
    // one.
    closeQuestion();
    nameEntry_->open(windows_, kQuestionLayer, name, promptKey);
    return *nameEntry_;
}

// The question and the name entry are both handled as a QuestionBox, so the handler setters and
// the text getters need not know which one is open.
QuestionBox* GameStateMainMenu::openBox() const {
    if (question_->isOpen())
        return question_.get();
    if (nameEntry_->isOpen())
        return nameEntry_.get();
    return nullptr;
}

void GameStateMainMenu::setFirstHandler(Handler h) {
    // With no box open the handler is dropped, so it has to be set after the box is opened.
    if (QuestionBox* box = openBox())
        box->setFirstHandler(std::move(h));
}

void GameStateMainMenu::setSecondHandler(Handler h) {
    if (QuestionBox* box = openBox())
        box->setSecondHandler(std::move(h));
}

void GameStateMainMenu::closeQuestion() {
    // Closes both without asking which is open, so close() must accept a box that is not.
    question_->close();
    nameEntry_->close();
}

GUIWindow* GameStateMainMenu::questionWindow() const {
    const QuestionBox* box = openBox();
    return box ? box->window() : nullptr;
}

const std::u16string& GameStateMainMenu::questionText() const {
    // The function returns a reference, so it needs a string that outlives the call when no box is
    // open.
    static const std::u16string kNone;
    const QuestionBox* box = openBox();
    return box ? box->textKey() : kNone;
}

const std::u16string& GameStateMainMenu::questionShownText() const {
    static const std::u16string kNone;
    const QuestionBox* box = openBox();
    return box ? box->shownText() : kNone;
}

mGUIEditBox* GameStateMainMenu::editBox() const {
    return nameEntry_->editBox();
}

// ---- Dialogs -------------------------------------------------------------------------

GUIWindow* GameStateMainMenu::openDialog(DialogKind kind) {
    // For a dialog whose widgets report to this screen directly. Its window is kept in dialog_,
    // unlike the four dialog objects, which hold their own.
    closeDialog();
    // Under an open question box, so that the box stays on top.
    dialog_ = windows_.push(std::make_unique<GUIWindow>(this, kDialogLayer));
    dialogKind_ = kind;
    return dialog_;
}

void GameStateMainMenu::closeDialog() {
    // All four are closed whatever dialogKind_ says, so the callers need not know which one is
    // open.
    options_->close();
    credits_->close();
    players_->close();
    highScores_->close();
    // Only a window made by openDialog() is held here; the dialogs above have dealt with their
    // own.
    if (dialog_)
        windows_.close(dialog_);
    dialog_ = nullptr;
    dialogKind_ = DialogKind::None;
}

GUIWindow* GameStateMainMenu::dialogWindow() const {
    // The casts give the list a single element type; the four pointers differ in type, and the
    // loop could not deduce one from them.
    for (const ModalDialog* d :
         {static_cast<const ModalDialog*>(options_.get()), static_cast<const ModalDialog*>(credits_.get()),
          static_cast<const ModalDialog*>(players_.get()),
          static_cast<const ModalDialog*>(highScores_.get())})
        if (GUIWindow* w = d->window())
            return w;
    return dialog_;
}

mGUIListBox* GameStateMainMenu::playersList() const {
    return players_->list();
}

mGUITable* GameStateMainMenu::highScoresTable() const {
    return highScores_->table();
}

void GameStateMainMenu::openOptions() {
    // Frees the dialog slot first, which also resets dialogKind_ to None; that is why the new kind
    // is set at the end. The other open functions keep the same order.
    closeDialog();
    options_->open(windows_, kDialogLayer);
    dialogKind_ = DialogKind::Options;
}

void GameStateMainMenu::openCredits() {
    // Usually called from within the options dialog, which this closes; the closed handler of the
    // credits brings it back.
    closeDialog();
    credits_->open(windows_, kDialogLayer);
    dialogKind_ = DialogKind::Credits;
}

void GameStateMainMenu::openPlayersList() {
    closeDialog();
    players_->open(windows_, kDialogLayer);
    dialogKind_ = DialogKind::PlayersList;
}

void GameStateMainMenu::openHighScores(bool highlightCurrent) {
    closeDialog();
    highScores_->open(windows_, kDialogLayer, highlightCurrent);
    dialogKind_ = DialogKind::HighScores;
}

// ---- The click handler ------------------------------------------------------------------

void GameStateMainMenu::GUI_onClick(int32_t id) {
    // While a box is open only its own buttons count.
    if (questionWindow())
        return;
    // The land gets the first look at an id, so the buttons of its own view never reach the switch
    // below.
    if (land_ && land_->onClick(id))
        return;
    // The main menu's own buttons take its tip away.
    if (land_)
        switch (id) {
        case kIdAdventure:
        case kIdQuickPlay:
        case kIdOptions:
        case kIdExit:
        case kIdChangePlayer:
        case kIdGoblet:
            land_->clearTip();
            break;
        // Other ids, such as those of the two logos, leave the tip where it is.
        default:
            break;
        }
    switch (id) {
    case kIdAdventure:
        onAdventure();
        break;
    case kIdQuickPlay:
        onQuickPlay();
        break;
    case kIdOptions:
        // A second click on the options button is ignored while a dialog is open. The player and
        // goblet buttons have no such test: they replace the open dialog.
        if (dialogKind_ == DialogKind::None)
            openOptions();
        break;
    case kIdExit:
        // Only "yes" is given a handler, so the game is left on that answer alone.
        showQuestion(u"ExitConfirmation", u"button_yes", u"button_no", true).setFirstHandler([this] {
            host_.closeWindow();
            return true;
        });
        break;
    case kIdChangePlayer:
        openPlayersList();
        break;
    case kIdGoblet:
        openHighScores(false);
        break;
    case kIdPartnerLogo:
        openLogoPage(u"PartnerLogoURL");
        break;
    case kIdCompanyLogo:
        openLogoPage(u"CompanyLogoURL");
        break;
    default:
        // Reached by ids that neither the land nor the menu knows; the click is logged and
        // otherwise ignored.
        logFormat(u"GameStateMainMenu::GUI_onClick() - invalid button ID (%u)", unsigned(id));
        break;
    }
}

void GameStateMainMenu::onAdventure() {
    UserProfileManager* players = profiles();
    if (players && players->isGameCompleted()) {
        // A finished game has to be reset before it can be played again, so this is asked first.
        // The handler runs later and keeps the manager's pointer until then.
        showQuestion(u"NewGame", u"button_yes", u"button_no", true).setFirstHandler([this, players] {
            // The progress is cleared before openAdventure(), which goes on from whatever state it
            // finds.
            players->resetProgress(players->currentIndex());
            openAdventure();
            return true;
        });
        return;
    }
    openAdventure();
}

void GameStateMainMenu::openAdventure() {
    // An interrupted level resumes at once (once the click has returned); otherwise the
    // land view opens.
    if (!land_ || AdventureLevelContext::savedGameExists()) {
        host_.startAdventure();
        return;
    }
    // The base window itself stays open; only the menu's widgets leave it, to make room for the
    // land view.
    removeMainMenu();
    land_->enterLandView();
}

void GameStateMainMenu::onQuickPlay() {
    // The count is kept so that the message can tell the player how many levels are won so far.
    if (const uint32_t won = levelsWon(); won < kQuickPlayLevels) {
        showMessage(u"QuickplayLocked", u"button_ok", GameStateQuickPlay::lockedMessage(won));
        return;
    }
    const UserProfile* current = profiles() ? profiles()->currentProfile() : nullptr;
    // This file in the player's folder marks a quick play game that can be continued. With no
    // current player hasFile() is false, and a new game starts without a question.
    if (hasFile(current, "quickplay_level")) {
        // The first button starts afresh and the second continues, so the handlers below must keep
        // that order.
        QuestionBox& box = showQuestion(u"QuickplayNewGame", u"button_new", u"button_continue", true);
        box.setFirstHandler([this] {
            host_.switchState(GameStateId::GameStateQuickPlay);
            return true;
        });
        box.setSecondHandler([this] {
            host_.continueQuickPlay();
            return true;
        });
        return;
    }
    host_.switchState(GameStateId::GameStateQuickPlay);
}

// ---- The first player ------------------------------------------------------------------

void GameStateMainMenu::startFirstProfileEntry() {
    // Starts with an empty name. Both buttons try to create a profile, so declining to type a name
    // still leads to a player.
    NameEntryDialog& entry = showNameEntry({});
    entry.setFirstHandler([this] { return firstProfileFromEntry(); });
    entry.setSecondHandler([this] { return firstProfileDefault(); });
}

bool GameStateMainMenu::firstProfileFromEntry() {
    UserProfileManager* players = profiles();
    const std::u16string name = nameEntry_->typedName();
    if (!players)
        return true;
    // An empty name, or one the manager refuses, falls back to the default player.
    if (name.empty() || !players->createProfile(name))
        return firstProfileDefault();
    // A new profile is taken to be the last in the list: with three profiles after the call, its
    // index is 2.
    const uint32_t index = players->count() - 1;
    players->selectProfile(index);
    // The players list may be open beneath the name box, for instance after its last player was
    // deleted, so it is given the new row.
    players_->addRow(index);
    refreshPlayerCorner();
    return true;
}

bool GameStateMainMenu::firstProfileDefault() {
    UserProfileManager* players = profiles();
    if (!players)
        return true;
    if (!players->createProfile(u"Player")) {
        // The box is finished with even so, and the screen goes on without a player; the next
        // activate() finds none and asks again.
        logLine(u"create player profile FAILED");
        return true;
    }
    // Saves the profile that was current, if any, and loads the new one.
    players->selectProfile(0);
    // Name entry starts only when there are no profiles, so after one is created count() - 1 is 0,
    // the index selected above.
    players_->addRow(players->count() - 1);
    refreshPlayerCorner();
    return true;
}

} // namespace lv

namespace lv {

void GameStateMainMenu::pointerTargets(std::vector<PointerPoint>& out) const {
    // The points come from the window stack alone; the land adds none here.
    windows_.pointerTargets(out);
}

} // namespace lv
