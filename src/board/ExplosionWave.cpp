/*
 * Draws a ring of particles whose radius grows linearly from from_ to to_ over the effect's life.
 * The update only adds up age and asks the manager for removal; draw works out every position from
 * that age, so nothing is kept per particle.
 */
#include "board/ExplosionWave.h"

#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/GameEntityManager.h"
#include "data/GameSettings.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace lv {

ExplosionWave::ExplosionWave(const GameSettings& settings, float x, float y, float radius)
    : GameEntity(effect::kShort), x_(x), y_(y), to_(radius),
      life_(float(std::max(1, setting(Setting::Bonus_Explosion_Time))) / 1000.0f),
      count_(uint32_t(std::clamp(setting(Setting::Bonus_Explosion_Count), 0, 1000))),
      angle0_(float(randomFraction()) * 6.2831853f) {
    float v[2];
    if (const std::u16string* t = settings.getText(u"Bonus_Explosion_Radius");
        t && scanFloats(*t, v, 2) == 2) {
        // Both numbers must parse, or the defaults stand. An end of 1 or less means the caller's
        // radius: "20 0" with radius 80 grows from 20 to 80.
        from_ = v[0];
        to_ = v[1] <= 1.0f ? radius : v[1];
    }
    particle_.resource = art::kExplosionElement;
    particle_.layer = LayerEffects;
}

void ExplosionWave::update(float dt) {
    age_ += dt;
    if (age_ >= life_ && manager_)
        manager_->remove(this);
}

void ExplosionWave::draw(BoardCanvas& canvas) const {
    float t = std::min(1.0f, age_ / life_);
    float r = from_ + (to_ - from_) * t;
    float left = life_ - age_;
    // Fades over the last second; a life of 0.6 s therefore starts at alpha 0.6.
    particle_.alpha = left < 1.0f ? std::max(0.0f, left) : 1.0f;
    for (uint32_t i = 0; i < count_; ++i) {
        float a = angle0_ + 6.2831853f * float(i) / float(count_);
        particle_.x = x_ + std::cos(a) * r;
        particle_.y = y_ + std::sin(a) * r;
        particle_.angle = a;
        canvas.sprite(particle_);
    }
}

} // namespace lv
