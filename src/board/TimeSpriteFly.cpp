/*
 * Flies a bonus sprite to a fixed point on the screen, shedding dust on the way. Each update ages
 * the dust first, then steers the sprite by acceleration, so it curves in. On arrival it adds an
 * explosion effect to its manager and stops being drawn, but the entity stays until its last dust
 * has faded.
 */
#include "board/TimeSpriteFly.h"

#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/GameEntityManager.h"
#include "board/GameEntitySprite.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "platform/Random.h"

#include <cmath>

namespace lv {

namespace {
constexpr float kTimerX = 730.0f;
constexpr float kTimerY = 145.0f;
} // namespace

TimeSpriteFly::TimeSpriteFly(const GameSettings& settings, const BoardSprite& bonusSprite, float x, float y)
    : GameEntity(effect::kLong), sprite_(bonusSprite) {
    sprite_.x = x;
    sprite_.y = y;
    sprite_.alpha = 1.0f;
    sprite_.layer = LayerFlights;
    float v[2];
    if (const std::u16string* t = settings.getText(u"Bonus_Time_ParticlePeriod");
        t && scanFloats(*t, v, 2) == 2) {
        // The setting holds milliseconds in either order: "80 40" gives 0.04 to 0.08 seconds. With
        // fewer than two numbers the members keep their initial values.
        dustMin_ = std::min(v[0], v[1]) / 1000.0f;
        dustMax_ = std::max(v[0], v[1]) / 1000.0f;
    }
    dust_.reserve(64);
}

void TimeSpriteFly::update(float dt) {
    const float fall = float(setting(Setting::Bonus_Time_DustFall));
    for (size_t i = 0; i < dust_.size();) {
        dust_[i].age += dt;
        dust_[i].sprite.y += fall * dt;
        dust_[i].sprite.alpha = std::max(0.0f, 1.0f - dust_[i].age);
        if (dust_[i].age >= 1.0f) {
            // The last grain fills the gap and i stays put, so the moved grain is still aged this
            // frame.
            dust_[i] = dust_.back();
            dust_.pop_back();
        } else {
            ++i;
        }
    }
    if (!arrived_) {
        float dx = kTimerX - sprite_.x, dy = kTimerY - sprite_.y;
        float d = std::sqrt(dx * dx + dy * dy);
        if (d < 30.0f) {
            arrived_ = true;
            if (manager_)
                manager_->add(std::make_unique<GameEntitySprite>(
                    art::kTimeExplode, kTimerX, kTimerY, float(setting(Setting::Bonus_Time_ExplodeFPS)),
                    manager_->board().environment().art.oneShotFrames));
        } else {
            // Steer harder the closer it gets.
            float pull = 900.0f + 60000.0f / (d + 10.0f);
            vx_ += dx / d * pull * dt;
            vy_ += dy / d * pull * dt;
            float speed = std::sqrt(vx_ * vx_ + vy_ * vy_);
            if (speed > 900.0f) {
                vx_ *= 900.0f / speed;
                vy_ *= 900.0f / speed;
            }
            sprite_.x += vx_ * dt;
            sprite_.y += vy_ * dt;
            dustWait_ -= dt;
            // At 64 grains, the reserved capacity, the wait keeps running down, so a new grain
            // appears as soon as one fades.
            if (dustWait_ <= 0.0f && dust_.size() < 64) {
                dustWait_ = dustMin_ + (dustMax_ - dustMin_) * float(randomFraction());
                BoardSprite s;
                s.resource = art::kTimeDust;
                s.x = sprite_.x;
                s.y = sprite_.y;
                s.layer = LayerFlights;
                dust_.push_back({s, 0.0f});
            }
        }
    }
    if (arrived_ && dust_.empty() && manager_)
        manager_->remove(this);
}

void TimeSpriteFly::draw(BoardCanvas& canvas) const {
    for (const Dust& d : dust_)
        canvas.sprite(d.sprite);
    if (!arrived_)
        canvas.sprite(sprite_);
}

} // namespace lv
