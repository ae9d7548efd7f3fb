/*
 * Plays an animation for a number of plays or a fixed time, and gives derived tasks hooks at the
 * start and the end. start fixes the countdown, turns the character and calls onStart; update
 * counts down and calls onEnd once the time is up.
 */
#include "land/DwellerAITask_Play.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

#include <cmath>

namespace lv {

namespace {
bool onePlaysArgument(const std::vector<uint32_t>& a, const char16_t* kind, const char16_t* action,
                      uint32_t& plays) {
    // plays keeps its old value when the argument is missing.
    if (a.empty()) {
        logFormat(u"%s waypoints: '%s' requires 1 param, but no params found", kind, action);
        return false;
    }
    if (a.size() > 1)
        logFormat(u"Warning! %s waypoints - '%s' more than 1 argument found", kind, action);
    plays = a[0];
    return true;
}
} // namespace

bool DwellerAITask_Play::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    return onePlaysArgument(a, kind, name_.c_str(), plays);
}

float DwellerAITask_Play::playLength() const {
    if (!owner_)
        return 0.0f;
    uint32_t a = playedAnim_ != kNoAnim ? playedAnim_ : anim_;
    float one = owner_->anim(a).playLength();
    // A fixed length is cut down to whole plays: 10 s of a 3 s animation gives 9 s. An animation
    // of no length uses the fixed time as it is.
    if (fixedLength > 0.0f)
        return one > 0.0f ? std::floor(fixedLength / one) * one : fixedLength;
    return float(plays) * one;
}

float DwellerAITask_Play::timeEstimate() const {
    return resume_ ? remaining_ : playLength();
}

uint32_t DwellerAITask_Play::endDirection() const {
    return direction_ != kNoDirection ? direction_ : (owner_ ? owner_->facing() : kNoDirection);
}

bool DwellerAITask_Play::start() {
    if (!owner_)
        return false;
    if (playedAnim_ == kNoAnim)
        playedAnim_ = anim_;
    // Comes before onStart because the dance and farm hooks read remaining_.
    beginCountdown(playLength());
    // Facing is set first, since the row below is chosen from it.
    if (direction_ != kNoDirection)
        owner_->face(direction_);
    owner_->play(playedAnim_, owner_->rowFor(playedAnim_, owner_->facing()));
    onStart();
    return true;
}

bool DwellerAITask_Play::update(float dt) {
    remaining_ -= dt;
    if (remaining_ > 0.0f)
        return true;
    onEnd();
    return false;
}

} // namespace lv
