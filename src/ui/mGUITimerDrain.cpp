/*
 * Drains two stacked sprites against each other as time runs out: the upper one grows down from
 * the top edge while the lower one shrinks toward the bottom. draw counts the delay down first,
 * then lowers remaining_, and place turns remaining_ into the size, position and texture rows of
 * both sprites. If either picture is missing, both sprites stay null and isValid is false, so
 * check it before calling setRemaining or draw.
 */
#include "ui/mGUITimerDrain.h"

#include "ui/mGUIStaticSprite.h"

#include <algorithm>
#include <cmath>

namespace lv {

mGUITimerDrain::mGUITimerDrain(GUIWindow* window, float x, int upperId, int lowerId, float total, float rate,
                               float delay)
    : mGUIWidget(window), total_(total), rate_(rate), delay_(delay), remaining_(total) {
    const TextureFrame* u = gui::pictureFrame(upperId);
    const TextureFrame* l = gui::pictureFrame(lowerId);
    if (!u || !l)
        return;
    upperFrame_ = *u;
    lowerFrame_ = *l;
    upper_ = std::make_unique<Sprite2D>(*u, spriteLayerIndex(), x, kTop);
    lower_ = std::make_unique<Sprite2D>(*l, spriteLayerIndex(), x, kBottom);
    setBounds(int32_t(x - upper_->halfWidth()), int32_t(kTop), int32_t(x + upper_->halfWidth()),
              int32_t(kBottom));
    place();
}

void mGUITimerDrain::setRemaining(float r) {
    // clamp would let a NaN through, so a non-finite value counts as no time left.
    remaining_ = std::isfinite(r) ? std::clamp(r, 0.0f, total_) : 0.0f;
    place();
}

void mGUITimerDrain::place() {
    // With total 60 and remaining 45, c is 0.75: the upper sprite spans y 54 to 100.5 and the
    // lower one 100.5 to 240, so they meet without a gap.
    const float c = total_ > 0.0f ? remaining_ / total_ : 0.0f;
    TextureFrame u = upperFrame_;
    u.v1 = (1.0f - c) * upperFrame_.v1;
    upper_->setFrame(u);
    upper_->setHalfSize(upper_->halfWidth(), kHalfSpan * (1.0f - c));
    upper_->setPosition(upper_->x(), kHalfSpan * (1.0f - c) + kTop);
    upper_->updateUVs();
    TextureFrame l = lowerFrame_;
    l.v0 = (1.0f - c) * lowerFrame_.v1;
    lower_->setFrame(l);
    lower_->setHalfSize(lower_->halfWidth(), kHalfSpan * c);
    lower_->setPosition(lower_->x(), kBottom - kHalfSpan * c);
    lower_->updateUVs();
}

void mGUITimerDrain::draw(float dt) {
    // The frame that uses up the delay drains nothing, and its surplus time is not carried over.
    if (delay_ > 0.0f) {
        delay_ -= dt;
    } else if (remaining_ > 0.0f) {
        remaining_ = std::max(0.0f, remaining_ - rate_ * dt);
        place();
    }
    upper_->submit();
    lower_->submit();
}

} // namespace lv
