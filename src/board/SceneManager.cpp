/*
 * Holds the board's spheres by slot, its obstacles, its running effects and the counts of colours
 * and frozen spheres. Loading for play leaves the slots empty and queues appear effects, while
 * loading for editing fills them at once. Spheres leave play through takeBall, which touches no
 * counts, so its callers correct these themselves. Slot numbers also index the link graph, which
 * is why removing a sphere in the editor renumbers the rest and rebuilds the graph.
 */
#include "board/SceneManager.h"

// Sections: helpers; loading for play and for editing, saving; the frame (animators,
// items, shine, freeze); spheres in and out; finding items; editing (add, remove,
// damage); clearing with effects; listeners and notices; colour and freeze counts;
// sounds; tutorial requests.

#include "board/Ball.h"
#include "board/BallColorGenerator_Random.h"
#include "board/Barrier.h"
#include "board/BarriersGroupDelayedExplode.h"
#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/BoardSoundSink.h"
#include "board/BoardTutorialSink.h"
#include "board/Bonus.h"
#include "board/ChainEventListener.h"
#include "board/GameEntityDelayAdd.h"
#include "board/GameEntityManager.h"
#include "board/InvBarrier.h"
#include "board/MoneyManager.h"
#include "board/SceneEventListener.h"
#include "board/SpheresAppear.h"
#include "board/SpheresRespawn.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <algorithm>

namespace lv {

namespace {

// Zero means "use the setting". The result lies between 1 and kColourCount.
uint32_t clampedColourCount(uint32_t n) {
    if (n == 0)
        n = uint32_t(std::max(1, setting(Setting::NumColors)));
    return std::min(n, kColourCount);
}

// A zero or negative period would make the shine's random spread a division by zero.
uint32_t shinePeriod() {
    int32_t v = setting(Setting::AnimationShine);
    return uint32_t(v > 0 ? v : std::max(1, GameSettings::defaultValue(Setting::AnimationShine)));
}

// Whole seconds of a non-negative time, saturating where uint32_t ends.
uint32_t wholeSecondsOf(double seconds) {
    // Written as a negated comparison so that NaN also ends up as 0.
    if (!(seconds > 0.0))
        return 0;
    // Converting a double beyond the range of uint32_t is undefined, hence the test before the
    // cast.
    return seconds >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(seconds);
}

float lineHalfWidth() {
    return float(setting(Setting::LineWidth)) / 2.0f;
}

} // namespace

SceneManager::SceneManager(const BoardServices& services, const BoardEnvironment& env)
    : services_(services), env_(env), linkGraph_(lineHalfWidth()), colourCount_(clampedColourCount(0)),
      levelTime_(float(setting(Setting::Time))),
      freezeTime_(uint32_t(std::max(0, setting(Setting::FreezeTime)))) {
    crandSeed(systemClock().nowMs());
    applyElfPerk();
    colourGenerator_ = std::make_unique<BallColorGenerator_Random>(*this);
    effects_ = std::make_unique<GameEntityManager>(*this);
    shineWait_ = float(shinePeriod());
}

SceneManager::~SceneManager() {
    // Effects hold spheres and point at items: they go first.
    effects_.reset();
    pendingBonuses_.clear();
    clear();
}

// Raises the freeze time by a percentage and drops the fraction: 25 seconds with a setting of 10
// become 27. It works on the current value, so a second call without a fresh header in between
// would raise it again.
void SceneManager::applyElfPerk() {
    if (env_.has(DwellerElf))
        freezeTime_ =
            wholeSecondsOf(double(freezeTime_) * (100.0 + double(setting(Setting::FreezeTimeAdd))) / 100.0);
}

// Leaves the effects alone; callers drop those first, because they can point at the items freed
// here.
void SceneManager::clear() {
    // Slot by slot, each empty before its sphere goes.
    for (std::unique_ptr<Ball>& b : slots_)
        b.reset();
    slots_.clear();
    barriers_.clear();
    invBarriers_.clear();
    linkGraph_.clear();
    resetColourCounts();
    frozenCount_ = 0;
}

// Takes the freeze time as the level states it. Play adds the Elf's share afterwards; editing does
// not, so saving an edited level writes back the plain value.
void SceneManager::readHeader(const LevelRecord& level) {
    colourCount_ = clampedColourCount(level.colourCount);
    levelTime_ = float(level.time);
    freezeTime_ = level.freezeTime;
    setBonusWeights(level.bonusWeights);
    bonusIntervalMin_ = level.bonusIntervalMin;
    bonusIntervalMax_ = level.bonusIntervalMax;
    levelSphereCount_ = uint32_t(level.spheres.size());
}

void SceneManager::setColourCount(uint32_t n) {
    colourCount_ = clampedColourCount(n);
}

// Keeps the sum in step with the weights, so both must change together.
void SceneManager::setBonusWeights(const uint32_t w[BonusKindCount]) {
    bonusWeightSum_ = 0;
    for (uint32_t i = 0; i < BonusKindCount; ++i) {
        bonusWeights_[i] = w[i];
        bonusWeightSum_ += w[i];
    }
}

// The order matters: effects go before the items they refer to, and the header must be read before
// the perk, which scales the freeze time just loaded.
void SceneManager::loadForPlay(const LevelRecord& level) {
    effects_->clearAll();
    pendingBonuses_.clear();
    clear();
    readHeader(level);
    applyElfPerk();
    freezeDelay_ = 0.0f;
    const uint32_t n = uint32_t(level.spheres.size());
    slots_.clear();
    slots_.resize(n);
    for (const ObstacleRecord& o : level.obstacles)
        barriers_.push_back(std::make_unique<Barrier>(*this, o.word, o.x, o.y));
    for (const PointRecord& p : level.invObstacles)
        invBarriers_.push_back(std::make_unique<InvBarrier>(*this, p.x, p.y));
    // Turns the list of frozen slots into flags; slots beyond the last sphere are ignored.
    std::vector<bool> frozen(n, false);
    for (uint32_t f : level.frozen)
        if (f < n)
            frozen[f] = true;

    std::vector<BallDesc> groups[3][8];
    size_t bonusPos = 0;
    for (uint32_t slot = 0; slot < n; ++slot) {
        BallDesc d;
        d.record = level.spheres[slot];
        d.record.reserved = 0;
        clampBallRecord(d.record);
        if (d.record.colour == kRandomColour)
            d.record.colour = colourGenerator_->nextColour();
        d.slot = slot;
        // Walks the bonus list alongside the slots, which needs the list in ascending slot order.
        // With bonuses for slots 2 and 5, the first is used at slot 2 and passed over at slot 3,
        // and the second then waits for slot 5. If two entries name one slot, the first is used.
        while (bonusPos < level.bonuses.size() && level.bonuses[bonusPos].slot() < slot)
            ++bonusPos;
        if (bonusPos < level.bonuses.size() && level.bonuses[bonusPos].slot() == slot)
            d.bonus =
                BallBonusTag{uint16_t(level.bonuses[bonusPos].kind()), level.bonuses[bonusPos].lifetime};
        d.bornFrozen = frozen[slot];
        // The size serves as an array index here, so the record has to be clamped before this
        // point.
        groups[d.record.size][randomU32() & 7].push_back(d);
    }
    dealGroups(groups);
    resetColourCounts();
    // The slots are still empty at this stage, so the graph is built from the level's records with
    // every sphere marked present; rebuildLinkGraph would find none.
    std::vector<BallRecord> records = level.spheres;
    buildLinkGraph(records, std::vector<bool>(n, true));
    uint32_t rims = 0;
    for (const BallRecord& b : level.spheres)
        rims += b.rim < RimNone ? 1 : 0;
    // Switching off first makes the next call start a new clock even if the shine was already
    // continuous, since a call that changes nothing returns early.
    startContinuousShine(false);
    // Continuous shine is for levels with few rims, but at least one. With 3 rims on 40 spheres
    // the whole-number share is 7 percent, so a setting of 8 turns it on and 7 does not. Testing n
    // first avoids a division by zero.
    startContinuousShine(n && rims && rims * 100u / n < uint32_t(setting(Setting::AlwaysShinePercent)));
}

// Queues up to eight waves, each with one appear effect per sphere size that occurs in it. Wave g
// waits (g + 1) ninths of the appear time: 1800 ms gives steps of 0.2 seconds, so the waves start
// after 0.2 to 1.6 seconds.
void SceneManager::dealGroups(std::vector<BallDesc> (&groups)[3][8]) {
    const float step = float(setting(Setting::SpheresAppearTime)) / 1000.0f / 9.0f;
    for (uint32_t g = 0; g < 8; ++g) {
        for (uint32_t s = 0; s < 3; ++s) {
            if (groups[s][g].empty())
                continue;
            auto appear = std::make_unique<SpheresAppear>(*this, s);
            for (BallDesc& d : groups[s][g])
                appear->addDesc(d);
            float delay = float(g + 1) * step;
            // A wait this short is not worth a delay wrapper, so the effect starts directly.
            if (delay < 0.02f)
                effects_->add(std::move(appear));
            else
                effects_->add(std::make_unique<GameEntityDelayAdd>(std::move(appear), delay));
        }
    }
}

// Fills the slots directly, without appear effects or calls to the scene listeners.
void SceneManager::loadForEdit(const LevelRecord& level) {
    effects_->clearAll();
    pendingBonuses_.clear();
    clear();
    readHeader(level);
    const uint32_t n = uint32_t(level.spheres.size());
    slots_.clear();
    slots_.resize(n);
    for (uint32_t slot = 0; slot < n; ++slot) {
        BallRecord r = level.spheres[slot];
        clampBallRecord(r);
        slots_[slot] = std::make_unique<Ball>(*this, r, slot);
        changeColourCount(slots_[slot]->colour(), +1);
        slots_[slot]->scheduleFreeze();
    }
    // Tags whose slot or kind is out of range are skipped.
    for (const BonusTag& t : level.bonuses)
        if (t.slot() < n && slots_[t.slot()] && t.kind() < BonusKindCount)
            slots_[t.slot()]->attachBonus(
                createBonus(*slots_[t.slot()], BallBonusTag{uint16_t(t.kind()), t.lifetime}));
    for (const ObstacleRecord& o : level.obstacles)
        barriers_.push_back(std::make_unique<Barrier>(*this, o.word, o.x, o.y));
    for (const PointRecord& p : level.invObstacles)
        invBarriers_.push_back(std::make_unique<InvBarrier>(*this, p.x, p.y));
    for (uint32_t f : level.frozen)
        if (f < n && slots_[f])
            slots_[f]->freezeNow();
    // Comes last because the graph needs both the spheres and the positions of the InvBarriers.
    rebuildLinkGraph();
}

void SceneManager::saveTo(LevelRecord& out) const {
    out = LevelRecord();
    out.colourCount = colourCount_;
    out.time = wholeSecondsOf(double(levelTime_));
    out.freezeTime = freezeTime_;
    for (uint32_t i = 0; i < BonusKindCount; ++i)
        out.bonusWeights[i] = bonusWeights_[i];
    out.bonusIntervalMin = bonusIntervalMin_;
    out.bonusIntervalMax = bonusIntervalMax_;
    // Counts only the spheres written, so that bonus and frozen entries refer to positions in
    // out.spheres. If slots 0 and 2 are filled and 1 is empty, the sphere of slot 2 is saved as
    // number 1. The bonuses also come out in ascending order, as loadForPlay needs.
    uint32_t index = 0;
    for (const std::unique_ptr<Ball>& b : slots_) {
        if (!b)
            continue;
        out.spheres.push_back(b->record());
        if (const Bonus* bonus = b->bonus())
            out.bonuses.push_back(BonusTag::make(index, bonus->kind(), bonus->lifetimeTag()));
        if (b->frozen())
            out.frozen.push_back(index);
        ++index;
    }
    for (const std::unique_ptr<Barrier>& b : barriers_)
        out.obstacles.push_back(ObstacleRecord{b->x(), b->y(), b->word()});
    for (const std::unique_ptr<InvBarrier>& b : invBarriers_)
        out.invObstacles.push_back(PointRecord{b->x(), b->y()});
}

// Empty slots keep a default record marked absent, so graph indexes stay equal to slot numbers.
void SceneManager::rebuildLinkGraph() {
    std::vector<BallRecord> records(slots_.size());
    std::vector<bool> present(slots_.size(), false);
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]) {
            records[i] = slots_[i]->record();
            present[i] = true;
        }
    buildLinkGraph(records, present);
}

// Only InvBarriers are passed on as obstacles. Ordinary barriers do not enter the graph, so it
// stays valid when they are destroyed.
void SceneManager::buildLinkGraph(const std::vector<BallRecord>& records, const std::vector<bool>& present) {
    std::vector<Point2> indestructible;
    indestructible.reserve(invBarriers_.size());
    for (const std::unique_ptr<InvBarrier>& b : invBarriers_)
        indestructible.push_back({b->x(), b->y()});
    linkGraph_.build(records, present, indestructible, lineHalfWidth());
}

void SceneManager::update(float dt) {
    updateAnimators(dt);
    updateItems(dt);
}

void SceneManager::updateAnimators(float dt) {
    // The shared sphere animator.
    uint32_t frames = env_.art.sphereFrames[0] ? env_.art.sphereFrames[0] : 1;
    int32_t cycleMs = setting(Setting::AnimationTime);
    // Frames per second of the shared animation: 30 frames in a cycle of 1500 ms give 20. A cycle
    // time of zero or less stops it.
    float rate = cycleMs > 0 ? float(frames) * 1000.0f / float(cycleMs) : 0.0f;
    if (rate > 0.0f) {
        animTime_ += dt;
        // A long frame can advance several pictures, and the rest of the time is carried over. At
        // 20 per second, 0.12 seconds move two pictures on and leave about 0.02.
        while (animTime_ >= 1.0f / rate) {
            animTime_ -= 1.0f / rate;
            animCounter_ = (animCounter_ + 1) % frames;
        }
    }
    updateShine(dt);
}

void SceneManager::updateItems(float dt) {
    for (const std::unique_ptr<Ball>& b : slots_) {
        if (!b)
            continue;
        // All spheres get the same counter, which keeps their animation in step.
        b->applyAnimFrame(animCounter_);
        b->update(dt);
    }
    for (const std::unique_ptr<Barrier>& b : barriers_)
        b->update(dt);
    for (const std::unique_ptr<InvBarrier>& b : invBarriers_)
        b->update(dt);
    if (freezeDelay_ > 0.0f)
        freezeDelay_ = std::max(0.0f, freezeDelay_ - dt);
}

void SceneManager::resetAnimCounter() {
    animCounter_ = 0;
    animTime_ = 0.0f;
}

// The loop and the single shine share one clock. Switching the loop off therefore also cancels a
// single shine that was under way; otherwise it would go on with the loop's clock.
void SceneManager::startContinuousShine(bool on) {
    if (on == shineContinuous_)
        return;
    shineContinuous_ = on;
    if (on) {
        shineClock_ =
            FrameClock::atFps(float(setting(Setting::Shine_Always_FPS)), env_.art.shineAlwaysFrames[0], true);
    } else {
        shineOncePlaying_ = false;
        for (const std::unique_ptr<Ball>& b : slots_)
            if (b)
                b->setShineFrame(-1, -1);
    }
}

void SceneManager::startOneShotShine() {
    shineOncePlaying_ = true;
    shineClock_ =
        FrameClock::atFps(float(setting(Setting::Shine_Once_FPS)), env_.art.shineOnceFrames[0], false);
}

void SceneManager::updateShine(float dt) {
    int32_t base = -1;
    int32_t frame = -1;
    if (shineContinuous_) {
        shineClock_.advance(dt);
        base = art::kShineAlways;
        frame = int32_t(shineClock_.index);
    } else {
        // The wait for the next single shine runs only while none is playing.
        if (!shineOncePlaying_) {
            shineWait_ -= dt;
            if (shineWait_ < 0.0f) {
                startOneShotShine();
                uint32_t period = shinePeriod();
                uint32_t u = randomU32();
                // Spreads the wait by up to a fifth of the period either way. For a period of 10,
                // r is 0 to 1999 milliseconds, so the next wait lies between about 8 and 12
                // seconds.
                uint32_t r = randomU32() % (period * 200u);
                float sign = u <= 0x80000000u ? -1.0f : 1.0f;
                shineWait_ = float(period) + sign * float(r) / 1000.0f;
            }
        }
        if (shineOncePlaying_) {
            shineClock_.advance(dt);
            if (shineClock_.finished)
                shineOncePlaying_ = false;
            else {
                base = art::kShineOnce;
                frame = int32_t(shineClock_.index);
            }
        }
    }
    // Each size has its own picture set, found by adding the size to the base. When nothing
    // shines, -1 is sent so that the spheres drop their last shine frame.
    for (const std::unique_ptr<Ball>& b : slots_)
        if (b)
            b->setShineFrame(base < 0 ? -1 : base + int32_t(b->size()), frame);
}

void SceneManager::draw(BoardCanvas& canvas) const {
    for (const std::unique_ptr<Ball>& b : slots_)
        if (b)
            b->draw(canvas);
    for (const std::unique_ptr<Barrier>& b : barriers_)
        b->draw(canvas);
    for (const std::unique_ptr<InvBarrier>& b : invBarriers_)
        b->draw(canvas);
}

// Does not stop at the first sphere that reports true, because every sphere has to get its time
// step.
bool SceneManager::updateFreeze(float dt, bool clockRuns) {
    bool any = false;
    for (const std::unique_ptr<Ball>& b : slots_)
        if (b && b->updateFreeze(dt, clockRuns))
            any = true;
    return any;
}

// Counts only the new sphere; the old one's share of the counts is left to whoever emptied the
// slot. Bonus and freeze state are set before the listeners are told, so they see the finished
// sphere. Returns null for a slot that does not exist.
Ball* SceneManager::spawnBall(uint32_t slot, bool bornFrozen, const BallRecord& desc,
                              const BallBonusTag& tag) {
    if (slot >= slots_.size())
        return nullptr;
    // The old sphere goes before the new one is made.
    slots_[slot].reset();
    BallRecord r = desc;
    clampBallRecord(r);
    slots_[slot] = std::make_unique<Ball>(*this, r, slot);
    Ball* b = slots_[slot].get();
    changeColourCount(b->colour(), +1);
    if (tag.present())
        b->attachBonus(createBonus(*b, tag));
    if (bornFrozen)
        b->startFrozen();
    else
        b->scheduleFreeze();
    // A listener may be removed from inside its own notification (the shuffle).
    for (size_t i = 0; i < sceneListeners_.size(); ++i)
        sceneListeners_[i]->onBallAdded(*b);
    return b;
}

// Hands over ownership and leaves the slot empty but in place, so other slot numbers hold. Colour
// and frozen counts stay as they were and are the caller's job.
std::unique_ptr<Ball> SceneManager::takeBall(uint32_t slot) {
    if (slot >= slots_.size())
        return nullptr;
    return std::move(slots_[slot]);
}

// Describes the successor, settles bonus, counts and pay while the sphere is still in its slot,
// and only then passes both to the respawn effect for that size.
void SceneManager::collectBall(uint32_t slot, uint32_t goldIndex, bool fromChain) {
    Ball* b = ball(slot);
    if (!b)
        return;
    BallDesc d;
    d.record = b->record();
    d.record.colour = colourGenerator_->nextColour();
    // A silver rim comes back as gold; a gold rim, or none, comes back as no rim.
    d.record.rim = b->rim() == RimSilver ? uint32_t(RimGold) : uint32_t(RimNone);
    d.slot = slot;
    // The bonus is taken off so that it does not go away with its sphere; it waits in
    // pendingBonuses_ with a note of whether a chain collected it.
    if (std::unique_ptr<Bonus> bonus = b->detachBonus())
        pendingBonuses_.push_back(PendingBonus{std::move(bonus), fromChain});
    changeColourCount(b->colour(), -1);
    if (b->frozen())
        changeFrozenCount(-1);
    services_.money.paySphere(*b, goldIndex);
    std::unique_ptr<Ball> taken = takeBall(slot);
    taken->setInChain(false);
    effects_->respawn(taken->size()).addCollected(std::move(taken), d);
}

void SceneManager::notifySpheresLanded() {
    for (size_t i = 0; i < sceneListeners_.size(); ++i)
        sceneListeners_[i]->onSpheresLanded();
}

Ball* SceneManager::findBallContaining(float x, float y) const {
    return findBallNear(x, y, 0.0f);
}

// Returns the first match in slot order, not the nearest. The edge does not count: with radius 20
// and margin 5, a point 15 across and 20 down is exactly 25 away and misses.
Ball* SceneManager::findBallNear(float x, float y, float margin) const {
    for (const std::unique_ptr<Ball>& b : slots_) {
        if (!b)
            continue;
        float dx = b->x() - x, dy = b->y() - y, r = b->radius() + margin;
        if (dx * dx + dy * dy < r * r)
            return b.get();
    }
    return nullptr;
}

Barrier* SceneManager::findBarrierAt(float x, float y) const {
    for (const std::unique_ptr<Barrier>& b : barriers_) {
        float dx = b->x() - x, dy = b->y() - y;
        if (dx * dx + dy * dy < kBarrierRadius * kBarrierRadius)
            return b.get();
    }
    return nullptr;
}

InvBarrier* SceneManager::findInvBarrierAt(float x, float y) const {
    for (const std::unique_ptr<InvBarrier>& b : invBarriers_) {
        float dx = b->x() - x, dy = b->y() - y;
        if (dx * dx + dy * dy < kBarrierRadius * kBarrierRadius)
            return b.get();
    }
    return nullptr;
}

// The margin is added to every item's own radius, so passing the radius of a new item tests
// whether it would overlap anything.
bool SceneManager::isSpotTaken(float x, float y, float margin) const {
    if (findBallNear(x, y, margin))
        return true;
    float r = margin + kBarrierRadius;
    for (const std::unique_ptr<Barrier>& b : barriers_)
        if ((b->x() - x) * (b->x() - x) + (b->y() - y) * (b->y() - y) < r * r)
            return true;
    for (const std::unique_ptr<InvBarrier>& b : invBarriers_)
        if ((b->x() - x) * (b->x() - x) + (b->y() - y) * (b->y() - y) < r * r)
            return true;
    return false;
}

// Removes at most one item per call: a sphere first, then a barrier, then an InvBarrier.
void SceneManager::removeAt(float x, float y) {
    if (Ball* b = findBallContaining(x, y)) {
        removeItem(b);
        return;
    }
    if (Barrier* b = findBarrierAt(x, y)) {
        removeItem(b);
        return;
    }
    if (InvBarrier* b = findInvBarrierAt(x, y))
        removeItem(b);
}

// Finds the item by its address; one that is not on the board changes nothing. The pointer is dead
// after a successful call.
void SceneManager::removeItem(Entity* item) {
    if (!item)
        return;
    switch (item->kind()) {
    case EntityBall:
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].get() != item)
                continue;
            Ball* b = slots_[i].get();
            changeColourCount(b->colour(), -1);
            if (b->frozen())
                changeFrozenCount(-1);
            // Destroys the sphere while the list still has its old shape; the erase then only
            // closes the gap. Removing slot 3 of 6 turns slots 4 and 5 into 3 and 4, so the graph,
            // indexed by slot, must be rebuilt.
            slots_[i].reset();
            slots_.erase(slots_.begin() + long(i));
            // Later slots move down.
            for (size_t k = i; k < slots_.size(); ++k)
                if (slots_[k])
                    slots_[k]->setSlot(uint32_t(k));
            levelSphereCount_ = uint32_t(slots_.size());
            rebuildLinkGraph();
            return;
        }
        return;
    case EntityBarrier:
        for (size_t i = 0; i < barriers_.size(); ++i)
            if (barriers_[i].get() == item) {
                barriers_[i].reset();
                barriers_.erase(barriers_.begin() + long(i));
                return;
            }
        return;
    case EntityInvBarrier:
        for (size_t i = 0; i < invBarriers_.size(); ++i)
            if (invBarriers_[i].get() == item) {
                invBarriers_[i].reset();
                invBarriers_.erase(invBarriers_.begin() + long(i));
                rebuildLinkGraph();
                return;
            }
        return;
    }
}

// Appends at the end, so existing slot numbers hold. The board owns the sphere it returns.
Ball* SceneManager::addBallForEdit(const BallRecord& desc) {
    BallRecord r = desc;
    clampBallRecord(r);
    slots_.push_back(std::make_unique<Ball>(*this, r, uint32_t(slots_.size())));
    Ball* b = slots_.back().get();
    changeColourCount(b->colour(), +1);
    b->scheduleFreeze();
    levelSphereCount_ = uint32_t(slots_.size());
    return b;
}

Barrier* SceneManager::addBarrier(uint32_t word, float x, float y) {
    barriers_.push_back(std::make_unique<Barrier>(*this, word, x, y));
    return barriers_.back().get();
}

InvBarrier* SceneManager::addInvBarrier(float x, float y) {
    invBarriers_.push_back(std::make_unique<InvBarrier>(*this, x, y));
    return invBarriers_.back().get();
}

// Measures to the barrier's centre. Barriers brought to zero stay in the list until
// removeDestroyedBarriers pays for them and deletes them.
void SceneManager::damageBarriersNear(float x, float y, float radius, uint32_t damage) {
    for (size_t i = 0; i < barriers_.size(); ++i) {
        Barrier* b = barriers_[i].get();
        float dx = b->x() - x, dy = b->y() - y;
        if (dx * dx + dy * dy < radius * radius)
            b->damage(damage);
    }
}

void SceneManager::removeDestroyedBarriers() {
    for (size_t i = 0; i < barriers_.size();) {
        Barrier* b = barriers_[i].get();
        if (b->remaining() == 0) {
            // Pays first, since the barrier is gone after the next step. The index then stays put,
            // because the erase moves the next barrier into this place.
            services_.money.payObstacle(*b);
            barriers_[i].reset();
            barriers_.erase(barriers_.begin() + long(i));
        } else {
            ++i;
        }
    }
}

// Empties the slots at once and leaves the visible clearing to effects, which take over the
// spheres and set off the barriers in groups.
void SceneManager::clearWithEffects() {
    std::vector<uint32_t> order(slots_.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    crandShuffle(order);
    float lo = 0.0f, hi = 0.0f;
    // The two numbers are milliseconds and may come in either order. If the text is missing or has
    // fewer than two, both bounds stay 0 and all spheres start to go together.
    if (const std::u16string* t = settings().getText(u"Spheres_Disappear_Period")) {
        float v[2] = {0, 0};
        if (scanFloats(*t, v, 2) == 2) {
            lo = std::min(v[0], v[1]) / 1000.0f;
            hi = std::max(v[0], v[1]) / 1000.0f;
        }
    }
    std::unique_ptr<SpheresRespawn> finals[3];
    float delay = 0.0f;
    for (uint32_t slot : order) {
        std::unique_ptr<Ball> b = takeBall(slot);
        if (!b)
            continue;
        // One closing effect per sphere size, made only when a sphere of that size turns up.
        if (!finals[b->size()])
            finals[b->size()] =
                std::make_unique<SpheresRespawn>(*this, b->size(), SpheresRespawn::Mode::Final);
        changeColourCount(b->colour(), -1);
        if (b->frozen())
            changeFrozenCount(-1);
        SpheresRespawn& respawn = *finals[b->size()];
        respawn.addFinal(std::move(b), delay);
        // The delay runs on across all sizes. With bounds of 50 and 150 ms, each sphere follows
        // the one before by 0.05 to 0.15 seconds.
        delay += lo + (hi - lo) * float(randomFraction());
    }
    for (auto& f : finals)
        if (f)
            effects_->add(std::move(f));
    slots_.clear();
    if (!barriers_.empty()) {
        // Rounds up far enough for eight groups to hold every barrier. With 20 barriers there are
        // 3 to a group, so seven groups, the last with 2, go off 0.2 seconds apart from 0.1 to 1.3
        // seconds. The groups hold plain pointers; barriers_ remains the owner.
        size_t per = barriers_.size() / 8 + 1;
        for (size_t g = 0; g * per < barriers_.size() && g < 8; ++g) {
            std::vector<Barrier*> group;
            for (size_t k = g * per; k < std::min(barriers_.size(), (g + 1) * per); ++k)
                group.push_back(barriers_[k].get());
            effects_->add(std::make_unique<BarriersGroupDelayedExplode>(*this, std::move(group),
                                                                        0.2f * float(g) + 0.1f));
        }
    }
    for (const std::unique_ptr<InvBarrier>& b : invBarriers_)
        b->startFading();
}

void SceneManager::addSceneListener(SceneEventListener* l) {
    sceneListeners_.push_back(l);
}
// Takes out one entry, so a listener added twice is still told once more. An unknown listener is
// ignored.
void SceneManager::removeSceneListener(SceneEventListener* l) {
    auto it = std::find(sceneListeners_.begin(), sceneListeners_.end(), l);
    if (it != sceneListeners_.end())
        sceneListeners_.erase(it);
}
void SceneManager::addChainListener(ChainEventListener* l) {
    chainListeners_.push_back(l);
}
void SceneManager::removeChainListener(ChainEventListener* l) {
    auto it = std::find(chainListeners_.begin(), chainListeners_.end(), l);
    if (it != chainListeners_.end())
        chainListeners_.erase(it);
}

void SceneManager::notifyBallAdded(Ball& b) {
    for (size_t i = 0; i < sceneListeners_.size(); ++i)
        sceneListeners_[i]->onBallAdded(b);
}

void SceneManager::notifyBarrierDamaged(Barrier& b, uint32_t damage) {
    for (size_t i = 0; i < sceneListeners_.size(); ++i)
        sceneListeners_[i]->onBarrierDamaged(b, damage);
}

// Ignores colours outside the table and stops at zero, since an unsigned count would otherwise
// wrap to a huge number.
void SceneManager::changeColourCount(uint32_t colour, int delta) {
    if (colour >= kColourSlots)
        return;
    if (delta < 0 && colourAlive_[colour] < uint32_t(-delta))
        colourAlive_[colour] = 0;
    else
        colourAlive_[colour] = uint32_t(int(colourAlive_[colour]) + delta);
}

void SceneManager::resetColourCounts() {
    for (uint32_t& c : colourAlive_)
        c = 0;
}

// Moves the sphere from one colour's count to the other; setting the colour directly would leave
// the counts behind.
void SceneManager::repaint(Ball& b, uint32_t colour) {
    if (b.colour() == colour)
        return;
    changeColourCount(b.colour(), -1);
    b.setColour(colour);
    changeColourCount(b.colour(), +1);
}

void SceneManager::changeFrozenCount(int delta) {
    if (delta < 0 && frozenCount_ < uint32_t(-delta))
        frozenCount_ = 0;
    else
        frozenCount_ = uint32_t(int(frozenCount_) + delta);
}

void SceneManager::countRims(uint32_t& silver, uint32_t& gold) const {
    silver = gold = 0;
    for (const std::unique_ptr<Ball>& b : slots_) {
        if (!b)
            continue;
        if (b->rim() == RimSilver)
            ++silver;
        else if (b->rim() == RimGold)
            ++gold;
    }
    // Spheres still waiting in effects are in no slot yet, so their rims are added here. Without
    // them, a board in the middle of dealing would seem to have too few rims.
    effects_->forEachWaitingDesc([&](const BallDesc& d) {
        if (d.record.rim == RimSilver)
            ++silver;
        else if (d.record.rim == RimGold)
            ++gold;
    });
}

// Adds what is left of the freeze delay and cuts the fraction: 30 seconds with 2.7 left give 32.
uint32_t SceneManager::effectiveFreezeSeconds() const {
    return wholeSecondsOf(double(freezeTime_) + (freezeDelay_ > 0.0f ? double(freezeDelay_) : 0.0));
}

void SceneManager::playSound(SoundEffect effect) const {
    if (env_.sound)
        env_.sound->play(effect);
}

// Counts users of one shared sound: the first acquire starts it and the last release stops it.
// Each acquire needs its own release.
void SceneManager::acquireFreezeSound() {
    if (freezeSoundRefs_++ == 0)
        playSound(SoundEffect::Freeze);
}

void SceneManager::releaseFreezeSound() {
    // An extra release is ignored; the unsigned count would wrap otherwise.
    if (freezeSoundRefs_ == 0)
        return;
    if (--freezeSoundRefs_ == 0 && env_.sound)
        env_.sound->stop(SoundEffect::Freeze);
}

float SceneManager::freezeSoundSeconds() {
    // A negative value means the length has not been read yet. It is asked for once and kept; 5
    // seconds stand in when there is no sound or its length is 0.
    if (freezeSoundSeconds_ < 0.0f) {
        uint32_t ms = env_.sound ? env_.sound->lengthMs(SoundEffect::Freeze) : 0;
        freezeSoundSeconds_ = ms ? float(ms) / 1000.0f : 5.0f;
    }
    return freezeSoundSeconds_;
}

// kFrozenSpheres has its own flag, and every other id shares the second one. The flag is set
// before the request, so a nested call cannot ask again, and it is set even when no tutorial is
// attached.
void SceneManager::requestTutorialOnce(uint32_t classId) {
    bool& asked = classId == BoardTutorialSink::kFrozenSpheres ? askedFrozenTutorial_ : askedGradualTutorial_;
    if (asked)
        return;
    asked = true;
    if (env_.tutorial)
        env_.tutorial->request(classId);
}

void SceneManager::tellTutorial(uint32_t event, uint32_t param) const {
    if (env_.tutorial)
        env_.tutorial->onBoardEvent(BoardEvent(event), param);
}

std::u16string SceneManager::text(std::u16string_view key) const {
    return services_.titles.get(key);
}

// True only when the setting exists and yields two numbers; callers should use out only then. The
// size must be a valid index into kBallSizeNames.
bool SceneManager::shadowShift(uint32_t size, float out[2]) const {
    const std::u16string* t = settings().getText(formatU16(u"spheres_%s_shadow_shift", kBallSizeNames[size]));
    return t && scanFloats(*t, out, 2) == 2;
}

} // namespace lv
