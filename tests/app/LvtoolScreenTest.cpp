// lvtool's level-screen commands end to end on the built game: levels won through the
// real screen, interrupted and resumed exactly, and a saved game dumped.
#include "data/GameSettings.h"
#include "levels/SavedLevelGame.h"
#include "platform/Text.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace lv::test {
namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class LvtoolScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(LV_GAME_DIR "/lvtool") ||
            !std::filesystem::exists(LV_GAME_DIR "/system/levels"))
            GTEST_SKIP() << "build the game and the lvtool target first";
    }
};

TEST_F(LvtoolScreen, LevelsAreWonThroughTheScreenAndResumedExactly) {
    struct Case {
        int level;
        int seed;
        const char* extra;
    };
    for (const Case c : {Case{3, 2, ""}, Case{7, 5, "--adventure"}, Case{12, 4, ""}}) {
        SCOPED_TRACE(c.level);
        const std::string game = "'" LV_GAME_DIR "' " + std::to_string(c.level);
        const std::string seed = " --seed " + std::to_string(c.seed) + " ";
        const ToolRun plain = runTool("play-level " + game + " --screen --bot" + seed + c.extra);
        ASSERT_EQ(plain.status, 0);
        EXPECT_TRUE(contains(plain.out, "\"screen\": true")) << plain.out;
        EXPECT_TRUE(contains(plain.out, "\"won\": true")) << plain.out;
        const ToolRun resumed =
            runTool("play-level " + game + " --screen --bot --interrupt-at 12" + seed + c.extra);
        ASSERT_EQ(resumed.status, 0);
        EXPECT_TRUE(contains(resumed.out, "\"interrupted\": true, \"resumedEqual\": true")) << resumed.out;
        EXPECT_TRUE(contains(resumed.out, "\"won\": true")) << resumed.out;
    }
}

TEST_F(LvtoolScreen, SavedGamesAreDumpedWithTheReadersVerdict) {
    GameSettings settings{GameSettings::NoFile{}};
    SavedLevelGame game;
    game.levelIndex = 9999;
    game.timeLeft = 12.5f;
    game.longestChain = 4;
    game.levelTotals = ResourceSet{{5, 0, 1, 0, 0}};
    game.tutorialIds = {3, 9};
    game.record.time = 300;
    game.record.spheres = {{100.0f, 100.0f, 0, 0, 2, 1}};
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lv_saved_dump_" + std::to_string(getpid()));
    ASSERT_TRUE(writeSavedGameFile(SavedGameKind::Adventure, fromUtf8(file.string()), game));
    const ToolRun adventure = runTool("dump savedgame adventure '" + file.string() + "'");
    EXPECT_EQ(adventure.status, 0);
    EXPECT_TRUE(contains(adventure.out,
                         "\"valid\": true, \"timeLeft\": 12.5, \"longestChain\": 4, \"lowTimeMark\": 0, "
                         "\"levelTotals\": [5, 0, 1, 0, 0], \"tutorialIds\": [3, 9]"))
        << adventure.out;
    EXPECT_TRUE(contains(adventure.out, "\"spheres\": [{\"x\": 100, \"y\": 100, \"size\": 0"))
        << adventure.out;

    ASSERT_TRUE(writeSavedGameFile(SavedGameKind::Quickplay, fromUtf8(file.string()), game));
    const ToolRun refused = runTool("dump savedgame quickplay '" + file.string() + "' --num-levels 100");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(contains(refused.out, "\"valid\": false")) << refused.out;
    EXPECT_TRUE(contains(refused.out, "level 9999 is not in the levels database")) << refused.out;
    const ToolRun accepted = runTool("dump savedgame quickplay '" + file.string() + "'");
    EXPECT_TRUE(contains(accepted.out, "\"levelIndex\": 9999")) << accepted.out;
    EXPECT_EQ(runTool("dump savedgame sideways '" + file.string() + "'").status, 2);
    std::filesystem::remove(file);
}

// A designer's run plays in a folder of its own: the player's data folder is neither read
// nor written, unless the run is told to use it.
TEST_F(LvtoolScreen, PlayingALevelLeavesThePlayersFilesAlone) {
    char pattern[] = "/tmp/lv-player-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path home = pattern;
    const std::filesystem::path players = home / "Lanternvale Divarir";
    const std::string run = "XDG_DATA_HOME='" + home.string() +
                            "' '" LV_GAME_DIR "/lvtool' play-level '" LV_GAME_DIR
                            "' 3 --screen --bot --seed 2";
    const ToolRun designer = runCommand(run + " 2>/dev/null");
    ASSERT_EQ(designer.status, 0);
    EXPECT_TRUE(contains(designer.out, "\"won\": true")) << designer.out;
    EXPECT_FALSE(std::filesystem::exists(players));

    const ToolRun asked = runCommand(run + " --player-files 2>/dev/null");
    ASSERT_EQ(asked.status, 0);
    EXPECT_TRUE(std::filesystem::is_directory(players));
    // Without --screen there is no data folder to choose.
    EXPECT_EQ(runCommand("'" LV_GAME_DIR "/lvtool' play-level '" LV_GAME_DIR "' 3 --player-files 2>/dev/null")
                  .status,
              2);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

} // namespace
} // namespace lv::test
