// lvtool dump savedgame adventure|quickplay FILE [--num-levels N]: reads a saved level
// game with the game's own reader and prints, as JSON, what was read and the log lines
// the read produced. With --num-levels, a quick play game naming a level at or past N
// is refused, as the game refuses one past its NumLevels.
#include "Json.h"
#include "LevelJson.h"
#include "ToolArgs.h"
#include "ToolCommand.h"

#include "data/GameSettings.h"
#include "levels/SavedLevelGame.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace lv::tool {
namespace {

// Turns a saved level game into one JSON object on stdout. dumpSavedGame checks the arguments and
// that the file exists, then hands the path and the level limit to readSavedGameFile, which fills
// a SavedLevelGame. The object is printed even when the read fails, with "valid" false and the log
// lines in place of the fields. Exit status is 2 for bad arguments, 1 for a missing file or a
// failed read, and 0 otherwise.
constexpr const char* kUsage = "usage: lvtool dump savedgame adventure|quickplay FILE [--num-levels N]\n";

int dumpSavedGame(const std::vector<std::string>& args) {
    const ToolArgs options("dump savedgame", args, {{"--num-levels", true}});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 2 ||
        (options.positional()[0] != "adventure" && options.positional()[0] != "quickplay")) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const bool adventure = options.positional()[0] == "adventure";
    GameSettings settings{GameSettings::NoFile{}};
    int32_t given = -1;
    if (!options.numLevels(given))
        return 2;
    // A negative value stands for no limit: -1 becomes UINT32_MAX, while --num-levels 50 passes
    // 50.
    const uint32_t levels = given < 0 ? UINT32_MAX : uint32_t(given);
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(options.positional()[1], ec);
    // A folder is turned away here too, and on this path no JSON is printed.
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::fprintf(stderr, "lvtool dump savedgame: cannot open %s\n", options.positional()[1].c_str());
        return 1;
    }
    // The capture has to exist before the read, or the reader's log lines would be missing from
    // the "log" array.
    LogCapture capture;
    SavedLevelGame game;
    const bool ok = readSavedGameFile(adventure ? SavedGameKind::Adventure : SavedGameKind::Quickplay,
                                      fromUtf8(path.string()), levels, game);
    std::ostringstream o;
    o << "{\"valid\": " << (ok ? "true" : "false");
    if (ok) {
        if (!adventure)
            o << ", \"levelIndex\": " << game.levelIndex;
        char time[32];
        // Nine significant digits are enough to tell any two floats apart, so 0.1f prints as
        // 0.100000001.
        std::snprintf(time, sizeof time, "%.9g", double(game.timeLeft));
        o << ", \"timeLeft\": " << time << ", \"longestChain\": " << game.longestChain
          << ", \"lowTimeMark\": " << uint32_t(game.lowTimeMark) << ", \"levelTotals\": [";
        for (uint32_t k = 0; k < ResourceKindCount; ++k)
            o << (k ? ", " : "") << game.levelTotals[k];
        o << "]";
        if (adventure) {
            o << ", \"tutorialIds\": [";
            for (size_t i = 0; i < game.tutorialIds.size(); ++i)
                o << (i ? ", " : "") << game.tutorialIds[i];
            o << "]";
        }
        o << ",\n \"record\": " << levelRecordJson(game.record);
    }
    // Written outside the success branch, so that a failed read still shows its log lines.
    o << ",\n \"log\": [";
    bool first = true;
    for (const std::u16string& line : capture.lines()) {
        o << (first ? "" : ", ") << jsonString(line);
        first = false;
    }
    o << "]}";
    std::printf("%s\n", o.str().c_str());
    return ok ? 0 : 1;
}

ToolCommand savedGameCommand("dump savedgame", "dump savedgame adventure|quickplay FILE [--num-levels N]",
                             dumpSavedGame);

} // namespace
} // namespace lv::tool
