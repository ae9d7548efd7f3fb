/*
 * Plays a wave a scripted number of times, falling back to the walk animation for a character that
 * has no wave. With neither one, start logs the lack and fails.
 */
#include "land/DwellerAITask_Wave.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

namespace lv {

bool DwellerAITask_Wave::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.empty()) {
        logFormat(u"%s waypoints: 'Wave' requires 1 param, but no params found", kind);
        return false;
    }
    if (a.size() > 1)
        logFormat(u"Warning! %s waypoints - 'Wave' more than 1 argument found", kind);
    plays = a[0];
    // A count of 0 would mean no play at all, so it is raised to 1.
    if (plays == 0) {
        logFormat(u"Warning! %s waypoints - 'Wave' invalid argument", kind);
        plays = 1;
    }
    return true;
}

bool DwellerAITask_Wave::start() {
    if (!owner_)
        return false;
    if (owner_->hasAnim(AnimWave))
        playedAnim_ = AnimWave;
    else if (owner_->hasAnim(AnimWalk))
        playedAnim_ = AnimWalk;
    else {
        logFormat(u"%s Wave - no wave or walk animation", owner_->kindName());
        return false;
    }
    // The base start comes last, once playedAnim_ is settled.
    return DwellerAITask_Play::start();
}

} // namespace lv
