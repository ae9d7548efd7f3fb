// The whole adventure played headless by lvtool on the content pack: the bot's player
// finishes the valley in a number of days the economy was made for, the same way on
// every run, and a run cut short reports that it did not finish.
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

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

TEST_F(PlayAdventure, TheBotFinishesTheValleyInTheDaysTheEconomyWasMadeFor) {
    for (const char* seed : {"1", "2"}) {
        SCOPED_TRACE(seed);
        const ToolRun run = runTool("play-adventure " + game() + " --seed " + seed + " --bot");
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
        if (std::string(seed) == "1") {
            EXPECT_EQ(runTool("play-adventure " + game() + " --seed 1 --bot").out, run.out) << "runs repeat";
        }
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

} // namespace
} // namespace lv::test
