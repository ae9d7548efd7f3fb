#pragma once
// A bonus sits on one sphere for a while and fires when that sphere is collected.
// The sphere owns it; once collected it waits in the board's pending list until fired.
#include "board/BoardSprite.h"
#include "board/BoardTypes.h"
#include "board/FrameClock.h"

#include <memory>

namespace lv {

class Ball;
class SceneManager;
class BoardCanvas;

class Bonus {
public:
    Bonus(Ball& sphere, float lifetime);
    virtual ~Bonus() = default;
    Bonus(const Bonus&) = delete;
    Bonus& operator=(const Bonus&) = delete;

    // Fires with strength n; the base shows the bonus's name.
    virtual void fire(uint32_t strength);
    virtual void onSphereColourChanged() {}
    virtual BonusKind kind() const = 0;
    // One frame on a sphere; false when the bonus has expired.
    virtual bool update(float dt);
    virtual void draw(BoardCanvas& canvas) const;
    // The sphere is leaving the board: the bonus keeps where it was.
    virtual void detachFromSphere();
    // The sphere deletes the bonus (expired, replaced, level end).
    virtual void onDestroyedOnSphere() {}

    void pauseThisFrame() { paused_ = true; }
    void moveBy(float dx, float dy);
    float lifetime() const { return lifetime_; }
    // Lifetime as a record stores it: hundredths of a second, 0 when unlimited or above 655.35 s.
    uint16_t lifetimeTag() const;
    float x() const { return x_; }
    float y() const { return y_; }
    Ball* sphere() const { return sphere_; }
    uint32_t pulsesDone() const { return pulsesDone_; }
    float alpha() const { return sprite_.alpha; }

protected:
    SceneManager& board_;
    Ball* sphere_;
    BoardSprite sprite_;
    BoardSprite appear_;
    float appearLeft_ = 0.0f;
    BoardSprite light_;
    FrameClock lightClock_;
    float x_, y_;
    float lifetime_;
    float pulseA_ = 0.0f;
    float pulseB_ = 0.0f;
    float pulseFrom_ = 1.0f;
    float pulseTo_ = 1.5f;
    uint32_t pulsesDone_ = 0;
    float nextPulse_ = 0.0f;
    float spriteTime_ = 0.0f;
    bool paused_ = false;
};

// The bonus of a tag (kinds above 5 give none).
std::unique_ptr<Bonus> createBonus(Ball& sphere, const BallBonusTag& tag);
// A random bonus of the enabled kinds weighted by the board's weights, or none.
std::unique_ptr<Bonus> generateRandomBonus(Ball& sphere, SceneManager& board,
                                           const bool enabled[BonusKindCount]);
// A random range in seconds or milliseconds: reversed bounds are swapped.
uint32_t randomInRange(uint32_t lo, uint32_t hi);

} // namespace lv
