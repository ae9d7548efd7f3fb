/*
 * Moves a character to a scripted point and facing in one go. The work is done in start, and the
 * first update then ends the task.
 */
#include "land/DwellerAITask_SetPosition.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

namespace lv {

bool DwellerAITask_SetPosition::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.size() < 3) {
        logFormat(u"%s waypoints: 'SetPosition' requires 3 params, but %u params found", kind,
                  uint32_t(a.size()));
        return false;
    }
    if (a.size() > 3)
        logFormat(u"Warning: %s waypoints - 'SetPosition' more than 3 arguments found", kind);
    // The arguments are unsigned, so a script cannot name a negative coordinate.
    x = float(a[0]);
    y = float(a[1]);
    direction_ = a[2];
    if (direction_ > 7) {
        logFormat(u"%s waypoints: 'SetPosition' 3rd param: invalid direction index", kind);
        // An invalid direction does not reject the action; the character faces 0 instead.
        direction_ = 0;
    }
    return true;
}

bool DwellerAITask_SetPosition::start() {
    if (!owner_)
        return false;
    owner_->setPosition(x, y);
    owner_->face(direction_);
    return true;
}

} // namespace lv
