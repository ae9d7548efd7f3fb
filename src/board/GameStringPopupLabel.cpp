/*
 * Shows a short text that rises 40 pixels per second, fades at both ends of its life and then has
 * its manager remove it.
 */
#include "board/GameStringPopupLabel.h"

#include "board/BoardCanvas.h"
#include "board/GameEntityManager.h"
#include "data/GameSettings.h"

#include <algorithm>

namespace lv {

GameStringPopupLabel::GameStringPopupLabel(std::u16string text, int32_t font, float x, float y, float scale)
    : GameEntity(effect::kStringPopup), text_(std::move(text)), font_(font), x_(x), y_(y), scale_(scale),
      life_(float(std::max(1, setting(Setting::ShowScoreTime))) / 1000.0f) {
    // Kept 5 pixels inside the screen; the width is estimated from the glyph count.
    float half = float(text_.size()) * 6.0f * scale_;
    // Ten characters at scale 1 give a half width of 60, so x stays within 65 to 735. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires.
    x_ = std::clamp(x_, 5.0f + half, std::max(5.0f + half, 795.0f - half));
}

void GameStringPopupLabel::update(float dt) {
    age_ += dt;
    y_ -= 40.0f * dt;
    if (age_ >= life_ && manager_)
        manager_->remove(this);
}

void GameStringPopupLabel::draw(BoardCanvas& canvas) const {
    // The smallest term wins: half a second to fade in, half a second to fade out.
    float alpha = std::min({1.0f, age_ / 0.5f, (life_ - age_) / 0.5f});
    canvas.text(font_, text_, x_, y_, scale_, std::max(0.0f, alpha), LayerLabels);
}

} // namespace lv
