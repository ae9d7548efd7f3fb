#pragma once
#include "board/BoardSprite.h"
#include "board/GameEntity.h"

namespace lv {

// A bonus's warning pulse: its picture growing and fading.
class BonusPulseSprite : public GameEntity {
public:
    BonusPulseSprite(const BoardSprite& picture, float scaleFrom, float scaleTo, float seconds);
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;

private:
    BoardSprite sprite_;
    float from_, to_, life_, age_ = 0.0f, alpha0_;
};

} // namespace lv
