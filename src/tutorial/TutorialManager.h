#pragma once
// The tutorials of the adventure: the lessons scheduled for the first levels, the
// one-time explanations of new board elements, the queue of steps waiting to be shown
// (one at a time), the move tip when nothing else shows, and the one-time menu tips.
// It hears the board through BoardTutorialSink and SceneEventListener and draws
// through a TutorialHintView; it runs without a device.
#include "board/BoardTutorialSink.h"
#include "board/LevelRecord.h"
#include "board/SceneEventListener.h"
#include "platform/Singleton.h"
#include "tutorial/HintWindow.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialMenus.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace lv {

class BoardCanvas;
class ChainBuilder;
class SceneManager;
class Stream;

// What a profile remembers; 23 bytes in the progress file, in this order.
struct TutorialFlags {
    bool frozenAsked = false;
    bool gradualAsked = false;
    bool bonusShown[6] = {};
    bool gemShown[4] = {}; // gems 1-4
    bool menuTipShown[menu_tip::Count] = {};
    bool silverSeen = false;
    bool rimsPanelSeen = false;
    bool obstacle3Seen = false;
    bool obstacle5Seen = false;
    bool invSeen = false;
};
inline constexpr uint32_t kTutorialProfileBlockBytes = 23;
// A saved queue longer than this is not a queue the game wrote.
inline constexpr uint32_t kMaxSavedTutorials = 64;

class TutorialManager : public Singleton<TutorialManager>,
                        public BoardTutorialSink,
                        public SceneEventListener,
                        public HintSceneSource {
public:
    explicit TutorialManager(const TutorialServices& services);
    ~TutorialManager() override;

    // Drawing. Null: a view that shows nothing.
    void setView(TutorialHintView* view);
    TutorialHintView& view() { return *view_; }
    const TutorialServices& services() const { return services_; }
    const GameSettings& settings() const { return services_.settings; }
    // The current tutorial's marks and lines on the board.
    void draw(BoardCanvas& canvas) const;

    // Levels: the level's number and its record. Quick play and test play start level -1.
    void onLevelStart(int32_t level, const LevelRecord* record);
    // The level screen is left: the current tutorial (the move tip too) goes and the
    // queue is cleared. Write the saved level block before. A board that goes away
    // (attachBoard with null) keeps both, for the board that comes back.
    void onLevelLeave();
    void update(float dt);
    // A tutorial hint is on the screen waiting for the player (the move tip is not).
    bool holdsClock() const;
    // HintSceneSource: the board's spheres and obstacles, the panel's readouts, and the
    // chain with its links.
    void collectHintScene(HintScene& out) const override;

    // A tutorial of a class id on a board, or none (unknown class, parameter out of range).
    std::unique_ptr<Tutorial> createTutorialByClassID(uint32_t classId, SceneManager* board);
    static bool isKnownClassId(uint32_t classId);

    // BoardTutorialSink. request: outside a tutorial level nothing; a class with a
    // one-time flag is not asked for twice; otherwise the flag is set and the step is
    // queued behind a showing or waiting one, or shown at once.
    void request(uint32_t classId) override;
    void onBoardEvent(BoardEvent event, uint32_t param) override;
    bool running() const override { return currentLevel_ >= 0; }
    void restartMoveTip() override;
    void attachBoard(SceneManager* board, const ChainBuilder* chain) override;

    // Game hooks, ignored outside tutorial levels.
    void onSphereFrozenFromStart();
    void onSphereFreezeCompleted(uint32_t slot);
    void onBonusPlaced(uint32_t kind);
    void onGemEarned(uint32_t gemKind);

    // SceneEventListener: forwarded to the current tutorial.
    void onBallAdded(Ball& ball) override;
    void onBarrierDamaged(Barrier& barrier, unsigned damage) override;

    // Profile block: the one-time flags.
    bool readProfileBlock(Stream& in);
    bool writeProfileBlock(Stream& out) const;
    void resetProfile();
    // Saved-level block: the queue as a u32 count and the class ids, the showing
    // tutorial first. A block with an unknown class or parameter is refused whole.
    bool readLevelBlock(Stream& in);
    bool writeLevelBlock(Stream& out) const;

    // Menu tips.
    void onEnterMainMenu(const MainMenuFacts& facts, TutorialMenuScreen& screen);
    void onEnterAdventureLand(bool canAffordSomething, TutorialMenuScreen& screen);
    void onEnterBuildMenu(const BuildMenuFacts& facts, TutorialMenuScreen& screen);
    // "BuildBasicHint" or "UpgradeHint" at a button of the build menu, once per profile.
    void requestBuildMenuTip(uint32_t tip, TutorialButton at, TutorialMenuScreen& screen);
    void updateMenuTip(float dt);
    void onLeaveMenu();
    // The menu tip showing, or -1.
    int32_t currentMenuTip() const { return menuTip_; }

    // State.
    int32_t currentLevel() const { return currentLevel_; }
    const std::deque<uint32_t>& queue() const { return queue_; }
    const Tutorial* current() const { return current_.get(); }
    TutorialFlags& flags() { return flags_; }
    const TutorialFlags& flags() const { return flags_; }
    float moveTipTimer() const { return moveTipTimer_; }
    SceneManager* boardInUse() const { return board_; }
    const ChainBuilder* chainInUse() const { return chain_; }
    const std::vector<uint32_t>* scheduled(int32_t level) const;
    // The sphere descriptions of the level started (the lessons find their spheres there).
    const std::vector<BallRecord>& levelSpheres() const { return levelSpheres_; }

private:
    void showNow(uint32_t classId);
    void showNextFromQueue();
    void dropCurrent();
    void runMoveTip(float dt);
    bool showMenuTip(uint32_t tip, TutorialButton at, TutorialMenuScreen& screen, const char16_t* missing);

    TutorialServices services_;
    NullTutorialHintView nullView_;
    TutorialHintView* view_;
    int32_t currentLevel_ = -1;
    std::map<int32_t, std::vector<uint32_t>> scheduled_;
    std::deque<uint32_t> queue_;
    std::vector<BallRecord> levelSpheres_;
    std::unique_ptr<Tutorial> current_;
    SceneManager* board_ = nullptr;
    const ChainBuilder* chain_ = nullptr;
    uint32_t chainLength_ = 0;
    float moveTipTimer_;
    TutorialFlags flags_;
    // The menu tip's window and time.
    std::unique_ptr<HintWindow> menuWindow_;
    int32_t menuTip_ = -1;
    float menuTipTime_ = 0.0f;
};

} // namespace lv
