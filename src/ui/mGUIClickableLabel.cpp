/*
 * Shows a prompt whose alpha is driven by the pointer and by time, and reports a click when a
 * press is followed by a release. The constructor fixes the breathing range and the clickable box;
 * draw() then moves alpha_ at one speed in every state, so entering or leaving the text never
 * makes it jump.
 */
#include "ui/mGUIClickableLabel.h"

#include "data/GameSettings.h"
#include "graphics/Font.h"

#include <algorithm>

namespace lv {

mGUIClickableLabel::mGUIClickableLabel(GUIWindow* window, int fontId, std::u16string_view text)
    : mGUIWidget(window), font_(gui::font(fontId)), mesh_(textLayer()) {
    if (const GameSettings* settings = GameSettings::instance()) {
        const auto [lo, hi] = settings->getFloatPair(u"ClickHereTransparency");
        // The setting holds two percentages in either order: 90 and 35 give 0.35 and 0.9. Without
        // settings the defaults in the class stay.
        minAlpha_ = std::clamp(std::min(lo, hi) / 100.0f, 0.0f, 1.0f);
        maxAlpha_ = std::clamp(std::max(lo, hi) / 100.0f, 0.0f, 1.0f);
    }
    alpha_ = minAlpha_;
    if (!font_)
        return;
    gui::placeText(mesh_, *font_, 0.5f, text.data(), text.size(), 400.0f, 30.0f);
    mesh_.setColour(0xFFFFFFFFu);
    // A quarter of the cell height is half of it at scale 0.5: a 40 pixel cell gives a box from y
    // = 20 to 40.
    const float hw = (mesh_.width() + 1.0f) * 0.5f, hh = float(font_->cellHeight()) * 0.25f;
    setBounds(int32_t(400.0f - hw), int32_t(30.0f - hh), int32_t(400.0f + hw), int32_t(30.0f + hh));
}

void mGUIClickableLabel::onMouseDown(int, int) {
    armed_ = true;
}

void mGUIClickableLabel::onMouseUp(int, int) {
    if (!armed_)
        return;
    armed_ = false;
    notifyClick();
}

void mGUIClickableLabel::draw(float dt) {
    if (hovered_) {
        alpha_ = std::min(1.0f, alpha_ + kAlphaSpeed * dt);
    } else if (alpha_ > maxAlpha_) {
        // Back from the hover glow into the breathing range.
        alpha_ = std::max(maxAlpha_, alpha_ - kAlphaSpeed * dt);
        // Breathing goes on downwards from the upper limit, in the direction the glow was already
        // fading.
        direction_ = -1.0f;
    } else {
        alpha_ += direction_ * kAlphaSpeed * dt;
        if (alpha_ >= maxAlpha_) {
            alpha_ = maxAlpha_;
            direction_ = -1.0f;
        } else if (alpha_ <= minAlpha_) {
            alpha_ = minAlpha_;
            direction_ = 1.0f;
        }
    }
    mesh_.setAlpha(alpha_);
    mesh_.draw();
}

} // namespace lv
