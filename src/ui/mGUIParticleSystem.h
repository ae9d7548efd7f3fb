#pragma once
#include "graphics/WindowShine.h"
#include "ui/mGUIWidget.h"

#include <memory>

namespace lv {

class ParticleSystem;

// A particle system that runs and draws with the window.
class mGUIParticleSystem : public mGUIWidget {
public:
    mGUIParticleSystem(GUIWindow* window, std::unique_ptr<ParticleSystem> system);
    ~mGUIParticleSystem() override;
    // The sparkles around a dialog frame of one of the five sizes, in the window's layers;
    // to be handed to its add().
    static std::unique_ptr<mGUIParticleSystem> windowShine(GUIWindow& window, float centreX, float centreY,
                                                           WindowSize size);

    bool isValid() const override { return system_ != nullptr; }
    void draw(float dt) override;

    ParticleSystem* system() const { return system_.get(); }

private:
    std::unique_ptr<ParticleSystem> system_;
};

} // namespace lv
