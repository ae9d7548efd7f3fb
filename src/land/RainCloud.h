/*
 * Couples the drawn and undrawn updates of a rain cloud through one step, so both keep the same
 * timing.
 */
#pragma once
#include "land/MenuEntity.h"

namespace lv {

class RainCloud : public MenuEntity {
public:
    static constexpr LandEntityId kId = LandEntityId::RainCloud;
    explicit RainCloud(uint32_t frames);
    void update(float dt, DwellerManager& land) override { step(dt, land, true); }
    void simulate(float dt, DwellerManager& land) override { step(dt, land, false); }
    int state() const { return state_; }

private:
    void step(float dt, DwellerManager& land, bool visible);
    uint32_t frames_;
    LandAnimator anim_;
    // Seconds left in the current state; it ends once this drops below zero.
    float timer_;
    int state_ = 0; // 0 appearing, 1 raining, 2 vanishing
};

} // namespace lv
