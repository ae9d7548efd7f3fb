/*
 * Plays a level without a screen, at a fixed step and from a given seed, and sums up several such
 * games. LevelCheck::run calls playHeadless once per game with the bot on and every bonus enabled,
 * then reduces the results to wins, longest chain and median time.
 */
#include "board/LevelCheck.h"

#include "board/BoardBot.h"
#include "board/BoardSession.h"
#include "board/LevelRecord.h"
#include "platform/Random.h"

#include <algorithm>
#include <vector>

namespace lv {

namespace {

constexpr float kStep = 1.0f / 70.0f;
constexpr uint32_t kSeedStride = 1009;

} // namespace

HeadlessGame playHeadless(const LevelRecord& level, const BoardServices& services,
                          const BoardEnvironment& env, uint32_t seed, bool bot,
                          const std::function<void()>& afterStep) {
    BoardSession session(level, services, env);
    // The board seeds the C-library generator from the clock; a run must repeat.
    crandSeed(seed);
    BoardBot player(session, seed);
    // The cap, 15 seconds past the total time, ends a run that reports neither a loss nor a
    // finished win.
    const float limit = session.totalTime() + 15.0f;
    for (float t = 0.0f; t < limit; t += kStep) {
        if (bot)
            player.update(kStep);
        session.update(kStep);
        // A win alone does not stop the run; it goes on until the session is over too.
        if (session.lost() || (session.won() && session.over()))
            break;
        if (afterStep)
            afterStep();
    }
    HeadlessGame g;
    g.won = session.won();
    g.timeUsed = session.timeUsed();
    g.timeLeft = session.timeLeft();
    g.chains = session.chain().chainsCompleted();
    g.longest = session.chain().longestChain();
    g.shuffles = session.shuffles();
    g.totals = session.totals();
    return g;
}

LevelCheckResult LevelCheck::run(const LevelRecord& level, const BoardServices& services, uint32_t games,
                                 uint32_t firstSeed, const std::function<void(uint32_t)>& gameDone) {
    LevelCheckResult result;
    result.games = games;
    result.levelTime = level.time;
    BoardEnvironment env;
    for (bool& on : env.bonusEnabled)
        on = true;
    std::vector<float> times;
    times.reserve(games);
    for (uint32_t g = 0; g < games; ++g) {
        // From first seed 1 the games use 1, 1010, 2019 and so on.
        const HeadlessGame o = playHeadless(level, services, env, firstSeed + g * kSeedStride, true);
        result.wins += o.won ? 1 : 0;
        result.longestChain = std::max(result.longestChain, o.longest);
        times.push_back(o.timeUsed);
        if (gameDone)
            gameDone(g + 1);
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        // Eight sorted times give the mean of entries 3 and 4, seven give entry 3.
        const size_t mid = times.size() / 2;
        result.medianTimeUsed = times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2.0f;
    }
    return result;
}

} // namespace lv
