#pragma once
#include "board/BoardSprite.h"
#include "board/FrameClock.h"
#include "board/GameEntity.h"

namespace lv {

// An animation played once at a point (bonus activations, bursts).
class GameEntitySprite : public GameEntity {
public:
    GameEntitySprite(int32_t resource, float x, float y, float fps, uint32_t frames, uint32_t row = 0,
                     uint32_t columns = 0);
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;

private:
    BoardSprite sprite_;
    FrameClock clock_;
    uint32_t firstFrame_;
};

} // namespace lv
