// system/game.ini: the fragments of content/gameini/ joined in file-name order.
// The game stops reading its settings at the first malformed statement and lets a
// later statement silently override an earlier one, so every fragment is checked
// here with the same grammar and any mistake stops the build instead.
#include "Generator.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace contentgen {
namespace {

// Gathers the settings fragments, checks each one statement by statement and appends its text to a
// single output, which is written last as UTF-16. One owners map lives across all fragments, so a
// key set twice is caught even when the two statements stand in different files. A fragment is
// checked before its text is joined, and since fail throws, a mistake leaves the output unwritten.
// The table here expands each LV_SETTING entry of the catalogue to its name as a string and
// ignores the default and required columns; it decides which keys may take a number.
const char* const kCatalogue[] = {
#define LV_SETTING(name, def, required) #name,
#include "../../src/data/SettingsCatalogue.inc"
#undef LV_SETTING
};

std::string lower(std::string s) {
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isCatalogued(const std::string& key) {
    const std::string k = lower(key);
    return std::any_of(std::begin(kCatalogue), std::end(kCatalogue),
                       [&](const char* n) { return lower(n) == k; });
}

// Where a key was first set, kept so that a repeated key can be reported with both places.
struct Owner {
    std::string file;
    unsigned line;
};

// Checks one fragment statement by statement and records where each key was set.
// Numeric keys match case-insensitively in the game, text keys exactly.
void checkFragment(const std::string& file, const std::string& text, std::map<std::string, Owner>& owners) {
    size_t i = 0;
    const size_t n = text.size();
    auto lineAt = [&](size_t k) {
        return unsigned(1 + std::count(text.begin(), text.begin() + long(k), '\n'));
    };
    auto where = [&](size_t k) { return file + ":" + std::to_string(lineAt(k)) + ": "; };
    auto space = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
    };
    space();
    while (i < n) {
        // Comments are accepted only between statements. One placed between a key and its '=' or
        // before the value runs into the failures below.
        if (text[i] == '/') {
            if (i + 1 < n && text[i + 1] == '/') {
                while (i < n && text[i] != '\n')
                    ++i;
            } else {
                fail(where(i) + "a lone '/' (the game reads it as the end of the previous value)");
            }
            space();
            continue;
        }
        const size_t keyStart = i;
        if (!(std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            fail(where(i) + "identifier expected, found '" + std::string(1, text[i]) + "'");
        while (i < n && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            ++i;
        const std::string key = text.substr(keyStart, i - keyStart);
        space();
        if (i >= n || text[i] != '=')
            fail(where(i) + "expected '=' after " + key);
        ++i;
        space();
        std::string id;
        if (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            const size_t digits = i;
            while (i < n && std::isdigit(static_cast<unsigned char>(text[i])))
                ++i;
            // Nine digits give at most 999999999, which fits in 32 bits. Leading zeros count as
            // digits too, so 0000000001 is refused.
            if (i - digits > 9)
                fail(where(digits) + key + " has a value too large for the game");
            if (i < n && (text[i] == '.' || std::isalpha(static_cast<unsigned char>(text[i]))))
                fail(where(i) + key + ": numbers are whole and unsigned; quote anything else");
            if (!isCatalogued(key))
                fail(where(keyStart) + key + " is not a numeric setting of the game (quote text values)");
            // Lower case makes "Volume = 1" and "VOLUME = 2" collide as "#volume". No identifier
            // can begin with '#', so numeric ids never mix with the exact-case text keys in the
            // same map.
            id = "#" + lower(key);
        } else if (i < n && text[i] == '"') {
            // The next quote ends the value: there is no escape for a quote inside it, and line
            // breaks may lie within it.
            const size_t close = text.find('"', i + 1);
            if (close == std::string::npos)
                fail(where(i) + key + ": quoted value is never closed");
            i = close + 1;
            id = key;
        } else {
            fail(where(i) + key + ": expected digits or a quoted text");
        }
        // emplace leaves an existing entry untouched, so on a repeat the iterator points to the
        // first owner.
        auto [it, fresh] = owners.emplace(id, Owner{file, lineAt(keyStart)});
        if (!fresh)
            fail(where(keyStart) + key + " is already set in " + it->second.file + ":" +
                 std::to_string(it->second.line));
        space();
    }
}

void generateGameIni(const Context& ctx) {
    std::vector<std::filesystem::path> fragments;
    for (const auto& entry : std::filesystem::directory_iterator(ctx.content / "gameini"))
        if (entry.is_regular_file() && entry.path().extension() == ".ini")
            fragments.push_back(entry.path());
    // Directory iteration has no fixed order, so sorting makes the output repeatable. Names
    // compare as text: "10-x.ini" comes before "9-x.ini", so number prefixes need equal width.
    std::sort(fragments.begin(), fragments.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    if (fragments.empty())
        fail("no fragments in content/gameini");

    std::map<std::string, Owner> owners;
    std::string out =
        "// Lanternvale Divarir settings. Numbers are whole and unsigned; everything else is quoted.\r\n";
    for (const auto& path : fragments) {
        const std::string name = path.filename().string();
        const std::string text = readSource(ctx, "gameini/" + name);
        checkFragment(name, text, owners);
        out += "\r\n// ---- " + name + " ----\r\n";
        // Dropping each '\r' and putting one before each '\n' turns both LF and CRLF sources into
        // CRLF without doubling any.
        for (char c : text) {
            if (c == '\r')
                continue;
            if (c == '\n')
                out += '\r';
            out += c;
        }
        if (!text.empty() && text.back() != '\n')
            out += "\r\n";
    }
    writeUtf16(ctx, "system/game.ini", out);
}

Generator reg("text_gameini", &generateGameIni);

} // namespace
} // namespace contentgen
