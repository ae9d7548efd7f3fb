/*
 * Keeps a palette picture centred on its button and enlarges it under the pointer. The picture
 * goes to the sprite canvas in update(), while the cross and the selection frame go to the editor
 * canvas when the owner asks for them.
 */
#include "editor/GUIIcon.h"

#include "board/BoardCanvas.h"
#include "editor/EditorCanvas.h"

namespace lv {

GUIIcon::GUIIcon(GUIFrame* parent, int w, int h, const BoardSprite& picture)
    : GUIButton(parent, w, h), picture_(picture) {}

void GUIIcon::onLayout() {
    picture_.x = float(rectLeft + rectRight) / 2.0f;
    picture_.y = float(rectTop + rectBottom) / 2.0f;
}

void GUIIcon::onMouseEnter() {
    GUIButton::onMouseEnter();
    // grown_ pairs each multiplication with one division, so repeated enters cannot add up.
    if (enabled_ && !grown_) {
        grown_ = true;
        picture_.scale *= 1.1f;
    }
}

void GUIIcon::onMouseLeave() {
    GUIButton::onMouseLeave();
    // Tests grown_ and not enabled_, because an icon disabled while it is enlarged still has to
    // shrink back.
    if (grown_) {
        grown_ = false;
        picture_.scale /= 1.1f;
    }
}

void GUIIcon::update(BoardCanvas& sprites) {
    sprites.sprite(picture_);
}

void GUIIcon::drawMark(EditorCanvas& canvas) const {
    const int cx = centreX(), cy = centreY();
    const int a[4][2] = {{cx - 10, cy - 7}, {cx - 7, cy - 10}, {cx + 10, cy + 7}, {cx + 7, cy + 10}};
    const int b[4][2] = {{cx + 7, cy - 10}, {cx + 10, cy - 7}, {cx - 7, cy + 10}, {cx - 10, cy + 7}};
    canvas.save();
    canvas.setPen(CanvasPen::none());
    canvas.setBrush(CanvasBrush::solid(rgb(224, 0, 0)));
    canvas.polygon(a, 4);
    canvas.polygon(b, 4);
    canvas.restore();
}

void GUIIcon::drawSelection(EditorCanvas& canvas) const {
    const CanvasBrush blue = CanvasBrush::solid(rgb(32, 84, 176));
    for (int k = 2; k <= 3; ++k)
        canvas.frameRect(rectLeft - k, rectTop - k, rectRight + k, rectBottom + k, blue);
}

} // namespace lv
