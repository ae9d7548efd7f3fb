/*
 * Builds a reward that, when applied, switches one bonus kind on and then queues extra levels
 * under the reward's key. The registry and the flags are held by reference, so both must outlive
 * it.
 */
#include "board/BonusUnlocker.h"

#include "board/BoardArt.h"
#include "board/BonusKindFlags.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"

namespace lv {

BonusUnlocker::BonusUnlocker(const RewardRegistry& registry, BonusKindFlags& flags, std::u16string key,
                             uint32_t kind)
    : Reward(registry.titles(), std::move(key),
             kind == BonusMagicSphere
                 ? RewardIcon{art::kBonusSphere + 1, 0, 0.0f}
                 : RewardIcon{art::kBonuses, kind, float(setting(Setting::Bonuses_FPS))}),
      registry_(registry), flags_(flags), kind_(kind) {}

void BonusUnlocker::apply() {
    flags_.setEnabled(kind_, true);
    registry_.queueExtraLevels(key_);
}

} // namespace lv
