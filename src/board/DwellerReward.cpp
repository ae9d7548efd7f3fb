/*
 * Grants its dweller by passing the stored kind to the reward registry; without a registry,
 * nothing happens.
 */
#include "board/DwellerReward.h"

#include "board/RewardRegistry.h"

namespace lv {

DwellerReward::DwellerReward(std::u16string key, uint32_t kind)
    : Reward(std::move(key), RewardIcon{}), kind_(kind) {}

void DwellerReward::apply() {
    if (RewardRegistry* r = RewardRegistry::instance())
        r->addDweller(kind_);
}

} // namespace lv
