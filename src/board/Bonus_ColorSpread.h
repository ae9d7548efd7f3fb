#pragma once
#include "board/Bonus.h"

namespace lv {

// Repaints the spheres around it with its sphere's colour.
class Bonus_ColorSpread : public Bonus {
public:
    Bonus_ColorSpread(Ball& sphere, float lifetime);
    void fire(uint32_t strength) override;
    BonusKind kind() const override { return BonusColorSpread; }
    void onSphereColourChanged() override;
    uint32_t paintColour() const { return paint_; }

private:
    uint32_t paint_ = 0;
};

} // namespace lv
