#pragma once
// One adventure day, the same for the game's adventure level and for the headless
// tool: the level the sequence names, the land's perks on its board, a won level's
// totals into the wallet and the sequence moved on, and the land's end of day with its
// incomes. Kept in one place so that the game and the tool cannot drift apart. Every
// service is reached through its singleton and may be missing (a level without a land
// gets no perks and no incomes).
#include "board/BoardTypes.h"

#include <cstdint>
#include <optional>

namespace lv {

class BuildingManager;
class RewardRegistry;

class AdventureDay {
public:
    // The level the sequence names for today; none without levels or without its record.
    static std::optional<int32_t> levelOfTheDay();
    // BoardEnvironment::dwellers for today's board: the land's characters, 0 without a land.
    static uint32_t boardDwellers();
    // Gold for the whole seconds left on a won level's clock.
    static uint32_t timeBonus(float timeLeft);
    // A won level: the time bonus joins the totals' gold, the level is marked won, the
    // totals go into the wallet and the sequence moves on to the next day. Returns the
    // time bonus.
    static uint32_t levelWon(int32_t level, float timeLeft, ResourceSet& totals);
    // The land's day closes: what is left of it is lived unseen, incomes included, and
    // the characters count one more day. Returns the day's incomes, all characters summed.
    static ResourceSet closeLandDay();
    // What the land's characters paid since the day began, all of them summed.
    static ResourceSet dayIncomes();
    // The land's next day: a full clock and no incomes yet.
    static void startLandDay();
    // Rewards that unlock levels queue them in the sequence; character rewards reach the
    // land's characters (whichever character manager the land has at the time).
    static void connectRewards(RewardRegistry& registry, BuildingManager* land);
};

} // namespace lv
