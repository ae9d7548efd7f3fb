#include "screens/mainmenu/GameStateMainMenu.h"

// Sections: layout helpers; life cycle and input; the main menu and the player corner;
// question boxes; dialogs; the click handler; the players' actions.

#include "audio/SoundManager.h"
#include "contexts/AdventureLevelContext.h"
#include "data/GameSettings.h"
#include "data/Language.h"
#include "data/Titles.h"
#include "graphics/Font.h"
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
#include "players/HighScoresManager.h"
#include "players/UserProfile.h"
#include "players/UserProfileManager.h"
#include "screens/mainmenu/LandScreen.h"
#include "screens/quickplay/GameStateQuickPlay.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStyle.h"
#include "ui/UiResources.h"
#include "ui/mGUIButton.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUICheckbox.h"
#include "ui/mGUICreditsText.h"
#include "ui/mGUIEditBox.h"
#include "ui/mGUIListBox.h"
#include "ui/mGUISlider.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticText.h"
#include "ui/mGUIStaticTextML.h"
#include "ui/mGUITable.h"
#include "ui/mGUIWindowFrame.h"

#include <cstdio>
#include <filesystem>

namespace lv {

namespace {

// ---- Layout helpers -------------------------------------------------------------

constexpr int kTextFont = uires::kBuildMenuTextFont;
constexpr int kButtonFont = uires::kButtonFont;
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

constexpr uint32_t kQuestionWrap = 26;
// Quick play opens once this many levels are won.
constexpr uint32_t kQuickPlayLevels = GameStateQuickPlay::kUnlockLevels;

struct Point {
    float x, y;
};

// A layout key: an offset from the screen's centre.
Point centred(const char16_t* key) {
    const auto offset = GameSettings::instance()->getFloatPair(key);
    return {400.0f + offset.first, 300.0f + offset.second};
}

Point offsetOf(const char16_t* key) {
    const auto offset = GameSettings::instance()->getFloatPair(key);
    return {offset.first, offset.second};
}

float halfHeight(const mGUIWidget* frame) {
    return frame ? float(frame->bottom() - frame->top()) * 0.5f : 0.0f;
}

float frameTop(const mGUIWidget* frame, float fallbackHalf) {
    return frame ? float(frame->top()) : 300.0f - fallbackHalf;
}

float linePitch(int fontId) {
    const Font* f = gui::font(fontId);
    return f ? float(f->cellHeight()) + float(f->lineGap()) : 0.0f;
}

mGUIButtonEx* addButton(GUIWindow& w, int32_t id, int sheet, Point at, std::u16string_view captionKey,
                        Point captionOffset) {
    auto* b = new mGUIButtonEx(&w, sheet, 0, at.x, at.y, kButtonFont,
                               captionKey.empty() ? std::u16string() : title(captionKey), captionOffset.x,
                               captionOffset.y);
    b->setId(id);
    return w.addWidget(b) ? b : nullptr;
}

mGUIButtonEx* addDialogButton(GUIWindow& w, int32_t id, const char16_t* positionKey,
                              std::u16string_view captionKey) {
    return addButton(w, id, uires::kButton, centred(positionKey), captionKey,
                     offsetOf(u"ButtonCaptionOffset"));
}

void addTitle(GUIWindow& w, float y, std::u16string_view key) {
    addDialogTitle(w, y, title(key));
}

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
    return std::sscanf(toUtf8(*text).c_str(), "%d %d", &a, &b) == 2 && ((x = float(a)), (y = float(b)), true);
}

bool hasFile(const UserProfile* profile, const char* name) {
    std::error_code ec;
    return profile && std::filesystem::is_regular_file(profile->folder() / name, ec);
}

uint32_t levelsWon() {
    const LevelsSequence* sequence = LevelsSequence::instance();
    const LevelsDatabase* database = LevelsDatabase::instance();
    if (!sequence || !database)
        return 0;
    uint32_t won = 0;
    for (uint32_t i = 0; i < database->count(); ++i)
        won += sequence->isDone(i) ? 1 : 0;
    return won;
}

} // namespace

// ---- Life cycle and input -----------------------------------------------------------

GameStateMainMenu::GameStateMainMenu(ScreenHost& host, const ScreenServices& services)
    : GameState(GameStateId::GameStateMainMenu), host_(host), services_(services) {}

GameStateMainMenu::~GameStateMainMenu() = default;

void GameStateMainMenu::activate(GameState* previous) {
    setMaxFps(kMaxFps);
    base_ = windows_.push(std::make_unique<GUIWindow>(this, kBaseLayer));
    dialog_ = question_ = nullptr;
    dialogKind_ = DialogKind::None;
    editBox_ = nullptr;
    playersList_ = nullptr;
    playersFrame_ = nullptr;
    fullscreenBox_ = nullptr;
    table_ = nullptr;
    first_ = second_ = nullptr;
    if (!land_ && services_.buildings)
        land_ = std::make_unique<LandScreen>(*this, host_, services_);
    if (land_)
        land_->activate();
    // After an adventure day the land view comes back, not the title screen.
    const bool toLand = host_.takeReturnToLand();
    if (land_ && toLand)
        land_->enterLandView();
    else
        buildMainMenu();

    if (SoundManager* s = sound()) {
        if (!previous || previous->id() != GameStateId::GameStateQuickPlay)
            s->startMenuMusic();
        s->playEffect(SoundEffect::Water, true);
    }
    host_.cursor().show();

    UserProfileManager* players = profiles();
    if (players && !players->currentProfile()) {
        if (players->count() > 0) {
            logLine(
                u"GameStateMainMenu::activate() - selected profile = invalid, num profiles > 0; selecting "
                u"first profile");
            players->selectProfile(0);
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
        if (!next || next->id() != GameStateId::GameStateQuickPlay)
            s->stopMusic();
    }
    // Retired, not deleted: this may run inside a click of one of these windows.
    windows_.closeAll();
    base_ = dialog_ = question_ = nullptr;
    dialogKind_ = DialogKind::None;
    editBox_ = nullptr;
    playersList_ = nullptr;
    playersFrame_ = nullptr;
    fullscreenBox_ = nullptr;
    table_ = nullptr;
    first_ = second_ = nullptr;
    questionText_.clear();
}

void GameStateMainMenu::onResume() {
    GameState::onResume();
    setMaxFps(kMaxFps);
}

void GameStateMainMenu::afterInput() {
    windows_.collectRetired();
}

void GameStateMainMenu::onMouseMove(int x, int y) {
    const bool overWidget = windows_.onMouseMove(x, y);
    if (land_)
        land_->onLandHover(float(x), float(y), overWidget, dialog_ != nullptr || question_ != nullptr);
    afterInput();
}

void GameStateMainMenu::onLButtonDown(int x, int y) {
    const bool taken = windows_.onMouseDown(x, y);
    // What no window took reaches the land, when nothing covers it.
    if (!taken && land_ && !dialog_ && !question_)
        land_->onLandClick(float(x), float(y));
    afterInput();
}

void GameStateMainMenu::onLButtonUp(int x, int y) {
    windows_.onMouseUp(x, y);
    afterInput();
}

void GameStateMainMenu::onKeyDown(uint32_t key) {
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
    if (editBox_)
        editBox_->onChar(c);
}

void GameStateMainMenu::onDisplayModeChanged() {
    if (fullscreenBox_)
        fullscreenBox_->setChecked(host_.isFullscreen());
}

void GameStateMainMenu::update(float dt) {
    if (!services_.renderer.beginScene(true))
        return;
    services_.sprites.beginFrame();
    // The land draws behind the menu in every mode; without one, the first background.
    BuildingManager* buildings = services_.buildings;
    if (land_ && buildings && !buildings->dwellers().entities().empty()) {
        land_->drawScene(dt);
    } else if (const TextureFrame* background = services_.content.frame(kFirstBackground)) {
        services_.renderer.drawSurface(background->texture);
    }
    windows_.update(dt);
    if (land_)
        land_->afterWindows(dt);
    host_.drawOverlays();
    services_.renderer.endScene(true);
    windows_.collectRetired();
}

// ---- The main menu and the player corner ---------------------------------------------

void GameStateMainMenu::buildMainMenu() {
    GUIWindow& w = *base_;
    if (mGUIStaticSprite* border = mGUIStaticSprite::centred(&w, kMenuBorder, 648.0f, 538.0f)) {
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
    for (int32_t id : {kIdMenuFrame, kIdAdventure, kIdQuickPlay, kIdOptions, kIdExit, kIdWelcome,
                       kIdChangePlayer, kIdGoblet, kIdPartnerLogo, kIdCompanyLogo})
        base_->removeWidgetsWithId(id);
}

void GameStateMainMenu::addLogo(int32_t id, int resource, const char16_t* key) {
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
    std::u16string text = title(u"Welcome");
    if (current)
        text += u", " + current->name() + u"!";
    return text;
}

void GameStateMainMenu::addPlayerCorner() {
    GUIWindow& w = *base_;
    if (mGUIStaticSprite* frame = mGUIStaticSprite::centred(&w, kCornerFrame, 634.5f, 46.0f)) {
        frame->setId(kIdChangePlayer);
        w.addWidget(frame);
    }
    addButton(w, kIdGoblet, kGoblet, {510.0f, 62.0f}, {}, {0.0f, 0.0f});
    addButton(w, kIdChangePlayer, uires::kChangePlayerButton, {662.5f, 62.5f}, u"ChangePlayer",
              {-1.0f, 1.0f});
    auto* welcome = new mGUIStaticText(&w, 638.0f, 25.0f, kTextFont, welcomeText());
    welcome->setId(kIdWelcome);
    w.addWidget(welcome);
}

void GameStateMainMenu::refreshPlayerCorner() {
    if (!base_)
        return;
    base_->removeWidgetsWithId(kIdGoblet);
    base_->removeWidgetsWithId(kIdChangePlayer);
    base_->removeWidgetsWithId(kIdWelcome);
    addPlayerCorner();
}

void GameStateMainMenu::openLogoPage(const char16_t* key) {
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

void GameStateMainMenu::showQuestion(std::u16string_view textKey, std::u16string_view firstKey,
                                     std::u16string_view secondKey, bool centred, std::u16string_view text) {
    closeQuestion();
    question_ = windows_.push(std::make_unique<GUIWindow>(this, kQuestionLayer));
    ++questionSerial_;
    questionText_ = std::u16string(textKey);
    first_ = second_ = nullptr;
    GUIWindow& w = *question_;
    const mGUIWidget* frame = addWindowFrame(w, GUIWindowStyle::Small, 400.0f, 300.0f);
    const uint32_t flags =
        mGUIStaticTextML::CentreLines | (centred ? mGUIStaticTextML::CentreVertically : 0u);
    const float y = centred ? 290.0f : frameTop(frame, 0.0f) + 28.0f;
    questionShown_ = text.empty() ? title(textKey) : std::u16string(text);
    w.addWidget(new mGUIStaticTextML(&w, 400.0f, y, kTextFont, questionShown_, kQuestionWrap, flags));
    addDialogButton(w, kIdQuestionFirst, u"WindowSmallButton2_1", firstKey);
    addDialogButton(w, kIdQuestionSecond, u"WindowSmallButton2_2", secondKey);
    w.setKeyActions(kIdQuestionFirst, kIdQuestionSecond);
}

void GameStateMainMenu::showMessage(std::u16string_view textKey, std::u16string_view captionKey,
                                    std::u16string_view text) {
    closeQuestion();
    question_ = windows_.push(std::make_unique<GUIWindow>(this, kQuestionLayer));
    ++questionSerial_;
    questionText_ = std::u16string(textKey);
    questionShown_ = text.empty() ? title(textKey) : std::u16string(text);
    GUIWindow& w = *question_;
    addWindowFrame(w, GUIWindowStyle::Small, 400.0f, 300.0f);
    w.addWidget(new mGUIStaticTextML(&w, 400.0f, 285.0f, kTextFont, questionShown_, kQuestionWrap,
                                     mGUIStaticTextML::CentreLines | mGUIStaticTextML::CentreVertically));
    addDialogButton(w, kIdQuestionFirst, u"WindowSmallButton1", captionKey);
    w.setKeyActions(kIdQuestionFirst, kIdQuestionFirst);
    // Its only button closes it, by click, Enter and Escape alike.
    first_ = [] { return true; };
    second_ = nullptr;
}

void GameStateMainMenu::closeQuestion() {
    if (!question_)
        return;
    windows_.close(question_);
    question_ = nullptr;
    editBox_ = nullptr;
    questionText_.clear();
    first_ = second_ = nullptr;
}

void GameStateMainMenu::clickQuestionButton(int32_t id) {
    if (!question_)
        return;
    // By number, not address: a box closed and another opened may reuse the memory.
    const uint32_t box = questionSerial_;
    // A copy: the handler may open another box, which replaces the handlers.
    Handler handler = id == kIdQuestionFirst ? first_ : second_;
    const bool close = handler ? handler() : true;
    // A handler that opened a box of its own keeps that one open.
    if (close && questionSerial_ == box)
        closeQuestion();
}

// ---- Dialogs -------------------------------------------------------------------------

GUIWindow* GameStateMainMenu::openDialog(DialogKind kind) {
    closeDialog();
    // Under an open question box, so that the box stays on top.
    dialog_ = windows_.push(std::make_unique<GUIWindow>(this, kDialogLayer));
    dialogKind_ = kind;
    return dialog_;
}

void GameStateMainMenu::closeDialog() {
    if (!dialog_)
        return;
    windows_.close(dialog_);
    dialog_ = nullptr;
    dialogKind_ = DialogKind::None;
    playersList_ = nullptr;
    playersFrame_ = nullptr;
    fullscreenBox_ = nullptr;
    table_ = nullptr;
}

void GameStateMainMenu::openOptions() {
    GUIWindow& w = *openDialog(DialogKind::Options);
    const mGUIWidget* frame = addWindowFrame(w, GUIWindowStyle::Medium, 400.0f, 300.0f);
    addTitle(w, frameTop(frame, 0.0f) + 39.0f, u"optionsTitle");
    const Point boxCaption = offsetOf(u"CheckboxCaptionOffset");
    const Point fs = centred(u"FullscreenBox");
    fullscreenBox_ = new mGUICheckbox(&w, fs.x, fs.y, host_.isFullscreen(), kButtonFont,
                                      title(u"fullscreen_checkbox"), boxCaption.x, boxCaption.y);
    fullscreenBox_->setId(kIdFullscreen);
    if (!w.addWidget(fullscreenBox_))
        fullscreenBox_ = nullptr;
    const Point qc = centred(u"QuickCursorBox");
    auto* quick = new mGUICheckbox(&w, qc.x, qc.y, host_.cursor().isQuick(), kButtonFont,
                                   title(u"quickcursor_checkbox"), boxCaption.x, boxCaption.y);
    quick->setId(kIdQuickCursor);
    w.addWidget(quick);
    const Point sp = centred(u"SharpPixelsBox");
    auto* sharp = new mGUICheckbox(&w, sp.x, sp.y, host_.sharpPixels(), kButtonFont,
                                   title(u"sharppixels_checkbox"), boxCaption.x, boxCaption.y);
    sharp->setId(kIdSharpPixels);
    w.addWidget(sharp);

    const Point sliderCaption = offsetOf(u"SliderCaptionOffset");
    const float music = sound() ? float(sound()->musicVolume()) / 100.0f : 0.5f;
    const float effects = sound() ? float(sound()->soundVolume()) / 100.0f : 0.5f;
    const Point mb = centred(u"MusicBar");
    auto* musicBar = new mGUISlider(&w, mb.x, mb.y, music, kButtonFont, title(u"slider_musicVolume"),
                                    sliderCaption.x, sliderCaption.y);
    musicBar->setId(kIdMusicVolume);
    w.addWidget(musicBar);
    const Point sb = centred(u"SoundBar");
    auto* soundBar = new mGUISlider(&w, sb.x, sb.y, effects, kButtonFont, title(u"slider_soundVolume"),
                                    sliderCaption.x, sliderCaption.y);
    soundBar->setId(kIdSoundVolume);
    w.addWidget(soundBar);
    // The language: the texts, code page and fonts are read at start, so a new choice is
    // saved now and takes effect at the next start.
    std::u16string chosen = readLanguageChoice(languageFolder());
    if (chosen.empty())
        chosen = currentLanguage().code();
    const LanguageInfo* info = findLanguage(chosen);
    const Point lb = centred(u"LanguageButton");
    const Point caption = offsetOf(u"ButtonCaptionOffset");
    auto* language = new mGUIButtonEx(&w, uires::kButton, 0, lb.x, lb.y, kButtonFont,
                                      info ? info->name : u"English", caption.x, caption.y);
    language->setId(kIdLanguage);
    w.addWidget(language);
    const Point ln = centred(u"LanguageNote");
    w.addWidget(new mGUIStaticText(&w, ln.x, ln.y, kTextFont, title(u"optionsLanguageNote")));
    addDialogButton(w, kIdOptionsClose, u"WindowMediumButton2_1", u"button_close");
    addDialogButton(w, kIdCredits, u"WindowMediumButton2_2", u"button_credits");
    w.setKeyActions(kIdOptionsClose, kIdOptionsClose);
}

std::filesystem::path GameStateMainMenu::languageFolder() const {
    return !services_.appDataFolder.empty() ? services_.appDataFolder / "profiles" : std::filesystem::path();
}

void GameStateMainMenu::nextLanguage() {
    const std::filesystem::path folder = languageFolder();
    std::u16string chosen = readLanguageChoice(folder);
    if (chosen.empty())
        chosen = currentLanguage().code();
    const auto all = languages();
    size_t at = 0;
    while (at < all.size() && all[at].code != chosen)
        ++at;
    const std::u16string next = at < all.size() ? all[(at + 1) % all.size()].code : all[0].code;
    if (!folder.empty())
        saveLanguageChoice(folder, next);
    // The dialog again, with the new choice on its button.
    closeDialog();
    openOptions();
}

void GameStateMainMenu::openCredits() {
    closeDialog();
    GUIWindow& w = *openDialog(DialogKind::Credits);
    const mGUIWidget* frame = addWindowFrame(w, GUIWindowStyle::Medium, 400.0f, 300.0f);
    const float top = frameTop(frame, 0.0f);
    addTitle(w, top + 39.0f, u"creditsTitle");
    // The scrolling area lies between the title and the close button.
    const float areaTop = top + 70.0f;
    const float areaBottom = centred(u"WindowMediumButton1").y - 40.0f;
    const float pitch = linePitch(kTextFont);
    const uint32_t lines =
        pitch > 0.0f && areaBottom > areaTop ? uint32_t((areaBottom - areaTop) / pitch) : 1u;
    w.addWidget(new mGUICreditsText(&w, areaTop, kTextFont, title(u"credits"), lines));
    addDialogButton(w, kIdCreditsClose, u"WindowMediumButton1", u"button_close");
    w.setKeyActions(kIdCreditsClose, kIdCreditsClose);
}

void GameStateMainMenu::openPlayersList() {
    GUIWindow& w = *openDialog(DialogKind::PlayersList);
    // The big frame, cut to the rows and buttons it holds (fitPlayersFrame); its top stays
    // where the whole picture's would be, so the title and the list keep their places.
    auto* frame = new mGUIWindowFrame(&w, windowStyleResource(GUIWindowStyle::Big), 400.0f, 0.0f, 0.0f);
    frame->setSpan(300.0f - frame->pictureHeight() * 0.5f, frame->pictureHeight());
    playersFrame_ = w.addWidget(frame) ? frame : nullptr;
    const float titleY = frameTop(playersFrame_, 0.0f) + 42.0f;
    addTitle(w, titleY, u"playersListTitle");
    const float width = playersFrame_ ? float(playersFrame_->right() - playersFrame_->left()) / 4.0f : 150.0f;
    const float listY = titleY + 30.0f + 7.0f * linePitch(kTextFont) + 21.0f;
    playersList_ = new mGUIListBox(&w, 400.0f, listY, width, kTextFont);
    playersList_->setId(kIdPlayersList);
    if (!w.addWidget(playersList_)) {
        playersList_ = nullptr;
    } else if (UserProfileManager* players = profiles()) {
        for (uint32_t i = 0; i < players->count(); ++i)
            playersList_->addItem(players->profile(i)->name());
        if (players->currentProfile())
            playersList_->setSelected(int32_t(players->currentIndex()));
    }
    addDialogButton(w, kIdAddPlayer, u"ChangePlayerButton1", u"button_add");
    addDialogButton(w, kIdRenamePlayer, u"ChangePlayerButton2", u"button_rename");
    addDialogButton(w, kIdDeletePlayer, u"ChangePlayerButton3", u"button_delete");
    addDialogButton(w, kIdPlayersOk, u"ChangePlayerButton4", u"button_ok");
    addDialogButton(w, kIdPlayersCancel, u"ChangePlayerButton5", u"button_cancel");
    w.setKeyActions(kIdPlayersOk, kIdPlayersCancel);
    fitPlayersFrame();
}

void GameStateMainMenu::fitPlayersFrame() {
    if (!playersFrame_ || !dialog_ || dialogKind_ != DialogKind::PlayersList)
        return;
    // Down to the lowest button or the last row, whichever is lower, and the frame's
    // own border below that.
    constexpr float kBorderBelow = 48.0f;
    float bottom = 0.0f;
    for (size_t i = 0; i < dialog_->widgetCount(); ++i) {
        const mGUIWidget* wd = dialog_->widget(i);
        if (wd->id() >= kIdAddPlayer && wd->id() <= kIdPlayersCancel)
            bottom = std::max(bottom, float(wd->bottom()));
    }
    if (playersList_ && playersList_->itemCount() > 0) {
        const float rowHalf = (playersList_->rowCentreY(1) - playersList_->rowCentreY(0)) * 0.5f;
        bottom = std::max(bottom, playersList_->rowCentreY(playersList_->itemCount() - 1) + rowHalf);
    }
    const float top = float(playersFrame_->top());
    playersFrame_->setSpan(top, bottom + kBorderBelow - top);
}

void GameStateMainMenu::openHighScores(bool highlightCurrent) {
    GUIWindow& w = *openDialog(DialogKind::HighScores);
    const mGUIWidget* frame = addWindowFrame(w, GUIWindowStyle::Huge, 400.0f, 300.0f);
    const float half = halfHeight(frame);
    addTitle(w, 343.0f - half, u"HighScoresTitle");

    // Players, days, then Gold to Diamond, each headed by its icon and its word.
    static constexpr float kWidths[7] = {150, 60, 100, 95, 95, 95, 95};
    static constexpr const char16_t* kResourceHeaders[5] = {u"HighScoresGold", u"HighScoresRuby",
                                                            u"HighScoresSapphire", u"HighScoresEmerald",
                                                            u"HighScoresDiamond"};
    std::vector<mGUITable::Column> columns(7);
    float x = 400.0f - (150 + 60 + 100 + 95 + 95 + 95 + 95) / 2.0f;
    for (size_t c = 0; c < 7; ++c) {
        columns[c].x = x + kWidths[c] / 2.0f;
        x += kWidths[c];
    }
    columns[0].kind = mGUITable::ColumnKind::Text;
    columns[0].header = title(u"Players");
    columns[1].kind = mGUITable::ColumnKind::Number;
    columns[1].header = title(u"Days");
    for (size_t r = 0; r < 5; ++r) {
        columns[2 + r].kind = mGUITable::ColumnKind::Number;
        columns[2 + r].header = title(kResourceHeaders[r]);
        columns[2 + r].headerIconId = r == 0 ? uires::kCoin : uires::kGems;
        columns[2 + r].headerIconRow = r == 0 ? 0 : uint32_t(r - 1);
    }

    struct Row {
        std::u16string name;
        uint32_t days;
        uint32_t amounts[5];
    };
    std::vector<Row> rows;
    if (const HighScoresManager* scores = HighScoresManager::instance())
        for (const FinishedGame& game : scores->finishedGames()) {
            Row row{game.name, game.days, {}};
            for (size_t r = 0; r < 5; ++r)
                row.amounts[r] = game.resources[uint32_t(r)];
            rows.push_back(row);
        }
    // The built-in players fill the table up to ten rows.
    if (const UserProfileManager* players = profiles()) {
        const auto& builtIn = players->builtInPlayers();
        for (size_t i = 0; i < builtIn.size() && rows.size() < mGUITable::kMaxVisibleRows; ++i) {
            Row row{players->getPlayerName(uint32_t(i + 1)), builtIn[i].days, {}};
            for (size_t r = 0; r < 5; ++r)
                row.amounts[r] = builtIn[i].resources[r];
            rows.push_back(row);
        }
    }
    // The header line's middle half a row below the table's top edge.
    const float headerY = 398.0f - half + mGUITable::kRowPitch / 2.0f;
    table_ = new mGUITable(&w, headerY, kTextFont, columns, uint32_t(rows.size()));
    if (!w.addWidget(table_)) {
        table_ = nullptr;
    } else {
        for (uint32_t i = 0; i < rows.size(); ++i) {
            table_->setText(i, 0, rows[i].name);
            table_->setNumber(i, 1, rows[i].days);
            for (uint32_t r = 0; r < 5; ++r)
                table_->setNumber(i, 2 + r, rows[i].amounts[r]);
        }
        if (highlightCurrent && profiles() && profiles()->currentProfile())
            table_->setHighlightRow(profiles()->currentProfile()->name());
    }
    addDialogButton(w, kIdHighScoresClose, u"HighScoresCloseButton", u"button_close");
    w.setKeyActions(kIdHighScoresClose, kIdHighScoresClose);
}

// ---- The click handler ------------------------------------------------------------------

void GameStateMainMenu::onValueChanged(int32_t id, float value) {
    UserProfile* current = profiles() ? profiles()->currentProfile() : nullptr;
    if (id == kIdMusicVolume) {
        if (sound())
            sound()->setMusicVolume(value);
        if (current)
            current->setMusicVolume(value);
    } else if (id == kIdSoundVolume) {
        if (sound())
            sound()->setSoundVolume(value);
        if (current)
            current->setSoundVolume(value);
    }
}

void GameStateMainMenu::GUI_onClick(int32_t id) {
    // While a box is open only its own buttons count; keys may still ask for others.
    if (question_ && id != kIdQuestionFirst && id != kIdQuestionSecond)
        return;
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
        if (dialogKind_ == DialogKind::None)
            openOptions();
        break;
    case kIdExit:
        showQuestion(u"ExitConfirmation", u"button_yes", u"button_no", true);
        first_ = [this] {
            host_.closeWindow();
            return true;
        };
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
    case kIdFullscreen:
        if (dialog_)
            if (auto* box = static_cast<mGUICheckbox*>(dialog_->findWidget(kIdFullscreen))) {
                host_.switchDisplayMode(box->checked());
                // The box shows the mode the game is really in (a refused switch changes none).
                box->setChecked(host_.isFullscreen());
                if (UserProfile* current = profiles() ? profiles()->currentProfile() : nullptr)
                    current->setFullscreen(host_.isFullscreen());
            }
        break;
    case kIdQuickCursor:
        if (dialog_)
            if (auto* box = static_cast<mGUICheckbox*>(dialog_->findWidget(kIdQuickCursor))) {
                host_.cursor().setQuick(box->checked());
                // Back to the game's own cursor when the option is turned off.
                host_.cursor().show();
                if (UserProfile* current = profiles() ? profiles()->currentProfile() : nullptr)
                    current->setQuickCursor(box->checked());
            }
        break;
    case kIdSharpPixels:
        if (dialog_)
            if (auto* box = static_cast<mGUICheckbox*>(dialog_->findWidget(kIdSharpPixels))) {
                host_.setSharpPixels(box->checked());
                if (UserProfile* current = profiles() ? profiles()->currentProfile() : nullptr)
                    current->setSharpPixels(box->checked());
            }
        break;
    case kIdMusicVolume:
        break;
    case kIdSoundVolume:
        if (sound())
            sound()->playEffect(SoundEffect::TestVolume);
        break;
    case kIdCredits:
        openCredits();
        break;
    case kIdLanguage:
        nextLanguage();
        break;
    case kIdOptionsClose:
    case kIdHighScoresClose:
        closeDialog();
        break;
    case kIdCreditsClose:
        // The credits were opened from the options: closing them goes back there.
        closeDialog();
        openOptions();
        break;
    case kIdAddPlayer:
        addPlayer();
        break;
    case kIdRenamePlayer:
        renamePlayer();
        break;
    case kIdDeletePlayer:
        deletePlayer();
        break;
    case kIdPlayersOk:
        playersOk();
        break;
    case kIdPlayersCancel:
        playersCancel();
        break;
    case kIdQuestionFirst:
    case kIdQuestionSecond:
        clickQuestionButton(id);
        break;
    case kIdPlayersList:
        break; // the list has moved its selection; OK takes it
    default:
        if (id >= mGUITableSorter::kFirstId)
            break; // the table sorts itself
        logFormat(u"GameStateMainMenu::GUI_onClick() - invalid button ID (%u)", unsigned(id));
        break;
    }
}

void GameStateMainMenu::onAdventure() {
    UserProfileManager* players = profiles();
    if (players && players->isGameCompleted()) {
        showQuestion(u"NewGame", u"button_yes", u"button_no", true);
        first_ = [this, players] {
            players->resetProgress(players->currentIndex());
            openAdventure();
            return true;
        };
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
    removeMainMenu();
    land_->enterLandView();
}

void GameStateMainMenu::onQuickPlay() {
    if (const uint32_t won = levelsWon(); won < kQuickPlayLevels) {
        showMessage(u"QuickplayLocked", u"button_ok", GameStateQuickPlay::lockedMessage(won));
        return;
    }
    const UserProfile* current = profiles() ? profiles()->currentProfile() : nullptr;
    if (hasFile(current, "quickplay_level")) {
        showQuestion(u"QuickplayNewGame", u"button_new", u"button_continue", true);
        first_ = [this] {
            host_.switchState(GameStateId::GameStateQuickPlay);
            return true;
        };
        second_ = [this] {
            host_.continueQuickPlay();
            return true;
        };
        return;
    }
    host_.switchState(GameStateId::GameStateQuickPlay);
}

// ---- The players' actions --------------------------------------------------------------

namespace {
// A text with its "$Player" replaced by the name.
std::u16string withPlayer(std::u16string text, std::u16string_view name) {
    const size_t at = text.find(u"$Player");
    if (at != std::u16string::npos)
        text.replace(at, 7, name);
    return text;
}
} // namespace

void GameStateMainMenu::showNameEntry(std::u16string_view name, std::u16string_view promptKey) {
    showQuestion(promptKey, u"button_ok", u"button_cancel", false);
    const float half = halfHeight(question_->widgetCount() ? question_->widget(0) : nullptr);
    editBox_ = new mGUIEditBox(question_, 400.0f, 377.0f - half, kButtonFont, uires::kEnterNamePlace);
    if (!question_->addWidget(editBox_)) {
        editBox_ = nullptr;
        return;
    }
    editBox_->setText(name);
}

void GameStateMainMenu::addPlayer() {
    UserProfileManager* players = profiles();
    if (!players)
        return;
    if (players->count() >= kMaxProfiles) {
        showMessage(u"NoSlots", u"button_ok");
        return;
    }
    showNameEntry({});
    first_ = [this] { return createFromEntry(); };
}

bool GameStateMainMenu::createFromEntry() {
    UserProfileManager* players = profiles();
    const std::u16string name = mGUIEditBox::trimmed(editBox_ ? editBox_->text() : std::u16string());
    if (name.empty() || !players)
        return true;
    if (!players->createProfile(name)) {
        nameTaken(name, [this] { addPlayerWith(name_); });
        return false;
    }
    addListRow(players->count() - 1);
    return true;
}

void GameStateMainMenu::renamePlayer() {
    UserProfileManager* players = profiles();
    if (!players || !playersList_ || playersList_->selected() < 0)
        return;
    const uint32_t index = uint32_t(playersList_->selected());
    const UserProfile* p = players->profile(index);
    if (!p)
        return;
    renamePlayerWith(index, p->name());
}

void GameStateMainMenu::renamePlayerWith(uint32_t index, std::u16string_view name) {
    showNameEntry(name, u"EnterNewName");
    first_ = [this, index] { return renameFromEntry(index); };
}

void GameStateMainMenu::addPlayerWith(std::u16string_view name) {
    showNameEntry(name);
    first_ = [this] { return createFromEntry(); };
}

bool GameStateMainMenu::renameFromEntry(uint32_t index) {
    UserProfileManager* players = profiles();
    const std::u16string name = mGUIEditBox::trimmed(editBox_ ? editBox_->text() : std::u16string());
    if (name.empty() || !players)
        return true;
    if (!players->renameProfile(index, name)) {
        nameTaken(name, [this, index] { renamePlayerWith(index, name_); });
        return false;
    }
    if (playersList_)
        playersList_->setItem(index, players->profile(index)->name());
    if (index == players->currentIndex())
        refreshPlayerCorner();
    return true;
}

// The message closes back into the same entry, with the name typed still in it.
void GameStateMainMenu::nameTaken(std::u16string typed, std::function<void()> again) {
    showMessage(u"UniqueName", u"button_ok");
    name_ = std::move(typed);
    first_ = [this, again = std::move(again)] {
        closeQuestion();
        again();
        return false;
    };
}

void GameStateMainMenu::addListRow(uint32_t index) {
    UserProfileManager* players = profiles();
    if (!playersList_ || !players || !players->profile(index))
        return;
    if (playersList_->addItem(players->profile(index)->name()))
        playersList_->setSelected(int32_t(playersList_->itemCount() - 1));
    fitPlayersFrame();
}

void GameStateMainMenu::deletePlayer() {
    if (!playersList_ || playersList_->selected() < 0)
        return;
    const uint32_t index = uint32_t(playersList_->selected());
    const UserProfile* p = profiles() ? profiles()->profile(index) : nullptr;
    showQuestion(u"DeleteProfileConfirmation", u"button_ok", u"button_cancel", true,
                 p ? withPlayer(title(u"DeleteProfileConfirmation"), p->name()) : std::u16string());
    first_ = [this, index] { return deleteProfileAt(index); };
}

bool GameStateMainMenu::deleteProfileAt(uint32_t index) {
    UserProfileManager* players = profiles();
    if (!players || !players->profile(index))
        return true;
    if (playersList_)
        playersList_->removeItem(index);
    fitPlayersFrame();
    if (index == players->currentIndex() && index > 0) {
        players->selectProfile(index - 1);
        players->saveProfileList(false);
    }
    players->deleteProfile(index);
    refreshPlayerCorner();
    if (players->count() > 0) {
        if (playersList_)
            playersList_->setSelected(index > 0 ? int32_t(index - 1) : 0);
        return true;
    }
    if (playersList_)
        playersList_->setSelected(-1);
    closeDialog();
    startFirstProfileEntry();
    return false;
}

void GameStateMainMenu::playersOk() {
    UserProfileManager* players = profiles();
    if (players && playersList_) {
        const int32_t row = playersList_->selected() >= 0 ? playersList_->selected() : 0;
        if (players->selectProfile(uint32_t(row)))
            refreshPlayerCorner();
    }
    playersCancel();
}

void GameStateMainMenu::playersCancel() {
    if (UserProfileManager* players = profiles()) {
        if (!players->currentProfile() && players->count() > 0) {
            const int32_t row = playersList_ && playersList_->selected() >= 0 ? playersList_->selected() : 0;
            players->selectProfile(uint32_t(row));
            refreshPlayerCorner();
        }
        players->saveProfileList(false);
    }
    closeDialog();
}

void GameStateMainMenu::startFirstProfileEntry() {
    showNameEntry({});
    first_ = [this] { return firstProfileFromEntry(); };
    second_ = [this] { return firstProfileDefault(); };
}

bool GameStateMainMenu::firstProfileFromEntry() {
    UserProfileManager* players = profiles();
    const std::u16string name = mGUIEditBox::trimmed(editBox_ ? editBox_->text() : std::u16string());
    if (!players)
        return true;
    if (name.empty() || !players->createProfile(name))
        return firstProfileDefault();
    const uint32_t index = players->count() - 1;
    players->selectProfile(index);
    addListRow(index);
    refreshPlayerCorner();
    return true;
}

bool GameStateMainMenu::firstProfileDefault() {
    UserProfileManager* players = profiles();
    if (!players)
        return true;
    if (!players->createProfile(u"Player")) {
        logLine(u"create player profile FAILED");
        return true;
    }
    // Saves the profile that was current, if any, and loads the new one.
    players->selectProfile(0);
    addListRow(players->count() - 1);
    refreshPlayerCorner();
    return true;
}

} // namespace lv

namespace lv {

void GameStateMainMenu::pointerTargets(std::vector<PointerPoint>& out) const {
    windows_.pointerTargets(out);
}

} // namespace lv
