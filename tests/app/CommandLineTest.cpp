// The command line as a player or a designer types it.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace lv {
namespace {

// Each row gives the arguments after the program name and the flags expected from them.
// Unrecognised words are expected back in the order they were typed.
TEST(CommandLine, ReadsTheSwitches) {
    struct Case {
        std::vector<const char*> args;
        bool editor, help, version;
        std::vector<std::string> unknown;
    };
    const Case cases[] = {
        {{}, false, false, false, {}},
        {{"-editor"}, true, false, false, {}},
        {{"--help"}, false, true, false, {}},
        {{"-h"}, false, true, false, {}},
        {{"--version"}, false, false, true, {}},
        {{"--fullscreen", "x"}, false, false, false, {"--fullscreen", "x"}},
        {{"--version", "-editor", "-q"}, true, false, true, {"-q"}},
    };
    for (const Case& c : cases) {
        // The program's own path contains "-editor", so a parser that also looked at argv[0] would
        // turn the editor on in the rows that expect it off.
        std::vector<const char*> argv{"/games/my-editor/lanternvale"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandLine line = parseCommandLine(int(argv.size()), argv.data());
        EXPECT_EQ(line.editor, c.editor) << argv.size();
        EXPECT_EQ(line.help, c.help) << argv.size();
        EXPECT_EQ(line.version, c.version) << argv.size();
        EXPECT_EQ(line.unknown, c.unknown) << argv.size();
    }
}

// Runs the built game through the shell and returns its standard output. status receives the raw
// wait status, which has to be taken apart with WIFEXITED and WEXITSTATUS.
std::string run(const std::string& args, int& status) {
    // The single quotes keep a game path with spaces in one piece.
    const std::string command = "SDL_VIDEODRIVER=none '" +
                                (std::filesystem::path(LV_GAME_DIR) / "lanternvale").string() + "' " + args;
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    char buf[512];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    // pclose waits for the process to end, so the status is final once run returns.
    status = pclose(p);
    return out;
}

// Help and version answer without opening a window (no video driver is available).
TEST(CommandLine, HelpAndVersionPrintAndExit) {
    if (!std::filesystem::exists(std::filesystem::path(LV_GAME_DIR) / "lanternvale"))
        GTEST_SKIP() << "the game is not built";
    int status = -1;
    EXPECT_NE(run("--help", status).find("-editor"), std::string::npos);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(run("--version", status).rfind("Lanternvale Divarir ", 0), 0u);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
} // namespace lv
