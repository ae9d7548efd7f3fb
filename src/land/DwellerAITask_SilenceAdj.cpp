/*
 * Raises or lowers the character's busy count in start and returns false, so update should not run
 * and logs if it does.
 */
#include "land/DwellerAITask_SilenceAdj.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

namespace lv {

bool DwellerAITask_SilenceAdj::start() {
    if (owner_)
        owner_->busy += begin_ ? 1 : -1;
    return false; // done at once
}

bool DwellerAITask_SilenceAdj::update(float) {
    logFormat(u"%s waypoints - SilenceAdj task update called!", owner_ ? owner_->kindName() : u"");
    return false;
}

} // namespace lv
