/*
 * Drifts down at 8 units a second, swinging through its frames and back, until its lifetime ends.
 */
#include "land/Leaf.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Random.h"

namespace lv {

Leaf::Leaf(float x, float y, uint32_t frames) : MenuEntity(LandEntityId::Leaf, int32_t(y)) {
    setPosition(x, y);
    anim_.frames = frames;
    anim_.period = 1.0f / 8.0f;
    anim_.pingPong = true;
    float spread = float(randomU32() % 500) * 0.001f;
    // Between 2.501 and 3.499 seconds, so leaves born together vanish apart.
    life_ = 3.0f + ((randomU32() & 1) ? spread : -spread);
}

void Leaf::update(float dt, DwellerManager& land) {
    anim_.advance(dt);
    fadeStep(alpha_, dt);
    y_ += 8.0f * dt;
    // Depth follows the fall, keeping the sorting right.
    depth_ = int32_t(y_);
    submitAnimation(land, AnimLeaf, anim_, x_, y_, depth_, alpha_);
    life_ -= dt;
    if (life_ < 0.0f)
        land.removeEntity(this);
}

} // namespace lv
