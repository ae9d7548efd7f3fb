#pragma once
#include "board/GameEntity.h"

namespace lv {

class SceneManager;

// After its delay tells the level screen that the level is over.
class LevelEnder : public GameEntity {
public:
    LevelEnder(SceneManager& board, float delay);
    void update(float dt) override;
    void draw(BoardCanvas&) const override {}

private:
    SceneManager& board_;
    float delay_;
    bool done_ = false;
};

} // namespace lv
