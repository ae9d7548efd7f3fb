/*
 * Keeps an animated sign placed over one character's head, looking the character up by kind on
 * each update and drawing nothing while it is absent.
 */
#include "land/DwellerQuestSign.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

DwellerQuestSign::DwellerQuestSign(uint32_t kind, uint32_t frames)
    : MenuEntity(LandEntityId::FirstQuestSign + kind, 1000), kind_(kind) {
    anim_.frames = frames;
}

void DwellerQuestSign::update(float dt, DwellerManager& land) {
    Dweller* d = land.findCharacter(kind_);
    // Without the character the animation stands still too, and later goes on from the same frame.
    if (!d)
        return;
    // Over the drawn head.
    setPosition(d->x(), d->y() + d->drawnShiftY() - d->drawnHalfHeight() - 6.0f);
    anim_.advance(dt);
    submitAnimation(land, AnimQuestSign, anim_, x_, y_, depth_, 1.0f);
}

} // namespace lv
