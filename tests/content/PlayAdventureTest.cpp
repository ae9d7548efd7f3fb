// The whole adventure played headless by lvtool on the content pack: the bot's player
// finishes the valley in a number of days the economy was made for, the same way on
// every run; a run cut short reports that it did not finish, and a lost level is tried
// again on the same day.
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace lv::test {
namespace {

struct Summary {
    int days = -1;
    unsigned played = 0, lost = 0, structures = 0;
    bool completed = false;
};

Summary summaryOf(const std::string& out) {
    Summary s;
    const size_t at = out.find("summary: ");
    char done[8] = {};
    if (at != std::string::npos)
        std::sscanf(out.c_str() + at,
                    "summary: days %d, levels played %u, lost %u, structures %u of 20, completed %3s",
                    &s.days, &s.played, &s.lost, &s.structures, done);
    s.completed = std::string(done) == "yes";
    return s;
}

class PlayAdventure : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(LV_GAME_DIR) / "system" / "levels")) {
            GTEST_SKIP() << "no content pack";
        }
    }
    static std::string game() { return std::string("'") + LV_GAME_DIR + "'"; }
};

void expectAFinishedValley(const ToolRun& run) {
    EXPECT_EQ(run.status, 0) << run.out;
    const Summary s = summaryOf(run.out);
    EXPECT_TRUE(s.completed) << run.out;
    EXPECT_EQ(s.structures, 20u);
    // Days are won levels; a lost level is tried again on the same day.
    EXPECT_EQ(s.played, unsigned(s.days) + s.lost);
    EXPECT_GE(s.days, 30) << run.out;
    EXPECT_LE(s.days, 45) << run.out;
    // Every day has its line, and the last one buys the last upgrade.
    EXPECT_NE(run.out.find("day   1  level  0  won"), std::string::npos) << run.out;
    const size_t last = run.out.rfind("bought: ");
    ASSERT_NE(last, std::string::npos);
    EXPECT_NE(run.out.find("DragonCave", last), std::string::npos) << run.out;
}

TEST_F(PlayAdventure, TheBotFinishesTheValleyInTheDaysTheEconomyWasMadeFor) {
    const ToolRun run = runTool("play-adventure " + game() + " --seed 1 --bot");
    expectAFinishedValley(run);
    // A run repeats: the first days of a shorter run are the same days.
    const ToolRun start = runTool("play-adventure " + game() + " --seed 1 --bot --max-days 6");
    const size_t days = start.out.find("summary: ");
    ASSERT_NE(days, std::string::npos) << start.out;
    EXPECT_EQ(run.out.substr(0, days), start.out.substr(0, days));
}

// Four more seeds take a few seconds each (much longer in sanitized builds): only with
// LV_ADVENTURE_SEEDS=1.
TEST_F(PlayAdventure, MoreSeedsFinishTheValleyToo) {
    const char* asked = std::getenv("LV_ADVENTURE_SEEDS");
    if (!asked || std::string(asked) != "1") {
        GTEST_SKIP() << "set LV_ADVENTURE_SEEDS=1 to play seeds 2 to 5";
    }
    for (const char* seed : {"2", "3", "4", "5"}) {
        SCOPED_TRACE(seed);
        expectAFinishedValley(runTool("play-adventure " + game() + " --seed " + seed + " --bot"));
    }
}

TEST_F(PlayAdventure, ARunCutShortIsNotCompletedAndSaysSo) {
    const ToolRun run = runTool("play-adventure " + game() + " --seed 3 --bot --max-days 5");
    EXPECT_EQ(run.status, 3) << run.out;
    const Summary s = summaryOf(run.out);
    EXPECT_FALSE(s.completed);
    EXPECT_EQ(s.days, 5);
    EXPECT_LT(s.structures, 20u);
    EXPECT_EQ(runTool("play-adventure " + game() + " --seed 3").status, 2)
        << "the bot plays, or nothing does";
    EXPECT_EQ(runTool("play-adventure /nonexistent --seed 3 --bot").status, 1);
}

// The first lesson rebuilt with a one-second clock: the bot loses it every time, and a
// lost level pays nothing and is tried again on the same day.
TEST_F(PlayAdventure, ALostLevelIsTriedAgainOnTheSameDay) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("lv_adventure_lost_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(LV_GAME_DIR) / "system", root / "system", fs::copy_options::recursive);
    const std::string levels = (root / "system" / "levels").string();
    ToolRun dump = runTool("dump levels '" + levels + "' --num-levels 60");
    ASSERT_EQ(dump.status, 0);
    std::string json = dump.out;
    const size_t field = json.find("\"time\": ");
    ASSERT_NE(field, std::string::npos) << json.substr(0, 200);
    const size_t time = field + 8;
    json.replace(time, json.find(',', time) - time, "1");
    {
        std::FILE* f = std::fopen((root / "levels.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(json.c_str(), f);
        std::fclose(f);
    }
    ASSERT_EQ(runTool("levels build '" + (root / "levels.json").string() + "' '" + levels + "'").status, 0);

    const ToolRun run = runTool("play-adventure '" + root.string() + "' --seed 1 --bot --max-days 2");
    EXPECT_EQ(run.status, 3) << run.out;
    const Summary s = summaryOf(run.out);
    EXPECT_FALSE(s.completed);
    EXPECT_EQ(s.days, 0) << run.out;
    EXPECT_GT(s.played, 2u) << "tries are bounded, but more than one a day";
    EXPECT_EQ(s.lost, s.played);
    EXPECT_EQ(s.structures, 0u);
    EXPECT_NE(run.out.find("day   1  level  0  lost"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("day   2"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("paid by the levels: 0 gold"), std::string::npos) << run.out;
    fs::remove_all(root);
}
} // namespace
} // namespace lv::test
