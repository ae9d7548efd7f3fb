// lvtool dump settings|titles|script FILE: reads FILE with the game's own readers and
// prints, as JSON, what was read and the log lines the read produced.
#include "ToolArgs.h"
#include "ToolCommand.h"

#include "data/DataScriptBlock.h"
#include "data/DataScriptParser.h"
#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace lv::tool {
namespace {

// runDump picks a dump function from its first argument and hands it an absolute path. Each dump
// function starts a LogCapture before it creates its reader, so the log lines of the read end up
// in the JSON, and reports through opened whether the file was there. The JSON is joined by hand
// from strings, with jsonString supplying the quotes around keys and texts.
constexpr const char* kUsage = "dump settings|titles|script FILE";

// Readers take game paths; the tool's FILE is relative to the current directory.
std::u16string absoluteName(const std::string& file) {
    std::error_code ec;
    // With the error_code overload a failure does not throw; the name is then passed on as it was
    // typed.
    std::filesystem::path p = std::filesystem::absolute(file, ec);
    return fromUtf8((ec ? std::filesystem::path(file) : p).string());
}

// Hashed maps have no order; sorted keys keep the output stable between runs.
template <class Map> std::vector<typename Map::const_iterator> sorted(const Map& map) {
    // The result holds iterators, not copies, so the map must stay alive and unchanged while they
    // are in use.
    std::vector<typename Map::const_iterator> items;
    for (auto it = map.begin(); it != map.end(); ++it)
        items.push_back(it);
    std::sort(items.begin(), items.end(), [](auto a, auto b) { return a->first < b->first; });
    return items;
}

template <class Map> std::string textObject(const Map& map) {
    std::string out = "{";
    bool first = true;
    for (auto it : sorted(map)) {
        // The comma goes before each entry but the first, so an empty map gives {} and no comma
        // trails.
        out += first ? "" : ", ";
        out += jsonString(it->first) + ": " + jsonString(it->second);
        first = false;
    }
    return out + "}";
}

std::string blocksObject(const DataScriptBlockContainer& container) {
    std::string out = "{";
    bool first = true;
    for (auto it : sorted(container.blocks())) {
        const DataScriptBlock& block = *it->second;
        out += first ? "" : ", ";
        // A block is itself a container, so the call recurses into its children and ends at a
        // block without any, which prints "blocks": {}.
        out += jsonString(it->first) + ": {\"fields\": " + textObject(block.fields()) +
               ", \"blocks\": " + blocksObject(block) + "}";
        first = false;
    }
    return out + "}";
}

std::string logArray(const LogCapture& capture) {
    std::string out = "[";
    bool first = true;
    for (const std::u16string& line : capture.lines()) {
        out += first ? "" : ", ";
        out += jsonString(line);
        first = false;
    }
    return out + "]";
}

std::string dumpSettings(const std::u16string& name, bool& opened) {
    LogCapture capture;
    GameSettings settings{GameSettings::NoFile{}};
    opened = settings.readFile(name);
    std::string out = "{\"numbers\": {";
    // The numbers follow the order of the Setting enum, which is already fixed, so they need no
    // sorting.
    for (int i = 0; i < kSettingCount; ++i) {
        Setting s = Setting(i);
        out += i ? ", " : "";
        out += jsonString(std::u16string(GameSettings::name(s))) + ": " + std::to_string(settings.get(s));
    }
    out += "}, \"texts\": " + textObject(settings.texts());
    return out + ", \"log\": " + logArray(capture) + "}";
}

std::string dumpTitles(const std::u16string& name, bool& opened) {
    LogCapture capture;
    Titles titles{Titles::NoFile{}};
    opened = titles.loadFile(name);
    return "{\"titles\": " + textObject(titles.entries()) + ", \"log\": " + logArray(capture) + "}";
}

std::string dumpScript(const std::u16string& name, bool& opened) {
    LogCapture capture;
    DataScriptParser parser;
    FileStream file(name, FileStream::ModeRead);
    opened = file.isOpen();
    // parse runs even if the file did not open. A script that opens but does not parse gives
    // "parsed": false and still exit code 0, because runDump looks only at opened.
    bool parsed = parser.parse(file);
    return std::string("{\"parsed\": ") + (parsed ? "true" : "false") +
           ", \"blocks\": " + blocksObject(parser) + ", \"log\": " + logArray(capture) + "}";
}

int runDump(const std::vector<std::string>& args) {
    if (!ToolArgs("dump", args, {}).ok())
        return 2;
    // Here args[0] is the kind and args[1] the file; the command's own name is no longer in the
    // list.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: lvtool %s\n", kUsage);
        return 2;
    }
    const std::u16string name = absoluteName(args[1]);
    bool opened = false;
    std::string json;
    if (args[0] == "settings")
        json = dumpSettings(name, opened);
    else if (args[0] == "titles")
        json = dumpTitles(name, opened);
    else if (args[0] == "script")
        json = dumpScript(name, opened);
    else {
        std::fprintf(stderr, "usage: lvtool %s\n", kUsage);
        return 2;
    }
    // Printed before the check of opened, so a failed read still shows its log lines on stdout,
    // with the error on stderr.
    std::printf("%s\n", json.c_str());
    if (!opened) {
        std::fprintf(stderr, "lvtool dump: cannot open %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}

const ToolCommand kDump("dump", kUsage, runDump);

} // namespace
} // namespace lv::tool
