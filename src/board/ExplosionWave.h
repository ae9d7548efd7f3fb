/*
 * An effect that keeps only a centre, two radii, an age and a start angle, from which its ring is
 * drawn.
 */
#pragma once
#include "board/BoardSprite.h"
#include "board/GameEntity.h"

#include <vector>

namespace lv {

class GameSettings;

// The explosion's ring of particles growing outwards.
class ExplosionWave : public GameEntity {
public:
    ExplosionWave(const GameSettings& settings, float x, float y, float radius);
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;

private:
    float x_, y_;
    float from_ = 10.0f, to_;
    float age_ = 0.0f, life_;
    uint32_t count_;
    float angle0_;
    // Scratch sprite, mutable because the const draw rewrites it for each particle.
    mutable BoardSprite particle_;
};

} // namespace lv
