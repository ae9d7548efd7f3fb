#pragma once
#include "board/Reward.h"

namespace lv {

class RewardRegistry;

// Brings a dweller to the land.
class DwellerReward : public Reward {
public:
    DwellerReward(const RewardRegistry& registry, std::u16string key, uint32_t kind);
    void apply() override;
    uint32_t kind() const { return kind_; }

private:
    const RewardRegistry& registry_;
    uint32_t kind_;
};

} // namespace lv
