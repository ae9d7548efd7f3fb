// lvtool's board commands end to end: a generated level set, played by the bot.
#include "support/ToolRun.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace lv::test {
namespace {

TEST(LvtoolBoard, GeneratedFirstLevelIsWonByTheBotTheSameWayEveryRun) {
    ASSERT_TRUE(std::filesystem::exists(LV_GAME_DIR "/lvtool")) << "build the lvtool target first";
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("lv_board_tool_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "system");
    ToolRun gen =
        runTool("levels generate '" + (root / "system" / "levels").string() + "' --count 3 --seed 4");
    EXPECT_TRUE(gen.status == 0 || gen.status == 3) << gen.out;
    EXPECT_NE(gen.out.find("\"levels\": 3"), std::string::npos) << gen.out;
    ToolRun play = runTool("play-level '" + root.string() + "' 0 --seed 9 --bot");
    ASSERT_EQ(play.status, 0);
    EXPECT_NE(play.out.find("\"won\": true"), std::string::npos) << play.out;
    EXPECT_EQ(runTool("play-level '" + root.string() + "' 0 --seed 9 --bot").out, play.out);
    ToolRun idle = runTool("play-level '" + root.string() + "' 0 --seed 9");
    EXPECT_NE(idle.out.find("\"won\": false, \"timeUsed\": 300.00, \"chains\": 0"), std::string::npos)
        << idle.out;
    EXPECT_NE(runTool("play-level '" + root.string() + "' 5 --seed 9").status, 0);
    std::filesystem::remove_all(root);
}

// Two generated levels, the second rebuilt with a one-second clock that no game can beat.
TEST(LvtoolBoard, LevelsCheckFlagsTheLevelNoGameWins) {
    ASSERT_TRUE(std::filesystem::exists(LV_GAME_DIR "/lvtool")) << "build the lvtool target first";
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("lv_board_check_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "system");
    const std::string levels = (root / "system" / "levels").string();
    ToolRun gen = runTool("levels generate '" + levels + "' --count 2 --seed 4");
    ASSERT_TRUE(gen.status == 0 || gen.status == 3) << gen.out;
    ToolRun dump = runTool("dump levels '" + levels + "' --num-levels 2");
    ASSERT_EQ(dump.status, 0);
    std::string json = dump.out;
    const size_t second = json.find("{\"colourCount\"", json.find("{\"colourCount\"") + 1);
    ASSERT_NE(second, std::string::npos) << json;
    const size_t time = json.find("\"time\": ", second) + 8;
    json.replace(time, json.find(',', time) - time, "1");
    {
        std::FILE* f = std::fopen((root / "levels.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(json.c_str(), f);
        std::fclose(f);
    }
    ASSERT_EQ(runTool("levels build '" + (root / "levels.json").string() + "' '" + levels + "'").status, 0);
    {
        // The game's settings size the table: UTF-16 with its byte-order mark, as the game writes them.
        std::FILE* f = std::fopen((root / "system" / "game.ini").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("\xFF\xFE", f);
        for (char c : std::string("NumLevels = 2\r\n")) {
            std::fputc(c, f);
            std::fputc(0, f);
        }
        std::fclose(f);
    }

    ToolRun check = runTool("levels check '" + root.string() + "' --games 3");
    EXPECT_EQ(check.status, 3) << check.out;
    EXPECT_EQ(check.out.rfind("level  wins", 0), 0u) << check.out;
    // Level 0 is the generator's first lesson: the bot wins it in every game.
    EXPECT_NE(check.out.find("\n0      3/3 "), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("\n1      0/3 "), std::string::npos) << check.out;
    EXPECT_NE(check.out.find(" 1      "), std::string::npos) << check.out; // the rebuilt clock
    EXPECT_NE(check.out.find("never won\n"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("2 levels, 1 won at least once, 1 never won\n"), std::string::npos) << check.out;
    // The same check again gives the same table, and a wrong option is refused.
    EXPECT_EQ(runTool("levels check '" + root.string() + "' --games 3").out, check.out);
    EXPECT_EQ(runTool("levels check '" + root.string() + "' --sedes 3").status, 2);
    EXPECT_EQ(runTool("levels check '" + (root / "none").string() + "'").status, 1);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace lv::test
