/*
 * Lays a hint out around its target, hands it to the view, and from then on moves only the arrow,
 * working from the resting place kept in layout_.
 */
#include "tutorial/HintWindow.h"

#include "data/Titles.h"

namespace lv {

HintWindow::HintWindow(TutorialHintView& view) : view_(view) {
    sway_.readSpeeds();
}

std::u16string HintWindow::textOf(std::u16string_view key) {
    if (const Titles* t = Titles::instance())
        return t->get(key);
    return std::u16string(key);
}

bool HintWindow::pointAt(std::u16string_view key, float tx, float ty, float ox, float oy) {
    return pointAtText(key, textOf(key), tx, ty, ox, oy);
}

bool HintWindow::pointAtText(std::u16string_view key, std::u16string_view text, float tx, float ty, float ox,
                             float oy) {
    key_.assign(key);
    const bool fits = layoutPointingHint(text, tx, ty, ox, oy, view_, layout_);
    // The sway starts again from rest, which matches the arrow position sent to the view below.
    sway_.reset();
    view_.showHint(key_, layout_);
    view_.moveArrow(layout_.arrowX, layout_.arrowY);
    shown_ = true;
    return fits;
}

void HintWindow::centreOn(std::u16string_view key, float x, float y) {
    key_.assign(key);
    layoutCentredHint(textOf(key), x, y, view_, layout_);
    view_.showHint(key_, layout_);
    shown_ = true;
}

void HintWindow::update(float dt) {
    if (!shown_ || !layout_.arrow)
        return;
    sway_.update(dt);
    // Away from the target: against the arrow's direction.
    const float d = sway_.distance();
    // At 20 px of sway the arrow's centre is about 14 px from its rest point on each axis.
    view_.moveArrow(layout_.arrowX - layout_.dirX * d, layout_.arrowY - layout_.dirY * d);
}

// The view is told only while a hint is shown; a second call does not reach it.
void HintWindow::hide() {
    if (shown_)
        view_.hideHint();
    shown_ = false;
}

} // namespace lv
