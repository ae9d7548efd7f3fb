/*
 * Runs a particle system as a widget: it owns the system, and each draw() advances it by dt before
 * drawing it.
 */
#include "ui/mGUIParticleSystem.h"

#include "graphics/ParticleSystem.h"
#include "ui/GUIWindow.h"

namespace lv {

mGUIParticleSystem::mGUIParticleSystem(GUIWindow* window, std::unique_ptr<ParticleSystem> system)
    : mGUIWidget(window), system_(std::move(system)) {}

// Defined here, where ParticleSystem is complete, as unique_ptr needs the full type to delete it.
mGUIParticleSystem::~mGUIParticleSystem() = default;

std::unique_ptr<mGUIParticleSystem> mGUIParticleSystem::windowShine(GUIWindow& window, float centreX,
                                                                    float centreY, WindowSize size) {
    return std::make_unique<mGUIParticleSystem>(&window,
                                                makeWindowShine(window.layerBase(), centreX, centreY, size));
}

void mGUIParticleSystem::draw(float dt) {
    system_->update(dt);
    system_->draw();
}

} // namespace lv
