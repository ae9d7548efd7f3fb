/*
 * Moves a character in three timed phases: a play at the old place, one second faded out, then a
 * play at the destination. start picks the destination and update steps through the phases as
 * phaseLeft_ runs out. The task can instead end halfway by removing the character, or finish with
 * a fall after a bad-luck trip.
 */
#include "land/DwellerAITask_Teleport.h"

#include "land/Dweller.h"
#include "land/DwellerAITasks.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace lv {

bool DwellerAITask_Teleport::setArguments(const std::vector<uint32_t>& a, const char16_t* kind) {
    if (a.size() < 2) {
        logFormat(u"%s waypoints: 'Teleport' requires 2 params, but %u params found", kind,
                  uint32_t(a.size()));
        return false;
    }
    if (a.size() > 2)
        logFormat(u"Warning! %s waypoints - 'Teleport' more than 2 arguments found", kind);
    x = float(a[0]);
    y = float(a[1]);
    return true;
}

float DwellerAITask_Teleport::timeEstimate() const {
    if (!owner_)
        return 0.0f;
    // Two plays plus the second between them: 8 frames of 0.1 s give 0.8 + 1 + 0.8 = 2.6 s.
    return 2.0f * owner_->anim(AnimTeleport).playLength() + 1.0f;
}

bool DwellerAITask_Teleport::start() {
    if (!owner_)
        return false;
    destX_ = x;
    destY_ = y;
    badLuck_ = false;
    // The roll is 0 to 99, so a mageBadLuck of 15 diverts 15 trips in 100 to the fixed spot below.
    if (!forced && !owner_->isStoryVisitor() &&
        randomBelow(100) < uint32_t(owner_->land().globals().mageBadLuck)) {
        badLuck_ = true;
        destX_ = 213.0f;
        destY_ = 302.0f;
    }
    phase_ = 0;
    phaseLeft_ = owner_->anim(AnimTeleport).playLength();
    owner_->face(0);
    owner_->play(AnimTeleport, 0, 0, false);
    return true;
}

bool DwellerAITask_Teleport::update(float dt) {
    phaseLeft_ -= dt;
    if (phaseLeft_ > 0.0f)
        return true;
    DwellerManager& land = owner_->land();
    if (phase_ == 0) {
        if (LandCanvas* c = land.canvas()) {
            const float sx = owner_->drawnShiftX(), sy = owner_->drawnShiftY();
            // Both portals open at once, shifted like the drawn sprite so they line up with it.
            addDisposable(*owner_, AnimCastPortal, owner_->x() + sx, owner_->y() + sy);
            addDisposable(*owner_, AnimCastPortal, destX_ + sx, destY_ + sy);
            c->sound(SoundEffect::TeleportAppear);
        }
        owner_->fadeTo(0.0f, 1000.0f);
        phase_ = 1;
        phaseLeft_ = 1.0f;
        return true;
    }
    if (phase_ == 1) {
        // The owner is only queued for removal here, and returning false ends the task.
        if (vanish) {
            land.removeEntity(owner_);
            return false;
        }
        owner_->setPosition(destX_, destY_);
        owner_->fadeTo(1.0f, 1000.0f);
        owner_->play(AnimTeleport, 1, 0, false);
        if (LandCanvas* c = land.canvas())
            c->sound(SoundEffect::TeleportDisappear);
        phase_ = 2;
        phaseLeft_ = owner_->anim(AnimTeleport).playLength();
        return true;
    }
    if (badLuck_) {
        // The fall runs after this task ends: it is pushed behind it.
        owner_->pushTask(std::make_unique<DwellerAITask_Fall>(owner_));
    }
    return false;
}

} // namespace lv
