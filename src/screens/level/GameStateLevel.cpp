/*
 * Runs one level on screen, from building the board out of the level record to winning, losing or
 * leaving it. activate builds scene, chain and panel; update then plays a full frame or, while the
 * board is away, draws a reduced one; deactivate saves an unfinished level and tears the board
 * down. Input goes to an open dialog first, otherwise to the panel and the chain. The board calls
 * back through its host interface for time, cursor and victory. The flags active_, levelOver_,
 * boardAway_ and boardStored_ decide which of these paths may run.
 */
#include "screens/level/GameStateLevel.h"

#include "audio/SoundManager.h"
#include "board/Ball.h"
#include "board/BoardSoundSink.h"
#include "board/BoardSprite.h"
#include "board/BonusKindFlags.h"
#include "board/ChainBuilder.h"
#include "board/GameEntity.h"
#include "board/GameEntityManager.h"
#include "board/MoneyManager.h"
#include "board/MoveFinder.h"
#include "board/SceneManager.h"
#include "contexts/DebugResources.h"
#include "contexts/LevelContext.h"
#include "contexts/Profiler.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/GameContentProvider.h"
#include "graphics/ParticleEmitter_Box.h"
#include "graphics/ParticleEmitter_MultiPoint.h"
#include "graphics/ParticleSystem.h"
#include "graphics/Renderer.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/TextureHandle.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/VirtualKeys.h"
#include "players/UserProfile.h"
#include "players/UserProfileManager.h"
#include "screens/dialogs/CreditsDialog.h"
#include "screens/dialogs/GameOptionsHost.h"
#include "screens/dialogs/OptionsDialog.h"
#include "screens/dialogs/QuestionBox.h"
#include "screens/level/BoardSpriteCanvas.h"
#include "screens/level/GameEntityParticleSystem.h"
#include "screens/level/LevelMenuDialog.h"
#include "screens/level/PanelNumber.h"
#include "screens/level/TimerTube.h"
#include "screens/level/TutorialWidgetView.h"
#include "tutorial/TutorialManager.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStack.h"
#include "ui/HelpDialog.h"
#include "ui/UiResources.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUIParticleSystem.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticText.h"

#include <cmath>
#include <cstdio>

namespace lv {
namespace {

// Registry slots of the panel.
constexpr int kPanelPicture = 428;
constexpr int kPanelButton = 429;
constexpr int kTimerAlert = 432;
constexpr int kBackgroundBase = 20;

constexpr float kPanelX = 718.5f, kPanelY = 300.0f;
constexpr float kMenuButtonX = 730.5f, kMenuButtonY = 573.5f;
constexpr float kAlertX = 730.5f, kAlertY = 147.0f;
constexpr float kTimeTextX = 729.0f, kTimeTextY = 272.0f;
// The level's dialogs put their titles at one height, whatever their frame.
constexpr float kDialogTitleY = 123.0f;
// Frames longer than 1 / 40 s, that is 25 ms, count as slow; once their durations add up to more
// than 12 s, update switches the cursor to quick mode.
constexpr float kSlowFps = 40.0f;
constexpr float kSlowFrameLimit = 12.0f;
constexpr float kLevelMaxFps = 70.0f;
constexpr float kAwayMaxFps = 40.0f;

std::pair<float, float> pairSetting(const char16_t* key) {
    GameSettings* s = GameSettings::instance();
    return s ? s->getFloatPair(key) : std::pair<float, float>{0.0f, 0.0f};
}

// Writes at most capacity - 1 digits and a terminator, so capacity must be at least 1. The largest
// value, 4294967295, has 10 digits and fits both the 16-byte buffer and the 12 characters
// onChainLength passes.
void formatU32(uint32_t v, char16_t* out, size_t capacity) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u", v);
    size_t i = 0;
    for (; buf[i] && i + 1 < capacity; ++i)
        out[i] = char16_t(buf[i]);
    out[i] = 0;
}

} // namespace

// The dialogs are made once here and opened again as needed; their handlers capture this, which
// holds because the screen owns them. Options and question end through closeDialog, which brings a
// stored board back, whereas closing the credits leads to the options.
GameStateLevel::GameStateLevel(ScreenHost& host, const ScreenServices& services)
    : GameState(GameStateId::GameStateLevel), host_(host), services_(services),
      panel_(std::make_unique<GUIWindowStack>()), dialogs_(std::make_unique<GUIWindowStack>()),
      hintView_(std::make_unique<TutorialWidgetView>()), help_(std::make_unique<HelpDialog>()),
      menu_(std::make_unique<LevelMenuDialog>([this](int32_t choice) { onMenuChoice(choice); })),
      optionsHost_(std::make_unique<GameOptionsHost>(host, services.appDataFolder)),
      // The game cursor stays hidden while the board is away.
      options_(std::make_unique<OptionsDialog>(*optionsHost_, OptionsDialog::Variant{false, kDialogTitleY})),
      credits_(std::make_unique<CreditsDialog>(CreditsDialog::Look::Page, kDialogTitleY)),
      question_(std::make_unique<QuestionBox>(QuestionBox::levelStyle())) {
    options_->setClosedHandler([this] { closeDialog(); });
    // The credits were opened from the options: closing them goes back there.
    options_->setCreditsHandler([this] { credits_->open(*dialogs_, kDialogLayer); });
    credits_->setClosedHandler([this] { openOptions(); });
    question_->setClosedHandler([this] { closeDialog(); });
}

GameStateLevel::~GameStateLevel() {
    destroyBoard();
    closeDialogs();
    // The manager may outlive this screen: it must not keep drawing through our view.
    if (TutorialManager* tm = TutorialManager::instance(); tm && &tm->view() == hintView_.get())
        tm->setView(nullptr);
}

LevelContext* GameStateLevel::context() const {
    return host_.levelContext();
}

// chain_ is null while the board is away, and startLongestChain_ then carries the record. With a
// live chain the larger one counts, so 7 before the pause and 5 since gives 7.
uint32_t GameStateLevel::longestChain() const {
    const uint32_t now = chain_ ? chain_->longestChain() : 0;
    return now > startLongestChain_ ? now : startLongestChain_;
}

GUIWindow* GameStateLevel::modalWindow() const {
    return dialogs_->top();
}

GUIWindow* GameStateLevel::interfaceWindow() const {
    return panel_->top();
}

bool GameStateLevel::dialogOpen() const {
    return !dialogs_->empty();
}

void GameStateLevel::onResourcesLoaded() {
    // The shared sphere animator and the rim shine live with the board itself here.
}

// Level start -------------------------------------------------------------------------

void GameStateLevel::buildBoard(const LevelRecord& record) {
    // Shared by a fresh start and the return from the menu. The settings, titles and money manager
    // must exist by now, as they are dereferenced below, and an earlier board must already have
    // gone through destroyBoard so that its listener and tutorial link are released.
    BoardEnvironment env;
    if (const BonusKindFlags* flags = BonusKindFlags::instance())
        for (uint32_t k = 0; k < BonusKindCount; ++k)
            env.bonusEnabled[k] = flags->enabled(k);
    else
        for (bool& on : env.bonusEnabled)
            on = true;
    // Frame counts of what has loaded; the rest keeps the defaults.
    readBoardArt(services_.content, env.art);
    env.sound = sound_;
    env.tutorial = TutorialManager::instance();
    env.host = this;
    env.textMetrics = &textMetrics_;
    // The land's characters change the rules of the boards they are played for.
    if (const LevelContext* ctx = context())
        env.dwellers = ctx->boardDwellers();
    scene_ = std::make_unique<SceneManager>(
        BoardServices{*GameSettings::instance(), *Titles::instance(), *MoneyManager::instance()}, env);
    scene_->addChainListener(&scene_->services().money);
    scene_->loadForPlay(record);
    // The chain builder works on the scene by reference, so it is made after it and, in
    // destroyBoard, freed before it.
    chain_ = std::make_unique<ChainBuilder>(*scene_);
    if (TutorialManager* tm = TutorialManager::instance())
        tm->attachBoard(scene_.get(), chain_.get());
}

void GameStateLevel::destroyBoard() {
    // Only a link to this very board is cut; a tutorial manager attached to another board is left
    // alone. This comes first because the manager was given plain pointers to both objects freed
    // below.
    if (TutorialManager* tm = TutorialManager::instance(); tm && tm->boardInUse() == scene_.get())
        tm->attachBoard(nullptr, nullptr);
    if (scene_) {
        scene_->removeChainListener(&scene_->services().money);
        // The record must be taken over while the chain exists, since longestChain has just
        // startLongestChain_ to go by afterwards.
        if (chain_)
            startLongestChain_ = longestChain();
    }
    chain_.reset();
    scene_.reset();
}

// The order matters: the board comes first, since rim counts, bonus interval and level time are
// read from it; then the panel, whose silver counter depends on hadSilverRims_; then the
// tutorials, which need their view in place. Without a context or a level record nothing is built
// and active_ is not set.
void GameStateLevel::activate(GameState* /*previous*/) {
    LevelContext* ctx = context();
    // A previous level's dialogs never survive into this one.
    help_->close();
    dialogs_->closeAll();
    dialogs_->collectRetired();
    panel_->closeAll();
    panel_->collectRetired();
    if (!ctx || !ctx->levelRecord())
        return;
    active_ = true;
    startLongestChain_ = ctx->longestChain();
    buildBoard(*ctx->levelRecord());
    chain_->setLongestChain(ctx->longestChain());
    background_ = ctx->background();
    crandSeed(host_.nowMs());

    // An interval whose maximum does not exceed its minimum turns random bonuses off: 20 to 40
    // runs them, 0 to 0 does not.
    randomBonusOn_ = scene_->bonusIntervalMax() > scene_->bonusIntervalMin();
    bonusTimer_.restart(*scene_);
    levelOver_ = won_ = false;
    menuPending_ = false;
    menuRetry_ = 0.0f;
    boardAway_ = false;
    boardStored_ = false;
    ctx->setFeedback(this);

    totalTime_ = scene_->levelTime();
    timeLeft_ = ctx->timeLeft();
    lowTimeMark_ = ctx->lowTimeMark();
    // refreshPanel adds the level's totals to this snapshot: a wallet of 50 and 8 gained show as
    // 58.
    if (MoneyManager* money = MoneyManager::instance())
        walletAtStart_ = money->wallet();
    // The land's roster, as the board's perks have it.
    trollPresent_ = scene_->environment().has(DwellerTroll);
    shuffleCountdown_ = kShuffleCheckPeriod;

    levelSpheres_ = uint32_t(ctx->levelRecord()->spheres.size());
    // hadSilverRims_ is fixed from this first count and decides whether the panel gets a silver
    // counter at all, so both come before buildPanel.
    countRims();
    hadSilverRims_ = silverRimsLeft_ > 0;
    // Integer percentage of spheres still rimmed: 5 rims on 60 spheres give 500 / 60 = 8, which is
    // below a setting of 10 and starts the shine. An empty level is ruled out first, as it would
    // divide by zero.
    if (levelSpheres_ && (goldRimsLeft_ + silverRimsLeft_) * 100 / levelSpheres_ <
                             uint32_t(setting(Setting::AlwaysShinePercent)))
        scene_->startContinuousShine(true);

    buildPanel();
    // -1 matches neither a rounded time nor a chain length, so the refresh below is sure to write
    // the text.
    shownTime_ = -1;
    refreshPanel();

    host_.cursor().show();
    onChainLength(0);
    if (TutorialManager* tm = TutorialManager::instance()) {
        // Hint windows keep the view they were made with: it is in place before any
        // tutorial of this level exists.
        if (&tm->view() != hintView_.get())
            tm->setView(hintView_.get());
        tm->onLevelStart(ctx->tutorialLevel(), ctx->levelRecord());
    }
    if (SoundManager* sound = SoundManager::instance())
        sound->startLevelMusic();
    // kNever marks a countdown that is not running; countTime and updateAlert test for it before
    // subtracting.
    resultsDelay_ = alertCountdown_ = kNever;
    alertAlpha_ = alertFade_ = 0.0f;
    alertSounds_ = 0;
    slowFrameTime_ = 0.0f;
    setMaxFps(kLevelMaxFps);
}

void GameStateLevel::buildPanel() {
    // The window owns the widgets, and the members keep plain pointers to those that refreshPanel
    // updates; deactivate clears them when it closes the window. addWidget can refuse a widget, in
    // which case the pointer is null and the refresh passes over it.
    auto window = std::make_unique<GUIWindow>(this, kPanelLayer);
    GUIWindow* w = window.get();
    w->addWidget(mGUIStaticSprite::centred(w, kPanelPicture, kPanelX, kPanelY));
    auto bar = std::make_unique<TimerTube>(w, kAlertX, kAlertY, uires::kTimerFull, uires::kTimerEmpty);
    timerBar_ = bar.get();
    if (!w->addWidget(bar.release()))
        timerBar_ = nullptr;
    if (mGUIWidget* shine = panelShine(w))
        w->addWidget(shine);
    const auto shift = pairSetting(u"Timer_Alert_Shift");
    alertSprite_ = mGUIStaticSprite::centred(w, kTimerAlert, kAlertX + shift.first, kAlertY + shift.second);
    if (alertSprite_ && alertSprite_->sprite())
        alertSprite_->sprite()->setColour(0x00FFFFFFu);
    if (!w->addWidget(alertSprite_))
        alertSprite_ = nullptr;
    const auto offset = pairSetting(u"ingameButCaptionOffset");
    auto* menu = new mGUIButtonEx(w, kPanelButton, 0, kMenuButtonX, kMenuButtonY, uires::kButtonFont,
                                  title(u"Menu"), offset.first, offset.second);
    menu->setId(kMenuButton);
    w->addWidget(menu);

    auto text = [&](float x, float y) {
        auto* t = new mGUIStaticText(w, x, y, uires::kInGameFont, u"");
        return w->addWidget(t) ? t : nullptr;
    };
    auto number = [&](float left, float top) {
        auto* n = new PanelNumber(w, left, top, uires::kInGameFont);
        return w->addWidget(n) ? n : nullptr;
    };
    timeText_ = text(kTimeTextX, kTimeTextY);
    const float rx = 693.0f + float(setting(Setting::LevelResourceTable_TextXOffset));
    const float ry = 294.0f + float(setting(Setting::LevelResourceTable_TextYOffset));
    // Locked kinds get no counter. The rows are 24 apart, so with a zero offset the third kind
    // sits at 294 + 48 = 342; without a money manager just one row is made.
    const uint32_t kinds = MoneyManager::instance() ? MoneyManager::instance()->unlockedKinds() : 1;
    for (uint32_t i = 0; i < ResourceKindCount; ++i)
        resourceTexts_[i] = i < kinds ? number(rx, ry + 24.0f * float(i)) : nullptr;
    goldRimText_ = number(733.0f, 457.0f);
    silverRimText_ = hadSilverRims_ ? number(733.0f, 503.0f) : nullptr;
    panel_->push(std::move(window));
}

// Returns null when the sparkle sheet is not loaded, and the panel then goes without. Otherwise
// the result is a bare pointer that buildPanel hands straight to the window.
mGUIWidget* GameStateLevel::panelShine(GUIWindow* w) {
    // Sparkles on the panel's brass: the lantern, the tube's caps, the resource icons and
    // the rivets of its left bar.
    static constexpr ParticleEmitter_MultiPoint::Point kPoints[] = {
        {729.0f, 20.0f},  {729.0f, 44.0f},  {729.0f, 247.0f}, {692.0f, 306.0f}, {692.0f, 331.0f},
        {692.0f, 354.0f}, {692.0f, 378.0f}, {692.0f, 402.0f}, {645.0f, 75.0f},  {645.0f, 186.0f},
        {645.0f, 300.0f}, {645.0f, 410.0f}, {645.0f, 522.0f}};
    constexpr uint32_t kPanelShineParticles = 16;
    const FrameGrid* grid = services_.content.grid(ResourceId::InterfaceShining);
    if (!grid)
        return nullptr;
    // Two integers, the shortest and longest pause in ms; the window shine's rules for
    // values that give no pause.
    int32_t pause[2] = {0, 0};
    if (const GameSettings* s = GameSettings::instance())
        if (const std::u16string* text = s->getText(u"ShinePause_IGame"))
            scanInts(*text, pause, 2);
    uint32_t minMs = uint32_t(std::max(1, pause[0]));
    uint32_t maxMs = uint32_t(std::max(0, pause[1]));
    // A pair such as 300 200 gives no usable range and becomes 100 to 1000; 0 500 becomes 1 to
    // 500, because the lower bound is raised to 1 first.
    if (minMs >= maxMs) {
        minMs = 100;
        maxMs = 1000;
    }
    auto system = std::make_unique<ParticleSystem>(*grid, float(setting(Setting::InterfaceShiningFPS)), 0,
                                                   kPanelLayer + 1, kPanelShineParticles);
    system->attach(std::make_unique<ParticleEmitter_MultiPoint>(
        std::vector<ParticleEmitter_MultiPoint::Point>(std::begin(kPoints), std::end(kPoints)), minMs,
        maxMs));
    return new mGUIParticleSystem(w, std::move(system));
}

// Runs the board without drawing until each slot holds a sphere, for at most 350 steps of 1/70 s,
// which is 5 s of board time. The steps can report a win through onLevelWon, so a caller that goes
// on to save must test levelOver_ again afterwards.
void GameStateLevel::settleBoard() {
    if (!scene_)
        return;
    // Spheres being replaced sit in no slot until they land: a board written before
    // then would lose them. Their effects run on, without the clock, until all are down.
    constexpr float kSettleStep = 1.0f / 70.0f;
    constexpr int kMaxSteps = 70 * 5;
    auto landed = [&] {
        for (const Ball* b : scene_->slots())
            if (!b)
                return false;
        return true;
    };
    for (int i = 0; i < kMaxSteps && !landed(); ++i) {
        scene_->update(kSettleStep);
        chain_->update(kSettleStep);
        scene_->effects().update(kSettleStep);
    }
}

void GameStateLevel::countRims() {
    uint32_t silver = 0, gold = 0;
    if (scene_)
        scene_->countRims(silver, gold);
    silverRimsLeft_ = silver;
    goldRimsLeft_ = gold;
}

// Leaving ------------------------------------------------------------------------------

void GameStateLevel::deactivate(GameState* /*next*/) {
    // The pointer is good until destroyLevelContext below, so saving and detaching the feedback
    // come before that call.
    LevelContext* ctx = context();
    if (active_ && ctx && !levelOver_)
        settleBoard();
    // Spheres that landed just now may have won the level: a won level is not saved.
    if (active_ && ctx && !levelOver_) {
        ctx->storeProgress(timeLeft_, longestChain(), lowTimeMark_);
        ctx->leaveLevel(true);
    }
    active_ = false;
    if (stateFile_)
        stateFile_->remove();
    if (TutorialManager* tm = TutorialManager::instance()) {
        tm->onLevelLeave();
        // Other screens show their hints through their own view (or none).
        if (&tm->view() == hintView_.get())
            tm->setView(nullptr);
    }
    // The menu screens start their own music when they become active.
    if (SoundManager* sound = SoundManager::instance())
        sound->stopMusic();
    if (ctx)
        ctx->setFeedback(nullptr);
    host_.destroyLevelContext();
    host_.cursor().setText({});
    host_.cursor().hide();
    // Windows whose click led here are deleted once that click has returned.
    closeDialogs();
    panel_->closeAll();
    timeText_ = nullptr;
    goldRimText_ = silverRimText_ = nullptr;
    for (auto*& t : resourceTexts_)
        t = nullptr;
    timerBar_ = nullptr;
    alertSprite_ = nullptr;
    if (sound_)
        sound_->stop(SoundEffect::Freeze);
    // destroyBoard stores the chain record in startLongestChain_, so the reset to 0 has to follow
    // it.
    destroyBoard();
    startLongestChain_ = 0;
    boardStored_ = false;
    pausedBoard_ = LevelRecord();
}

void GameStateLevel::restartLevel() {
    if (LevelContext* ctx = context())
        ctx->restartLevel();
}

// A level already decided continues as after its results, and so does one that settleBoard wins
// just now; an unfinished one is stored and left.
void GameStateLevel::leaveToMenu() {
    LevelContext* ctx = context();
    if (!ctx)
        return;
    if (levelOver_) {
        ctx->continueAfterResults();
        return;
    }
    settleBoard();
    if (levelOver_) {
        ctx->continueAfterResults();
        return;
    }
    ctx->storeProgress(timeLeft_, longestChain(), lowTimeMark_);
    // The saved game is written here; the deactivation that follows must not write it again.
    active_ = false;
    ctx->leaveLevel(false);
    // No screen change was queued (no screen to go to): the level goes on.
    if (!host_.hasQueuedSwitch())
        active_ = true;
}

void GameStateLevel::closeDialogAndContinue() {
    closeDialog();
    if (LevelContext* ctx = context())
        ctx->continueAfterResults();
}

// levelLost also sets boardAway_ but stores no board, so both flags are needed to tell a paused
// board from a lost level.
const LevelRecord* GameStateLevel::getPausedBoard() const {
    return boardAway_ && boardStored_ ? &pausedBoard_ : nullptr;
}

// Returns false and leaves out untouched when no board is live; otherwise out is emptied first, so
// nothing of its former contents remains.
bool GameStateLevel::saveLiveBoard(LevelRecord& out) const {
    if (!scene_)
        return false;
    out = LevelRecord();
    scene_->saveTo(out);
    return true;
}

// Dialogs ------------------------------------------------------------------------------

void GameStateLevel::openDialog(std::unique_ptr<GUIWindow> dialog) {
    closeDialogs();
    if (dialog)
        dialogs_->push(std::move(dialog));
}

// Closes without touching the board, which lets one dialog replace another while the board stays
// away; closeDialog is the way back into play.
void GameStateLevel::closeDialogs() {
    help_->close();
    menu_->close();
    options_->close();
    credits_->close();
    question_->close();
    dialogs_->closeAll();
}

// A stored board returns only while the level is undecided; after a loss or a win, closing the
// dialog leaves the board as it is.
void GameStateLevel::closeDialog() {
    closeDialogs();
    if (boardAway_ && !levelOver_ && boardStored_)
        bringBoardBack();
}

void GameStateLevel::openOptions() {
    closeDialogs();
    options_->open(*dialogs_, kDialogLayer);
}

void GameStateLevel::askRestart() {
    closeDialogs();
    question_->ask(*dialogs_, kDialogLayer, u"RestartConfirmation", u"button_yes", u"button_no", true);
    // Yes starts the level again, which closes every dialog; No goes back to the level.
    question_->setFirstHandler([this] {
        restartLevel();
        return false;
    });
}

void GameStateLevel::showMenu() {
    closeDialogs();
    menu_->open(*dialogs_, kDialogLayer);
}

void GameStateLevel::openMenu() {
    showMenu();
    if (!boardAway_ && !levelOver_)
        tryPutBoardAway();
}

void GameStateLevel::tryPutBoardAway() {
    // A shuffle moves every sphere: the board is put away once it has landed.
    if (scene_ && scene_->effects().hasEffect(effect::kShuffle)) {
        // The board stays live behind the menu for now: update counts menuRetry_ down and then
        // calls here again, until the shuffle has ended.
        menuPending_ = true;
        menuRetry_ = kMenuRetry;
        return;
    }
    putBoardAway();
}

// Saves the board into pausedBoard_ and frees it. The chain is cleared and flying spheres get to
// land before saveTo, since the record takes in just what sits in the slots, and the chain record
// is read before destroyBoard frees the builder.
void GameStateLevel::putBoardAway() {
    menuPending_ = false;
    if (!scene_)
        return;
    chain_->clearChain();
    settleBoard();
    // Won while landing: the results follow over the live board; nothing to put away.
    if (levelOver_)
        return;
    boardAway_ = true;
    host_.cursor().hide();
    pausedBoard_ = LevelRecord();
    scene_->saveTo(pausedBoard_);
    boardStored_ = true;
    startLongestChain_ = longestChain();
    if (sound_)
        sound_->stop(SoundEffect::Freeze);
    // The board comes back as a new deal of what was saved; its effects end here.
    destroyBoard();
    startAlertFadeOut();
    setMaxFps(kAwayMaxFps);
}

// Deals the board again from pausedBoard_ and passes the chain record to the new builder. Time
// left, rim counts and the bonus timer are members of the screen and simply carry on.
void GameStateLevel::bringBoardBack() {
    host_.cursor().show();
    buildBoard(pausedBoard_);
    chain_->setLongestChain(startLongestChain_);
    if (levelSpheres_ && (goldRimsLeft_ + silverRimsLeft_) * 100 / levelSpheres_ <
                             uint32_t(setting(Setting::AlwaysShinePercent)))
        scene_->startContinuousShine(true);
    boardStored_ = false;
    boardAway_ = false;
    menuPending_ = false;
    // If the alert was running when the board went away, its pulse resumes by rising.
    if (alertCountdown_ != kNever)
        alertFade_ = 1000.0f / float(std::max(1, setting(Setting::Timer_Alert_Time)));
    setMaxFps(kLevelMaxFps);
    onChainLength(0);
}

void GameStateLevel::onClick(int32_t id) {
    if (id == kMenuButton) {
        if (!levelOver_ && !dialogOpen())
            openMenu();
    } else if (id == HelpDialog::kCloseButton) {
        // The help dialog has closed itself: back to the in-game menu it was opened from.
        if (!dialogOpen()) {
            if (boardAway_ || menuPending_)
                showMenu();
            else
                closeDialog();
        }
    }
}

void GameStateLevel::onMenuChoice(int32_t choice) {
    switch (choice) {
    case LevelMenuDialog::kResume:
        closeDialog();
        break;
    case LevelMenuDialog::kOptions:
        openOptions();
        break;
    case LevelMenuDialog::kHelp:
        // The help's window lies below the menu's layer: the menu makes way for it.
        closeDialogs();
        help_->open(*dialogs_, this);
        break;
    case LevelMenuDialog::kRestart:
        askRestart();
        break;
    case LevelMenuDialog::kMainMenu:
        leaveToMenu();
        break;
    default:
        break;
    }
}

// Input --------------------------------------------------------------------------------

void GameStateLevel::onMouseMove(int x, int y) {
    // Dialogs are modal: while one is open, neither panel nor board hears of the mouse. Windows
    // closed by the event are collected after the handler has returned, so none is deleted while
    // its own code runs.
    if (dialogOpen()) {
        dialogs_->onMouseMove(x, y);
        dialogs_->collectRetired();
        return;
    }
    panel_->onMouseMove(x, y);
    pointerX_ = float(x);
    pointerY_ = float(y);
    if (chain_ && !levelOver_ && !boardAway_)
        chain_->chainMouseMove(float(x), float(y));
}

void GameStateLevel::onLButtonDown(int x, int y) {
    if (dialogOpen()) {
        dialogs_->onMouseDown(x, y);
        dialogs_->collectRetired();
        return;
    }
    panel_->onMouseDown(x, y);
    // Clicks to the right of kBoardRight belong to the panel. The chain is told the position
    // before the press, so it works with this click's place even if no move came first.
    if (chain_ && !levelOver_ && !boardAway_ && float(x) <= kBoardRight) {
        pointerX_ = float(x);
        pointerY_ = float(y);
        chain_->chainMouseMove(float(x), float(y));
        chain_->chainLeftDown(float(x), float(y));
    }
}

void GameStateLevel::onLButtonUp(int x, int y) {
    if (dialogOpen()) {
        dialogs_->onMouseUp(x, y);
        dialogs_->collectRetired();
        return;
    }
    panel_->onMouseUp(x, y);
    panel_->collectRetired();
    if (chain_ && !levelOver_ && !boardAway_ && float(x) <= kBoardRight)
        chain_->chainLeftUp(float(x), float(y));
}

void GameStateLevel::onRButtonDown(int x, int y) {
    if (dialogOpen())
        return;
    if (chain_ && !levelOver_ && !boardAway_)
        chain_->chainRightDown(float(x), float(y));
}

void GameStateLevel::onKeyDown(uint32_t key) {
    if (!active_)
        return;
    // An open dialog has the keyboard: Escape, Enter, Tab and the arrows are its own.
    if (dialogOpen()) {
        dialogs_->onKeyDown(key, shiftHeld());
        dialogs_->collectRetired();
        return;
    }
    if (key == VK_ESCAPE) {
        if (!levelOver_)
            openMenu();
        return;
    }
    if (setting(Setting::HelpFromOuterSpace) != 0 && !levelOver_ && !boardAway_)
        developerKey(key);
}

void GameStateLevel::pointerTargets(std::vector<PointerPoint>& out) const {
    // An open dialog takes every click; otherwise the spheres and the panel's button.
    if (dialogOpen()) {
        dialogs_->pointerTargets(out);
        return;
    }
    if (scene_ && !boardAway_ && !levelOver_) {
        // Offers the centre of each sphere, rounded to whole pixels: 100.6 becomes 101. Empty
        // slots are passed over.
        for (const Ball* b : scene_->slots())
            if (b)
                out.push_back(PointerPoint{int(b->x() + 0.5f), int(b->y() + 0.5f)});
    }
    panel_->pointerTargets(out);
}

uint32_t GameStateLevel::startButtonKey() const {
    // Start during play opens the in-game menu, as Esc does; in a dialog it confirms.
    return dialogOpen() ? VK_RETURN : VK_ESCAPE;
}

void GameStateLevel::developerKey(uint32_t key) {
    constexpr uint32_t kF3 = 0x72, kF4 = 0x73, kF5 = 0x74, kF8 = 0x77;
    LevelContext* ctx = context();
    switch (key) {
    case kF3:
        timeLeft_ = 70.0f;
        break;
    case kF4:
        if (chain_ && scene_) {
            chain_->clearChain();
            // Links the filled slots into one chain in slot order: the first sphere starts it and
            // each later one is joined from the centre of the chain's last sphere. completeChain
            // then handles it as a finished chain.
            for (Ball* b : scene_->slots()) {
                if (!b)
                    continue;
                if (chain_->chain().empty()) {
                    chain_->startChain(*b);
                    continue;
                }
                const Ball* last = chain_->chain().back().ball;
                chain_->addLink(ChainLink{last->x(), last->y(), b->x(), b->y(), b});
            }
            chain_->completeChain();
        }
        break;
    case kF5:
        if (ctx) {
            // Set first so that deactivate does not save a level that is being completed.
            levelOver_ = true;
            ctx->storeProgress(timeLeft_, longestChain(), lowTimeMark_);
            GameSettings* s = GameSettings::instance();
            // MainMenuOnLC is 0 just for the two context calls and then gets its former value
            // back, so this key leaves the player's setting unchanged.
            const int32_t mainMenu = setting(Setting::MainMenuOnLC);
            if (s)
                s->set(Setting::MainMenuOnLC, 0);
            ctx->levelCompleted();
            ctx->continueAfterResults();
            if (s)
                s->set(Setting::MainMenuOnLC, mainMenu);
        }
        break;
    case kF8:
        if (MoneyManager* money = MoneyManager::instance())
            grantDebugResources(*money);
        shownTime_ = -1;
        break;
    default:
        break;
    }
}

void GameStateLevel::onDisplayModeChanged() {
    options_->showDisplayMode();
}

// Moving the chain's pointer far off the board takes it away from the spheres while the cursor is
// hidden. pointerX_ and pointerY_ are left alone, so the last real position is still known.
void GameStateLevel::onPause(bool fullscreen) {
    if (chain_)
        chain_->chainMouseMove(-1000.0f, -1000.0f);
    host_.cursor().hide();
    GameState::onPause(fullscreen);
}

void GameStateLevel::onResume() {
    GameState::onResume();
    if (!boardAway_)
        host_.cursor().show();
    setMaxFps(boardAway_ ? kAwayMaxFps : kLevelMaxFps);
}

// BoardHost ----------------------------------------------------------------------------

void GameStateLevel::addTime(float seconds) {
    // Added time never lifts the clock above the level's full time: with 115 of 120 s left, 10
    // more give 120, not 125.
    timeLeft_ += seconds;
    if (timeLeft_ > totalTime_)
        timeLeft_ = totalTime_;
}

// The members are set along with the host's cursor, so pointerPosition reports the new place
// without waiting for a mouse event.
void GameStateLevel::setCursorPosition(float x, float y) {
    pointerX_ = x;
    pointerY_ = y;
    host_.setCursorPosition(x, y);
}

bool GameStateLevel::pointerPosition(float& x, float& y) const {
    if (pointerX_ < 0.0f)
        return false;
    x = pointerX_;
    y = pointerY_;
    return true;
}

void GameStateLevel::addLevelTotals(const ResourceSet& gain) {
    if (LevelContext* ctx = context())
        for (uint32_t k = 0; k < ResourceKindCount; ++k)
            ctx->levelTotals()[k] += gain[k];
}

void GameStateLevel::onChainLength(uint32_t length) {
    // The counter belongs to the chain being built; without one it would only be a
    // stale number following the pointer over the panel and the hints.
    char16_t text[12] = {};
    if (length)
        formatU32(length, text, 12);
    host_.cursor().setText(text);
}

// Called back by the board, possibly from within settleBoard. The flags are set before anything
// else, so a second call does nothing and callers that test levelOver_ again see the win. The
// results are not opened here: resultsDelay_ is started, 1500 ms becoming 1.5 s, and countTime
// opens them when it runs out.
void GameStateLevel::onLevelWon() {
    if (levelOver_)
        return;
    levelOver_ = true;
    won_ = true;
    // The last rims are on the chain's spheres, which are about to be replaced.
    goldRimsLeft_ = silverRimsLeft_ = 0;
    startAlertFadeOut();
    resultsDelay_ = float(setting(Setting::LevelResults_AppearDelay)) / 1000.0f;
    startCelebration();
    if (LevelContext* ctx = context()) {
        ctx->storeProgress(timeLeft_, longestChain(), lowTimeMark_);
        ctx->levelCompleted();
    }
    host_.cursor().hide();
}

// The bursts run as an effect of the scene, so they end with the board. Without the sheet or a
// live board the win simply has none.
void GameStateLevel::startCelebration() {
    constexpr int kSalute = 109;
    constexpr uint32_t kSaluteParticles = 96;
    const FrameGrid* grid = services_.content.grid(kSalute);
    if (!grid || !scene_)
        return;
    // Bursts anywhere over the board, one every Salute_Period (two integers, ms).
    int32_t period[2] = {100, 300};
    if (const GameSettings* s = GameSettings::instance())
        if (const std::u16string* text = s->getText(u"Salute_Period"))
            scanInts(*text, period, 2);
    auto system = std::make_unique<ParticleSystem>(*grid, float(setting(Setting::Salute_FPS)), 0,
                                                   LayerEffects, kSaluteParticles);
    // The longer pause is raised to at least the shorter one: a setting of 400 200 gives 400 to
    // 400.
    system->attach(std::make_unique<ParticleEmitter_Box>(0.0f, 0.0f, kBoardRight, 600.0f,
                                                         uint32_t(std::max(1, period[0])),
                                                         uint32_t(std::max(period[0], period[1]))));
    scene_->effects().add(std::make_unique<GameEntityParticleSystem>(std::move(system)));
}

// boardAway_ is set without putting the board away: the scene still exists, but update now draws
// the reduced frame, which leaves the spheres out. As levelOver_ is true and no board is stored,
// closing the question does not deal the board again.
void GameStateLevel::levelLost() {
    timeLeft_ = 0.0f;
    boardAway_ = true;
    levelOver_ = true;
    startAlertFadeOut();
    if (chain_)
        chain_->clearChain();
    host_.cursor().hide();
    // The attempt's gold and gems were only ever shown, never paid: the dialog says so
    // and lets the player try again or go back.
    const LevelContext* ctx = context();
    closeDialogs();
    question_->ask(*dialogs_, kDialogLayer, u"TryAgain", u"button_tryAgain",
                   ctx ? ctx->lostLevelLeaveKey() : u"button_back", true);
    question_->setFirstHandler([this] {
        restartLevel();
        return false;
    });
    question_->setSecondHandler([this] {
        if (LevelContext* lost = context())
            lost->leaveLostLevel();
        return false;
    });
}

// Frame --------------------------------------------------------------------------------

void GameStateLevel::update(float dt) {
    dialogs_->collectRetired();
    panel_->collectRetired();
    if (!active_)
        return;
    if (stateFile_)
        stateFile_->update(*this);
    if (menuPending_) {
        menuRetry_ -= dt;
        if (menuRetry_ <= 0.0f)
            tryPutBoardAway();
    }
    if (boardAway_) {
        drawReducedFrame(dt);
        return;
    }
    if (!playFrame(dt))
        return;

    // A zero dt is ruled out before the division. Slow frames add up over the level, and faster
    // frames in between do not reset the sum.
    if (!host_.cursor().isQuick() && dt > 0.0f && 1.0f / dt < kSlowFps) {
        slowFrameTime_ += dt;
        if (slowFrameTime_ > kSlowFrameLimit) {
            host_.cursor().hide();
            host_.cursor().setQuick(true);
        }
    }
}

namespace {

// Times one step of the frame while the profiler records.
template <class Work> void stage(Profiler& profiler, const char16_t* name, Work&& work) {
    // A return inside the work leaves just that stage; the frame goes on with the next one.
    profiler.beginStage(name);
    work();
    profiler.endStage();
}

} // namespace

// Once the level is over a lesson no longer holds anything, so the results delay keeps running.
bool GameStateLevel::clockHeld() const {
    // A lesson on the screen waits for the player: nothing runs out while it is read.
    const TutorialManager* tm = TutorialManager::instance();
    return !levelOver_ && tm && tm->holdsClock();
}

// Plays one full frame, simulated and drawn in the same pass. It returns false when there is no
// board or the scene cannot begin, and update then leaves the frame out of its slow-frame sum.
// Time is counted last, after endScene, so a loss or the results dialog changes the state once
// this picture is finished.
bool GameStateLevel::playFrame(float dt) {
    if (!scene_ || !chain_)
        return false;
    Renderer& renderer = services_.renderer;
    // No picture, no step: the frame is skipped and its time is not counted.
    if (!renderer.beginScene(true))
        return false;
    services_.sprites.beginFrame();
    Profiler& profiler = services_.profiler;
    BoardSpriteCanvas canvas(&services_.content, &services_.sprites);
    TutorialManager* tutorials = TutorialManager::instance();

    stage(profiler, u"Check for shuffle", [&] {
        if (levelOver_)
            return;
        shuffleCountdown_ -= dt;
        if (shuffleCountdown_ > 0.0f)
            return;
        // The period restarts whatever the outcome, so a board that is busy now is looked at again
        // one full period later.
        shuffleCountdown_ = kShuffleCheckPeriod;
        if (!scene_->effects().isBusy() && !scene_->effects().hasEffect(effect::kShuffle) &&
            !moves::existsMoveOfThree(*scene_)) {
            // The chain must let go of its spheres before the shuffle moves them to other places.
            chain_->clearChain();
            chain_->forgetSpheres();
            moves::startShuffle(*scene_);
        }
    });
    stage(profiler, u"Balls & rims animators update", [&] { scene_->updateAnimators(dt); });
    // Read once so that bonuses and freezing agree within the frame; countTime asks again, as the
    // tutorials are updated in between.
    const bool held = clockHeld();
    stage(profiler, u"Random bonus generation", [&] {
        if (!levelOver_ && randomBonusOn_ && !held)
            bonusTimer_.update(dt, *scene_, chain_.get());
    });
    stage(profiler, u"Try to freeze inactive balls", [&] {
        if (scene_->updateFreeze(dt, !held))
            chain_->refreshCandidates();
    });
    stage(profiler, u"Selected line alpha fading", [&] { chain_->update(dt); });
    stage(profiler, u"Draw background", [&] {
        if (TextureHandle* bg = services_.content.texture(kBackgroundBase + background_); bg && bg->texture())
            renderer.drawSurface(bg->texture());
    });
    stage(profiler, u"Draw highlights & lines", [&] { chain_->draw(canvas); });
    stage(profiler, u"SceneManager update", [&] { scene_->updateItems(dt); });
    stage(profiler, u"Scene&Tutorial Manager render", [&] {
        scene_->draw(canvas);
        if (tutorials) {
            tutorials->update(dt);
            tutorials->draw(canvas);
        }
        hintView_->update(dt);
        hintView_->draw();
    });
    stage(profiler, u"GUI update & render", [&] { panel_->update(dt); });
    stage(profiler, u"GameEntity manager update", [&] {
        scene_->effects().update(dt, GameEntityManager::Group::Others);
        scene_->effects().draw(canvas, GameEntityManager::Group::Others);
        // onLevelWon has set both counts to 0; counting again would bring back rims still on the
        // chain's spheres.
        if (won_)
            return;
        countRims();
        const uint32_t left = goldRimsLeft_ + silverRimsLeft_;
        if (levelSpheres_ && left &&
            left * 100 / levelSpheres_ < uint32_t(setting(Setting::AlwaysShinePercent)))
            scene_->startContinuousShine(true);
    });
    stage(profiler, u"Rims fly & gems appear", [&] {
        scene_->effects().update(dt, GameEntityManager::Group::Flights);
        scene_->effects().draw(canvas, GameEntityManager::Group::Flights);
    });
    stage(profiler, u"Print resources & time", [&] { refreshPanel(); });
    stage(profiler, u"Modal Dialog update & render", [&] { dialogs_->update(dt); });
    stage(profiler, u"onPostDraw", [&] { host_.drawOverlays(); });
    stage(profiler, u"Renderer: finishFrame", [&] {
        const uint32_t hr = resultCode(renderer.endScene(true));
        if (hr != 0)
            logFormat(u"Device->EndScene() failed - 0x%x", hr);
    });
    stage(profiler, u"Time counting", [&] { countTime(dt); });
    return true;
}

void GameStateLevel::drawReducedFrame(float dt) {
    Renderer& renderer = services_.renderer;
    refreshPanel();
    if (!renderer.beginScene(true)) {
        // No picture this frame; the widgets still advance.
        return;
    }
    services_.sprites.beginFrame();
    if (TextureHandle* bg = services_.content.texture(kBackgroundBase + background_); bg && bg->texture())
        renderer.drawSurface(bg->texture());
    panel_->update(dt);
    dialogs_->update(dt);
    host_.drawOverlays();
    const uint32_t hr = resultCode(renderer.endScene(true));
    if (hr != 0)
        logFormat(u"Device->EndScene() failed - 0x%x", hr);
}

void GameStateLevel::drawPausedPicture() {
    // As behind the menu, the board is out of sight: a pause is no time to study it.
    if (!active_)
        return;
    refreshPanel();
    services_.sprites.beginFrame();
    if (TextureHandle* bg = services_.content.texture(kBackgroundBase + background_); bg && bg->texture())
        services_.renderer.drawSurface(bg->texture());
    // A step of 0 lets the windows draw without advancing them. No endScene follows in this
    // method, so the batched sprites are flushed here.
    panel_->update(0.0f);
    dialogs_->update(0.0f);
    services_.sprites.flush();
}

// Rounds to the nearest second: 125.4 gives 2:05 and 59.5 gives 1:00, while negative time shows as
// 0:00. Text beyond capacity - 1 characters is cut, so capacity must be at least 1.
void GameStateLevel::formatTime(float seconds, char16_t* out, size_t capacity) {
    const uint32_t t = seconds > 0.0f ? uint32_t(std::floor(seconds + 0.5f)) : 0u;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%u:%02u", t / 60, t % 60);
    size_t i = 0;
    for (; buf[i] && i + 1 < capacity; ++i)
        out[i] = char16_t(buf[i]);
    out[i] = 0;
}

void GameStateLevel::refreshPanel() {
    char16_t text[24];
    if (timeText_) {
        const bool length = setting(Setting::ShowLengthOnPanel) != 0;
        // Adding 2^40 keeps chain lengths apart from seconds: without it, switching the setting
        // with 5 spheres chained and 5 s shown would look unchanged and leave the old text.
        const int64_t shown = length ? int64_t(chain_ ? chain_->chain().size() : 0) + (int64_t(1) << 40)
                                     : int64_t(std::floor(std::max(0.0f, timeLeft_) + 0.5f));
        if (shown != shownTime_) {
            shownTime_ = shown;
            if (length)
                formatU32(uint32_t(chain_ ? chain_->chain().size() : 0), text, 24);
            else
                formatTime(timeLeft_, text, 24);
            timeText_->setText(text);
        }
    }
    const LevelContext* ctx = context();
    for (uint32_t i = 0; i < ResourceKindCount; ++i)
        if (resourceTexts_[i])
            resourceTexts_[i]->setValue(walletAtStart_[i] + (ctx ? ctx->levelTotals()[i] : 0u));
    if (goldRimText_)
        goldRimText_->setValue(goldRimsLeft_);
    if (silverRimText_)
        silverRimText_->setValue(silverRimsLeft_);
    if (timerBar_ && !levelOver_ && totalTime_ > 0.0f)
        timerBar_->setFraction(timeLeft_ / totalTime_);
    if (alertSprite_ && alertSprite_->sprite()) {
        const uint32_t a = uint32_t(std::clamp(alertAlpha_, 0.0f, 1.0f) * 255.0f + 0.5f);
        alertSprite_->sprite()->setColour((a << 24) | 0x00FFFFFFu);
    }
}

void GameStateLevel::countTime(float dt) {
    // The clock stops under a dialog, with the board away or during a lesson, and the alert and
    // the results delay stop with it.
    if (dialogOpen() || boardAway_ || clockHeld())
        return;
    if (!levelOver_) {
        timeLeft_ -= dt;
        // The time is truncated before comparing, so with AddTime at 30 the mark is set as soon as
        // fewer than 31 s are left. It then stays set for the rest of the level.
        if (trollPresent_ && !lowTimeMark_ && timeLeft_ >= 0.0f &&
            int32_t(timeLeft_) <= setting(Setting::AddTime))
            lowTimeMark_ = true;
        updateAlert(dt);
        // Tested after the alert has been updated, and left at once, since the results countdown
        // below belongs to a won level.
        if (timeLeft_ <= 0.0f) {
            levelLost();
            return;
        }
    } else if (alertFade_ != 0.0f) {
        alertAlpha_ = std::clamp(alertAlpha_ + alertFade_ * dt, 0.0f, 1.0f);
    }
    if (resultsDelay_ != kNever) {
        resultsDelay_ -= dt;
        if (resultsDelay_ <= 0.0f) {
            resultsDelay_ = kNever;
            if (LevelContext* ctx = context())
                openDialog(ctx->createResultsDialog());
        }
    }
}

// Has two states. While alertCountdown_ is kNever it waits for the time to fall below LackOfTime,
// then sounds once and starts the pulse. From then on the alpha runs up and down between 0 and 1,
// turning round at each end, while the sound repeats every Time2Period seconds.
void GameStateLevel::updateAlert(float dt) {
    const float period = float(setting(Setting::Time2Period));
    if (alertCountdown_ == kNever) {
        if (timeLeft_ < float(setting(Setting::LackOfTime))) {
            playSound(SoundEffect::Time2);
            alertCountdown_ = period;
            // Milliseconds become alpha per second: 500 ms give 1000 / 500 = 2, so the alert goes
            // from clear to full in half a second.
            alertFade_ = 1000.0f / float(std::max(1, setting(Setting::Timer_Alert_Time)));
        }
        return;
    }
    alertAlpha_ += alertFade_ * dt;
    if (alertAlpha_ >= 1.0f || alertAlpha_ <= 0.0f) {
        alertAlpha_ = std::clamp(alertAlpha_, 0.0f, 1.0f);
        alertFade_ = -alertFade_;
    }
    alertCountdown_ -= dt;
    if (alertCountdown_ <= 0.0f) {
        playSound(SoundEffect::Time2);
        alertCountdown_ = period;
    }
}

// The negative rate makes the alpha fall; the lower limit of 1 ms keeps a setting of 0 from
// dividing by zero.
void GameStateLevel::startAlertFadeOut() {
    alertFade_ = -1000.0f / float(std::max(1, setting(Setting::Timer_Alert_Time)));
}

// The count goes up even without a sound sink, so it tells how often an alert was due rather than
// heard.
void GameStateLevel::playSound(SoundEffect effect) {
    ++alertSounds_;
    if (sound_)
        sound_->play(effect);
}

std::u16string GameStateLevel::panelTimeText() const {
    return timeText_ ? timeText_->text() : std::u16string();
}

// -1 stands for no counter on the panel, or one that has not been given a value, so 0 remains a
// real reading.
int64_t GameStateLevel::panelRims(bool silver) const {
    const PanelNumber* n = silver ? silverRimText_ : goldRimText_;
    return n && n->hasValue() ? int64_t(n->value()) : -1;
}

int64_t GameStateLevel::panelResource(uint32_t kind) const {
    const PanelNumber* n = kind < ResourceKindCount ? resourceTexts_[kind] : nullptr;
    return n && n->hasValue() ? int64_t(n->value()) : -1;
}

} // namespace lv
