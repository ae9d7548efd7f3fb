#pragma once
// The screen on which one level is played, whatever started it (the adventure, quick
// play, the editor's test play). Its level context decides what the level is and what
// happens on restart, leaving, winning and after the results; this screen runs the
// board, draws the panel on the right, counts the time down and shows the in-game menu
// and its small dialogs. Created once and re-used for every level.
#include "board/BoardHost.h"
#include "board/LevelRecord.h"
#include "board/RandomBonusTimer.h"
#include "contexts/GameState.h"
#include "contexts/LevelContextFeedback.h"
#include "contexts/ScreenHost.h"
#include "contexts/ScreenServices.h"
#include "screens/level/BoardSoundAdapter.h"
#include "screens/level/BoardSpriteCanvas.h"
#include "ui/mGUIWidgetEventListener.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace lv {

class BoardSoundSink;
class ChainBuilder;
class CreditsDialog;
class GameOptionsHost;
class GUIWindow;
class GUIWindowStack;
class HelpDialog;
class LevelContext;
class LevelMenuDialog;
class OptionsDialog;
class QuestionBox;
class SceneManager;
class TimerTube;
class mGUIStaticSprite;
class mGUIWidget;
class mGUIStaticText;
class PanelNumber;
class TutorialWidgetView;

class GameStateLevel;

// Follows the board of the level being played (a test hook; none in a player's game).
class LevelWatcher {
public:
    virtual ~LevelWatcher() = default;
    // Once a frame while a level is shown.
    virtual void update(const GameStateLevel& level) = 0;
    // The level is over for this screen.
    virtual void remove() = 0;
};

class GameStateLevel final : public GameState,
                             public mGUIWidgetEventListener,
                             public LevelContextFeedback,
                             public BoardHost {
public:
    // The panel's menu button; the dialogs' widgets are their own.
    enum : int32_t { kMenuButton = 1 };
    // Sprite layers: the panel above the board's items, dialogs above everything.
    static constexpr uint32_t kPanelLayer = 9;
    static constexpr uint32_t kDialogLayer = 16;
    static constexpr float kNever = std::numeric_limits<float>::max();
    static constexpr float kShuffleCheckPeriod = 10.0f;
    static constexpr float kMenuRetry = 0.333f;
    static constexpr float kBoardRight = 650.0f;

    GameStateLevel(ScreenHost& host, const ScreenServices& services);
    ~GameStateLevel() override;

    void setWatcher(std::unique_ptr<LevelWatcher> watcher) { stateFile_ = std::move(watcher); }

    // The board's sounds and the low-time alert; null is silent. By default they go to
    // the game's sound manager.
    void setSoundSink(BoardSoundSink* sink) { sound_ = sink; }
    BoardSoundSink* soundSink() const { return sound_; }
    // The tutorials' hint window and arrow, drawn over the board.
    const TutorialWidgetView& hintView() const { return *hintView_; }
    const HelpDialog& helpDialog() const { return *help_; }
    OptionsDialog& optionsDialog() { return *options_; }
    // The options over the board as it is (the menu's Options button puts it away first).
    void openOptions();

    // GameState.
    void onMouseMove(int x, int y) override;
    void onLButtonDown(int x, int y) override;
    void onLButtonUp(int x, int y) override;
    void onRButtonDown(int x, int y) override;
    void onKeyDown(uint32_t virtualKey) override;
    void pointerTargets(std::vector<PointerPoint>& out) const override;
    uint32_t startButtonKey() const override;
    void onDisplayModeChanged() override;
    void onResourcesLoaded() override;
    void activate(GameState* previous) override;
    void deactivate(GameState* next) override;
    void onPause(bool fullscreen) override;
    void onResume() override;
    void update(float dt) override;

    // The panel's button and the help dialog's closing.
    void onClick(int32_t id) override;

    // LevelContextFeedback.
    void restartLevel() override;
    void closeDialogAndContinue() override;
    const LevelRecord* getPausedBoard() const override;
    bool saveLiveBoard(LevelRecord& out) const override;

    // BoardHost.
    void addTime(float seconds) override;
    void setCursorPosition(float x, float y) override;
    bool pointerPosition(float& x, float& y) const override;
    void addLevelTotals(const ResourceSet& gain) override;
    void onLevelWon() override;
    void onChainLength(uint32_t length) override;

    // What the panel, tools and tests read.
    SceneManager* scene() const { return scene_.get(); }
    const RandomBonusTimer& bonusTimer() const { return bonusTimer_; }
    ChainBuilder* chain() const { return chain_.get(); }
    LevelContext* context() const;
    float timeLeft() const { return timeLeft_; }
    // Tools and tests: the clock as the developer key sets it.
    void setTimeLeft(float seconds) { timeLeft_ = seconds; }
    float totalTime() const { return totalTime_; }
    uint32_t longestChain() const;
    bool lowTimeMark() const { return lowTimeMark_; }
    bool boardAway() const { return boardAway_; }
    bool levelOver() const { return levelOver_; }
    bool won() const { return won_; }
    bool menuPending() const { return menuPending_; }
    float resultsDelay() const { return resultsDelay_; }
    float alertCountdown() const { return alertCountdown_; }
    float alertAlpha() const { return alertAlpha_; }
    uint32_t alertSounds() const { return alertSounds_; }
    uint32_t goldRimsLeft() const { return goldRimsLeft_; }
    uint32_t silverRimsLeft() const { return silverRimsLeft_; }
    bool hadSilverRims() const { return hadSilverRims_; }
    GUIWindow* modalWindow() const;
    GUIWindow* interfaceWindow() const;
    // The panel's time text, "m:ss" of the time rounded to the nearest second.
    static void formatTime(float seconds, char16_t* out, size_t capacity);
    // What the panel shows now (the text of its widgets).
    std::u16string panelTimeText() const;
    // The rim counter's value, or -1 when it is not shown.
    int64_t panelRims(bool silver) const;
    int64_t panelResource(uint32_t kind) const;

private:
    ScreenHost& host_;
    ScreenServices services_;
    // Level start, in named steps.
    void buildBoard(const LevelRecord& record);
    void destroyBoard();
    void buildPanel();
    // The sparkles on the panel, paced by ShinePause_IGame; null without their picture.
    mGUIWidget* panelShine(GUIWindow* w);
    void countRims();
    // Lets spheres that are being replaced land before the board is written.
    void settleBoard();
    // Dialogs: one is open at a time; opening another replaces it.
    void openDialog(std::unique_ptr<GUIWindow> dialog);
    void closeDialogs();
    void closeDialog();
    // The menu over the board as it is; openMenu also puts the board away.
    void showMenu();
    void openMenu();
    void onMenuChoice(int32_t choice);
    void askRestart();
    void tryPutBoardAway();
    void putBoardAway();
    void bringBoardBack();
    void leaveToMenu();
    // Frame steps. A frame with the board on screen, each step a profiler stage; false
    // when it was skipped (no picture could be begun).
    bool playFrame(float dt);
    // Background, panel and dialogs while the board is put away.
    void drawReducedFrame(float dt);
    void drawPausedPicture() override;
    // The clock, the freezing and the random bonuses stand still while a tutorial hint waits
    // for the player.
    bool clockHeld() const;
    void refreshPanel();
    void countTime(float dt);
    void updateAlert(float dt);
    void startAlertFadeOut();
    void levelLost();
    // The salute over the board after a win.
    void startCelebration();
    void playSound(SoundEffect effect);
    bool dialogOpen() const;
    void developerKey(uint32_t key);

    std::unique_ptr<SceneManager> scene_;
    std::unique_ptr<ChainBuilder> chain_;
    LevelRecord pausedBoard_;
    bool boardStored_ = false;
    std::unique_ptr<GUIWindowStack> panel_;
    std::unique_ptr<GUIWindowStack> dialogs_;
    mGUIStaticText* timeText_ = nullptr;
    PanelNumber* resourceTexts_[ResourceKindCount] = {};
    PanelNumber* goldRimText_ = nullptr;
    PanelNumber* silverRimText_ = nullptr;
    TimerTube* timerBar_ = nullptr;
    mGUIStaticSprite* alertSprite_ = nullptr;
    RandomBonusTimer bonusTimer_;
    BoardSoundAdapter boardSound_;
    FontTextMetrics textMetrics_;
    BoardSoundSink* sound_ = &boardSound_;
    std::unique_ptr<TutorialWidgetView> hintView_;
    std::unique_ptr<HelpDialog> help_;
    std::unique_ptr<LevelMenuDialog> menu_;
    std::unique_ptr<GameOptionsHost> optionsHost_;
    std::unique_ptr<OptionsDialog> options_;
    std::unique_ptr<CreditsDialog> credits_;
    std::unique_ptr<QuestionBox> question_;
    // Test hook (LV_TEST_BOARD_STATE); null in a player's game.
    std::unique_ptr<LevelWatcher> stateFile_;
    ResourceSet walletAtStart_;
    int32_t background_ = 0;
    float totalTime_ = 0.0f;
    float timeLeft_ = 0.0f;
    uint32_t startLongestChain_ = 0;
    uint32_t goldRimsLeft_ = 0;
    uint32_t silverRimsLeft_ = 0;
    uint32_t levelSpheres_ = 0;
    bool hadSilverRims_ = false;
    // A Troll lives on the land the level is played for.
    bool trollPresent_ = false;
    bool lowTimeMark_ = false;
    bool randomBonusOn_ = false;
    float shuffleCountdown_ = kShuffleCheckPeriod;
    bool boardAway_ = false;
    bool levelOver_ = false;
    bool won_ = false;
    bool menuPending_ = false;
    float menuRetry_ = 0.0f;
    float resultsDelay_ = kNever;
    float alertCountdown_ = kNever;
    float alertAlpha_ = 0.0f;
    float alertFade_ = 0.0f; // per second; the sign is the direction
    uint32_t alertSounds_ = 0;
    float slowFrameTime_ = 0.0f;
    float pointerX_ = -1.0f, pointerY_ = -1.0f;
    // The time shown, so its text is rebuilt only when it changes.
    int64_t shownTime_ = -1;
    bool active_ = false;
};

} // namespace lv
