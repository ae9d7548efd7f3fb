#pragma once
#include "board/GameEntity.h"

#include <memory>

namespace lv {

// Holds an effect back for a while, then adds it.
class GameEntityDelayAdd : public GameEntity {
public:
    GameEntityDelayAdd(std::unique_ptr<GameEntity> wrapped, float delay);
    void update(float dt) override;
    void draw(BoardCanvas&) const override {}
    GameEntity* wrapped() const { return wrapped_.get(); }
    float delayLeft() const { return delay_; }

private:
    std::unique_ptr<GameEntity> wrapped_;
    float delay_;
};

} // namespace lv
