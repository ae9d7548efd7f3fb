/*
 * Measures a short message once, shifts it inside the 800 by 600 screen, then lets it rise and
 * fade out. update moves, draws and ages the popup while simulate only ages it, so either way it
 * leaves the land once its life runs out.
 */
#include "land/PopupText.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"

namespace lv {

PopupText::PopupText(std::u16string text, float x, float y, LandCanvas* canvas)
    : MenuEntity(LandEntityId::Popup, 700), text_(std::move(text)) {
    float width = 0.0f, lineHeight = 0.0f;
    if (canvas) {
        laidOut_ = canvas->layoutText(-1, text_, width, lineHeight);
        if (!laidOut_) {
            logFormat(u"PopupText: '%s' failed to generate vertices", text_.c_str());
            width = lineHeight = 0.0f;
        }
    }
    // Kept on screen: the right end 5 pixels inside, the centre low enough below the top.
    const float w = width * 0.5f, h = lineHeight * 0.5f;
    // With w = 50, x = 780 would end at 830, so x becomes 745 and the right end 795.
    if (x + w + 5.0f > 800.0f)
        x = 795.0f - w;
    else if (x - w - 5.0f < 0.0f)
        x = w + 5.0f;
    if (y + h + 5.0f > 600.0f)
        y = 595.0f - h;
    else if (y - h - 15.0f < 0.0f)
        y = h + 15.0f;
    halfHeight_ = h;
    setPosition(x, y);
}

void PopupText::update(float dt, DwellerManager& land) {
    y_ -= 20.0f * dt;
    // Opaque until the last second of life, then alpha equals the seconds left.
    float alpha = life_ < 1.0f ? (life_ > 0.0f ? life_ : 0.0f) : 1.0f;
    if (laidOut_)
        if (LandCanvas* c = land.canvas())
            c->text(-1, text_, x_, y_ - halfHeight_, alpha, 1);
    life_ -= dt;
    if (life_ < 0.0f)
        land.removeEntity(this);
}

void PopupText::simulate(float dt, DwellerManager& land) {
    life_ -= dt;
    if (life_ < 0.0f)
        land.removeEntity(this);
}

} // namespace lv
