/*
 * Steers a sprite to a target point, turning its velocity harder and shrinking the picture as it
 * gets nearer. A counted flight with a manager reports its landing once: on arrival, or from the
 * destructor if it is destroyed on the way.
 */
#include "board/RimFlight.h"

#include "board/BoardCanvas.h"
#include "board/GameEntityManager.h"

#include <algorithm>
#include <cmath>

namespace lv {

RimFlight::RimFlight(const BoardSprite& picture, float targetX, float targetY, float vx, float vy,
                     bool countsAsRim)
    : GameEntity(effect::kLong), sprite_(picture), tx_(targetX), ty_(targetY), vx_(vx), vy_(vy),
      rim_(countsAsRim) {
    sprite_.layer = LayerFlights;
    float dx = tx_ - sprite_.x, dy = ty_ - sprite_.y;
    // At least 1, so that update never divides by zero.
    startDistance_ = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
}

RimFlight::~RimFlight() {
    if (rim_ && manager_ && !landed_)
        manager_->rimLanded();
}

void RimFlight::update(float dt) {
    if (landed_)
        return;
    float dx = tx_ - sprite_.x, dy = ty_ - sprite_.y;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d < 20.0f) {
        // Set before the report, so that the destructor does not make a second one.
        landed_ = true;
        if (rim_ && manager_)
            manager_->rimLanded();
        if (manager_)
            manager_->remove(this);
        return;
    }
    float closeness = 1.0f - std::min(1.0f, d / startDistance_);
    float steer = 4.0f + 20.0f * closeness;
    float speed = 700.0f;
    // The factor stops at 1, so a long frame cannot overshoot the wanted velocity. Halfway there
    // steer is 14, and a frame of 0.05 s closes 70 % of the difference.
    vx_ += (dx / d * speed - vx_) * std::min(1.0f, steer * dt);
    vy_ += (dy / d * speed - vy_) * std::min(1.0f, steer * dt);
    sprite_.x += vx_ * dt;
    sprite_.y += vy_ * dt;
    sprite_.scale = 1.0f - 0.7f * closeness;
    sprite_.angle += 6.0f * dt;
}

void RimFlight::draw(BoardCanvas& canvas) const {
    if (!landed_)
        canvas.sprite(sprite_);
}

} // namespace lv
