/*
 * Plays a fall into water as five timed phases: hang, start falling, drop, splash, and the water
 * teleport animation. enterPhase sets up each phase and its duration, while update spends the time
 * and steps to the next one. The character leaves normal y sorting for the fall, and onFinished
 * restores the sorting, unfreezes it and resets its animator.
 */
#include "land/DwellerAITask_Fall.h"

#include "land/Dweller.h"
#include "land/DwellerAITasks.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

void DwellerAITask_Fall::enterPhase(int phase) {
    phase_ = phase;
    const DwellerAnimDef& fall = owner_->anim(AnimFall);
    switch (phase) {
    case 0:
        owner_->setPosition(213.0f, 302.0f);
        owner_->face(0);
        owner_->play(AnimPosition, 0);
        owner_->ySorted = false;
        // A fixed depth holds while y sorting is off.
        owner_->setDepth(310);
        phaseLeft_ = 0.3f;
        break;
    case 1:
        owner_->play(AnimFall, 0, 0, false);
        phaseLeft_ = fall.playLength() + 0.2f;
        break;
    case 2:
        owner_->play(AnimFall, fall.rows > 1 ? 1 : 0);
        // At 50 pixels per second, 1.42 s drops the character 71 pixels, from y 302 to the water
        // at 373.
        phaseLeft_ = 1.42f;
        break;
    case 3: {
        // The shift is read before the new animation starts and subtracted, so that position plus
        // shift lands on 213, 373.
        const float sx = owner_->drawnShiftX(), sy = owner_->drawnShiftY();
        owner_->setPosition(213.0f - sx, 373.0f - sy);
        owner_->play(AnimWaterTeleport, 0, 0, false);
        owner_->setFrozen(true);
        DwellerManager& land = owner_->land();
        if (LandCanvas* c = land.canvas()) {
            c->sound(SoundEffect::Splash);
            land.addEntity(std::make_unique<WaterWaves>(225.0f, 373.0f, land.landFrames(AnimWaves)));
            addDisposable(*owner_, AnimSplash, 213.0f, 370.5f);
        }
        // The character stays frozen for this second; phase 4 releases it and allows a full play
        // length.
        phaseLeft_ = 1.0f;
        break;
    }
    case 4:
        owner_->setFrozen(false);
        phaseLeft_ = owner_->anim(AnimWaterTeleport).playLength();
        break;
    default:
        break;
    }
}

bool DwellerAITask_Fall::start() {
    if (!owner_)
        return false;
    enterPhase(0);
    return true;
}

bool DwellerAITask_Fall::update(float dt) {
    if (phase_ == 2)
        owner_->setPosition(owner_->x(), owner_->y() + 50.0f * dt);
    phaseLeft_ -= dt;
    while (phaseLeft_ <= 0.0f) {
        if (phase_ >= 4)
            return false;
        // The overshoot is zero or negative and shortens the next phase: 0.05 s too late turns 1 s
        // into 0.95 s. A long frame can pass several phases in this loop.
        float carry = phaseLeft_;
        enterPhase(phase_ + 1);
        phaseLeft_ += carry;
    }
    return true;
}

void DwellerAITask_Fall::interrupt() {
    DwellerAITask::interrupt();
    owner_->ySorted = true;
}

void DwellerAITask_Fall::onFinished() {
    owner_->setFrozen(false);
    owner_->ySorted = true;
    owner_->animator().reset();
}

} // namespace lv
