/*
 * Builds one reward object per gem, bonus and dweller and finds them by key. Actions that reach
 * beyond the board go through two hooks, which do nothing until they are installed.
 */
#include "board/RewardRegistry.h"

#include "board/BoardArt.h"
#include "board/BoardTypes.h"
#include "board/BonusKindFlags.h"
#include "board/BonusUnlocker.h"
#include "board/DwellerReward.h"
#include "board/GemUnlocker.h"
#include "board/MoneyManager.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "platform/Log.h"

namespace lv {

namespace {

// The position in this table is the kind number handed to DwellerReward and on to the dweller
// hook, so the order matters.
constexpr const char16_t* kDwellerNames[10] = {u"Merchant", u"Troll", u"Knight", u"Elf",  u"Captain",
                                               u"Fairy",    u"Dwarf", u"Fisher", u"Mage", u"Dragon"};

} // namespace

RewardRegistry::RewardRegistry(const Titles& titles, MoneyManager& money, BonusKindFlags& bonusKinds)
    : titles_(titles) {
    // Starts at 1, so resource kind 0 gets no reward.
    for (uint32_t gem = 1; gem < ResourceKindCount; ++gem) {
        // A missing title is only logged; the reward is still created.
        if (!titles_.find(kResourceNames[gem]))
            logFormat(u"Resource %s: official name is missing!!!", kResourceNames[gem]);
        rewards_.push_back(std::make_unique<GemUnlocker>(*this, money, kResourceNames[gem], gem));
    }
    for (uint32_t kind = 0; kind < BonusKindCount; ++kind) {
        if (!titles_.find(kBonusNames[kind]))
            logFormat(u"Bonus %s: official name is missing!!!", kBonusNames[kind]);
        rewards_.push_back(std::make_unique<BonusUnlocker>(*this, bonusKinds, kBonusNames[kind], kind));
    }
    for (uint32_t kind = 0; kind < 10; ++kind)
        rewards_.push_back(std::make_unique<DwellerReward>(*this, kDwellerNames[kind], kind));
}

// Compares keys in creation order and returns the first match, or null. The registry keeps
// ownership.
Reward* RewardRegistry::findReward(std::u16string_view key) const {
    for (const auto& r : rewards_)
        if (r->key() == key)
            return r.get();
    return nullptr;
}

void RewardRegistry::queueExtraLevels(const std::u16string& prefix) const {
    if (extraLevels_)
        extraLevels_(prefix);
}

void RewardRegistry::addDweller(uint32_t kind) const {
    if (dweller_)
        dweller_(kind);
}

} // namespace lv
