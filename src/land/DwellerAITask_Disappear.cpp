/*
 * Fades a character out, keeps it hidden for a scripted time and fades it in again facing a chosen
 * direction. start sets up phase 0, and update moves through the later phases whenever phaseLeft_
 * runs out. The character's busy count is raised from start until the last phase ends.
 */
#include "land/DwellerAITask_Disappear.h"

#include "land/BuildingPieces.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

namespace lv {

bool DwellerAITask_Disappear::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.size() < 3) {
        logFormat(u"%s waypoints: 'Disappear' requires 3 params, but %u params found", kind,
                  uint32_t(a.size()));
        return false;
    }
    if (a.size() > 3)
        logFormat(u"Warning! %s waypoints - 'Disappear' more than 3 arguments found", kind);
    // The script gives milliseconds: 2500 becomes 2.5 s. A zero is replaced by one second below.
    seconds = float(a[0]) * 0.001f;
    if (a[0] == 0) {
        logFormat(u"%s waypoints - 'Disappear' time can not be negative (1st param)", kind);
        seconds = 1.0f;
    }
    direction_ = a[1];
    if (direction_ > 7) {
        logFormat(u"%s waypoints - 'Disappear' invalid direction index (2nd param)", kind);
        direction_ = 7;
    }
    water = a[2] != 0;
    return true;
}

float DwellerAITask_Disappear::timeEstimate() const {
    // Three fades of 1.5 s each plus the hidden time, so 2 s hidden gives 6.5 s.
    return 4.5f + seconds;
}

bool DwellerAITask_Disappear::start() {
    if (!owner_)
        return false;
    // The last phase of update takes this back.
    ++owner_->busy;
    phase_ = 0;
    phaseLeft_ = 1.5f;
    if (water) {
        owner_->play(AnimStay, owner_->rowFor(AnimStay, owner_->facing()));
        // The cast relies on the MineDoor id belonging to a Building_Door; with no such entity the
        // door step is skipped.
        if (auto* door = static_cast<Building_Door*>(owner_->land().findEntity(LandEntityId::MineDoor)))
            door->open();
        owner_->fadeTo(0.0f, 1.0f / 3.0f);
    } else {
        owner_->play(AnimWalk, owner_->rowFor(AnimWalk, owner_->facing()));
        // Out of the water the character walks while it fades to one third: two thirds of the
        // opacity spread over the 1.5 s of this phase.
        owner_->fadeTo(1.0f / 3.0f, (2.0f / 3.0f) / 1.5f);
    }
    return true;
}

bool DwellerAITask_Disappear::update(float dt) {
    phaseLeft_ -= dt;
    if (phaseLeft_ > 0.0f)
        return true;
    switch (phase_) {
    case 0:
        owner_->fadeTo(0.0f, 1.0f / 1.5f);
        phase_ = 1;
        phaseLeft_ = 1.5f;
        return true;
    case 1:
        // The hidden wait begins here, after the second fade has had its 1.5 s.
        phase_ = 2;
        phaseLeft_ = seconds;
        return true;
    case 2:
        // Turned while still hidden, so the change of facing is not seen.
        owner_->face(direction_);
        owner_->play(AnimStay, owner_->rowFor(AnimStay, direction_));
        owner_->fadeTo(1.0f, 1.0f / 1.5f);
        phase_ = 3;
        phaseLeft_ = 1.5f;
        return true;
    default:
        --owner_->busy;
        return false;
    }
}

} // namespace lv
