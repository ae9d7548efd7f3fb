#pragma once
#include "board/BoardSprite.h"
#include "board/GameEntity.h"

namespace lv {

// A removed rim (or a won gem) flying to its counter on the panel, shrinking and turning.
class RimFlight : public GameEntity {
public:
    RimFlight(const BoardSprite& picture, float targetX, float targetY, float vx, float vy, bool countsAsRim);
    ~RimFlight() override;
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;
    bool isFlight() const override { return true; }

private:
    BoardSprite sprite_;
    float tx_, ty_, vx_, vy_;
    float startDistance_;
    bool rim_;
    bool landed_ = false;
};

} // namespace lv
