/*
 * Pairs an animation with a countdown between plays; simulate runs the same update.
 */
#pragma once
#include "land/MenuEntity.h"

namespace lv {

class TreasureShine : public MenuEntity {
public:
    TreasureShine(float x, float y, uint32_t kind, uint32_t frames, bool transient = false);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override { update(dt, land); }

private:
    LandAnimator anim_;
    // Seconds until the next play, counted down only while playing_ is false.
    float wait_;
    bool playing_ = false;
    bool transient_; // plays once, then leaves the land
};

} // namespace lv
