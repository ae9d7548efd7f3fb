/*
 * Draws a bar over its base and shortens it from the right by cutting the picture instead of
 * squeezing it. The constructor remembers the full width, left edge and right texture edge that
 * setFraction() scales from, and leaves the bar full. Both pictures must exist before
 * setFraction() or draw() is called.
 */
#include "ui/mGUIProgressBar.h"

#include "ui/mGUIStaticSprite.h"

#include <algorithm>
#include <cmath>

namespace lv {

mGUIProgressBar::mGUIProgressBar(GUIWindow* window, float x, float y, int barId, int baseId)
    : mGUIWidget(window) {
    const TextureFrame* bar = gui::pictureFrame(barId);
    const TextureFrame* base = gui::pictureFrame(baseId);
    if (!bar || !base)
        return;
    base_ = std::make_unique<Sprite2D>(*base, spriteLayerIndex(), x, y);
    bar_ = std::make_unique<Sprite2D>(*bar, spriteLayerIndex(), x, y);
    fullHalfWidth_ = bar_->halfWidth();
    barLeft_ = x - fullHalfWidth_;
    uMax_ = bar->u1;
    boundsFromSprite(*base_);
    gui::fadeIn(*base_);
    gui::fadeIn(*bar_);
}

void mGUIProgressBar::setFraction(float f) {
    // NaN would pass through clamp, so anything not finite counts as 0, even positive infinity.
    fraction_ = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
    // Size and position change together to hold the left edge: with half width 100, left edge 300
    // and fraction 0.25, hw is 25 and the centre 325.
    const float hw = fraction_ * fullHalfWidth_;
    TextureFrame frame = bar_->frame();
    frame.u1 = fraction_ * uMax_;
    bar_->setFrame(frame);
    bar_->setHalfSize(hw, bar_->halfHeight());
    bar_->setPosition(barLeft_ + hw, bar_->y());
    bar_->updateUVs();
}

void mGUIProgressBar::draw(float dt) {
    base_->update(dt);
    bar_->update(dt);
    base_->submit();
    bar_->submit();
}

} // namespace lv
