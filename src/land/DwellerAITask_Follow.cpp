/*
 * Walks a character straight toward its leader, aiming anew at the leader's current position on
 * every update. The task does not end by itself: update returns true even after the leader has
 * been reached.
 */
#include "land/DwellerAITask_Follow.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

#include <algorithm>
#include <cmath>

namespace lv {

bool DwellerAITask_Follow::start() {
    if (!owner_ || !leader_)
        return false;
    uint32_t d = directionOf(leader_->x() - owner_->x(), leader_->y() - owner_->y());
    owner_->face(d);
    owner_->play(AnimWalk, owner_->rowFor(AnimWalk, owner_->facing()));
    return true;
}

bool DwellerAITask_Follow::update(float dt) {
    float dx = leader_->x() - owner_->x(), dy = leader_->y() - owner_->y();
    float dist = std::sqrt(dx * dx + dy * dy);
    // Leaves before the divisions by dist below.
    if (dist <= 0.0f)
        return true;
    uint32_t d = directionOf(dx, dy);
    if (d != owner_->facing()) {
        owner_->face(d);
        owner_->play(AnimWalk, owner_->rowFor(AnimWalk, d));
    }
    // Capped at the distance so the leader is not overshot: 3 pixels away with a 5 pixel step
    // moves only 3.
    float step = std::min(dist, owner_->speed() * dt);
    owner_->setPosition(owner_->x() + dx / dist * step, owner_->y() + dy / dist * step);
    return true;
}

} // namespace lv
