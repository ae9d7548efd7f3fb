/*
 * Applying the reward hands its stored kind to the registry, which it keeps by reference and must
 * not outlive.
 */
#include "board/DwellerReward.h"

#include "board/RewardRegistry.h"

namespace lv {

DwellerReward::DwellerReward(const RewardRegistry& registry, std::u16string key, uint32_t kind)
    : Reward(registry.titles(), std::move(key), RewardIcon{}), registry_(registry), kind_(kind) {}

void DwellerReward::apply() {
    registry_.addDweller(kind_);
}

} // namespace lv
