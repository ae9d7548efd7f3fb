/*
 * Draws a resource icon and its amount, rising 20 pixels a second and fading through the last
 * second of life. simulate only runs the life down, so an undrawn label does not move but still
 * leaves.
 */
#include "land/ResourcePopupLabel.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Text.h"

namespace lv {

ResourcePopupLabel::ResourcePopupLabel(float x, float y, uint32_t resource, uint32_t amount)
    : MenuEntity(LandEntityId::None, 700), resource_(resource), text_(formatU16(u"%u", amount)) {
    setPosition(x, y);
}

void ResourcePopupLabel::update(float dt, DwellerManager& land) {
    // Checked before drawing, so the alpha below cannot be negative; the label goes one update
    // after its life runs out.
    if (life_ < 0.0f) {
        land.removeEntity(this);
        return;
    }
    float alpha = life_ < 1.0f ? life_ : 1.0f;
    y_ -= 20.0f * dt;
    if (LandCanvas* c = land.canvas()) {
        LandSprite s;
        s.picture = LandPicture::ResourceIcon;
        s.index = resource_;
        s.x = x_ + 30.0f;
        s.y = y_;
        s.alpha = alpha;
        s.depth = depth_;
        s.layer = 1;
        c->sprite(s);
        c->text(-1, text_, x_ + 21.0f, y_ + 14.0f, alpha, 1);
    }
    life_ -= dt;
}

void ResourcePopupLabel::simulate(float dt, DwellerManager& land) {
    life_ -= dt;
    if (life_ < 0.0f)
        land.removeEntity(this);
}

} // namespace lv
