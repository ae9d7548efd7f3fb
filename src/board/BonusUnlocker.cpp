/*
 * A reward that switches one bonus kind on and then queues extra levels under its own key; either
 * step is skipped if its singleton does not exist.
 */
#include "board/BonusUnlocker.h"

#include "board/BoardArt.h"
#include "board/BonusKindFlags.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"

namespace lv {

// The magic sphere has its own icon art; other kinds share one.
BonusUnlocker::BonusUnlocker(std::u16string key, uint32_t kind)
    : Reward(std::move(key), kind == BonusMagicSphere
                                 ? RewardIcon{art::kBonusSphere + 1, 0, 0.0f}
                                 : RewardIcon{art::kBonuses, kind, float(setting(Setting::Bonuses_FPS))}),
      kind_(kind) {}

void BonusUnlocker::apply() {
    if (BonusKindFlags* flags = BonusKindFlags::instance())
        flags->setEnabled(kind_, true);
    if (RewardRegistry* r = RewardRegistry::instance())
        r->queueExtraLevels(key_);
}

} // namespace lv
