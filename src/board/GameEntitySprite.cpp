/*
 * Plays a strip of frames once at a fixed point: each update advances the clock, shows its frame
 * and, when the clock finishes, asks the manager to remove the entity.
 */
#include "board/GameEntitySprite.h"

#include "board/BoardCanvas.h"
#include "board/GameEntityManager.h"

namespace lv {

// The strip starts at row * columns, so row 2 of an 8-column sheet begins at frame 16; the
// defaults begin at 0.
GameEntitySprite::GameEntitySprite(int32_t resource, float x, float y, float fps, uint32_t frames,
                                   uint32_t row, uint32_t columns)
    : GameEntity(effect::kShort), clock_(FrameClock::atFps(fps, frames, false)), firstFrame_(row * columns) {
    sprite_.resource = resource;
    sprite_.x = x;
    sprite_.y = y;
    sprite_.layer = LayerEffects;
    sprite_.frame = firstFrame_;
}

void GameEntitySprite::update(float dt) {
    clock_.advance(dt);
    sprite_.frame = firstFrame_ + clock_.index;
    if (clock_.finished && manager_)
        manager_->remove(this);
}

void GameEntitySprite::draw(BoardCanvas& canvas) const {
    canvas.sprite(sprite_);
}

} // namespace lv
