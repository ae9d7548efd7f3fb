/*
 * Shows an earned amount that drifts up 40 pixels per second and leaves through its manager once
 * its age reaches its life.
 */
#include "board/GameResourcePopupLabel.h"

#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/GameEntityManager.h"
#include "data/GameSettings.h"
#include "platform/Text.h"

#include <algorithm>

namespace lv {

// The setting is in milliseconds: 1500 gives a life of 1.5 seconds. The floor of 1 keeps the life
// above zero.
GameResourcePopupLabel::GameResourcePopupLabel(uint32_t amount, int32_t font, float x, float y, bool coin)
    : GameEntity(effect::kResourcePopup), text_(formatU16(u"%u", amount)), font_(font), x_(x + 5.0f),
      y_(y + 2.0f), coin_(coin), life_(float(std::max(1, setting(Setting::ShowScoreTime))) / 1000.0f) {}

void GameResourcePopupLabel::update(float dt) {
    age_ += dt;
    y_ -= 40.0f * dt;
    if (age_ >= life_ && manager_)
        manager_->remove(this);
}

void GameResourcePopupLabel::draw(BoardCanvas& canvas) const {
    // Opaque until the last second, then the alpha equals the seconds left: 0.25 s left gives
    // 0.25.
    float left = life_ - age_;
    float alpha = left < 1.0f ? std::max(0.0f, left) : 1.0f;
    if (coin_) {
        BoardSprite coin;
        coin.resource = art::kCoin;
        coin.x = x_ - 12.0f;
        coin.y = y_ + 8.0f;
        coin.alpha = alpha;
        coin.scale = 0.5f;
        coin.layer = LayerLabels;
        canvas.sprite(coin);
    }
    canvas.text(font_, text_, x_, y_, 1.0f, alpha, LayerLabels);
}

} // namespace lv
