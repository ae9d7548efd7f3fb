#pragma once
// A sphere in a slot of the board: colour, size and rim, the bonus it carries and its
// own freezing (countdown, freeze animation, thaw).
#include "board/Entity.h"
#include "board/FrameClock.h"

#include <memory>

namespace lv {

class Bonus;

class Ball : public Entity {
public:
    Ball(SceneManager& owner, const BallRecord& record, uint32_t slot);
    ~Ball() override;

    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;
    void moveBy(float dx, float dy) override;

    uint32_t size() const { return size_; }
    uint32_t colour() const { return colour_; }
    uint32_t rim() const { return rim_; }
    uint32_t slot() const { return slot_; }
    // The editor renumbers slots when a sphere is removed.
    void setSlot(uint32_t slot) { slot_ = slot; }
    BallRecord record() const;

    // Changes the picture and tells the bonus; the scene keeps the counts.
    void setColour(uint32_t colour);
    void setRim(uint32_t rim);

    Bonus* bonus() const { return bonus_.get(); }
    // Attaching replaces (and deletes) a bonus the sphere had.
    void attachBonus(std::unique_ptr<Bonus> bonus);
    std::unique_ptr<Bonus> detachBonus();
    void deleteBonus();
    bool carries(BonusKind kind) const;

    bool inChain() const { return inChain_; }
    void setInChain(bool in);
    bool frozen() const { return frozen_; }
    bool hasFreezeSprite() const { return hasFreeze_; }
    // Frozen and the freeze animation has played its last frame: it cannot be linked.
    bool isFullyFrozen() const;
    bool bornFrozen() const { return bornFrozen_; }
    float freezeCountdown() const { return freezeCountdown_; }

    // Freezing. startFrozen: created with a running freeze animation. freezeNow: the
    // editor's instant freeze. unfreeze: thaw, with or without the animation.
    void scheduleFreeze();
    void startFrozen();
    void freezeNow();
    void unfreeze(bool animated);
    // One frame of gradual freezing; true when the sphere has just become fully frozen.
    // While the level's clock stands still (clockRuns false) no freeze starts or goes
    // on and the bonus keeps its lifetime; a thaw, the answer to a chain, plays on.
    bool updateFreeze(float dt, bool clockRuns = true);

    // The shared sphere animator.
    bool animated() const { return animated_; }
    void setAnimated(bool a);
    void applyAnimFrame(uint32_t counter);
    void setShowSphere(bool show) { showSphere_ = show; }
    bool showSphere() const { return showSphere_; }

    // The rim overlay's shine frame, or -1 for none (set by the scene's shine clock).
    void setShineFrame(int32_t resource, int32_t frame) {
        shineResource_ = resource;
        shineFrame_ = frame;
    }

private:
    void startFreezeAppear();
    void releaseFreezeSound();
    void refreshSphereFrame();
    void refreshRimFrame();

    int animFrameSeen_ = -1;
    bool animated_ = true;
    bool showSphere_ = true;
    BoardSprite shadow_;
    BoardSprite rimSprite_;
    uint32_t rim_ = RimNone;
    std::unique_ptr<Bonus> bonus_;
    uint32_t size_;
    uint32_t colour_;
    bool hasFreeze_ = false;
    BoardSprite freezeSprite_;
    FrameClock freezeClock_;
    bool frozen_ = false;
    bool frozenReported_ = false;
    bool inChain_ = false;
    bool bornFrozen_ = false;
    float freezeCountdown_ = kForever;
    bool freezeSoundOn_ = false;
    uint32_t slot_;
    int32_t shineResource_ = -1;
    int32_t shineFrame_ = -1;
};

} // namespace lv
