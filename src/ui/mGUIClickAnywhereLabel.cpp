/*
 * Swings a level between 0 and 1 in draw() and turns it into the text's alpha, at most 125 / 255
 * or about 0.49. A full rise or fall takes half a second. A release is enough for a click; no
 * press is tracked.
 */
#include "ui/mGUIClickAnywhereLabel.h"

#include "graphics/Font.h"

#include <algorithm>

namespace lv {

mGUIClickAnywhereLabel::mGUIClickAnywhereLabel(GUIWindow* window, float y, int fontId,
                                               std::u16string_view text)
    : mGUIWidget(window), font_(gui::font(fontId)), mesh_(textLayer()) {
    // The whole logical screen: its edges count as inside too.
    setBounds(-1, -1, 801, 601);
    if (!font_)
        return;
    gui::placeText(mesh_, *font_, 1.0f, text.data(), text.size(), 400.0f, y);
    mesh_.setAlpha(0.0f);
}

void mGUIClickAnywhereLabel::setInk(uint32_t rgb) {
    mesh_.setColour(0xFF000000u | (rgb & 0x00FFFFFFu));
    // The new colour is opaque, so the current alpha has to be put back after it; at level 0.5
    // that is about 0.245.
    mesh_.setAlpha(level_ * kMaxAlpha / 255.0f);
}

void mGUIClickAnywhereLabel::onMouseUp(int, int) {
    notifyClick();
}

void mGUIClickAnywhereLabel::draw(float dt) {
    if (stay_) {
        level_ = std::min(1.0f, level_ + kSwingSpeed * dt);
    } else {
        level_ += direction_ * kSwingSpeed * dt;
        // Clamping at the turn keeps a long frame from carrying the level out of range.
        if (level_ >= 1.0f) {
            level_ = 1.0f;
            direction_ = -1.0f;
        } else if (level_ <= 0.0f) {
            level_ = 0.0f;
            direction_ = 1.0f;
        }
    }
    mesh_.setAlpha(level_ * kMaxAlpha / 255.0f);
    mesh_.draw();
}

} // namespace lv
