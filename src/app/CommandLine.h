#pragma once
// The game's command line: "-editor" (or "--editor") for designers, --help and --version
// for everyone. Each argument is matched whole; anything else is refused with the usage,
// so that a mistyped switch never starts the wrong mode.
#include <string>
#include <vector>

namespace lv {

struct CommandLine {
    bool editor = false;
    bool help = false;
    bool version = false;
    // The arguments that are none of the game's options, in the order given.
    std::vector<std::string> unknown;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// Exit status of a start refused for its command line.
inline constexpr int kUsageExitStatus = 2;

// The texts printed for --help (every option and every environment variable the game
// reads), for a refused command line, and for --version.
std::string commandLineHelp();
std::string commandLineUsage();
std::string commandLineVersion();

} // namespace lv
