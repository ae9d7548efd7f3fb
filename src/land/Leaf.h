/*
 * A falling leaf that fades in, sinks and queues its own removal when its life ends.
 */
#pragma once
#include "land/MenuEntity.h"

namespace lv {

class Leaf : public MenuEntity {
public:
    Leaf(float x, float y, uint32_t frames);
    void update(float dt, DwellerManager& land) override;

private:
    LandAnimator anim_;
    float life_;
    float alpha_ = 0.0f;
};

} // namespace lv
