/*
 * Keeps a sphere's pictures, its bonus and its freezing in step. Two flags hold the freeze state:
 * hasFreeze_ means a freeze picture is shown and frozen_ that the sphere is freezing or frozen, so
 * hasFreeze_ alone is a thaw. updateFreeze runs the countdown, starts the freeze and plays a thaw
 * to its end, while unfreeze begins the thaw and scheduleFreeze draws the next countdown. Changes
 * of frozen_ through these methods go to the scene's count, which in turn limits new freezes.
 */
#include "board/Ball.h"

#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/BoardTutorialSink.h"
#include "board/Bonus.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "platform/Random.h"

namespace lv {

namespace {
// The thaw picture's centre lies below the sphere so that the falling ice shows.
constexpr float kThawOffset[3][2] = {{-1.0f, 34.5f}, {-1.5f, 42.0f}, {-1.5f, 50.5f}};
} // namespace

Ball::Ball(SceneManager& owner, const BallRecord& record, uint32_t slot)
    : Entity(owner, EntityBall, record.x, record.y, ballRadius(record.size)),
      size_(record.size > 2 ? 2u : record.size),
      colour_(record.colour > kRandomColour ? kRandomColour : record.colour), slot_(slot) {
    sprite_.layer = LayerSphere;
    sprite_.resource =
        colour_ == kRandomColour ? art::kRandomSphere + int32_t(size_) : art::kSpheres + int32_t(size_);
    animated_ = setting(Setting::AllSpheresAnim) != 0;
    refreshSphereFrame();
    // Shadow and rim start as copies of the finished sphere sprite to take over its position.
    shadow_ = sprite_;
    shadow_.resource = art::kShadow + int32_t(size_);
    shadow_.frame = 0;
    shadow_.layer = LayerShadow;
    float shift[2] = {0.0f, 0.0f};
    if (owner.shadowShift(size_, shift)) {
        shadow_.x += shift[0];
        shadow_.y += shift[1];
    }
    rimSprite_ = sprite_;
    rimSprite_.resource = art::kRims + int32_t(size_);
    rimSprite_.layer = LayerRim;
    // Comes after the copy above, which would otherwise overwrite the rim's frame.
    setRim(record.rim > 2 ? RimNone : record.rim);
}

// A held freeze sound must be given back, and the bonus is told before it goes.
Ball::~Ball() {
    releaseFreezeSound();
    deleteBonus();
}

BallRecord Ball::record() const {
    BallRecord r;
    r.x = sprite_.x;
    r.y = sprite_.y;
    r.size = size_;
    r.colour = colour_;
    r.rim = rim_;
    return r;
}

void Ball::refreshSphereFrame() {
    if (colour_ == kRandomColour) {
        sprite_.frame = 0;
        return;
    }
    // Each colour is a row of n frames: with n = 12, colour 3 and counter 14 the frame is 3 * 12 +
    // 14 % 12 = 38. An n of 0 must not reach the modulus.
    uint32_t n = owner_.environment().art.sphereFrames[size_];
    uint32_t frame = animated_ && animFrameSeen_ > 0 ? uint32_t(animFrameSeen_) % (n ? n : 1) : 0;
    sprite_.frame = colour_ * n + frame;
}

void Ball::refreshRimFrame() {
    // Gold rims are the first row, silver the second; the column is the colour.
    uint32_t column = colour_ == kRandomColour ? 0 : colour_;
    // RimNone lands in the silver row as well, but draw skips the rim then.
    rimSprite_.frame = (rim_ == RimGold ? 0u : kColourCount) + column;
}

void Ball::setColour(uint32_t colour) {
    colour_ = colour > kRandomColour ? kRandomColour : colour;
    sprite_.resource =
        colour_ == kRandomColour ? art::kRandomSphere + int32_t(size_) : art::kSpheres + int32_t(size_);
    refreshSphereFrame();
    refreshRimFrame();
    // Told last, so that the bonus finds the new colour in place.
    if (bonus_)
        bonus_->onSphereColourChanged();
}

void Ball::setRim(uint32_t rim) {
    rim_ = rim > 2 ? RimNone : rim;
    refreshRimFrame();
}

void Ball::attachBonus(std::unique_ptr<Bonus> bonus) {
    deleteBonus();
    bonus_ = std::move(bonus);
}

// Ownership passes to the caller, null if there was no bonus. Unlike deleteBonus, this does not
// report the bonus as destroyed.
std::unique_ptr<Bonus> Ball::detachBonus() {
    if (bonus_)
        bonus_->detachFromSphere();
    return std::move(bonus_);
}

void Ball::deleteBonus() {
    if (!bonus_)
        return;
    bonus_->onDestroyedOnSphere();
    bonus_.reset();
}

bool Ball::carries(BonusKind kind) const {
    return bonus_ && bonus_->kind() == kind;
}

// Unless all spheres are animated, one moves only while in the chain and returns to its first
// frame on leaving.
void Ball::setInChain(bool in) {
    inChain_ = in;
    if (setting(Setting::AllSpheresAnim) == 0) {
        animated_ = in;
        if (!in) {
            animFrameSeen_ = -1;
            refreshSphereFrame();
        }
    }
}

void Ball::setAnimated(bool a) {
    animated_ = a;
    refreshSphereFrame();
}

void Ball::applyAnimFrame(uint32_t counter) {
    // The scene's counter may come again unchanged; the frame is then already right.
    if (!animated_ || animFrameSeen_ == int(counter))
        return;
    animFrameSeen_ = int(counter);
    refreshSphereFrame();
}

bool Ball::isFullyFrozen() const {
    return frozen_ && hasFreeze_ && freezeClock_.atLastFrame();
}

// Freezing is off when the scene gives 0 seconds. The appear time is subtracted so that the sphere
// is fully frozen, not just starting, around the drawn moment.
void Ball::scheduleFreeze() {
    uint32_t f = owner_.effectiveFreezeSeconds();
    if (f == 0) {
        freezeCountdown_ = kForever;
        return;
    }
    uint32_t u = randomU32();
    uint32_t r = randomU32();
    float sign = u <= 0x80000000u ? -1.0f : 1.0f;
    // A quarter of F in milliseconds, in 64 bits: 250 F does not fit 32 for every F.
    const uint64_t quarter = uint64_t(f) * 250u;
    // With f = 20 the quarter is 5000, so the shift is up to 4.999 s either way; with 1000 ms of
    // appear time the countdown falls between about 14 and 24 s.
    freezeCountdown_ = float(f) + sign * float(uint64_t(r) % quarter) / 1000.0f -
                       float(setting(Setting::Freeze_Appear_Time)) / 1000.0f;
}

void Ball::startFreezeAppear() {
    const BoardArt& a = owner_.environment().art;
    hasFreeze_ = true;
    frozenReported_ = false;
    freezeSprite_ = sprite_;
    freezeSprite_.resource = art::kFreezeAppear + int32_t(size_);
    freezeSprite_.frame = 0;
    freezeSprite_.layer = LayerFreeze;
    freezeClock_ = FrameClock::overSeconds(float(setting(Setting::Freeze_Appear_Time)) / 1000.0f,
                                           a.freezeAppearFrames[size_], false);
    // Counts from the first frame of the freeze, and only once.
    if (!frozen_) {
        frozen_ = true;
        owner_.changeFrozenCount(+1);
    }
}

void Ball::startFrozen() {
    bornFrozen_ = true;
    freezeCountdown_ = -0.1f;
    startFreezeAppear();
    owner_.requestTutorialOnce(BoardTutorialSink::kFrozenSpheres);
}

// Also does nothing during a thaw, which still has its freeze picture.
void Ball::freezeNow() {
    if (hasFreeze_)
        return;
    freezeCountdown_ = -0.1f;
    startFreezeAppear();
    freezeClock_.toLastFrame();
    freezeSprite_.frame = freezeClock_.index;
    // Marked as reported, so updateFreeze neither announces this freeze nor plays its sound.
    frozenReported_ = true;
    owner_.requestTutorialOnce(BoardTutorialSink::kGradualFreeze);
}

void Ball::releaseFreezeSound() {
    // The flag pairs each acquire with one release, however often this is called.
    if (freezeSoundOn_) {
        freezeSoundOn_ = false;
        owner_.releaseFreezeSound();
    }
}

// With animation, hasFreeze_ stays set until updateFreeze has played the thaw. Without it the ice
// vanishes at once. Either way a new countdown is drawn, even if nothing was frozen.
void Ball::unfreeze(bool withAnimation) {
    if (withAnimation) {
        if (hasFreeze_ && frozen_) {
            const BoardArt& a = owner_.environment().art;
            freezeSprite_.resource = art::kFreezeDisappear + int32_t(size_);
            freezeSprite_.frame = 0;
            freezeSprite_.x = sprite_.x + kThawOffset[size_][0];
            freezeSprite_.y = sprite_.y + kThawOffset[size_][1];
            freezeClock_ = FrameClock::atFps(float(setting(Setting::freeze_disappear_FPS)),
                                             a.freezeDisappearFrames[size_], false);
            frozen_ = false;
            owner_.changeFrozenCount(-1);
            releaseFreezeSound();
        }
    } else {
        if (hasFreeze_) {
            hasFreeze_ = false;
            if (frozen_)
                owner_.changeFrozenCount(-1);
        }
        frozen_ = false;
        releaseFreezeSound();
    }
    scheduleFreeze();
}

bool Ball::updateFreeze(float dt, bool clockRuns) {
    bool becameFrozen = false;
    // A bonus does not age under ice or while the clock stands still.
    if ((frozen_ || !clockRuns) && bonus_)
        bonus_->pauseThisFrame();
    if (hasFreeze_ && !frozen_) {
        // A thaw plays to its end even while the sphere is in the chain.
        freezeClock_.advance(dt);
        freezeSprite_.frame = freezeClock_.index;
        if (freezeClock_.finished) {
            hasFreeze_ = false;
            // Drawn afresh, so that the countdown runs from the end of the thaw and not from its
            // start.
            scheduleFreeze();
        }
        return false;
    }
    // In the chain both the countdown and a running freeze stand still.
    if (inChain_ || !clockRuns)
        return false;
    freezeCountdown_ -= dt;
    if (hasFreeze_) {
        freezeClock_.advance(dt);
        freezeSprite_.frame = freezeClock_.index;
        if (!frozenReported_ && freezeClock_.atLastFrame()) {
            frozenReported_ = true;
            releaseFreezeSound();
            becameFrozen = true;
            owner_.tellTutorial(BoardEvent::SphereFrozen, slot_);
        } else if (!frozenReported_ && !freezeSoundOn_) {
            // Started so that the sound ends with the freeze; a sound longer than the
            // animation starts at once.
            float remaining =
                freezeClock_.period * float(freezeClock_.count - freezeClock_.index) - freezeClock_.time;
            // With a period of 0.1 s, 10 frames, index 7 and 0.04 s into the frame, 0.26 s remain,
            // so a sound of 0.3 s starts now.
            if (remaining - owner_.freezeSoundSeconds() <= 0.0f) {
                freezeSoundOn_ = true;
                owner_.acquireFreezeSound();
            }
        }
    } else if (freezeCountdown_ < 0.0f) {
        uint32_t slots = owner_.slotCount();
        // A whole percentage: 7 of 60 slots give 11, so a limit of 12 still lets one start. At the
        // limit the sphere draws a new countdown instead of waiting for room.
        if (slots && owner_.frozenCount() * 100u / slots < uint32_t(setting(Setting::MaxFreeze)))
            startFreezeAppear();
        else
            scheduleFreeze();
    }
    return becameFrozen;
}

void Ball::update(float dt) {
    // A bonus returning false has run out.
    if (bonus_ && !bonus_->update(dt))
        deleteBonus();
}

void Ball::draw(BoardCanvas& canvas) const {
    canvas.sprite(shadow_);
    if (showSphere_)
        canvas.sprite(sprite_);
    if (rim_ != RimNone) {
        canvas.sprite(rimSprite_);
        if (shineResource_ >= 0 && shineFrame_ >= 0) {
            BoardSprite s = rimSprite_;
            s.resource = shineResource_;
            s.frame = uint32_t(shineFrame_);
            canvas.sprite(s);
        }
    }
    if (hasFreeze_)
        canvas.sprite(freezeSprite_);
    if (bonus_)
        bonus_->draw(canvas);
}

void Ball::moveBy(float dx, float dy) {
    sprite_.moveBy(dx, dy);
    shadow_.moveBy(dx, dy);
    rimSprite_.moveBy(dx, dy);
    // Moved even when hidden; startFreezeAppear takes the position afresh anyway.
    freezeSprite_.moveBy(dx, dy);
    if (bonus_)
        bonus_->moveBy(dx, dy);
}

} // namespace lv
