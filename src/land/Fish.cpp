/*
 * Plays the jump once at ten frames a second while fading in. The lifetime equals the animation's
 * length, so when it runs out the entity queues its removal and leaves a water ring there.
 */
#include "land/Fish.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

Fish::Fish(float x, float y, uint32_t frames) : MenuEntity(LandEntityId::Fish, int32_t(y)) {
    setPosition(x, y);
    anim_.frames = frames;
    anim_.period = 0.1f;
    anim_.loop = false;
    life_ = anim_.length();
}

void Fish::update(float dt, DwellerManager& land) {
    anim_.advance(dt);
    fadeStep(alpha_, dt);
    submitAnimation(land, AnimFish, anim_, x_, y_, depth_, alpha_);
    life_ -= dt;
    if (life_ < 0.0f) {
        land.removeEntity(this);
        land.addEntity(std::make_unique<WaterWaves>(x_, y_, land.landFrames(AnimWaves)));
    }
}

} // namespace lv
