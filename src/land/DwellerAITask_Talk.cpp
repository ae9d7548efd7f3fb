/*
 * Checks the two script arguments of Talk, a direction index and a play count, repairing bad
 * values with a warning.
 */
#include "land/DwellerAITask_Talk.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

namespace lv {

bool DwellerAITask_Talk::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.empty()) {
        logFormat(u"%s waypoints: 'Talk' requires 2 params, but no params found", kind);
        return false;
    }
    if (a.size() > 2)
        logFormat(u"Warning! %s waypoints - 'Talk' more than 2 arguments found", kind);
    direction_ = a[0];
    if (direction_ > 7) {
        logFormat(u"Warning! %s waypoints - 'Talk' invalid direction index", kind);
        direction_ = 7;
    }
    // A missing second argument counts as 0, so it ends like a written 0: a warning and one play.
    plays = a.size() > 1 ? a[1] : 0;
    if (plays == 0) {
        logFormat(u"Warning! %s waypoints - 'Talk' invalid second param", kind);
        plays = 1;
    }
    return true;
}

} // namespace lv
