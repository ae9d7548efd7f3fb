// lvtool's views of the player's files and the testers' mark-won shortcut.
#include "PlayersTestSupport.h"
#include "support/ToolRun.h"

#include <cstdio>
#include <sys/wait.h>

namespace lv::test {
namespace {

// Runs the built lvtool on files planted in the test's own folder and checks its exit status, its
// output or the file it changed. The inputs come from the shared fixtures and from
// HighScoresManager::serialize(), which ties the tool to the layouts the game uses. Where sections
// are sized by the number of levels, the command line has to supply it through --num-levels.
class LvtoolPlayersTest : public PlayersTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(LV_GAME_DIR "/lvtool")) << "build lvtool first";
    }
    // Returns the path in single quotes, ready for a shell command line; the path itself must
    // contain none.
    std::string file(const char* name, const std::string& bytes) {
        const std::filesystem::path p = root_ / name;
        writeBytes(p, bytes);
        return "'" + p.string() + "'";
    }
};

TEST_F(LvtoolPlayersTest, DumpProgressShowsEverySectionAfterTheLoadsRepairs) {
    ProgressFixture f;
    // The load lowers nine kinds to 5 and logs a warning. Level 99 in the queue below is dropped
    // without a message, yet its four bytes still count when the later sections are located.
    f.kinds = 9;
    f.next = {2, 99};
    const std::string path = file("progress", f.bytes());
    const ToolRun run = runTool("dump progress " + path + " --num-levels 4 --levels-list-length 4");
    ASSERT_EQ(run.status, 0);
    for (const char* part :
         {"\"header\": {\"musicVolume\": 0.25, \"soundVolume\": 0.75, \"fullscreen\": 1, \"quickCursor\": 1}",
          "\"resources\": {\"unlockedKinds\": 5, \"wallet\": [100, 2, 3, 0, 0], \"spent\": [50, 1, 0, 0, 0]}",
          "\"sequence\": {\"tutorialLeft\": 0, \"extraCountdown\": 2, \"position\": 2, \"shuffledOrder\": 1, "
          "\"shuffled\": [3, 1, 0, 2], \"day\": 7, \"nextQueue\": [2], \"extraQueue\": [1, 3], "
          "\"levelDone\": [1, "
          "1, 0, 1], \"spare\": 9}",
          "\"land\": {\"sites\": [0, 1, 2, 0, 1, 2, 0, 1, 2, 0], \"dayTimeLeft\": 42.5",
          "\"storyDay\": 5, \"incomesPaid\": 1",
          "\"tutorials\": {\"frozenAsked\": 1, \"gradualAsked\": 0, \"bonusShown\": [1, 1, 0, 0, 0, 1]",
          "\"bonusKinds\": [1, 0, 1, 0, 0, 1]",
          "\"log\": [\"MoneyManager::load...() - Warning! Invalid number of enabled resources\"]}"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    // The editor reads past the land.
    const ToolRun editor =
        runTool("dump progress " + path + " --editor --num-levels 4 --levels-list-length 4");
    // The file does contain the land, so bonusKinds can come out right only if the editor skips
    // exactly the land's bytes.
    EXPECT_EQ(editor.out.find("\"land\""), std::string::npos);
    EXPECT_NE(editor.out.find("\"bonusKinds\": [1, 0, 1, 0, 0, 1]"), std::string::npos) << editor.out;
    EXPECT_EQ(runTool("dump progress " + path + " --levels 3").status, 2); // not an option of dump
}

TEST_F(LvtoolPlayersTest, MarkWonOpensTheFirstLevels) {
    ProgressFixture f;
    const std::string path = file("progress", f.bytes());
    ASSERT_EQ(
        runTool("progress mark-won " + path + " --levels 3 --num-levels 4 --levels-list-length 4").status, 0);
    // The fixture starts with levels 0, 1 and 3 done, so opening the first three adds level 2
    // alone. Comparing the whole file shows that no other byte moved.
    f.done[2] = 1;
    EXPECT_EQ(readBytes(root_ / "progress"), f.bytes());
}

TEST_F(LvtoolPlayersTest, DumpHighScoresAndProfiles) {
    std::vector<LevelHighScores> levels(2);
    levels[1].times[0] = {101, 30};
    levels[1].chain = {2, 9};
    FinishedGame g;
    g.name = u"Ann";
    g.days = 12;
    g.resources = ResourceSet{{1, 2, 3, 4, 5}};
    const std::string scores = file("highscores", HighScoresManager::serialize(levels, {g}));
    const ToolRun run = runTool("dump highscores " + scores + " --num-levels 2");
    // Each row is one level's 18 words in file order, times first and chain last, with the player
    // before the value.
    EXPECT_EQ(run.out, "{\"levels\": [\n  [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],\n"
                       "  [101, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 9]\n"
                       "], \"games\": [{\"name\": \"Ann\", \"days\": 12, \"resources\": [1, 2, 3, 4, 5]}], "
                       "\"log\": []}\n");
    // The file has 2 * 72 bytes of levels, 4 of count and 88 for the game, 236 in all. Five levels
    // would need 360, so the count and the game are swallowed as level data.
    const ToolRun cut = runTool("dump highscores " + scores + " --num-levels 5");
    EXPECT_NE(cut.out.find("236 of 360 bytes have been read"), std::string::npos) << cut.out;

    // Loading is expected to reduce "../Ann" to "Ann" and to replace the selection -1 by 0, with
    // one message for each.
    const std::string list =
        file("profiles.txt", utf16File(u"globals { selectedProfile \"-1\" } Profile0 { name "
                                       u"\"../Ann\" } Profile1 { name \"Ben\" }"));
    const ToolRun profiles = runTool("dump profiles " + list);
    EXPECT_NE(profiles.out.find("{\"names\": [\"Ann\", \"Ben\"], \"selected\": 0, \"log\": ["),
              std::string::npos)
        << profiles.out;
    EXPECT_NE(
        profiles.out.find("\"UserProfileManager() - profile#0 has an invalid name\", \"UserProfileManager() "
                          "-'selectedProfile' is invalid  (block 'globals', file 'profiles.txt')\"]}"),
        std::string::npos)
        << profiles.out;
}

// The level count sizes every table a dump builds: it is held to the game's own bound, so a
// mistyped count is refused at once instead of filling the disk or the memory.
TEST_F(LvtoolPlayersTest, TheLevelCountIsBoundedAsTheGameBoundsIt) {
    const std::string empty = file("empty", "");
    const char* commands[] = {"dump levels", "dump highscores", "dump progress", "dump savedgame quickplay",
                              "progress mark-won"};
    // 4294967296 is 2 to the power 32 and would wrap to an acceptable 0 in 32 bits. 1000 and 1001
    // sit on either side of the limit.
    const struct {
        const char* count;
        bool accepted;
    } counts[] = {{"2000000000", false}, {"4294967296", false}, {"1001", false}, {"-1", false},
                  {"12abc", false},      {"", false},           {"1000", true},  {"0", true}};
    for (const char* command : commands) {
        for (const auto& c : counts) {
            SCOPED_TRACE(std::string(command) + " --num-levels '" + c.count + "'");
            // Only mark-won is given --levels: a dump of progress answers that option with status
            // 2, which would spoil the accepted counts.
            const std::string extra = std::string(command) == "progress mark-won" ? " --levels 1" : "";
            // The count is quoted so that the empty one still reaches the tool as an argument, and
            // 2>&1 brings error text into run.out.
            const ToolRun run = runCommand(std::string("'") + LV_GAME_DIR "/lvtool' " + command + " " +
                                           empty + " --num-levels '" + c.count + "'" + extra + " 2>&1");
            if (c.accepted) {
                // The input file is empty, so success is not asked for, only that the count is not
                // what stops the command.
                EXPECT_NE(run.status, 2) << run.out;
                EXPECT_EQ(run.out.find("--num-levels"), std::string::npos) << run.out;
            } else {
                EXPECT_EQ(run.status, 2);
                EXPECT_EQ(run.out.rfind("lvtool ", 0), 0u) << run.out;
                EXPECT_NE(run.out.find("--num-levels must be a number from 0 to 1000"), std::string::npos)
                    << run.out;
            }
        }
    }
}

} // namespace
} // namespace lv::test
