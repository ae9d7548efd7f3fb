#pragma once
#include "board/Reward.h"

namespace lv {

class BonusKindFlags;
class RewardRegistry;

// Unlocks a bonus kind for random generation on the board.
class BonusUnlocker : public Reward {
public:
    BonusUnlocker(const RewardRegistry& registry, BonusKindFlags& flags, std::u16string key, uint32_t kind);
    void apply() override;
    uint32_t kind() const { return kind_; }

private:
    const RewardRegistry& registry_;
    BonusKindFlags& flags_;
    uint32_t kind_;
};

} // namespace lv
