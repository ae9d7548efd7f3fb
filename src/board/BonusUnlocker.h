#pragma once
#include "board/Reward.h"

namespace lv {

// Unlocks a bonus kind for random generation on the board.
class BonusUnlocker : public Reward {
public:
    BonusUnlocker(std::u16string key, uint32_t kind);
    void apply() override;
    uint32_t kind() const { return kind_; }

private:
    uint32_t kind_;
};

} // namespace lv
