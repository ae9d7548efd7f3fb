/*
 * Plays a copied picture once, its scale moving linearly while its opacity falls to zero, then
 * asks its manager to remove it.
 */
#include "board/BonusPulseSprite.h"

#include "board/BoardCanvas.h"
#include "board/GameEntityManager.h"
#include "data/GameSettings.h"

#include <algorithm>

namespace lv {

BonusPulseSprite::BonusPulseSprite(const BoardSprite& picture, float scaleFrom, float scaleTo, float seconds)
    : GameEntity(effect::kShort), sprite_(picture), from_(scaleFrom), to_(scaleTo),
      life_(seconds > 0.0f ? seconds : 0.3f), alpha0_(float(setting(Setting::Bonuses_Pulse_Alpha)) / 100.0f) {
    sprite_.layer = LayerEffects;
}

void BonusPulseSprite::update(float dt) {
    age_ += dt;
    // With a life of 0.4 s and scales 1.0 to 1.5, age 0.1 gives t = 0.25 and scale 1.125.
    float t = std::min(1.0f, age_ / life_);
    sprite_.scale = from_ + (to_ - from_) * t;
    sprite_.alpha = alpha0_ * (1.0f - t);
    if (age_ >= life_ && manager_)
        manager_->remove(this);
}

void BonusPulseSprite::draw(BoardCanvas& canvas) const {
    canvas.sprite(sprite_);
}

} // namespace lv
