#include "land/DelayAdd.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

DelayAdd::DelayAdd(std::unique_ptr<MenuEntity> payload, float delay)
    : MenuEntity(LandEntityId::None, 0), payload_(std::move(payload)), delay_(delay) {}

void DelayAdd::update(float dt, DwellerManager& land) {
    delay_ -= dt;
    if (delay_ >= 0.0f || !payload_)
        return;
    land.addEntity(std::move(payload_));
    land.removeEntity(this);
}

} // namespace lv
