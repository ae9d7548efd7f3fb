/*
 * Puts an income entity on the land, at once or after a scripted delay, and ends without ever
 * reaching update.
 */
#include "land/DwellerAITask_Income.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

namespace lv {

bool DwellerAITask_Income::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.size() > 1)
        logFormat(u"Warning! %s waypoints - 'Income' more than one argument found", kind);
    // The argument is optional; without it the income is not delayed.
    delayMs = a.empty() ? 0 : a[0];
    return true;
}

bool DwellerAITask_Income::start() {
    if (!owner_)
        return false;
    DwellerManager& land = owner_->land();
    auto income = std::make_unique<DwellerIncome>(income_, owner_->kind());
    if (delayMs > 0)
        land.addEntity(std::make_unique<DelayAdd>(std::move(income), float(delayMs) * 0.001f));
    else
        land.addEntity(std::move(income));
    // Nothing is left to run: the land now owns the entity, so the delay does not hold up the
    // character.
    return false;
}

} // namespace lv
