/*
 * Grows a ring from the place where it was made, repaints the spheres in reach once after a delay,
 * and removes itself when its time is up. Its look comes from the game settings, with built-in
 * sizes when that text is missing or incomplete; times are read in milliseconds and kept in
 * seconds.
 */
#include "board/ColorSpreadWave.h"

#include "board/Ball.h"
#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "platform/Text.h"

#include <algorithm>

namespace lv {

ColorSpreadWave::ColorSpreadWave(SceneManager& board, float x, float y, uint32_t colour, float radius)
    : GameEntity(effect::kShort), board_(board), x_(x), y_(y), radius_(radius), colour_(colour),
      life_(float(std::max(1, setting(Setting::Bonus_Spread_WaveTime))) / 1000.0f),
      paintDelay_(float(std::max(0, setting(Setting::Bonus_Spread_PaintDelay))) / 1000.0f) {
    sprite_.resource = art::kSpreadWave;
    sprite_.x = x;
    sprite_.y = y;
    sprite_.layer = LayerEffects;
    const GameSettings& gs = board.settings();
    float v[2];
    if (const std::u16string* t = gs.getText(u"Bonus_Spread_WaveSize"); t && scanFloats(*t, v, 2) == 2) {
        sizeFrom_ = v[0] / 100.0f;
        sizeTo_ = v[1] / 100.0f;
    }
    int32_t rgb[3];
    // The keys count from 1, so colour 0 reads Bonus_Spread_Color1. Values 255, 128, 0 pack to
    // 0xFF8000.
    if (const std::u16string* t = gs.getText(formatU16(u"Bonus_Spread_Color%u", colour + 1));
        t && scanInts(*t, rgb, 3) == 3)
        sprite_.tint =
            (uint32_t(rgb[0] & 0xFF) << 16) | (uint32_t(rgb[1] & 0xFF) << 8) | uint32_t(rgb[2] & 0xFF);
    sprite_.scale = sizeFrom_;
}

void ColorSpreadWave::paint() {
    painted_ = true;
    for (Ball* b : board_.slots()) {
        if (!b)
            continue;
        float dx = b->x() - x_, dy = b->y() - y_, reach = radius_ + b->radius();
        if (dx * dx + dy * dy < reach * reach)
            board_.repaint(*b, colour_);
    }
    // Waiting spheres are not reached through the slots, so their description is changed and they
    // arrive in the new colour.
    board_.effects().forEachWaitingDesc([&](BallDesc& d) {
        float dx = d.record.x - x_, dy = d.record.y - y_, reach = radius_ + ballRadius(d.record.size);
        if (dx * dx + dy * dy < reach * reach)
            d.record.colour = colour_;
    });
}

void ColorSpreadWave::update(float dt) {
    age_ += dt;
    if (!painted_ && age_ >= paintDelay_)
        paint();
    float t = std::min(1.0f, age_ / life_);
    sprite_.scale = sizeFrom_ + (sizeTo_ - sizeFrom_) * t;
    float left = life_ - age_;
    // Full until the last second, then equal to the seconds left.
    sprite_.alpha = left < 1.0f ? std::max(0.0f, left) : 1.0f;
    // With a delay longer than the life, the faded wave stays until it has painted.
    if (age_ >= life_ && painted_ && manager_)
        manager_->remove(this);
}

void ColorSpreadWave::draw(BoardCanvas& canvas) const {
    canvas.sprite(sprite_);
}

} // namespace lv
