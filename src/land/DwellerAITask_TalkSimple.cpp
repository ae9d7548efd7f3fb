/*
 * Plays one randomly chosen talk sequence for exactly its own length, which is fixed at
 * construction so a conversation can match the listener's wait to it.
 */
#include "land/DwellerAITask_TalkSimple.h"

#include "land/Dweller.h"
#include "land/DwellerAITasks.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Random.h"

namespace lv {

namespace {
LandCanvas* canvasOf(Dweller* d) {
    return d ? d->land().canvas() : nullptr;
}
} // namespace

DwellerAITask_TalkSimple::DwellerAITask_TalkSimple(Dweller* o, uint32_t direction)
    : DwellerAITask(o), anim_(AnimTalk), direction_(direction) {
    // Singing replaces talking only when the character lacks the talk animation and has the other.
    if (o && !o->hasAnim(AnimTalk) && o->hasAnim(AnimSing))
        anim_ = AnimSing;
    if (o) {
        const DwellerAnimDef& a = o->anim(anim_);
        sequence_ = randomBelow(a.sequenceCount());
        length_ = a.playLength(sequence_);
    }
}

bool DwellerAITask_TalkSimple::start() {
    if (!owner_)
        return false;
    // The countdown is kept only when an already started task is resumed; otherwise it begins
    // again in full.
    if (!started_ || !resume_)
        remaining_ = length_;
    started_ = true;
    resume_ = false;
    owner_->face(direction_);
    owner_->play(anim_, owner_->rowFor(anim_, direction_), sequence_);
    if (anim_ == AnimSing)
        if (LandCanvas* c = canvasOf(owner_)) {
            c->sound(SoundEffect::Elf);
            // The notes live as long as the bubble has left.
            addDisposable(*owner_, AnimNotes, owner_->x(), owner_->y() - 31.0f, remaining_);
        }
    return true;
}

bool DwellerAITask_TalkSimple::update(float dt) {
    remaining_ -= dt;
    return remaining_ > 0.0f;
}

} // namespace lv
