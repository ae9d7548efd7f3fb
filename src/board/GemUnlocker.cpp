/*
 * Applying this reward raises the count of unlocked gem kinds by one if its turn has come, and
 * queues its key's extra levels either way.
 */
#include "board/GemUnlocker.h"

#include "board/BoardArt.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"

namespace lv {

GemUnlocker::GemUnlocker(const RewardRegistry& registry, MoneyManager& money, std::u16string key,
                         uint32_t gemIndex)
    : Reward(registry.titles(), std::move(key),
             RewardIcon{art::kGems, gemIndex - 1, float(setting(Setting::Resources_Animation_FPS))}),
      registry_(registry), money_(money), index_(gemIndex) {}

void GemUnlocker::apply() {
    // With index 2, a count of 2 becomes 3.
    if (money_.unlockedKinds() == index_)
        money_.setUnlockedKinds(index_ + 1);
    registry_.queueExtraLevels(key_);
}

} // namespace lv
