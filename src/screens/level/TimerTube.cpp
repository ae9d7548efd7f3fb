/*
 * Lays a cropped full picture over an empty one: setFraction() does the cropping, and draw()
 * submits the results in that order.
 */
#include "screens/level/TimerTube.h"

#include "ui/mGUIStaticSprite.h"

#include <algorithm>
#include <cmath>

namespace lv {

TimerTube::TimerTube(GUIWindow* window, float x, float y, int fullId, int emptyId) : mGUIWidget(window) {
    const TextureFrame* full = gui::pictureFrame(fullId);
    const TextureFrame* empty = gui::pictureFrame(emptyId);
    if (!full || !empty)
        return;
    empty_ = std::make_unique<Sprite2D>(*empty, spriteLayerIndex(), x, y);
    full_ = std::make_unique<Sprite2D>(*full, spriteLayerIndex(), x, y);
    fullHalfHeight_ = full_->halfHeight();
    bottom_ = y + fullHalfHeight_;
    v0_ = full->v0;
    v1_ = full->v1;
    boundsFromSprite(*empty_);
}

void TimerTube::setFraction(float f) {
    // NaN and infinity count as empty.
    f = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
    if (!full_ || f == fraction_)
        return;
    fraction_ = f;
    // Whole texels only: a rectangle of whole texels is a plain copy for the device, a
    // fractional one goes the slow way through geometry.
    const float texels = std::round(f * 2.0f * fullHalfHeight_);
    shown_ = fullHalfHeight_ > 0.0f ? texels / (2.0f * fullHalfHeight_) : 0.0f;
    const float hh = texels * 0.5f;
    TextureFrame frame = full_->frame();
    // The top texture edge moves down towards v1_: at shown_ 0.25 with v from 0 to 0.8 it becomes
    // 0.6, the lowest quarter.
    frame.v0 = v1_ - shown_ * (v1_ - v0_);
    full_->setFrame(frame);
    full_->setHalfSize(full_->halfWidth(), hh);
    // The centre moves with the height to keep the bottom edge still: at half height 50 and
    // fraction 0.5, hh is 25 and the centre sits 25 above bottom_.
    full_->setPosition(full_->x(), bottom_ - hh);
    full_->updateUVs();
}

void TimerTube::draw(float dt) {
    empty_->update(dt);
    full_->update(dt);
    empty_->submit();
    if (shown_ > 0.0f)
        full_->submit();
}

} // namespace lv
