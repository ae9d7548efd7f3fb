// The command line as a player or a designer types it.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lv {
namespace {

// A row holds the arguments after the program's name, the three switches they should set and the
// words that should come back as unknown, in the order typed. Matching is exact and respects case,
// and an unknown word does not keep the known switches beside it from being set.
TEST(CommandLine, MatchesWholeArguments) {
    struct Case {
        std::vector<const char*> args;
        bool editor, help, version;
        std::vector<std::string> unknown;
    };
    const Case cases[] = {
        {{}, false, false, false, {}},
        {{"-editor"}, true, false, false, {}},
        {{"--editor"}, true, false, false, {}},
        {{"--help"}, false, true, false, {}},
        {{"-h"}, false, true, false, {}},
        {{"--version"}, false, false, true, {}},
        // A word that merely contains a switch is none of them.
        {{"--no-editor"}, false, false, false, {"--no-editor"}},
        {{"-editors"}, false, false, false, {"-editors"}},
        {{"x-editor"}, false, false, false, {"x-editor"}},
        {{"--help-me"}, false, false, false, {"--help-me"}},
        {{"-Editor"}, false, false, false, {"-Editor"}},
        {{"editor"}, false, false, false, {"editor"}},
        {{""}, false, false, false, {""}},
        {{"--fullscreen", "x"}, false, false, false, {"--fullscreen", "x"}},
        {{"--version", "-editor", "-q"}, true, false, true, {"-q"}},
    };
    for (const Case& c : cases) {
        // The program's own path is never read as a switch.
        std::vector<const char*> argv{"/games/my-editor/-editor"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandLine line = parseCommandLine(int(argv.size()), argv.data());
        const std::string trace = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(line.editor, c.editor) << trace;
        EXPECT_EQ(line.help, c.help) << trace;
        EXPECT_EQ(line.version, c.version) << trace;
        EXPECT_EQ(line.unknown, c.unknown) << trace;
    }
}

// Every environment variable a source file reads is explained by --help.
TEST(CommandLine, HelpNamesEveryEnvironmentVariableTheGameReads) {
    // The sources are found from the path this file was compiled under. Where the tests run
    // without the source tree, the test is skipped instead of failing.
    const std::filesystem::path sources = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "src";
    if (!std::filesystem::is_directory(sources))
        GTEST_SKIP() << "no sources at " << sources;
    // Finds calls whose name is written out as a literal: getenv("XDG_DATA_HOME") yields
    // XDG_DATA_HOME. A name passed in a variable or a constant is not seen.
    const std::regex read(R"(getenv\(\s*"([A-Za-z0-9_]+)\")");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (std::sregex_iterator it(text.begin(), text.end(), read), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    // Guards the search itself: if the pattern stopped matching, the set would be empty and the
    // loop below would pass without checking anything.
    EXPECT_GE(names.size(), 5u);
    const std::string help = commandLineHelp();
    for (const std::string& name : names)
        EXPECT_NE(help.find(name), std::string::npos) << name;
    // The options the parser knows.
    for (const char* option : {"-editor", "--editor", "--help", "-h", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// What one run of the game left behind: its exit status and the text of its two output streams.
struct GameRun {
    int status = -1;
    std::string out, err;
};

// Runs the built game through the shell and waits for it to end. popen hands back a single stream,
// so standard output comes through the pipe while standard error goes to a temporary file, named
// by process id to keep parallel test runs apart. args is put into the command unquoted, so
// "-editor --fullscreen" reaches the game as two arguments.
GameRun run(const std::string& args) {
    const std::filesystem::path err =
        std::filesystem::temp_directory_path() / ("lv-command-line-" + std::to_string(::getpid()) + ".err");
    const std::string command = "SDL_VIDEODRIVER=none '" +
                                (std::filesystem::path(LV_GAME_DIR) / "lanternvale").string() + "' " + args +
                                " 2>'" + err.string() + "'";
    GameRun r;
    FILE* p = popen(command.c_str(), "r");
    char buf[512];
    // Reads until the game closes its output. Emptying the pipe before pclose matters, because a
    // game blocked on a full pipe would not exit.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        r.out.append(buf, n);
    const int status = pclose(p);
    // A run ended by a signal has no exit status. It is reported as -1, which no real status, 0 to
    // 255, can equal.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read after pclose, when the game has finished writing to it.
    std::ifstream in(err);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(err);
    return r;
}

// Help and version answer without opening a window (no video driver is available), and
// a command line the game does not know is refused before anything starts.
TEST(CommandLine, TheGameAnswersAndRefusesWithoutStarting) {
    if (!std::filesystem::exists(std::filesystem::path(LV_GAME_DIR) / "lanternvale"))
        GTEST_SKIP() << "the game is not built";
    GameRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("-editor"), std::string::npos);
    EXPECT_NE(help.out.find("log.txt"), std::string::npos);
    GameRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    // rfind limited to position 0 can match only at the start, so this checks the prefix and
    // leaves the version behind it open.
    EXPECT_EQ(version.out.rfind("Lanternvale Divarir ", 0), 0u);

    // One unknown word is enough: "-editor --fullscreen" is refused although its first switch is a
    // known one.
    for (const char* refused : {"--no-editor", "-x", "--help-me", "-editor --fullscreen", "stray"}) {
        SCOPED_TRACE(refused);
        GameRun r = run(refused);
        EXPECT_EQ(r.status, kUsageExitStatus);
        // The complaint belongs on standard error, so a script reading the game's output gets
        // nothing from a refused run.
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find("unknown option"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(commandLineUsage()), std::string::npos) << r.err;
        // Refused before the window: no video driver, yet no complaint about one.
        EXPECT_EQ(r.err.find("window"), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace lv
