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
    f = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
    if (!full_ || f == fraction_)
        return;
    fraction_ = f;
    const float hh = f * fullHalfHeight_;
    TextureFrame frame = full_->frame();
    frame.v0 = v1_ - f * (v1_ - v0_);
    full_->setFrame(frame);
    full_->setHalfSize(full_->halfWidth(), hh);
    full_->setPosition(full_->x(), bottom_ - hh);
    full_->updateUVs();
}

void TimerTube::draw(float dt) {
    empty_->update(dt);
    full_->update(dt);
    empty_->submit();
    if (fraction_ > 0.0f)
        full_->submit();
}

} // namespace lv
