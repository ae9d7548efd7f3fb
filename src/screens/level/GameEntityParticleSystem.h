#pragma once
// A particle system run as a board effect (the win celebration). It draws straight
// into its sprite layer, so it shows only where a sprite renderer exists; it lives above
// the board because the rules never reach the engine.
#include "board/GameEntity.h"

#include <memory>

namespace lv {

class ParticleSystem;

class GameEntityParticleSystem : public GameEntity {
public:
    explicit GameEntityParticleSystem(std::unique_ptr<ParticleSystem> system);
    ~GameEntityParticleSystem() override;
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;
    ParticleSystem& system() { return *system_; }

private:
    std::unique_ptr<ParticleSystem> system_;
};

} // namespace lv
