/*
 * A reward that opens one more gem kind and queues the extra levels filed under its key.
 */
#include "board/GemUnlocker.h"

#include "board/BoardArt.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"

namespace lv {

GemUnlocker::GemUnlocker(std::u16string key, uint32_t gemIndex)
    : Reward(std::move(key),
             RewardIcon{art::kGems, gemIndex - 1, float(setting(Setting::Resources_Animation_FPS))}),
      index_(gemIndex) {}

// The count moves only when it equals this index, so a repeated or out-of-order reward cannot
// change it; the levels are queued regardless.
void GemUnlocker::apply() {
    if (MoneyManager* money = MoneyManager::instance(); money && money->unlockedKinds() == index_)
        money->setUnlockedKinds(index_ + 1);
    if (RewardRegistry* r = RewardRegistry::instance())
        r->queueExtraLevels(key_);
}

} // namespace lv
