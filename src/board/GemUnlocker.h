#pragma once
#include "board/Reward.h"

namespace lv {

class MoneyManager;
class RewardRegistry;

// Unlocks the next gem kind, in order only.
class GemUnlocker : public Reward {
public:
    GemUnlocker(const RewardRegistry& registry, MoneyManager& money, std::u16string key, uint32_t gemIndex);
    void apply() override;
    uint32_t gemIndex() const { return index_; }

private:
    const RewardRegistry& registry_;
    MoneyManager& money_;
    uint32_t index_;
};

} // namespace lv
