/*
 * Turns mouse events into clicks and draws the button variants on the canvas. A press sets a flag,
 * leaving the button clears it, and a release calls onClick only while it is set. onClick runs the
 * clicked callback if there is one; the check box overrides it to switch its mark first.
 */
#include "editor/GUIButton.h"

#include "editor/EditorCanvas.h"
#include "editor/EditorFont.h"
#include "editor/GUISizer.h"

namespace lv {

GUIButton::GUIButton(GUIFrame* parent, int w, int h) : GUIElement(w, h) {
    if (parent)
        parent->registerMouse(this);
}

// The rectangle is derived from the position and size here, and moveBy passes through here too, so
// the two stay in step.
void GUIButton::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
    rectLeft = x;
    rectTop = y;
    rectRight = x + width;
    rectBottom = y + height;
    onLayout();
}

void GUIButton::moveBy(int dx, int dy) {
    setPosition(x + dx, y + dy);
}

void GUIButton::onLButtonDown(int, int) {
    pressed_ = true;
}

void GUIButton::onLButtonUp(int, int) {
    const bool was = pressed_;
    // Cleared before onClick runs, so a callback that asks pressed() gets false.
    pressed_ = false;
    if (was)
        onClick();
}

void GUIButton::onMouseLeave() {
    hovered = false;
    pressed_ = false;
}

void GUIButton::onClick() {
    if (clicked)
        clicked();
}

GUIButtonWC::GUIButtonWC(GUIFrame* parent, const EditorFont& font, std::u16string caption)
    : GUIButton(parent, 70, 18), font_(font), caption_(std::move(caption)) {}

void GUIButtonWC::draw(EditorCanvas& canvas, float) {
    canvas.setBrush(CanvasBrush::hollow());
    // Hovering widens only the drawn frame by a pixel on each side; the button's own rectangle
    // stays as it is.
    const int grow = hovered ? 1 : 0;
    canvas.roundRect(rectLeft - grow, rectTop - grow, rectRight + grow, rectBottom + grow);
    const int w = font_.measure(caption_);
    // Centres the caption: a button from 100 to 170 with a caption 50 wide puts it at (270 - 50) /
    // 2 = 110.
    canvas.text((rectLeft + rectRight - w) / 2, (rectTop + rectBottom - font_.cellHeight()) / 2, caption_);
}

// The base class is initialised first, so the caption is measured before it is moved into the
// member.
GUICheckBox::GUICheckBox(const EditorFont& font, GUIFrame* parent, std::u16string caption)
    : GUIButton(parent, font.cellHeight() + font.measure(caption) + 8, font.cellHeight() + 4), font_(font),
      caption_(std::move(caption)) {}

void GUICheckBox::draw(EditorCanvas& canvas, float) {
    const CanvasBrush black = CanvasBrush::solid(0);
    // The right side is computed from the height, which makes the box a square of height - 4 at
    // the left end.
    const int l = rectLeft + 2, t = rectTop + 2, r = rectLeft + height - 2, b = rectBottom - 2;
    canvas.frameRect(l, t, r, b, black);
    if (checked_) {
        // The mark is inset by a quarter on each side: a box of 16 holds an ellipse of 8.
        const int qx = (r - l) / 4, qy = (b - t) / 4;
        canvas.setBrush(black);
        canvas.ellipse(l + qx, t + qy, r - qx, b - qy);
    }
    canvas.text(rectLeft + height + 2, rectTop + 2, caption_);
}

void GUICheckBox::onClick() {
    // Switched before the callback, which therefore reads the new state from checked().
    checked_ = !checked_;
    GUIButton::onClick();
}

} // namespace lv
