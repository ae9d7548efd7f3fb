#pragma once
#include "board/GameEntity.h"

#include <vector>

namespace lv {

class Barrier;
class SceneManager;

// Level end: a group of obstacles explodes after a delay and leaves the board, unpaid.
class BarriersGroupDelayedExplode : public GameEntity {
public:
    BarriersGroupDelayedExplode(SceneManager& board, std::vector<Barrier*> group, float delay);
    void update(float dt) override;
    void draw(BoardCanvas&) const override {}

private:
    SceneManager& board_;
    std::vector<Barrier*> group_;
    float delay_;
};

} // namespace lv
