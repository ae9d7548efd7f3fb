/*
 * Sends the canvas one sprite per update, anchored at its top-left corner and carrying the opacity
 * that the fade has reached.
 */
#include "land/StaticMenuEntity.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

StaticMenuEntity::StaticMenuEntity(LandEntityId id, int32_t depth, LandPicture picture, uint32_t index,
                                   float left, float top, float alpha)
    : MenuEntity(id, depth), picture_(picture), index_(index), alpha_(alpha) {
    // The canvas knows the picture's size and centres it from its corner.
    setPosition(left, top);
}

void StaticMenuEntity::update(float dt, DwellerManager& land) {
    // The fade steps before the canvas check, so it goes on while nothing is drawn.
    fadeStep(alpha_, dt);
    if (LandCanvas* c = land.canvas()) {
        LandSprite s;
        s.picture = picture_;
        s.index = index_;
        s.x = x_;
        s.y = y_;
        s.alpha = alpha_;
        s.depth = depth_;
        s.topLeft = true;
        c->sprite(s);
    }
}

} // namespace lv
