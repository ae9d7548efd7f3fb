/*
 * Keeps a character standing in its stay animation, alternating one full play with a random hold.
 * update returns true every time, so only something outside the task ends it.
 */
#include "land/DwellerAITask_StayTillCalled.h"

#include "land/Dweller.h"
#include "land/DwellerAITasks.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

bool DwellerAITask_StayTillCalled::start() {
    if (!owner_)
        return false;
    owner_->face(direction_);
    owner_->play(AnimStay, owner_->rowFor(AnimStay, owner_->facing()));
    idle_ = false;
    phase_ = owner_->animator().length();
    return true;
}

bool DwellerAITask_StayTillCalled::update(float dt) {
    phase_ -= dt;
    if (phase_ <= 0.0f) {
        idle_ = !idle_;
        owner_->animator().holding = idle_;
        // The hold is twice a random idle pause.
        phase_ = idle_ ? 2.0f * randomIdlePause(*owner_) : owner_->animator().length();
    }
    return true;
}

} // namespace lv
