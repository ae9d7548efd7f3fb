#pragma once
// A land animation looping in row 0 at 10 frames per second.
#include "land/MenuEntity.h"

namespace lv {

class PersistentEntity : public MenuEntity {
public:
    PersistentEntity(uint32_t animation, float x, float y, int32_t depth, uint32_t frames);
    void update(float dt, DwellerManager& land) override;

protected:
    uint32_t animation_;
    LandAnimator anim_;
};

} // namespace lv
