#pragma once
// The designers' solvability check: a level played headless by the bot for several
// seeds, summed up as wins, the median time used and the longest chain.
#include "board/BoardServices.h"
#include "board/BoardTypes.h"

#include <cstdint>
#include <functional>

namespace lv {

struct BoardEnvironment;
struct LevelRecord;

// One game played headless to its end (won and cleared, or out of time) at the game's
// fixed step; the bot plays when asked, afterStep runs after every step (a caller that
// wants the real pace sleeps there).
struct HeadlessGame {
    bool won = false;
    float timeUsed = 0.0f;
    float timeLeft = 0.0f; // on the level's clock when it ended
    uint32_t chains = 0;
    uint32_t longest = 0;
    uint32_t shuffles = 0;
    ResourceSet totals;
};
HeadlessGame playHeadless(const LevelRecord& level, const BoardServices& services,
                          const BoardEnvironment& env, uint32_t seed, bool bot,
                          const std::function<void()>& afterStep = {});

struct LevelCheckResult {
    uint32_t games = 0;
    uint32_t wins = 0;
    float medianTimeUsed = 0.0f; // over all games, won or lost
    uint32_t levelTime = 0;      // the record's time, seconds
    uint32_t longestChain = 0;   // over all games

    // Median time used against the level's time; 0 for a level without time.
    float timeRatio() const { return levelTime ? medianTimeUsed / float(levelTime) : 0.0f; }
};

class LevelCheck {
public:
    static constexpr uint32_t kDefaultGames = 8;

    // Game g is dealt with seed firstSeed + g * 1009, so a check repeats exactly.
    // gameDone hears the number of games played so far after each one.
    static LevelCheckResult run(const LevelRecord& level, const BoardServices& services,
                                uint32_t games = kDefaultGames, uint32_t firstSeed = 1,
                                const std::function<void(uint32_t)>& gameDone = {});
};

} // namespace lv
