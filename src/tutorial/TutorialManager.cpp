/*
 * Chooses which tutorial step a level shows and when, and keeps the one-time flags that stop a
 * step or menu tip from repeating. Starting a level fills a queue of class ids, board events and
 * requests add to it, and update() turns the front id into the one live tutorial, replacing it
 * once it reports that it has ended. When nothing is live or waiting, a countdown brings up the
 * move tip instead. Board callbacks go to the live tutorial, so a board has to be attached before
 * steps can show. Menu tips run beside this with their own window and timer but share the flags.
 * The flags are saved with the profile, the queue with the level.
 */
#include "tutorial/TutorialManager.h"

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/BoardTypes.h"
#include "board/ChainBuilder.h"
#include "board/InvBarrier.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "data/Stream.h"
#include "platform/Log.h"
#include "tutorial/Tutorial_Bonus.h"
#include "tutorial/Tutorial_ChainBuilding.h"
#include "tutorial/Tutorial_DragNDrop.h"
#include "tutorial/Tutorial_FrozenSpheres.h"
#include "tutorial/Tutorial_GatheringGoldRims.h"
#include "tutorial/Tutorial_Gem.h"
#include "tutorial/Tutorial_Gold.h"
#include "tutorial/Tutorial_GradualFrozenSpheres.h"
#include "tutorial/Tutorial_InvObstacle.h"
#include "tutorial/Tutorial_MoveTip.h"
#include "tutorial/Tutorial_Obstacle3x.h"
#include "tutorial/Tutorial_Obstacle5x.h"
#include "tutorial/Tutorial_RimsPanel.h"
#include "tutorial/Tutorial_SilverRim.h"
#include "tutorial/Tutorial_Time.h"
#include "tutorial/Tutorial_WaitForEvent.h"

namespace lv {

namespace {

// Indexed by the menu_tip numbers, so the order here must follow them: Upgrade is 3 and picks
// u"UpgradeHint".
constexpr const char16_t* kMenuTipKeys[menu_tip::Count] = {u"BuildHint",       u"BuildBasicHint",
                                                           u"BuildCooperHint", u"UpgradeHint",
                                                           u"QuickPlayHint",   u"QuickPlayAllHint"};
constexpr float kMenuTipOffset = 5.0f;
// A button is a target of about this radius: the arrow's tip rests near its edge.
constexpr float kMenuTipReach = 24.0f;

// The level panel's readouts: the time text, the five resource rows and the two rim
// counters.
constexpr HintCircle kPanelReadouts[] = {
    {729.0f, 272.0f, 20.0f}, {705.0f, 306.0f, 12.0f}, {705.0f, 330.0f, 12.0f}, {705.0f, 354.0f, 12.0f},
    {705.0f, 378.0f, 12.0f}, {705.0f, 402.0f, 12.0f}, {720.0f, 457.0f, 16.0f}, {720.0f, 503.0f, 16.0f}};

float moveTipSeconds() {
    return float(setting(Setting::MoveTipTime));
}

} // namespace

// view_ starts at the manager's own nullView_ and setView() puts that back for null, so view_ can
// be dereferenced without a check.
TutorialManager::TutorialManager(const TutorialServices& services)
    : services_(services), view_(&nullView_), moveTipTimer_(moveTipSeconds()) {
    using namespace tutorial_class;
    // Every level has a timer, the first one too: the timer is explained right after the
    // first chain, before the clock can matter.
    scheduled_[0] = {ChainBuilding, Time, DragNDrop,
                     make(WaitForEvent, Tutorial_WaitForEvent::kChainCompleted), GatheringGoldRims};
    scheduled_[1] = {Gold};
}

// The tutorial and the menu window go first, while the view, the flags and the board pointer they
// may reach through this manager still exist. The board is a raw pointer that is used here, so a
// board destroyed earlier must first be detached with attachBoard(nullptr, nullptr).
TutorialManager::~TutorialManager() {
    current_.reset();
    menuWindow_.reset();
    if (board_)
        board_->removeSceneListener(this);
}

void TutorialManager::setView(TutorialHintView* view) {
    // Windows keep the view they were made with: the old ones go first.
    dropCurrent();
    // Hides the menu tip through the old view and clears its number, so updateMenuTip() does not
    // go on timing a window that is about to be deleted.
    onLeaveMenu();
    menuWindow_.reset();
    view_ = view ? view : &nullView_;
}

void TutorialManager::draw(BoardCanvas& canvas) const {
    if (current_)
        current_->draw(canvas);
}

const std::vector<uint32_t>* TutorialManager::scheduled(int32_t level) const {
    // Looks up with find() because operator[] would add an empty entry and cannot be used in a
    // const method. The pointer refers into scheduled_, and null means the level has no lessons of
    // its own.
    auto it = scheduled_.find(level);
    return it == scheduled_.end() ? nullptr : &it->second;
}

// Levels ----------------------------------------------------------------------------

void TutorialManager::onLevelStart(int32_t level, const LevelRecord* record) {
    currentLevel_ = level;
    // Refilled before the early return below, so steps already waiting in the queue also find this
    // level's sphere descriptions.
    levelSpheres_.clear();
    if (record)
        levelSpheres_ = record->spheres;
    moveTipTimer_ = moveTipSeconds();
    // A queue that already holds steps, such as one restored by readLevelBlock(), is kept as it
    // is. Adding the scheduled lessons again would repeat those the player has finished. The
    // one-time flags below stay untouched in that case too.
    if (level < 0 || !queue_.empty())
        return;
    if (const std::vector<uint32_t>* list = scheduled(level))
        queue_.insert(queue_.end(), list->begin(), list->end());
    if (!record)
        return;
    // First-time elements, each explained once per profile.
    bool silver = false, obstacle3 = false, obstacle5 = false, indestructible = !record->invObstacles.empty();
    // One pass over the record gathers what the level contains. Indestructible obstacles can come
    // from either place: a non-empty invObstacles list or an obstacle of type 2.
    for (const BallRecord& b : record->spheres)
        silver = silver || b.rim == RimSilver;
    for (const ObstacleRecord& o : record->obstacles) {
        obstacle3 = obstacle3 || o.type() == 0;
        obstacle5 = obstacle5 || o.type() == 1;
        indestructible = indestructible || o.type() == 2;
    }
    using namespace tutorial_class;
    // The two rim lessons are spread over two level starts. The first level with a silver rim
    // queues SilverRim and sets its flag; the next start that gets this far queues RimsPanel,
    // whether or not that level has silver rims.
    if (!flags_.silverSeen && silver) {
        flags_.silverSeen = true;
        queue_.push_back(SilverRim);
    } else if (flags_.silverSeen && !flags_.rimsPanelSeen) {
        flags_.rimsPanelSeen = true;
        queue_.push_back(RimsPanel);
    }
    if (!flags_.obstacle3Seen && obstacle3) {
        // Flags are set when the step is queued, not when it is shown, so a step that is still
        // waiting already counts as explained.
        flags_.obstacle3Seen = true;
        queue_.push_back(Obstacle3x);
    }
    if (!flags_.obstacle5Seen && obstacle5) {
        flags_.obstacle5Seen = true;
        queue_.push_back(Obstacle5x);
    }
    if (!flags_.invSeen && indestructible) {
        flags_.invSeen = true;
        queue_.push_back(InvObstacle);
    }
}

void TutorialManager::onLevelLeave() {
    dropCurrent();
    queue_.clear();
    // From here running() is false and request() ignores what it is asked, so late board events
    // cannot refill the cleared queue.
    currentLevel_ = -1;
    moveTipTimer_ = moveTipSeconds();
}

void TutorialManager::dropCurrent() {
    // The finished tutorial hides its window as it goes.
    current_.reset();
}

// Runs at most one of three things a frame: the live tutorial, the next queued step, or the move
// tip countdown. The countdown therefore stands still while a tutorial shows or waits. Without a
// board nothing advances, and the tutorial and queue wait for the next attachBoard().
void TutorialManager::update(float dt) {
    if (!board_)
        return;
    if (current_) {
        // A true result means the tutorial is still running. On false it is replaced within the
        // same frame.
        if (current_->update(dt))
            return;
        // Has to be read before dropCurrent() destroys the object. A move tip that ran its full
        // time sets the NextMoveTipTime wait; one that ended sooner leaves the ordinary wait that
        // runMoveTip() set when it showed the tip.
        if (current_->classNumber() == tutorial_class::MoveTip &&
            static_cast<const Tutorial_MoveTip&>(*current_).ranFullTime())
            moveTipTimer_ = float(setting(Setting::NextMoveTipTime));
        // Deleted before the next one shows: both would use the one hint window.
        dropCurrent();
        showNextFromQueue();
        return;
    }
    if (!queue_.empty()) {
        showNextFromQueue();
        return;
    }
    runMoveTip(dt);
}

bool TutorialManager::holdsClock() const {
    // A tutorial that is done but not yet removed by update() no longer holds the clock, nor does
    // one left without a board.
    return board_ && current_ && !current_->done() && current_->holdsClock();
}

void TutorialManager::collectHintScene(HintScene& out) const {
    if (!board_)
        return;
    // A hint about the board keeps the panel in view as well.
    out.keepPanelClear = true;
    // A slot whose sphere is still to appear (the deal, a replacement) is kept clear
    // where the level describes it.
    const OwnedList<Ball> slots = board_->slots();
    // Slot i on the board and entry i of levelSpheres_ describe the same place. An empty slot
    // beyond the end of the level's list adds nothing.
    for (size_t i = 0; i < slots.size(); ++i)
        if (const Ball* b = slots[i])
            out.spheres.push_back(HintCircle{b->x(), b->y(), b->radius()});
        else if (i < levelSpheres_.size())
            out.spheres.push_back(
                HintCircle{levelSpheres_[i].x, levelSpheres_[i].y, ballRadius(levelSpheres_[i].size)});
    // The panel's readouts (the time, the wallet's rows, the rims left) are kept in view
    // like spheres.
    for (const HintCircle& c : kPanelReadouts)
        out.spheres.push_back(c);
    for (const Barrier* b : board_->barriers())
        out.spheres.push_back(HintCircle{b->x(), b->y(), b->radius()});
    for (const InvBarrier* b : board_->invBarriers())
        out.spheres.push_back(HintCircle{b->x(), b->y(), b->radius()});
    if (!chain_)
        return;
    // The chain goes into lists of its own, so its spheres appear both there and among the board's
    // spheres.
    for (const ChainLink& l : chain_->chain()) {
        if (l.ball)
            out.chain.push_back(HintCircle{l.ball->x(), l.ball->y(), l.ball->radius()});
        // A link whose four coordinates are all zero counts as having no line. One from (0, 0) to
        // (10, 0) is still added.
        if (l.fromX != 0.0f || l.fromY != 0.0f || l.toX != 0.0f || l.toY != 0.0f)
            out.links.push_back(HintSegment{l.fromX, l.fromY, l.toX, l.toY});
    }
}

void TutorialManager::showNextFromQueue() {
    // Goes on past ids for which no tutorial could be made, so a bad id cannot block the steps
    // behind it.
    while (!current_ && !queue_.empty()) {
        const uint32_t id = queue_.front();
        // Removed before it is shown: a live step is no longer in the queue, which is why
        // writeLevelBlock() writes it separately.
        queue_.pop_front();
        showNow(id);
    }
}

void TutorialManager::showNow(uint32_t classId) {
    // Overwrites whatever is live, so callers come here only when current_ is empty. It is
    // assigned before start(), so that a request made during start() sees a live tutorial and
    // queues behind it.
    current_ = createTutorialByClassID(classId, board_);
    if (current_)
        current_->start();
}

void TutorialManager::runMoveTip(float dt) {
    moveTipTimer_ -= dt;
    if (moveTipTimer_ > 0.0f)
        return;
    // Rearmed before the chain is checked, so a tip withheld below is considered again after a
    // full wait rather than on the next frame.
    moveTipTimer_ = moveTipSeconds();
    // A player who is building a chain needs no tip.
    if (chain_) {
        const size_t n = chain_->chain().size();
        // A chain of three or more withholds the tip. A chain of one or two does so only while
        // there are candidates to extend it; with none left the player is stuck and gets the tip,
        // as with an empty chain.
        if (n > 2 || (n > 0 && !chain_->candidates().empty()))
            return;
    }
    showNow(tutorial_class::MoveTip);
}

void TutorialManager::restartMoveTip() {
    moveTipTimer_ = moveTipSeconds();
}

// Creating ---------------------------------------------------------------------------

bool TutorialManager::isKnownClassId(uint32_t classId) {
    using namespace tutorial_class;
    const uint32_t n = number(classId), p = param(classId);
    // A range check that relies on WaitForEvent having the lowest number and MoveTip the highest.
    // A new class needs a number between them, or the bounds must move, and it needs a case in
    // createTutorialByClassID() as well.
    if (n < WaitForEvent || n > MoveTip)
        return false;
    // The parameter indexes per-kind flags and name tables.
    if (n == BonusHint)
        return p < BonusKindCount;
    // Gem kinds count from 1, and request() uses p - 1 as the index into gemShown, so 0 has to be
    // refused here.
    if (n == Gem)
        return p >= 1 && p <= 4;
    return true;
}

std::unique_ptr<Tutorial> TutorialManager::createTutorialByClassID(uint32_t classId, SceneManager* board) {
    using namespace tutorial_class;
    // Ids that pass this check are expected to match a case below, since t is dereferenced after
    // the switch. A number in the accepted range without a case would leave t null.
    if (!isKnownClassId(classId)) {
        logFormat(u"TutorialManager::_createTutorialByClassID() - unknown classID: %u", unsigned(classId));
        return nullptr;
    }
    std::unique_ptr<Tutorial> t;
    switch (number(classId)) {
    case WaitForEvent:
        t = std::make_unique<Tutorial_WaitForEvent>(*this, param(classId));
        break;
    case ChainBuilding:
        t = std::make_unique<Tutorial_ChainBuilding>(*this);
        break;
    case DragNDrop:
        t = std::make_unique<Tutorial_DragNDrop>(*this);
        break;
    case GatheringGoldRims:
        t = std::make_unique<Tutorial_GatheringGoldRims>(*this);
        break;
    case Gold:
        t = std::make_unique<Tutorial_Gold>(*this);
        break;
    case Obstacle3x:
        t = std::make_unique<Tutorial_Obstacle3x>(*this);
        break;
    case Time:
        t = std::make_unique<Tutorial_Time>(*this);
        break;
    case SilverRim:
        t = std::make_unique<Tutorial_SilverRim>(*this);
        break;
    case RimsPanel:
        t = std::make_unique<Tutorial_RimsPanel>(*this);
        break;
    case FrozenSpheres:
        t = std::make_unique<Tutorial_FrozenSpheres>(*this);
        break;
    case GradualFrozenSpheres:
        t = std::make_unique<Tutorial_GradualFrozenSpheres>(*this);
        break;
    case Obstacle5x:
        t = std::make_unique<Tutorial_Obstacle5x>(*this);
        break;
    case InvObstacle:
        t = std::make_unique<Tutorial_InvObstacle>(*this);
        break;
    case BonusHint:
        t = std::make_unique<Tutorial_Bonus>(*this, param(classId));
        break;
    case Gem:
        t = std::make_unique<Tutorial_Gem>(*this, param(classId));
        break;
    case MoveTip:
        t = std::make_unique<Tutorial_MoveTip>(*this);
        break;
    }
    // The board is set before the caller runs start(), so the tutorial has it from its first step.
    t->setBoard(board);
    return t;
}

// Requests and hooks -----------------------------------------------------------------

void TutorialManager::request(uint32_t classId) {
    if (currentLevel_ < 0)
        return;
    // Checked before the switch because p indexes the flag arrays there without a further test.
    if (!isKnownClassId(classId)) {
        logFormat(u"TutorialManager::_createTutorialByClassID() - unknown classID: %u", unsigned(classId));
        return;
    }
    using namespace tutorial_class;
    const uint32_t p = param(classId);
    // Stays null for classes without a flag here, and those can be asked for repeatedly.
    bool* once = nullptr;
    switch (number(classId)) {
    case FrozenSpheres:
        once = &flags_.frozenAsked;
        break;
    case GradualFrozenSpheres:
        once = &flags_.gradualAsked;
        break;
    case BonusHint:
        once = &flags_.bonusShown[p];
        break;
    case Gem:
        once = &flags_.gemShown[p - 1];
        break;
    default:
        break;
    }
    // The flag records the request, not the showing. If bonus kind 2 is placed twice, the first
    // request sets bonusShown[2] and queues or shows the step, and the second returns here even if
    // the step is still waiting.
    if (once) {
        if (*once)
            return;
        *once = true;
    }
    // Steps already waiting keep their turn.
    if (current_ || !board_ || !queue_.empty())
        queue_.push_back(classId);
    else
        showNow(classId);
}

void TutorialManager::onSphereFrozenFromStart() {
    request(tutorial_class::FrozenSpheres);
}

void TutorialManager::onSphereFreezeCompleted(uint32_t slot) {
    // Spheres frozen from the start have their own tutorial, asked when they appear.
    const Ball* b = board_ ? board_->ball(slot) : nullptr;
    // An empty slot or a missing board is ignored.
    if (b && !b->bornFrozen())
        request(tutorial_class::GradualFrozenSpheres);
}

void TutorialManager::onBonusPlaced(uint32_t kind) {
    // Packs the class number and the kind into one id. A kind out of range is refused by
    // request(), so it needs no check here.
    request(tutorial_class::make(tutorial_class::BonusHint, kind));
}

void TutorialManager::onGemEarned(uint32_t gemKind) {
    request(tutorial_class::make(tutorial_class::Gem, gemKind));
}

void TutorialManager::onBoardEvent(BoardEvent event, uint32_t param) {
    // The meaning of param depends on the event: the new chain length, the slot of the frozen
    // sphere, or the kind of bonus.
    switch (event) {
    case BoardEvent::ChainChanged: {
        // A chain one longer than before has had a sphere added (its first one too).
        const uint32_t before = chainLength_;
        // Stored before the early return, so the length stays current while no tutorial shows.
        // Otherwise a tutorial that starts in the middle of a chain would compare against an old
        // length.
        chainLength_ = param;
        if (!current_ || !chain_)
            return;
        const std::vector<ChainLink>& chain = chain_->chain();
        // With a stored length of 3, an event of 4 reports the last link as the added sphere. An
        // event of 2 skips this and reports just the change.
        if (param == before + 1 && !chain.empty() && chain.back().ball)
            current_->onBallAddedToChain(*chain.back().ball, chain);
        // Tested again because the call above runs tutorial code that holds a reference to this
        // manager.
        if (current_)
            current_->onChainChanged(chain, chain_->candidates());
        break;
    }
    case BoardEvent::ChainCompleted:
        if (current_ && chain_)
            current_->onChainCompleted(chain_->chain());
        break;
    case BoardEvent::SphereFrozen:
        onSphereFreezeCompleted(param);
        break;
    case BoardEvent::BonusPlaced:
        onBonusPlaced(param);
        break;
    case BoardEvent::Shuffle:
        if (current_)
            current_->onBoardShuffled();
        break;
    case BoardEvent::SphereAdded:
        break; // seen through ChainChanged, which follows it
    }
}

void TutorialManager::attachBoard(SceneManager* board, const ChainBuilder* chain) {
    // The old board is left first. This keeps it from calling a manager that no longer follows it,
    // and attaching the same board again does not register the listener twice.
    if (board_)
        board_->removeSceneListener(this);
    board_ = board;
    chain_ = chain;
    // Takes the length of a chain that already exists. For a chain of 3 the next sphere then
    // arrives as 4 and counts as one added; starting from 0 it would go unnoticed.
    chainLength_ = chain ? uint32_t(chain->chain().size()) : 0;
    if (board_)
        board_->addSceneListener(this);
    // A live tutorial survives the change and is pointed at the new board, or at none.
    if (current_)
        current_->setBoard(board_);
}

void TutorialManager::onBallAdded(Ball& ball) {
    if (current_)
        current_->onBallAdded(ball);
}

void TutorialManager::onBarrierDamaged(Barrier& barrier, unsigned damage) {
    if (current_)
        current_->onBarrierDamaged(barrier, damage);
}

// Files ------------------------------------------------------------------------------

namespace {

// The flags in their file order.
template <class F> void eachFlag(TutorialFlags& f, F&& fn) {
    // This order is the byte layout of the profile block, shared by reading and writing. The calls
    // come to 2 + 6 + 4 + 6 + 5 = 23, which must equal kTutorialProfileBlockBytes because both
    // callers index their buffer without a bounds check. Moving a flag would change the meaning of
    // saved profiles.
    fn(f.frozenAsked);
    fn(f.gradualAsked);
    for (bool& b : f.bonusShown)
        fn(b);
    for (bool& b : f.gemShown)
        fn(b);
    for (bool& b : f.menuTipShown)
        fn(b);
    fn(f.silverSeen);
    fn(f.rimsPanelSeen);
    fn(f.obstacle3Seen);
    fn(f.obstacle5Seen);
    fn(f.invSeen);
}

} // namespace

bool TutorialManager::readProfileBlock(Stream& in) {
    uint8_t bytes[kTutorialProfileBlockBytes];
    // The whole block is read before a flag is touched, so a short read leaves the flags as they
    // were.
    if (in.read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    size_t i = 0;
    eachFlag(flags_, [&](bool& b) { b = bytes[i++] != 0; });
    return true;
}

bool TutorialManager::writeProfileBlock(Stream& out) const {
    uint8_t bytes[kTutorialProfileBlockBytes];
    size_t i = 0;
    // eachFlag() takes its flags by mutable reference, so this const method walks a copy.
    TutorialFlags copy = flags_;
    eachFlag(copy, [&](bool& b) { bytes[i++] = b ? 1 : 0; });
    return out.write(bytes, sizeof bytes) == sizeof bytes;
}

void TutorialManager::resetProfile() {
    flags_ = TutorialFlags();
}

bool TutorialManager::readLevelBlock(Stream& in) {
    uint32_t count = 0;
    if (in.read(&count, 4) != 4)
        return false;
    // Tested before the loop, so a damaged count cannot make it read and store a huge list.
    // Exactly 64 is still accepted.
    if (count > kMaxSavedTutorials) {
        logFormat(u"TutorialManager::readLevelBlock() - too many tutorials in a saved level: %u",
                  unsigned(count));
        return false;
    }
    // Ids collect in a local list and replace queue_ only when all of them have been read and
    // recognised. A failure part way leaves the existing queue unchanged.
    std::deque<uint32_t> ids;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        if (in.read(&id, 4) != 4)
            return false;
        if (!isKnownClassId(id)) {
            logFormat(u"TutorialManager::_createTutorialByClassID() - unknown classID: %u", unsigned(id));
            return false;
        }
        ids.push_back(id);
    }
    queue_ = std::move(ids);
    return true;
}

bool TutorialManager::writeLevelBlock(Stream& out) const {
    // The move tip belongs to its timer, not to the queue: it is not saved.
    const bool showing = current_ && current_->classNumber() != tutorial_class::MoveTip && !current_->done();
    const uint32_t count = uint32_t(queue_.size()) + (showing ? 1u : 0u);
    bool ok = out.write(&count, 4) == 4;
    if (showing) {
        const uint32_t id = current_->classId();
        // After the first failed write, ok stays false and the remaining writes are skipped.
        ok = ok && out.write(&id, 4) == 4;
    }
    for (uint32_t id : queue_)
        ok = ok && out.write(&id, 4) == 4;
    return ok;
}

// Menu tips --------------------------------------------------------------------------

bool TutorialManager::showMenuTip(uint32_t tip, TutorialButton at, TutorialMenuScreen& screen,
                                  const char16_t* missing) {
    float x, y;
    // Without the button nothing shows and the flag stays unset, so the tip can be tried again on
    // a later visit.
    if (!screen.buttonCentre(at, x, y)) {
        if (missing)
            logLine(missing);
        return false;
    }
    // Made at the first tip and then reused. It is bound to the view of that moment, which is why
    // setView() discards it.
    if (!menuWindow_)
        menuWindow_ = std::make_unique<HintWindow>(*view_, services_);
    menuWindow_->pointAt(kMenuTipKeys[tip], HintTarget{x, y, kMenuTipReach, kMenuTipOffset, kMenuTipOffset});
    menuTip_ = int32_t(tip);
    menuTipTime_ = float(setting(Setting::HintTime));
    flags_.menuTipShown[tip] = true;
    return true;
}

void TutorialManager::onEnterMainMenu(const MainMenuFacts& facts, TutorialMenuScreen& screen) {
    const char16_t* missing =
        u"TutorialManager::onEnterMainMenu() - can not find Quick Play button to create a tip";
    // The tip for a completed game comes first and also marks the plain QuickPlay tip as shown, so
    // that one does not follow on the next visit. Otherwise the plain tip needs more than 9 levels
    // done: 9 is too few, 10 is enough.
    if (facts.gameCompleted && !flags_.menuTipShown[menu_tip::QuickPlayAll]) {
        if (showMenuTip(menu_tip::QuickPlayAll, TutorialButton::QuickPlay, screen, missing))
            flags_.menuTipShown[menu_tip::QuickPlay] = true;
    } else if (!flags_.menuTipShown[menu_tip::QuickPlay] && facts.levelsDone > 9) {
        showMenuTip(menu_tip::QuickPlay, TutorialButton::QuickPlay, screen, missing);
    }
}

void TutorialManager::onEnterAdventureLand(bool canAffordSomething, TutorialMenuScreen& screen) {
    float x, y;
    // The highlight is given on each visit, while the Build tip shows once per profile.
    if (canAffordSomething) {
        if (!screen.buttonCentre(TutorialButton::Build, x, y)) {
            logLine(u"TutorialManager::onEnterAdventureLand() - Build button not found");
            return;
        }
        screen.highlightButton(TutorialButton::Build, true);
        if (!flags_.menuTipShown[menu_tip::Build])
            showMenuTip(menu_tip::Build, TutorialButton::Build, screen, nullptr);
        return;
    }
    if (!screen.buttonCentre(TutorialButton::Play, x, y)) {
        logLine(u"TutorialManager::onEnterAdventureLand() - Play button not found");
        return;
    }
    screen.highlightButton(TutorialButton::Play, true);
}

void TutorialManager::onEnterBuildMenu(const BuildMenuFacts& facts, TutorialMenuScreen& screen) {
    float x, y;
    if (!facts.canAffordSomething) {
        if (screen.buttonCentre(TutorialButton::Back, x, y))
            screen.highlightButton(TutorialButton::Back, true);
        else
            logLine(
                u"TutorialManager::onEnterBuildMenu() - can not find Back button in Adventure -> Build menu");
    }
    // Waits until the BuildBasic tip has been shown, so the two come in order and on separate
    // conditions. It does not depend on the Back button's highlight above.
    if (flags_.menuTipShown[menu_tip::BuildBasic] && !flags_.menuTipShown[menu_tip::BuildCooper] &&
        facts.slotShowsAffordable)
        showMenuTip(menu_tip::BuildCooper, TutorialButton::StructureSlot, screen,
                    u"TutorialManager::onEnterBuildMenu() - can not find the structure slot to create a tip");
}

void TutorialManager::requestBuildMenuTip(uint32_t tip, TutorialButton at, TutorialMenuScreen& screen) {
    // The tip number is compared first, so menuTipShown is indexed only with the two numbers
    // accepted here.
    if ((tip != menu_tip::BuildBasic && tip != menu_tip::Upgrade) || flags_.menuTipShown[tip])
        return;
    showMenuTip(tip, at, screen,
                u"TutorialManager::requestBuildMenuTip() - can not find the button to create a tip");
}

void TutorialManager::updateMenuTip(float dt) {
    if (menuTip_ < 0 || !menuWindow_)
        return;
    menuWindow_->update(dt);
    // The window is updated before the time is taken off, so it still gets its update in the frame
    // in which the tip runs out and is hidden.
    menuTipTime_ -= dt;
    if (menuTipTime_ <= 0.0f)
        onLeaveMenu();
}

void TutorialManager::onLeaveMenu() {
    // Hides the window but keeps it for the next tip. With no window or no tip showing, the call
    // changes nothing, so it can be repeated freely.
    if (menuWindow_)
        menuWindow_->hide();
    menuTip_ = -1;
}

} // namespace lv
