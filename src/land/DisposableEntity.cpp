#include "land/DisposableEntity.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

DisposableEntity::DisposableEntity(uint32_t animation, float x, float y, float lifetime, uint32_t frames)
    : MenuEntity(LandEntityId::FirstAnimation + animation, 800), animation_(animation) {
    setPosition(x, y);
    anim_.frames = frames;
    anim_.period = 0.1f;
    if (lifetime <= 0.0f) {
        anim_.loop = false;
        lifetime = anim_.length();
    }
    life_ = lifetime;
}

void DisposableEntity::update(float dt, DwellerManager& land) {
    anim_.advance(dt);
    fadeStep(alpha_, dt);
    submitAnimation(land, animation_, anim_, x_, y_, depth_, alpha_);
    life_ -= dt;
    if (life_ < 0.0f)
        land.removeEntity(this);
}

void DisposableEntity::simulate(float dt, DwellerManager& land) {
    life_ -= dt;
    if (life_ < 0.0f)
        land.removeEntity(this);
}

} // namespace lv
