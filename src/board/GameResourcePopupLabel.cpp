/*
 * Formats an amount once, measures it, and draws it with an optional coin on its left, following
 * the position and age kept by the base.
 */
#include "board/GameResourcePopupLabel.h"

#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/BoardTextMetrics.h"
#include "platform/Text.h"

namespace lv {

GameResourcePopupLabel::GameResourcePopupLabel(uint32_t amount, int32_t font, float x, float y, bool coin,
                                               const BoardTextMetrics& metrics)
    : GamePopupLabel(effect::kResourcePopup, x + 5.0f, y + 2.0f, 0.0f, metrics.lineHeight(font, 1.0f),
                     coin ? kCoinWidth : 0.0f),
      text_(formatU16(u"%u", amount)), font_(font), coin_(coin) {
    // Measured here because the base is constructed before text_ exists; until then the width is
    // 0.
    width_ = metrics.width(font_, text_, 1.0f);
}

void GameResourcePopupLabel::draw(BoardCanvas& canvas) const {
    // Fully seen until its last second.
    const float a = alpha(0.0f, 1.0f);
    if (coin_) {
        BoardSprite coin;
        coin.resource = art::kCoin;
        // Centres the coin in the icon strip: x 100 and width 40 give 100 - 20 - 9 = 71.
        coin.x = x_ - width_ / 2.0f - kCoinWidth / 2.0f;
        coin.y = y_ + height_ / 2.0f;
        coin.alpha = a;
        coin.scale = 0.5f;
        coin.layer = LayerLabels;
        canvas.sprite(coin);
    }
    canvas.outlinedText(font_, text_, x_, y_, 1.0f, a, LayerLabels);
}

} // namespace lv
