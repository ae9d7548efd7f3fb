/*
 * Runs an owned particle system as a long board effect: update advances it even without a sprite
 * renderer, while draw ignores the canvas and needs a registered renderer.
 */
#include "screens/level/GameEntityParticleSystem.h"

#include "graphics/ParticleSystem.h"
#include "graphics/SpriteRenderer.h"

namespace lv {

GameEntityParticleSystem::GameEntityParticleSystem(std::unique_ptr<ParticleSystem> system)
    : GameEntity(effect::kLong), system_(std::move(system)) {}

GameEntityParticleSystem::~GameEntityParticleSystem() = default;

void GameEntityParticleSystem::update(float dt) {
    if (system_)
        system_->update(dt);
}

void GameEntityParticleSystem::draw(BoardCanvas&) const {
    if (system_ && SpriteRenderer::instance())
        system_->draw();
}

} // namespace lv
