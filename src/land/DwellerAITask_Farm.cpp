/*
 * Adds a sound and an activity timer to the start of farming, and makes the sunflowers grow when
 * it ends.
 */
#include "land/DwellerAITask_Farm.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

namespace lv {

void DwellerAITask_Farm::onStart() {
    DwellerManager& land = owner_->land();
    land.setActivityTimer(LastFarming, -remaining_);
    if (LandCanvas* c = land.canvas())
        c->sound(SoundEffect::Farm);
}

// Called by the base update when the countdown runs out, so an interrupted round grows nothing
// until it is resumed and completed.
void DwellerAITask_Farm::onEnd() {
    DwellerManager& land = owner_->land();
    if (auto* field = static_cast<Sunflowers*>(land.findEntity(Sunflowers::kId)))
        field->grow(land);
    else
        logFormat(u"%s Farm - sunflowers are not found", owner_->kindName());
}

} // namespace lv
