#include "app/CommandLine.h"

#include <string_view>

#ifndef LV_VERSION
#define LV_VERSION "0.0.0"
#endif

namespace lv {

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    // The editor switch is found anywhere in the joined arguments, as designers' scripts
    // have always passed it; the program's own path is not part of them, so a folder named
    // "my-editor" does not start the editor.
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            joined += ' ';
        joined += argv[i];
    }
    result.editor = joined.find("-editor") != std::string::npos;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h")
            result.help = true;
        else if (a == "--version")
            result.version = true;
        else if (a.find("-editor") == std::string_view::npos)
            result.unknown.emplace_back(a);
    }
    return result;
}

std::string commandLineHelp() {
    return "Usage: lanternvale [-editor] [--help] [--version]\n"
           "\n"
           "Lanternvale Divarir: link spheres of one colour into chains before the time runs out.\n"
           "\n"
           "  -editor     start the level editor\n"
           "  --help      show this text and exit\n"
           "  --version   show the version and exit\n"
           "\n"
           "Player files: $XDG_DATA_HOME/Lanternvale Divarir (by default ~/.local/share/Lanternvale "
           "Divarir)\n";
}

std::string commandLineVersion() {
    return std::string("Lanternvale Divarir ") + LV_VERSION + "\n";
}

} // namespace lv
