#pragma once
#include "board/Reward.h"

namespace lv {

// Brings a dweller to the land.
class DwellerReward : public Reward {
public:
    DwellerReward(std::u16string key, uint32_t kind);
    void apply() override;
    uint32_t kind() const { return kind_; }

private:
    uint32_t kind_;
};

} // namespace lv
