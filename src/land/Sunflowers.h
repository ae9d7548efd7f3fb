#pragma once
#include "land/MenuEntity.h"

namespace lv {

class Sunflowers : public MenuEntity {
public:
    static constexpr LandEntityId kId = LandEntityId::Sunflowers;
    explicit Sunflowers(uint32_t frames);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override;
    // The end of a farm: plant, grow one step or harvest.
    void grow(DwellerManager& land);
    // Rain: plant if needed and grow one frame a second.
    void rain();
    bool shown() const { return shown_; }
    uint32_t position() const { return anim_.index; }
    float period() const { return anim_.period; }

private:
    void advance(float dt);
    LandAnimator anim_;
    bool shown_ = false;
    float alpha_ = 0.0f;
};

} // namespace lv
