#pragma once
// The board of one level: its spheres in numbered slots, its obstacles, the link graph
// of which spheres can ever be joined, colour and frozen counts, gradual freezing,
// hit tests and the listeners that watch it. The level screen and the editor each own
// one; every rule here runs without a device.
#include "board/BoardEnvironment.h"
#include "board/BoardServices.h"
#include "board/FrameClock.h"
#include "board/LevelRecord.h"
#include "board/LinkGraph.h"
#include "board/OwnedList.h"
#include "content/SoundEffect.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

class Entity;
class Ball;
class Barrier;
class InvBarrier;
class Bonus;
class BoardCanvas;
class BallColorGenerator;
class GameEntityManager;
class SceneEventListener;
class ChainEventListener;
struct BallDesc;
struct BallBonusTag;

// A bonus taken from a collected sphere, waiting to fire.
struct PendingBonus {
    std::unique_ptr<Bonus> bonus;
    bool fromChain = false;
};

class SceneManager {
public:
    explicit SceneManager(const BoardServices& services, const BoardEnvironment& env = BoardEnvironment());
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Loading and saving.
    void loadForPlay(const LevelRecord& level);
    void loadForEdit(const LevelRecord& level);
    void saveTo(LevelRecord& out) const;
    void clear();

    // updateAnimators, then updateItems.
    void update(float dt);
    // The shared sphere animator and the rim shine.
    void updateAnimators(float dt);
    // The spheres and obstacles.
    void updateItems(float dt);
    void draw(BoardCanvas& canvas) const;
    // Gradual freezing of every sphere in slot order; true when one became fully frozen.
    bool updateFreeze(float dt, bool clockRuns = true);

    Ball* spawnBall(uint32_t slot, bool bornFrozen, const BallRecord& desc, const BallBonusTag& tag);
    // Takes a sphere out of its slot; the caller owns it (chain resolution, shuffles).
    std::unique_ptr<Ball> takeBall(uint32_t slot);
    // Collects the sphere of a slot as a chain does: a replacement one rim further on goes
    // to the respawn effect of its size, its bonus joins the pending list, its gold is paid
    // at goldIndex.
    void collectBall(uint32_t slot, uint32_t goldIndex, bool fromChain);
    // Appear effects have put spheres into slots.
    void notifySpheresLanded();

    // Hit tests.
    Ball* findBallContaining(float x, float y) const;
    Ball* findBallNear(float x, float y, float margin) const;
    Barrier* findBarrierAt(float x, float y) const;
    InvBarrier* findInvBarrierAt(float x, float y) const;
    bool isSpotTaken(float x, float y, float margin) const;

    // Editor editing.
    void removeAt(float x, float y);
    // Removes a sphere, obstacle or indestructible obstacle by identity (editor, level end).
    void removeItem(Entity* item);
    Ball* addBallForEdit(const BallRecord& desc);
    Barrier* addBarrier(uint32_t word, float x, float y);
    InvBarrier* addInvBarrier(float x, float y);
    void rebuildLinkGraph();

    // Obstacles.
    void damageBarriersNear(float x, float y, float radius, uint32_t damage);
    // Removes the obstacles with no hits left, paying each through the money manager.
    void removeDestroyedBarriers();

    void clearWithEffects();
    void startContinuousShine(bool on);
    void startOneShotShine();

    // Listeners.
    void addSceneListener(SceneEventListener* l);
    void removeSceneListener(SceneEventListener* l);
    void addChainListener(ChainEventListener* l);
    void removeChainListener(ChainEventListener* l);
    const std::vector<ChainEventListener*>& chainListeners() const { return chainListeners_; }
    void notifyBallAdded(Ball& b);
    void notifyBarrierDamaged(Barrier& b, uint32_t damage);

    // Counts.
    uint32_t slotCount() const { return uint32_t(slots_.size()); }
    Ball* ball(uint32_t slot) const { return slot < slots_.size() ? slots_[slot].get() : nullptr; }
    OwnedList<Ball> slots() const { return OwnedList<Ball>(slots_); }
    OwnedList<Barrier> barriers() const { return OwnedList<Barrier>(barriers_); }
    OwnedList<InvBarrier> invBarriers() const { return OwnedList<InvBarrier>(invBarriers_); }
    uint32_t colourAlive(uint32_t c) const { return c < kColourSlots ? colourAlive_[c] : 0; }
    void changeColourCount(uint32_t colour, int delta);
    void resetColourCounts();
    // Repaints a sphere, keeping the counts right.
    void repaint(Ball& b, uint32_t colour);
    uint32_t frozenCount() const { return frozenCount_; }
    void changeFrozenCount(int delta);
    // Rims on spheres in slots plus those waiting in effects.
    void countRims(uint32_t& silver, uint32_t& gold) const;

    // Level header values.
    uint32_t colourCount() const { return colourCount_; }
    void setColourCount(uint32_t n);
    float levelTime() const { return levelTime_; }
    void setLevelTime(float seconds) { levelTime_ = seconds; }
    uint32_t freezeTime() const { return freezeTime_; }
    void setFreezeTime(uint32_t seconds) { freezeTime_ = seconds; }
    float freezeDelay() const { return freezeDelay_; }
    void setFreezeDelay(float seconds) { freezeDelay_ = seconds; }
    // freezeTime + a positive freezeDelay, in whole seconds.
    uint32_t effectiveFreezeSeconds() const;
    const uint32_t* bonusWeights() const { return bonusWeights_; }
    void setBonusWeights(const uint32_t w[BonusKindCount]);
    uint32_t bonusWeightSum() const { return bonusWeightSum_; }
    uint32_t bonusIntervalMin() const { return bonusIntervalMin_; }
    uint32_t bonusIntervalMax() const { return bonusIntervalMax_; }
    void setBonusInterval(uint32_t min, uint32_t max) {
        bonusIntervalMin_ = min;
        bonusIntervalMax_ = max;
    }
    uint32_t levelSphereCount() const { return levelSphereCount_; }

    // The link graph.
    const LinkGraph& linkGraph() const { return linkGraph_; }
    const std::vector<LinkEntry>& neighbours(uint32_t slot) const { return linkGraph_.neighbours(slot); }
    const LinkEntry* linkBetween(uint32_t a, uint32_t b) const { return linkGraph_.between(a, b); }
    const LinkGraph::BoundaryPoints& boundaryPoints(uint32_t size) const {
        return linkGraph_.boundaryPoints(size);
    }

    // Shared pieces.
    const BoardServices& services() const { return services_; }
    const GameSettings& settings() const { return services_.settings; }
    // The text of a titles key.
    std::u16string text(std::u16string_view key) const;
    const BoardEnvironment& environment() const { return env_; }
    BoardEnvironment& environment() { return env_; }
    GameEntityManager& effects() { return *effects_; }
    BallColorGenerator& colourGenerator() { return *colourGenerator_; }
    std::vector<PendingBonus>& pendingBonuses() { return pendingBonuses_; }
    uint32_t animCounter() const { return animCounter_; }
    void resetAnimCounter();

    // Sound and tutorial helpers for the items.
    void playSound(SoundEffect effect) const;
    void acquireFreezeSound();
    void releaseFreezeSound();
    float freezeSoundSeconds();
    void requestTutorialOnce(uint32_t classId);
    void tellTutorial(uint32_t event, uint32_t param) const;
    template <class E> void tellTutorial(E event, uint32_t param) const {
        tellTutorial(uint32_t(event), param);
    }
    bool shadowShift(uint32_t size, float out[2]) const;

private:
    void buildLinkGraph(const std::vector<BallRecord>& records, const std::vector<bool>& present);
    void dealGroups(std::vector<BallDesc> (&groups)[3][8]);
    void readHeader(const LevelRecord& level);
    void applyElfPerk();
    void updateShine(float dt);

    BoardServices services_;
    BoardEnvironment env_;
    LinkGraph linkGraph_;
    std::vector<std::unique_ptr<Ball>> slots_;
    std::vector<std::unique_ptr<Barrier>> barriers_;
    std::vector<std::unique_ptr<InvBarrier>> invBarriers_;
    std::unique_ptr<BallColorGenerator> colourGenerator_;
    std::unique_ptr<GameEntityManager> effects_;
    std::vector<PendingBonus> pendingBonuses_;
    std::vector<ChainEventListener*> chainListeners_;
    std::vector<SceneEventListener*> sceneListeners_;
    uint32_t colourCount_;
    float levelTime_;
    uint32_t freezeTime_;
    float freezeDelay_ = 0.0f;
    uint32_t bonusWeights_[BonusKindCount] = {10, 10, 10, 10, 10, 10};
    uint32_t bonusWeightSum_ = 60;
    uint32_t bonusIntervalMin_ = 30;
    uint32_t bonusIntervalMax_ = 40;
    uint32_t colourAlive_[kColourSlots] = {};
    uint32_t frozenCount_ = 0;
    uint32_t levelSphereCount_ = 0;

    // The shared sphere animator.
    float animTime_ = 0.0f;
    uint32_t animCounter_ = 0;
    // Rim shines.
    bool shineContinuous_ = false;
    float shineWait_ = 0.0f;
    bool shineOncePlaying_ = false;
    FrameClock shineClock_;

    uint32_t freezeSoundRefs_ = 0;
    float freezeSoundSeconds_ = -1.0f;
    bool askedFrozenTutorial_ = false;
    bool askedGradualTutorial_ = false;
};

} // namespace lv
