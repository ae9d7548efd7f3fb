/*
 * Steps an animation on each update and submits it at full opacity; it never removes itself.
 */
#include "land/PersistentEntity.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

// Entities with the same animation number get the same id.
PersistentEntity::PersistentEntity(uint32_t animation, float x, float y, int32_t depth, uint32_t frames)
    : MenuEntity(LandEntityId::FirstAnimation + animation, depth), animation_(animation) {
    setPosition(x, y);
    anim_.frames = frames;
    anim_.period = 0.1f;
}

void PersistentEntity::update(float dt, DwellerManager& land) {
    anim_.advance(dt);
    submitAnimation(land, animation_, anim_, x_, y_, depth_, 1.0f);
}

} // namespace lv
