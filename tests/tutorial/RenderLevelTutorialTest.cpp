// lvtool render-level --tutorial draws the level's first tutorial step.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace lv::test {
namespace {

// Runs the built lvtool twice as a child process with the same seed, once plain and once with
// --tutorial, then checks the printed report and compares the two pictures. runTool() returns what
// the tool printed and passes the exit code back through status.
std::string runTool(const std::string& args, int& status) {
    // The tool draws through a real device; the offscreen driver gives it one.
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '") +
                                LV_GAME_DIR "/lvtool' " + args + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    // status is left untouched when the pipe cannot be opened, so callers start it at -1.
    if (!pipe)
        return out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        out.append(buf, n);
    const int s = pclose(pipe);
    // A tool ended by a signal has no exit code and counts as -1.
    status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return out;
}

std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RenderLevelTutorial, FirstLevelShowsTheClickLessonOverTheBoard) {
    ASSERT_TRUE(std::filesystem::exists(LV_GAME_DIR "/lvtool")) << "build the lvtool target first";
    // The process id keeps test processes running at the same time out of each other's pictures.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lv_tutorial_render_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    int plainStatus = -1, tutorialStatus = -1;
    // Ends with an opening quote, which each call closes after its picture path.
    const std::string game = std::string("'") + LV_GAME_DIR + "' 0 '";
    runTool("render-level " + game + (dir / "plain.png").string() + "' --seed 3", plainStatus);
    const std::string out = runTool(
        "render-level " + game + (dir / "tutorial.png").string() + "' --seed 3 --tutorial", tutorialStatus);
    // Skips only if both runs fail; a failure of the tutorial run alone reaches the assertion
    // below.
    if (plainStatus != 0 && tutorialStatus != 0) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no offscreen video device here";
    }
    ASSERT_EQ(tutorialStatus, 0) << out;
    // 2 is the first id in level 0's schedule.
    EXPECT_NE(out.find("\"tutorial\": 2,"), std::string::npos) << out;
    EXPECT_NE(out.find("\"missingPictures\": 0,"), std::string::npos) << out;
    // With equal seeds, the tutorial option is the only difference between the two commands.
    EXPECT_NE(fileBytes(dir / "plain.png"), fileBytes(dir / "tutorial.png"));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace lv::test
