/*
 * Carries a day from choosing its level to paying out its results, holding no state of its own. A
 * win goes through levelWon, which changes the caller's totals, the wallet and the sequence. The
 * land's side runs startLandDay, then closeLandDay, whose incomes stay readable through dayIncomes
 * until the next start resets them.
 */
#include "land/AdventureDay.h"

#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"
#include "land/BuildingManager.h"
#include "land/DwellerManager.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"

#include <algorithm>
#include <cmath>

namespace lv {

std::optional<int32_t> AdventureDay::levelOfTheDay() {
    const LevelsSequence* sequence = LevelsSequence::instance();
    const LevelsDatabase* database = LevelsDatabase::instance();
    const std::optional<int32_t> current = sequence ? sequence->currentLevel() : std::nullopt;
    if (!current || !database || *current < 0 || uint32_t(*current) >= database->count())
        return std::nullopt;
    return current;
}

uint32_t AdventureDay::boardDwellers() {
    return BuildingManager::landDwellerMask();
}

uint32_t AdventureDay::timeBonus(float timeLeft) {
    // Part seconds are dropped: 12.7 seconds at a setting of 5 give 12 * 5 = 60. A negative
    // setting counts as 0.
    const uint32_t seconds = timeLeft > 0.0f ? uint32_t(std::floor(timeLeft)) : 0u;
    return seconds * uint32_t(std::max(0, setting(Setting::TimeBonusGold)));
}

uint32_t AdventureDay::levelWon(int32_t level, float timeLeft, ResourceSet& totals) {
    const uint32_t bonus = timeBonus(timeLeft);
    // The bonus must join the totals before the wallet takes them. Each call pays and advances
    // again, so call it once per win; a negative level skips only the marking.
    totals[0] += bonus;
    LevelsSequence* sequence = LevelsSequence::instance();
    if (sequence && level >= 0)
        sequence->markDone(uint32_t(level));
    if (MoneyManager* money = MoneyManager::instance())
        money->addToWallet(totals);
    if (sequence)
        sequence->advance();
    return bonus;
}

ResourceSet AdventureDay::closeLandDay() {
    // The day has to end before the sum is read, or the incomes of its unseen rest would be left
    // out.
    if (BuildingManager* land = BuildingManager::instance())
        land->dwellers().endDay();
    return dayIncomes();
}

ResourceSet AdventureDay::dayIncomes() {
    ResourceSet sum;
    BuildingManager* land = BuildingManager::instance();
    if (!land)
        return sum;
    const DwellerManager& dwellers = land->dwellers();
    for (uint32_t kind = 0; kind < kDwellerKindCount; ++kind)
        for (uint32_t r = 0; r < ResourceKindCount; ++r)
            sum[r] += dwellers.incomeRecord(kind)[r];
    return sum;
}

void AdventureDay::startLandDay() {
    if (BuildingManager* land = BuildingManager::instance())
        land->dwellers().resetDay();
}

void AdventureDay::connectRewards(RewardRegistry& registry, BuildingManager* land) {
    // The sequence is looked up when a reward fires, so it may be created or replaced after this
    // call.
    registry.setExtraLevelsHook([](const std::u16string& prefix) {
        if (LevelsSequence* sequence = LevelsSequence::instance())
            sequence->addExtraLevels(prefix);
    });
    if (land)
        land->installRewardHooks(registry);
}

} // namespace lv
