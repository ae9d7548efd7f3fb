// lvtool dump levels FILE [--editor] [--num-levels N] [--seed N]
// lvtool levels build JSON FILE
// Levels as reviewable text and back: the table exactly as the game reads it, with
// the log lines the read produced.
#include "Json.h"
#include "LevelJson.h"
#include "ToolArgs.h"
#include "ToolCommand.h"

#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lv::tool {

namespace {

// Turns a binary level table into JSON and such JSON back into a table, leaving the binary format
// to LevelsDatabase. The dump fixes the level count and the random seed first, then parses and
// prints each record through levelRecordJson, followed by the captured log. The build reads each
// record with recordFrom and serializes them together. Both directions must use the same key
// names, because a number missing from the JSON silently takes its fallback. Coordinates are
// written with nine significant digits, enough for a float to come back unchanged.
std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

} // namespace

// Stands outside the unnamed namespace so that other files can link to it. The text is put
// together by hand, so a new field needs its key here and the same key in recordFrom.
std::string levelRecordJson(const LevelRecord& r) {
    std::ostringstream o;
    o << "{\"colourCount\": " << r.colourCount << ", \"time\": " << r.time
      << ", \"freezeTime\": " << r.freezeTime << ", \"bonusWeights\": [";
    // Writes BonusKindCount weights in every record, zero or not, so an entry's position in the
    // array tells its kind.
    for (int i = 0; i < int(BonusKindCount); ++i)
        o << (i ? ", " : "") << r.bonusWeights[i];
    o << "], \"bonusIntervalMin\": " << r.bonusIntervalMin << ", \"bonusIntervalMax\": " << r.bonusIntervalMax
      << ",\n   \"spheres\": [";
    for (size_t i = 0; i < r.spheres.size(); ++i) {
        const BallRecord& b = r.spheres[i];
        // Coordinates go through number() because the stream's default of six digits would turn
        // 123.456789 into 123.457.
        o << (i ? ", " : "") << "{\"x\": " << number(b.x) << ", \"y\": " << number(b.y)
          << ", \"size\": " << b.size << ", \"reserved\": " << b.reserved << ", \"colour\": " << b.colour
          << ", \"rim\": " << b.rim << "}";
    }
    o << "],\n   \"bonuses\": [";
    // Slot and kind come from accessors and are written as separate keys; recordFrom joins them
    // again with BonusTag::make.
    for (size_t i = 0; i < r.bonuses.size(); ++i)
        o << (i ? ", " : "") << "{\"slot\": " << r.bonuses[i].slot() << ", \"kind\": " << r.bonuses[i].kind()
          << ", \"lifetime\": " << r.bonuses[i].lifetime << "}";
    o << "],\n   \"obstacles\": [";
    for (size_t i = 0; i < r.obstacles.size(); ++i)
        o << (i ? ", " : "") << "{\"x\": " << number(r.obstacles[i].x)
          << ", \"y\": " << number(r.obstacles[i].y) << ", \"type\": " << r.obstacles[i].type()
          << ", \"hits\": " << r.obstacles[i].hits() << "}";
    o << "],\n   \"invObstacles\": [";
    for (size_t i = 0; i < r.invObstacles.size(); ++i)
        o << (i ? ", " : "") << "{\"x\": " << number(r.invObstacles[i].x)
          << ", \"y\": " << number(r.invObstacles[i].y) << "}";
    o << "], \"frozen\": [";
    for (size_t i = 0; i < r.frozen.size(); ++i)
        o << (i ? ", " : "") << r.frozen[i];
    o << "]}";
    return o.str();
}

namespace {

// Binary mode keeps the bytes free of newline conversion. An empty file counts as read and gives
// an empty string; only a file that can't be opened returns false.
bool readBytes(const std::filesystem::path& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    std::stringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

int dumpLevels(const std::vector<std::string>& args) {
    const ToolArgs options("dump levels", args,
                           {{"--editor", false}, {"--num-levels", true}, {"--seed", true}});
    if (!options.ok())
        return 2;
    if (options.positional().size() > 1) {
        std::fprintf(stderr, "lvtool dump levels: unexpected argument %s\n", options.positional()[1].c_str());
        return 2;
    }
    const std::string file = options.positional().empty() ? std::string() : options.positional()[0];
    const bool editor = options.has("--editor");
    // Stays negative when the option is absent, which below selects the count from game.ini.
    int32_t numLevels = -1;
    if (!options.numLevels(numLevels))
        return 2;
    const bool seeded = options.has("--seed");
    const uint32_t seed = options.u32("--seed", 0);
    if (file.empty()) {
        std::fprintf(stderr, "usage: lvtool dump levels FILE [--editor] [--num-levels N] [--seed N]\n");
        return 2;
    }
    std::filesystem::path path = std::filesystem::absolute(file);
    std::string bytes;
    if (!readBytes(path, bytes)) {
        std::fprintf(stderr, "lvtool dump levels: cannot open %s\n", file.c_str());
        return 1;
    }
    // Created before the settings are read, so lines logged while reading game.ini end up in the
    // same "log" array as those of the parse.
    LogCapture capture;
    GameSettings settings{GameSettings::NoFile{}};
    if (numLevels < 0) {
        // The levels file sits in <game>/system/, beside its game.ini.
        std::filesystem::path ini = path.parent_path().parent_path() / "system" / "game.ini";
        // For game/system/levels.dat the two parent steps give game, and the settings come from
        // game/system/game.ini. With --num-levels this file isn't read at all.
        settings.readFile(fromUtf8(ini.string()));
    } else {
        settings.set(Setting::NumLevels, numLevels);
    }
    using namespace std::chrono;
    // Must come before the default records and the parse, so that anything either draws at random
    // repeats under the same --seed. Without the option the clock's milliseconds, cut to 32 bits,
    // are the seed.
    seedRandom(seeded
                   ? seed
                   : uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()));
    // The table's length comes from the setting, not from the file, and a negative setting gives
    // an empty table. Each record holds the defaults before the parse, so one that the parse
    // leaves alone is printed with them.
    std::deque<LevelRecord> records(size_t(std::max(settings.get(Setting::NumLevels), 0)));
    for (auto& r : records)
        r = LevelsDatabase::defaultRecord();
    uint32_t version = LevelsDatabase::parse(bytes, fromUtf8(file), editor, records);

    std::printf("{\"version\": %u, \"records\": [\n", version);
    for (size_t i = 0; i < records.size(); ++i)
        std::printf("  %s%s\n", levelRecordJson(records[i]).c_str(), i + 1 < records.size() ? "," : "");
    std::printf("], \"log\": [");
    auto lines = capture.lines();
    for (size_t i = 0; i < lines.size(); ++i)
        std::printf("%s%s", i ? ", " : "", jsonString(lines[i]).c_str());
    std::printf("]}\n");
    return 0;
}

// Limits the number before the cast, since converting a double outside the range of uint32_t is
// undefined in C++. -5 gives 0, 5000000000 gives 4294967295 and 2.7 gives 2.
uint32_t u32Of(const JsonValue& v, const char* key, uint32_t fallback = 0) {
    double d = v.num(key, fallback);
    return d < 0 ? 0 : d > 4294967295.0 ? 4294967295u : uint32_t(d);
}

// Only a value that isn't an object is an error; absent numbers take fallbacks and absent lists
// add nothing. The lists are appended to, so the record passed in must be a fresh one.
bool recordFrom(const JsonValue& v, LevelRecord& r, std::string& error) {
    if (v.type != JsonValue::Object) {
        error = "a record is not an object";
        return false;
    }
    r.colourCount = u32Of(v, "colourCount");
    r.time = u32Of(v, "time");
    r.freezeTime = u32Of(v, "freezeTime");
    // Surplus weights are ignored, and a shorter array leaves the remaining ones as the new record
    // had them.
    if (const JsonValue* w = v.find("bonusWeights"))
        for (size_t i = 0; i < w->array.size() && i < BonusKindCount; ++i)
            r.bonusWeights[i] = uint32_t(w->array[i].number);
    // These two fall back to 30 and 40 rather than 0, so a hand-written record may omit them.
    r.bonusIntervalMin = u32Of(v, "bonusIntervalMin", 30);
    r.bonusIntervalMax = u32Of(v, "bonusIntervalMax", 40);
    if (const JsonValue* list = v.find("spheres"))
        for (const JsonValue& s : list->array)
            r.spheres.push_back({float(s.num("x")), float(s.num("y")), u32Of(s, "size"), u32Of(s, "reserved"),
                                 u32Of(s, "colour"), u32Of(s, "rim", RimNone)});
    if (const JsonValue* list = v.find("bonuses"))
        for (const JsonValue& b : list->array)
            r.bonuses.push_back(
                BonusTag::make(u32Of(b, "slot"), u32Of(b, "kind"), uint16_t(u32Of(b, "lifetime"))));
    // Packs two numbers into one word, type in the low 16 bits and hits in the high 16: type 5
    // with 2 hits gives 0x00020005. The mask keeps a large type from spilling into the hits.
    if (const JsonValue* list = v.find("obstacles"))
        for (const JsonValue& o : list->array)
            r.obstacles.push_back({float(o.num("x")), float(o.num("y")),
                                   (u32Of(o, "type") & 0xFFFFu) | (u32Of(o, "hits") << 16)});
    if (const JsonValue* list = v.find("invObstacles"))
        for (const JsonValue& p : list->array)
            r.invObstacles.push_back({float(p.num("x")), float(p.num("y"))});
    if (const JsonValue* list = v.find("frozen"))
        for (const JsonValue& f : list->array)
            r.frozen.push_back(uint32_t(f.number));
    return true;
}

int buildLevels(const std::vector<std::string>& args) {
    // The command declares no options, so after this check the raw args serve directly as the two
    // file names.
    if (!ToolArgs("levels build", args, {}).ok())
        return 2;
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: lvtool levels build JSON FILE\n");
        return 2;
    }
    std::string text;
    if (!readBytes(args[0], text)) {
        std::fprintf(stderr, "lvtool levels build: cannot open %s\n", args[0].c_str());
        return 1;
    }
    JsonValue root;
    std::string error;
    if (!parseJson(text, root, error)) {
        std::fprintf(stderr, "lvtool levels build: %s: %s\n", args[0].c_str(), error.c_str());
        return 1;
    }
    const JsonValue* list = root.find("records");
    if (!list || list->type != JsonValue::Array) {
        std::fprintf(stderr, "lvtool levels build: %s has no \"records\" array\n", args[0].c_str());
        return 1;
    }
    std::deque<LevelRecord> records;
    // The record is added before it is filled, so size() - 1 in the message is its zero-based
    // index. One bad record ends the whole build.
    for (const JsonValue& v : list->array) {
        records.emplace_back();
        if (!recordFrom(v, records.back(), error)) {
            std::fprintf(stderr, "lvtool levels build: record %zu: %s\n", records.size() - 1, error.c_str());
            return 1;
        }
    }
    const std::string bytes = LevelsDatabase::serialize(records);
    // The target is opened only after all records were read and serialized, so faulty JSON leaves
    // an existing file as it was.
    FileStream out(fromUtf8(std::filesystem::absolute(args[1]).string()), FileStream::ModeWrite);
    bool ok = out.isOpen() && out.write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    // close() stands first in the condition so that it also runs after a failed write, and its own
    // failure counts as a failed write too.
    if (!out.close() || !ok) {
        std::fprintf(stderr, "lvtool levels build: cannot write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}

ToolCommand dumpCommand("dump levels", "dump levels FILE [--editor] [--num-levels N] [--seed N]", dumpLevels);
ToolCommand buildCommand("levels build", "levels build JSON FILE", buildLevels);

} // namespace
} // namespace lv::tool
