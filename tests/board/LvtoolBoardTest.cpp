// lvtool's board commands end to end: a generated level set, played by the bot.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace lv::test {
namespace {

struct ToolRun {
    int status = -1;
    std::string out;
};

ToolRun runTool(const std::string& args) {
    std::string command = std::string("'") + LV_GAME_DIR "/lvtool' " + args + " 2>/dev/null";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        run.out.append(buf, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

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

} // namespace
} // namespace lv::test
