/*
 * Draws its own picture in place of the sphere and switches the sphere's visibility to match.
 * Firing sets a flag that onDestroyedOnSphere checks.
 */
#include "board/Bonus_MagicSphere.h"

#include "board/Ball.h"
#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "data/GameSettings.h"

#include <algorithm>

namespace lv {

Bonus_MagicSphere::Bonus_MagicSphere(Ball& sphere, float lifetime) : Bonus(sphere, lifetime) {
    sprite_.resource = art::kBonusSphere + int32_t(sphere.size());
    sprite_.layer = LayerSphere;
}

void Bonus_MagicSphere::fire(uint32_t strength) {
    Bonus::fire(strength);
    fired_ = true;
}

bool Bonus_MagicSphere::update(float dt) {
    if (!Bonus::update(dt))
        return false;
    if (sphere_) {
        // The magic picture replaces the sphere while it is opaque and gives it back as it fades.
        float fade = float(std::max(1, setting(Setting::Bonuses_Disappear_Time))) / 1000.0f;
        // With a fade of 0.5 s, the sphere is hidden from 0.5 s up once the picture is opaque;
        // below 0.5 s it shows.
        if (sprite_.alpha > 250.0f / 255.0f && lifetime_ >= fade)
            sphere_->setShowSphere(false);
        else if (lifetime_ < fade)
            sphere_->setShowSphere(true);
    }
    return true;
}

void Bonus_MagicSphere::draw(BoardCanvas& canvas) const {
    canvas.sprite(sprite_);
}

// A fired bonus leaves the sphere's visibility alone.
void Bonus_MagicSphere::onDestroyedOnSphere() {
    if (!fired_ && sphere_)
        sphere_->setShowSphere(true);
}

} // namespace lv
