#pragma once
#include "board/Bonus.h"

namespace lv {

// Thaws every sphere and holds new freezing back for a while.
class Bonus_Unfreeze : public Bonus {
public:
    Bonus_Unfreeze(Ball& sphere, float lifetime);
    void fire(uint32_t strength) override;
    BonusKind kind() const override { return BonusUnfreeze; }

private:
};

} // namespace lv
