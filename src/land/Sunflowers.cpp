/*
 * Keeps a field that grows one frame per call of grow or, after rain, one frame a second. The
 * frame index in anim_ is the growth, and a period of 10000 seconds holds it still between steps.
 * When grow wraps the index to zero, the merchant's income is paid and the field hides.
 */
#include "land/Sunflowers.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

namespace lv {

Sunflowers::Sunflowers(uint32_t frames) : MenuEntity(kId, 535) {
    setPosition(277.0f, 548.0f);
    anim_.frames = frames;
    anim_.period = 10000.0f;
}

void Sunflowers::advance(float dt) {
    if (!shown_)
        return;
    anim_.advance(dt);
    if (anim_.onLast())
        anim_.period = 10000.0f; // the grown field stands still
}

void Sunflowers::update(float dt, DwellerManager& land) {
    if (!shown_)
        return;
    advance(dt);
    fadeStep(alpha_, dt);
    submitAnimation(land, AnimSunflowers, anim_, x_, y_, depth_, alpha_);
}

void Sunflowers::simulate(float dt, DwellerManager&) {
    advance(dt);
}

void Sunflowers::grow(DwellerManager& land) {
    if (!shown_) {
        shown_ = true;
        return;
    }
    anim_.index = anim_.index + 1 >= anim_.count() ? 0 : anim_.index + 1;
    if (anim_.index != 0) {
        depth_ = 560;
        return;
    }
    // The harvest.
    Dweller* merchant = land.findCharacter(KindMerchant);
    if (merchant)
        land.payIncome(IncomeMerchantField, merchant);
    else
        logLine(u"IncomeMerchantField: Merchant was not found!");
    // Rain may have left a one-second period; restoring the long one keeps the next planting from
    // growing by itself.
    anim_.period = 10000.0f;
    anim_.time = 0.0f;
    depth_ = 535;
    shown_ = false;
}

void Sunflowers::rain() {
    shown_ = true;
    depth_ = 560;
    anim_.period = 1.0f;
}

} // namespace lv
