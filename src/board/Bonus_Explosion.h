#pragma once
#include "board/Bonus.h"

namespace lv {

// Collects the spheres around it and damages the obstacles there.
class Bonus_Explosion : public Bonus {
public:
    Bonus_Explosion(Ball& sphere, float lifetime);
    void fire(uint32_t strength) override;
    BonusKind kind() const override { return BonusExplosion; }

private:
};

} // namespace lv
