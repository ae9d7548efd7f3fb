/*
 * Turns a character through the directions between two facings, one per step time. setDirections
 * works out the shorter way round, start shows the first intermediate direction, and update shows
 * the others and finally the target.
 */
#include "land/DwellerAITask_Rotate.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

void DwellerAITask_Rotate::setDirections(uint32_t from, uint32_t to) {
    from_ = from;
    to_ = to;
    steps_.clear();
    if (from > 7 || to > 7 || from == to)
        return;
    uint32_t up = (to + 8 - from) % 8; // steps by increasing numbers
    int32_t step = up <= 4 ? 1 : -1;   // the shorter side; on a tie, increasing
    uint32_t n = up <= 4 ? up : 8 - up;
    uint32_t d = from;
    // Stores only what lies between: from 1 to 6, up is 5, so the turn goes down three steps and
    // keeps 0 and 7.
    for (uint32_t i = 1; i < n; ++i) {
        d = (d + 8 + uint32_t(step + 8)) % 8;
        steps_.push_back(d);
    }
}

float DwellerAITask_Rotate::stepTime() const {
    if (owner_ && owner_->hasAnim(AnimPosition))
        return owner_->anim(AnimPosition).period;
    return 0.15f;
}

float DwellerAITask_Rotate::timeEstimate() const {
    // The bound keeps the unsigned subtraction from going below zero; a finished turn gives 0.
    return float(steps_.size() - (step_ < steps_.size() ? step_ : steps_.size())) * stepTime();
}

bool DwellerAITask_Rotate::start() {
    if (!owner_ || from_ > 7 || to_ > 7 || from_ == to_)
        return false;
    step_ = 0;
    resume_ = false;
    // Neighbouring directions need no animation, so the turn is complete here.
    if (steps_.empty()) {
        owner_->face(to_);
        return false;
    }
    stepLeft_ = stepTime();
    uint32_t a = owner_->hasAnim(AnimPosition) ? AnimPosition : AnimWalk;
    owner_->face(steps_[0]);
    owner_->play(a, owner_->rowFor(a, steps_[0]));
    return true;
}

bool DwellerAITask_Rotate::update(float dt) {
    stepLeft_ -= dt;
    while (stepLeft_ <= 0.0f) {
        if (++step_ >= steps_.size()) {
            owner_->face(to_);
            return false;
        }
        // Adding keeps the overshoot, so a long frame can pass several directions.
        stepLeft_ += stepTime();
        uint32_t a = owner_->hasAnim(AnimPosition) ? AnimPosition : AnimWalk;
        owner_->face(steps_[step_]);
        owner_->play(a, owner_->rowFor(a, steps_[step_]));
    }
    return true;
}

} // namespace lv
