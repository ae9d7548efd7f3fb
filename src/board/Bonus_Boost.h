#pragma once
#include "board/Bonus.h"

namespace lv {

// Doubles what its chain earns; the money manager looks for it.
class Bonus_Boost : public Bonus {
public:
    Bonus_Boost(Ball& sphere, float lifetime);
    void fire(uint32_t strength) override;
    BonusKind kind() const override { return BonusBoost; }

private:
};

} // namespace lv
