#pragma once
// A land animation that lives a given time, or exactly one play when that time is 0.
#include "land/MenuEntity.h"

namespace lv {

class DisposableEntity : public MenuEntity {
public:
    DisposableEntity(uint32_t animation, float x, float y, float lifetime, uint32_t frames);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override;

protected:
    uint32_t animation_;
    LandAnimator anim_;
    float life_;
    float alpha_ = 0.0f;
};

} // namespace lv
