// lvtool export levels GAME_FOLDER OUT: the bytes the editor's Ctrl+S sends to the
// level-receiving tool, written to a file instead, with the same refusals.
#include "ToolArgs.h"
#include "ToolCommand.h"

#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "editor/LevelExport.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lv::tool {
namespace {

// Reads the levels file into memory, parses it into records and passes pointers to them to
// buildLevelExport, whose bytes go to OUT unchanged. The settings must be read before the parse,
// because NumLevels decides how many records there are. OUT is not opened until the export has
// been accepted, so a refusal leaves an existing file as it was. Wrong arguments return 2, and a
// levels file that cannot be opened, a refusal or a failed write returns 1.
int exportLevels(const std::vector<std::string>& args) {
    const ToolArgs options("export levels", args, {});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 2) {
        std::fprintf(stderr, "usage: lvtool export levels GAME_FOLDER OUT\n");
        return 2;
    }
    const std::filesystem::path game = std::filesystem::absolute(options.positional()[0]);
    const std::filesystem::path levels = game / "system" / "levels";
    std::ifstream in(levels, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "lvtool export levels: cannot open %s\n", levels.string().c_str());
        return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    LogCapture capture; // the read's repairs stay out of the tool's output
    GameSettings settings{GameSettings::NoFile{}};
    settings.readFile(fromUtf8((game / "system" / "game.ini").string()));
    // A negative count becomes 0, since the cast to size_t would turn -1 into a huge size.
    std::deque<LevelRecord> records(size_t(std::max(settings.get(Setting::NumLevels), 0)));
    for (auto& r : records)
        r = LevelsDatabase::defaultRecord();
    // As the editor holds them: the random colour stays colour 7.
    LevelsDatabase::parse(bytes.str(), u"system\\levels", true, records);
    // The pointers refer into records, which must not grow, shrink or go away until the export is
    // built.
    std::vector<const LevelRecord*> pointers;
    for (const auto& r : records)
        pointers.push_back(&r);
    const LevelExport e = buildLevelExport(pointers);
    if (e.refusal != LevelExport::Refusal::None) {
        std::fprintf(stderr, "lvtool export levels: %s", toUtf8(exportRefusalText(e.refusal)).c_str());
        // The level is counted from 0 inside and from 1 in the message, so 4 prints as level 5.
        // Too few levels is not the fault of a single level, so no number is given.
        if (e.refusal != LevelExport::Refusal::TooFewLevels)
            std::fprintf(stderr, " (level %u)", e.level + 1);
        std::fprintf(stderr, "\n");
        return 1;
    }
    FileStream out(fromUtf8(std::filesystem::absolute(options.positional()[1]).string()),
                   FileStream::ModeWrite);
    const bool ok = out.isOpen() && out.write(e.bytes.data(), uint32_t(e.bytes.size())) == e.bytes.size();
    // close comes first in the condition so that it runs even after a failed write; a failing
    // close also counts as a failed export.
    if (!out.close() || !ok) {
        std::fprintf(stderr, "lvtool export levels: cannot write %s\n", options.positional()[1].c_str());
        return 1;
    }
    return 0;
}

ToolCommand exportCommand("export levels", "export levels GAME_FOLDER OUT", exportLevels);

} // namespace
} // namespace lv::tool
