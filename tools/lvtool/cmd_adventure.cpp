// lvtool play-adventure GAME_FOLDER --seed N --bot [--max-days D]
// The whole adventure headless from a new profile: every day's level, as the sequence
// names it, played by the bot with the land's perks; a won level's totals into the
// wallet and the land's day lived unseen with its incomes; structures bought as soon
// as they can be paid. A lost level is tried again on the same day, as the game's
// "TryAgain" does. Ends when the last upgrade completes the game (exit 0) or after
// D days (exit 3).
#include "ToolArgs.h"
#include "ToolCommand.h"

#include "board/BoardEnvironment.h"
#include "board/BonusKindFlags.h"
#include "board/LevelCheck.h"
#include "board/LevelRecord.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "land/AdventureDay.h"
#include "land/BuildingManager.h"
#include "land/LandCanvas.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace lv::tool {
namespace {

constexpr uint32_t kDefaultMaxDays = 200;
// A level the bot keeps losing must not hold the run forever.
constexpr uint32_t kAttemptsPerDay = 4;

struct Purchase {
    uint32_t site = 0;
    bool upgrade = false;
};

// The next structure to buy: of everything the land would sell now, the one asking
// the least gold (basic before upgrade on a tie, then the lower site). Cheap first
// opens the later sites soonest and brings characters, gems and bonus kinds early.
bool nextPurchase(const BuildingManager& land, Purchase& out) {
    bool found = false;
    for (uint32_t site = 0; site < kSiteCount; ++site)
        for (bool upgrade : {false, true}) {
            const bool can = upgrade
                                 ? land.isUpgradeAffordable(site) && (site != 9 || land.allUpgradedButLast())
                                 : land.isSiteOpen(site) && land.isAffordable(site);
            if (!can)
                continue;
            const uint32_t gold = land.price(site, upgrade)[0];
            const uint32_t best = found ? land.price(out.site, out.upgrade)[0] : 0;
            if (!found || gold < best || (gold == best && !upgrade && out.upgrade)) {
                out = {site, upgrade};
                found = true;
            }
        }
    return found;
}

std::string boughtNow(BuildingManager& land) {
    std::string bought;
    for (Purchase p; nextPurchase(land, p);) {
        const bool ok = p.upgrade ? land.purchaseUpgrade(p.site) : land.purchaseStructure(p.site);
        if (!ok)
            break;
        bought +=
            (bought.empty() ? "" : ", ") + toUtf8(p.upgrade ? kUpgradeKeys[p.site] : kBasicKeys[p.site]);
    }
    return bought;
}

std::string gems(const ResourceSet& r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%u/%u/%u/%u", r[1], r[2], r[3], r[4]);
    return buf;
}

double cpuSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// The services of a new profile, created in the game's order, with the land loaded.
struct AdventureRun {
    GameSettings settings;
    Titles titles;
    LevelsDatabase database{u"system\\levels", false};
    LevelsSequence sequence{settings};
    MoneyManager money{settings};
    BonusKindFlags bonusKinds;
    RewardRegistry rewards{titles, money, bonusKinds};
    UnsavedLandPlayer player;
    BuildingManager land{LandServices{settings, money, rewards, sequence, player}};
    AdventureDay adventure{database, land};
    NullLandCanvas canvas;

    AdventureRun() {
        AdventureDay::connectRewards(land);
        land.setCanvas(&canvas);
        land.loadLand(nullptr);
    }
};

// What the run has played, and what the levels and each kind of character paid.
struct Tally {
    uint32_t played = 0, lost = 0;
    ResourceSet levelsPaid;
    ResourceSet landPaid[kDwellerKindCount];
};

// Today's board: the land's perks and the bonus kinds unlocked so far.
BoardEnvironment todaysBoard(AdventureRun& run) {
    BoardEnvironment env;
    env.dwellers = run.adventure.boardDwellers();
    for (uint32_t k = 0; k < BonusKindCount; ++k)
        env.bonusEnabled[k] = run.bonusKinds.enabled(k);
    return env;
}

// A won level's totals into the wallet, the land's day lived with its incomes and what
// can be paid bought; prints the day's line. True when the game is completed.
bool closeWonDay(AdventureRun& run, Tally& tally, int32_t day, int32_t level, const HeadlessGame& game) {
    ResourceSet totals = game.totals;
    run.adventure.levelWon(level, game.timeLeft, totals);
    const ResourceSet incomes = run.adventure.closeLandDay();
    for (uint32_t r = 0; r < ResourceKindCount; ++r)
        tally.levelsPaid[r] += totals[r];
    for (uint32_t kind = 0; kind < kDwellerKindCount; ++kind)
        for (uint32_t r = 0; r < ResourceKindCount; ++r)
            tally.landPaid[kind][r] += run.land.dwellers().incomeRecord(kind)[r];
    run.adventure.startLandDay();
    const std::string bought = boughtNow(run.land);
    const ResourceSet& w = run.money.wallet();
    std::printf("day %3d  level %2d  won   %5.1f s  +%u gold +%s gems  land +%u gold +%s  wallet %u gold "
                "%s gems  bought: %s\n",
                day, level, game.timeUsed, totals[0], gems(totals).c_str(), incomes[0], gems(incomes).c_str(),
                w[0], gems(w).c_str(), bought.empty() ? "-" : bought.c_str());
    return run.land.siteState(9) == 2;
}

// Plays the days until the game is completed or the days or attempts run out; true when
// completed.
bool playDays(AdventureRun& run, Tally& tally, uint32_t seed, long maxDays) {
    bool completed = false;
    while (!completed && run.sequence.day() <= maxDays &&
           tally.played < kAttemptsPerDay * uint32_t(maxDays)) {
        const std::optional<int32_t> level = run.adventure.levelOfTheDay();
        const LevelRecord* record = level ? run.database.record(uint32_t(*level)) : nullptr;
        if (!record) {
            std::fprintf(stderr, "lvtool play-adventure: the sequence names no level on day %d\n",
                         run.sequence.day());
            break;
        }
        const BoardEnvironment env = todaysBoard(run);
        const int32_t day = run.sequence.day();
        const HeadlessGame game = playHeadless(*record, BoardServices{run.settings, run.titles, run.money},
                                               env, seed * 7919u + tally.played, true);
        ++tally.played;
        if (!game.won) {
            ++tally.lost;
            std::printf("day %3d  level %2d  lost  %5.1f s\n", day, *level, game.timeUsed);
            continue;
        }
        completed = closeWonDay(run, tally, day, *level, game);
    }
    return completed;
}

void printSummary(const AdventureRun& run, const Tally& tally, bool completed) {
    const int32_t days = run.sequence.day() - 1;
    uint32_t structures = 0;
    for (uint32_t s = 0; s < kSiteCount; ++s)
        structures += run.land.siteState(s);
    std::printf("summary: days %d, levels played %u, lost %u, structures %u of 20, completed %s\n", days,
                tally.played, tally.lost, structures, completed ? "yes" : "no");
    std::printf("paid by the levels: %u gold %s gems\n", tally.levelsPaid[0], gems(tally.levelsPaid).c_str());
    std::string byKind;
    for (uint32_t kind = 0; kind < kDwellerKindCount; ++kind) {
        const ResourceSet& paid = tally.landPaid[kind];
        if (paid[0] || paid[1] || paid[2] || paid[3] || paid[4])
            byKind += "  " + toUtf8(kDwellerKindNames[kind]) + " " + std::to_string(paid[0]) + " gold " +
                      gems(paid) + " gems\n";
    }
    std::printf("paid by the land:\n%s", byKind.empty() ? "  nothing\n" : byKind.c_str());
}

int playAdventure(const std::vector<std::string>& args) {
    const ToolArgs options("play-adventure", args,
                           {{"--seed", true}, {"--bot", false}, {"--max-days", true}});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 1 || !options.has("--bot")) {
        std::fprintf(stderr, "usage: lvtool play-adventure GAME_FOLDER --seed N --bot [--max-days D]\n");
        return 2;
    }
    const uint32_t seed = options.u32("--seed", 1);
    const long maxDays = options.integer("--max-days", long(kDefaultMaxDays));
    if (maxDays < 1 || maxDays > 100000) {
        std::fprintf(stderr, "lvtool play-adventure: --max-days must be 1-100000\n");
        return 2;
    }
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(options.positional()[0], ec);
    if (!std::filesystem::exists(folder / "system" / "levels", ec) ||
        !std::filesystem::exists(folder / "system" / "Dwellers.ini", ec)) {
        std::fprintf(stderr, "lvtool play-adventure: no levels or Dwellers.ini under %s/system\n",
                     options.positional()[0].c_str());
        return 1;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    setGameFolder(folder);
    seedRandom(seed);
    LogCapture log;
    AdventureRun run;
    Tally tally;
    const bool completed = playDays(run, tally, seed, maxDays);
    printSummary(run, tally, completed);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    std::fprintf(stderr, "play-adventure: %.2f s wall, %.2f s CPU\n", wall.count(), cpuSeconds() - cpuStart);
    return completed ? 0 : 3;
}

ToolCommand adventureCommand("play-adventure", "play-adventure GAME_FOLDER --seed N --bot [--max-days D]",
                             playAdventure);

} // namespace
} // namespace lv::tool
