#pragma once
// Places random bonuses on idle spheres at random intervals during a level.
#include <cstdint>

namespace lv {

class SceneManager;
class ChainBuilder;
class Ball;

class RandomBonusTimer {
public:
    // On for a level whose interval minimum is below its maximum.
    void restart(const SceneManager& board);
    // One frame; the sphere that got a bonus, or null.
    Ball* update(float dt, SceneManager& board, ChainBuilder* chain);
    bool enabled() const { return enabled_; }
    float countdown() const { return countdown_; }

private:
    void rewind(const SceneManager& board);
    bool enabled_ = false;
    float countdown_ = 0.0f;
};

} // namespace lv
