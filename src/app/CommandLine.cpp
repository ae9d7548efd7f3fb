/*
 * Sorts the arguments into flags and a list of unknown ones, and builds the usage, help and
 * version texts. Parsing prints nothing and does not stop at an unknown argument: it goes through
 * the whole line and leaves the caller to act on the result.
 */
#include "app/CommandLine.h"

#include <string_view>

#ifndef LV_VERSION
// Only a fallback for a build that defines no version. A build that does must give a string with
// its quotes, since it is appended to a std::string.
#define LV_VERSION "0.0.0"
#endif

namespace lv {

// Flags add up and repeats change nothing: "--help -editor --help" sets help and editor, and the
// caller decides which goes first. Case counts, so "-Editor" lands in unknown, as does
// "--editor=1". With argc 0 or 1 the loop does not run and the defaults are returned.
CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    // argv[0] is the program's own path and never an option.
    for (int i = 1; i < argc; ++i) {
        // A string_view must not be built from a null pointer, so a null entry is read as an empty
        // argument; it matches no option and is listed in unknown.
        const std::string_view a = argv[i] ? argv[i] : "";
        if (a == "-editor" || a == "--editor")
            result.editor = true;
        else if (a == "--help" || a == "-h")
            result.help = true;
        else if (a == "--version")
            result.version = true;
        else
            result.unknown.emplace_back(a);
    }
    return result;
}

// Ends with its own line break, so that the "\n" that follows it in the help text makes a blank
// line.
std::string commandLineUsage() {
    return "Usage: lanternvale [-editor | --editor] [--help] [--version]\n";
}

// Nothing ties this text to parseCommandLine(): a new option has to be added there, here and in
// the usage line.
std::string commandLineHelp() {
    return commandLineUsage() +
           "\n"
           "Lanternvale Divarir: link spheres of one colour into chains before the time runs out.\n"
           "\n"
           "Options:\n"
           "  -editor, --editor  start the level editor instead of the game\n"
           "  -h, --help         show this text and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "Environment:\n"
           "  XDG_DATA_HOME      where the player's folder \"Lanternvale Divarir\" is made\n"
           "                     (unset or empty: $HOME/.local/share)\n"
           "  HOME               the home folder, when XDG_DATA_HOME does not say\n"
           "  LANTERNVALE_DATA_DIR\n"
           "                     the game's content, when it lies neither beside the\n"
           "                     executable nor in the folder it was installed to\n"
           "  LANTERNVALE_LOG    \"stderr\": also write every log line to standard error (done\n"
           "                     anyway when standard error is a terminal)\n"
           "  LANTERNVALE_RENDERER\n"
           "                     \"software\" or \"accelerated\": how the picture is drawn (by\n"
           "                     default the GPU when there is one, else the plain software path)\n"
           "  DISPLAY, WAYLAND_DISPLAY\n"
           "                     the desktop the window opens on; without either the game\n"
           "                     does not start\n"
           "  SDL_VIDEODRIVER, SDL_AUDIODRIVER\n"
           "                     read by SDL, the game's window and sound library: which video\n"
           "                     and audio driver to use\n"
           "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n"
           "                     the first that names English, German or Russian (\"de\",\n"
           "                     \"ru_RU.UTF-8\", ...) sets the game's language, unless the player\n"
           "                     chose one in the options; otherwise English\n"
           "  LV_QUIT_AFTER_FRAMES, LV_TEST_BOARD_STATE, LV_TEST_WIDGETS\n"
           "                     for the game's automated tests only\n"
           "\n"
           "Files:\n"
           "  $XDG_DATA_HOME/Lanternvale Divarir/log.txt\n"
           "                     the log (UTF-16 text), recreated at every start\n"
           "  $XDG_DATA_HOME/Lanternvale Divarir/profiles\n"
           "                     players, their progress and the high scores\n"
           "  $XDG_DATA_HOME/Lanternvale Divarir/profiles/language.txt\n"
           "                     the language chosen in the options\n"
           "\n"
           "Exit status: 0 when the game was closed normally, 1 when it stopped on an error,\n"
           "2 when the command line was refused.\n";
}

std::string commandLineVersion() {
    // The std::string has to come first, because two literals cannot be joined with +. With the
    // fallback version the line reads "Lanternvale Divarir 0.0.0".
    return std::string("Lanternvale Divarir ") + LV_VERSION + "\n";
}

} // namespace lv
