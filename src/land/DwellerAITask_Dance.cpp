/*
 * Sets the land's LastDance timer to minus the dance's length left.
 */
#include "land/DwellerAITask_Dance.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

void DwellerAITask_Dance::onStart() {
    owner_->land().setActivityTimer(LastDance, -remaining_);
}

} // namespace lv
