/*
 * Holds a character still in one direction for a scripted time. setArguments takes milliseconds
 * and a direction, start freezes the animation, and update releases it when the countdown ends.
 */
#include "land/DwellerAITask_Wait.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

namespace lv {

bool DwellerAITask_Wait::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.size() < 2) {
        logFormat(u"%s waypoints: 'Wait' requires 2 params, but %u params found", kind, uint32_t(a.size()));
        return false;
    }
    if (a.size() > 2)
        logFormat(u"Warning: %s waypoints - 'Wait' more than 2 arguments found", kind);
    milliseconds = a[0];
    direction_ = a[1];
    // Unlike a missing argument, a bad direction does not reject the action; 8 or more becomes 0.
    if (direction_ > 7) {
        logFormat(u"%s waypoints: 'Wait' - second argument is the direction index, should be in range [0;7]",
                  kind);
        direction_ = 0;
    }
    return true;
}

bool DwellerAITask_Wait::start() {
    if (!owner_)
        return false;
    // Script time is in milliseconds, task time in seconds: 1500 becomes 1.5.
    beginCountdown(float(milliseconds) * 0.001f);
    owner_->face(direction_);
    owner_->play(AnimPosition, owner_->rowFor(AnimPosition, direction_));
    owner_->animator().holding = true;
    return true;
}

bool DwellerAITask_Wait::update(float dt) {
    remaining_ -= dt;
    if (remaining_ > 0.0f)
        return true;
    // Undoes the hold set in start, so it does not carry over into what follows.
    owner_->animator().holding = false;
    return false;
}

} // namespace lv
