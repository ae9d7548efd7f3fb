/*
 * Keeps a character standing for a number of plays or a fixed time, alternating between held
 * pauses of random length and single runs of the animation. Two clocks run side by side:
 * remaining_ ends the task, while phase_ switches between pause and movement. start may change the
 * animator's period, and onFinished puts it back and ends any hold.
 */
#include "land/DwellerAITask_Stay.h"

#include "land/Dweller.h"
#include "land/DwellerAITasks.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace lv {

bool DwellerAITask_Stay::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.size() < 2) {
        logFormat(u"%s waypoints: 'Stay' requires 2 params, but %u params found", kind, uint32_t(a.size()));
        return false;
    }
    if (a.size() > 2)
        logFormat(u"Warning: %s waypoints - 'Stay' more than 2 arguments found", kind);
    plays = a[0];
    row = a[1];
    // Without an owner, or with no rows reported, four rows are assumed.
    uint32_t rows = owner_ ? owner_->anim(AnimStay).rows : 4;
    if (rows == 0)
        rows = 4;
    if (row >= rows) {
        logFormat(u"%s waypoints: 'Stay' - second argument is the direction index, should be in range [0;%u]",
                  kind, rows - 1);
        row = 0;
    }
    return true;
}

uint32_t DwellerAITask_Stay::startDirection() const {
    if (direction_ != kNoDirection)
        return direction_;
    // Rows 0 to 3 give directions 1, 3, 5 and 7.
    return row * 2 + 1; // the rows of the four-row Stay face the diagonals
}

float DwellerAITask_Stay::length() const {
    // Zero counts as a fixed length; only a negative value falls back to plays.
    if (fixedLength_ >= 0.0f)
        return fixedLength_;
    return owner_ ? float(plays) * owner_->anim(AnimStay).playLength() : 0.0f;
}

float DwellerAITask_Stay::timeEstimate() const {
    return resume_ ? remaining_ : length();
}

bool DwellerAITask_Stay::start() {
    if (!owner_)
        return false;
    beginCountdown(length());
    // Zero plays end here, before the character's pose is touched.
    if (remaining_ <= 0.0f)
        return false;
    uint32_t dir = startDirection();
    owner_->face(dir);
    owner_->play(AnimStay, owner_->rowFor(AnimStay, dir));
    // Saved after play and before the change below, so that onFinished restores the period this
    // animation began with.
    savedPeriod_ = owner_->animator().period;
    // Kinds from KindButterfly1 upward use the configured rate: 10 frames per second gives a
    // period of 0.1 s.
    if (owner_->kind() >= KindButterfly1 && owner_->land().globals().butterflyStayFPS > 0)
        owner_->animator().period = 1.0f / float(owner_->land().globals().butterflyStayFPS);
    // An even chance decides whether the stay opens with a pause or with movement.
    idle_ = (randomU32() & 1) != 0;
    phase_ = idle_ ? randomIdlePause(*owner_) : owner_->animator().length();
    owner_->animator().holding = idle_;
    return true;
}

bool DwellerAITask_Stay::update(float dt) {
    remaining_ -= dt;
    phase_ -= dt;
    if (phase_ <= 0.0f) {
        idle_ = !idle_;
        owner_->animator().holding = idle_;
        // A pause gets a new random length each time, a movement one animation length.
        phase_ = idle_ ? randomIdlePause(*owner_) : owner_->animator().length();
    }
    return remaining_ > 0.0f;
}

void DwellerAITask_Stay::onFinished() {
    if (owner_) {
        owner_->animator().holding = false;
        if (savedPeriod_ > 0.0f)
            owner_->animator().period = savedPeriod_;
    }
}

} // namespace lv
