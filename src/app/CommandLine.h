#pragma once
// The game's command line: "-editor" for designers, --help and --version for everyone.
// Anything else is reported and ignored, so a typo never stops the game from starting.
#include <string>
#include <vector>

namespace lv {

struct CommandLine {
    bool editor = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> unknown;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// The texts printed for --help and --version.
std::string commandLineHelp();
std::string commandLineVersion();

} // namespace lv
