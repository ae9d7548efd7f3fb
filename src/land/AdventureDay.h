#pragma once
// One adventure day, the same for the game's adventure level and for the headless
// tool: the level the sequence names, the land's perks on its board, a won level's
// totals into the wallet and the sequence moved on, and the land's end of day with its
// incomes. Kept in one place so that the game and the tool cannot drift apart. The
// editor's game has no land: its adventure levels get no perks and their days no incomes.
#include "board/BoardTypes.h"

#include <cstdint>
#include <optional>

namespace lv {

class BuildingManager;
class LevelsDatabase;
class LevelsSequence;
class MoneyManager;

class AdventureDay {
public:
    // The land's day, with the services the land was given.
    AdventureDay(const LevelsDatabase& levels, BuildingManager& land);
    // A day without a land.
    AdventureDay(const LevelsDatabase& levels, LevelsSequence& sequence, MoneyManager& money)
        : levels_(levels), sequence_(sequence), money_(money) {}

    // The level the sequence names for today; none without levels or without its record.
    std::optional<int32_t> levelOfTheDay() const;
    // BoardEnvironment::dwellers for today's board: the land's characters, none without a land.
    uint32_t boardDwellers() const;
    // Gold for the whole seconds left on a won level's clock.
    static uint32_t timeBonus(float timeLeft);
    // A won level: the time bonus joins the totals' gold, the level is marked won, the
    // totals go into the wallet and the sequence moves on to the next day. Returns the
    // time bonus.
    uint32_t levelWon(int32_t level, float timeLeft, ResourceSet& totals);
    // The land's day closes: what is left of it is lived unseen, incomes included, and
    // the characters count one more day. Returns the day's incomes, all characters summed
    // (none without a land).
    ResourceSet closeLandDay();
    // What the land's characters paid since the day began, all of them summed.
    ResourceSet dayIncomes() const;
    // The land's next day: a full clock and no incomes yet.
    void startLandDay();
    // Rewards that unlock levels queue them in the sequence; character rewards reach the
    // land's characters (whichever character manager the land has at the time).
    static void connectRewards(BuildingManager& land);

private:
    const LevelsDatabase& levels_;
    LevelsSequence& sequence_;
    MoneyManager& money_;
    BuildingManager* land_ = nullptr;
};

} // namespace lv
