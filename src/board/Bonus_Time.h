#pragma once
#include "board/Bonus.h"

namespace lv {

// Adds time to the level timer.
class Bonus_Time : public Bonus {
public:
    Bonus_Time(Ball& sphere, float lifetime);
    void fire(uint32_t strength) override;
    BonusKind kind() const override { return BonusTime; }

private:
};

} // namespace lv
