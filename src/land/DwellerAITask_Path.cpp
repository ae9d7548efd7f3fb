/*
 * Walks a character along a list of points at its own speed. start picks the first target and
 * facing, and update spends each frame's walking distance over as many points as it covers. next_
 * is the point being walked to, and it survives an interruption so that the walk can continue
 * there.
 */
#include "land/DwellerAITask_Path.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

#include <cmath>

namespace lv {

float DwellerAITask_Path::timeEstimate() const {
    logFormat(u"%s ai task: AITask_Path time estimate is unknown", owner_ ? owner_->kindName() : u"");
    return -1.0f;
}

uint32_t DwellerAITask_Path::startDirection() const {
    // Points that coincide give no direction, so the search goes on to the first segment that has
    // one.
    for (size_t i = 1; i < points_.size(); ++i) {
        uint32_t d = directionOf(points_[i].x - points_[i - 1].x, points_[i].y - points_[i - 1].y);
        if (d != kNoDirection)
            return d;
    }
    return kNoDirection;
}

uint32_t DwellerAITask_Path::endDirection() const {
    // The decrement happens inside the test, so i runs from the last index down to 1, and lists of
    // zero or one point skip the loop.
    for (size_t i = points_.size(); i-- > 1;) {
        uint32_t d = directionOf(points_[i].x - points_[i - 1].x, points_[i].y - points_[i - 1].y);
        if (d != kNoDirection)
            return d;
    }
    return kNoDirection;
}

bool DwellerAITask_Path::start() {
    if (points_.empty() || !owner_)
        return false;
    if (!resume_)
        next_ = 0;
    resume_ = false;
    // Measured from where the character stands, which need not be the first point or on the path
    // after an interruption.
    uint32_t d = directionOf(points_[next_].x - owner_->x(), points_[next_].y - owner_->y());
    if (d == kNoDirection)
        d = startDirection();
    // A segment of no length keeps the facing the character had.
    direction_ = d == kNoDirection ? owner_->facing() : d;
    owner_->face(direction_);
    owner_->play(AnimWalk, owner_->rowFor(AnimWalk, direction_));
    return true;
}

bool DwellerAITask_Path::update(float dt) {
    float budget = owner_->speed() * dt;
    while (next_ < points_.size()) {
        float dx = points_[next_].x - owner_->x();
        float dy = points_[next_].y - owner_->y();
        float dist = std::sqrt(dx * dx + dy * dy);
        uint32_t d = directionOf(dx, dy);
        // The walk animation is started again only when the direction changes.
        if (d != kNoDirection && d != direction_) {
            direction_ = d;
            owner_->face(d);
            owner_->play(AnimWalk, owner_->rowFor(AnimWalk, d));
        }
        if (dist <= budget) {
            owner_->setPosition(points_[next_].x, points_[next_].y);
            // What is left carries over the corner: with 6 pixels to walk and a point 4 away, 2 go
            // into the next segment.
            budget -= dist;
            ++next_;
            continue;
        }
        // Here dist is greater than the budget, so with a budget of zero or more the division is
        // never by zero.
        owner_->setPosition(owner_->x() + dx / dist * budget, owner_->y() + dy / dist * budget);
        return true;
    }
    return false;
}

} // namespace lv
