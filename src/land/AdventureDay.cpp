/*
 * Runs the steps that tie a board level to the land around it, passing work to the level sequence,
 * the wallet and the land's DwellerManager. A won level goes through levelWon; the land's day is
 * then closed, its incomes read, and the next one started. The land pointer may be null, and the
 * land steps then do nothing or give zeros.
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

AdventureDay::AdventureDay(const LevelsDatabase& levels, BuildingManager& land)
    : levels_(levels), sequence_(land.services().sequence), money_(land.services().money), land_(&land) {}

std::optional<int32_t> AdventureDay::levelOfTheDay() const {
    const std::optional<int32_t> current = sequence_.currentLevel();
    if (!current || *current < 0 || uint32_t(*current) >= levels_.count())
        return std::nullopt;
    return current;
}

uint32_t AdventureDay::boardDwellers() const {
    return land_ ? land_->landDwellerMask() : 0;
}

uint32_t AdventureDay::timeBonus(float timeLeft) {
    // Part seconds are dropped, so 12.9 s left pays for 12, and a negative clock or a negative
    // setting pays nothing.
    const uint32_t seconds = timeLeft > 0.0f ? uint32_t(std::floor(timeLeft)) : 0u;
    return seconds * uint32_t(std::max(0, setting(Setting::TimeBonusGold)));
}

uint32_t AdventureDay::levelWon(int32_t level, float timeLeft, ResourceSet& totals) {
    const uint32_t bonus = timeBonus(timeLeft);
    // The bonus has to join totals before addToWallet, or the player would see it without being
    // paid.
    totals[0] += bonus;
    if (level >= 0)
        sequence_.markDone(uint32_t(level));
    money_.addToWallet(totals);
    sequence_.advance();
    return bonus;
}

ResourceSet AdventureDay::closeLandDay() {
    // endDay comes first because the incomes of the unseen rest of the day must already be
    // recorded when dayIncomes sums them.
    if (land_)
        land_->dwellers().endDay();
    return dayIncomes();
}

ResourceSet AdventureDay::dayIncomes() const {
    ResourceSet sum;
    if (!land_)
        return sum;
    const DwellerManager& dwellers = land_->dwellers();
    for (uint32_t kind = 0; kind < kDwellerKindCount; ++kind)
        for (uint32_t r = 0; r < ResourceKindCount; ++r)
            sum[r] += dwellers.incomeRecord(kind)[r];
    return sum;
}

void AdventureDay::startLandDay() {
    if (land_)
        land_->dwellers().resetDay();
}

void AdventureDay::connectRewards(BuildingManager& land) {
    const LandServices& services = land.services();
    LevelsSequence& sequence = services.sequence;
    services.rewards.setExtraLevelsHook(
        [&sequence](const std::u16string& prefix) { sequence.addExtraLevels(prefix); });
    land.installRewardHooks(services.rewards);
}

} // namespace lv
