/*
 * Looks the character up by kind only when paying, so it keeps no pointer, then queues itself for
 * removal.
 */
#include "land/DwellerIncome.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

DwellerIncome::DwellerIncome(uint32_t income, uint32_t kind)
    : MenuEntity(LandEntityId::None, 0), income_(income), kind_(kind) {}

void DwellerIncome::update(float, DwellerManager& land) {
    land.payIncome(income_, land.findCharacter(kind_));
    land.removeEntity(this);
}

} // namespace lv
