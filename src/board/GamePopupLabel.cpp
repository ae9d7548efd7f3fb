/*
 * Moves a label up and ages it at the same rate, then asks the manager to remove it when its life
 * is over.
 */
#include "board/GamePopupLabel.h"

#include "board/GameEntityManager.h"
#include "data/GameSettings.h"

#include <algorithm>

namespace lv {

GamePopupLabel::GamePopupLabel(uint32_t id, float x, float y, float width, float height, float iconWidth)
    : GameEntity(id), x_(x), y_(y), width_(width), height_(height), iconWidth_(iconWidth),
      life_(float(std::max(1, setting(Setting::ShowScoreTime))) / 1000.0f) {}

GamePopupLabel::Rect GamePopupLabel::rect() const {
    return Rect{x_ - width_ / 2.0f - iconWidth_, y_, x_ + width_ / 2.0f, y_ + height_};
}

void GamePopupLabel::update(float dt) {
    age_ += dt;
    y_ -= kRiseSpeed * dt;
    if (age_ >= life_ && manager_)
        manager_->remove(this);
}

// Takes the lower of two ramps; a time of 0 switches its ramp off and avoids dividing by zero.
// With life 2 and fadeOut 0.5, age 1.75 gives 0.5.
float GamePopupLabel::alpha(float fadeIn, float fadeOut) const {
    float a = 1.0f;
    if (fadeIn > 0.0f)
        a = std::min(a, age_ / fadeIn);
    if (fadeOut > 0.0f)
        a = std::min(a, (life_ - age_) / fadeOut);
    return std::clamp(a, 0.0f, 1.0f);
}

} // namespace lv
