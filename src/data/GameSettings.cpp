/*
 * Holds the game's numeric settings in an array indexed by Setting, and its free texts in a map by
 * key. Both constructors fill in the catalogue's defaults; the ordinary one then lays
 * system\game.ini over them, so a setting the file does not give keeps its default. readText()
 * does the parsing and ends by bringing two settings into range. The free functions below serve
 * code that holds no settings object and pick numbers out of texts.
 */
#include "data/GameSettings.h"

#include "data/FileStream.h"
#include "data/KeyValueLexer.h"
#include "platform/Text.h"

#include <climits>
#include <cstdlib>

namespace lv {
namespace {

struct CatalogueEntry {
    const char16_t* name;
    int32_t def;
    bool required;
};

// Each LV_SETTING line of the included list becomes one entry, its name turned into a string. An
// entry's position must equal its Setting value, as lookups index by it.
constexpr CatalogueEntry kCatalogue[] = {
#define LV_SETTING(name, def, required) {u## #name, def, required},
#include "data/SettingsCatalogue.inc"
#undef LV_SETTING
};
// This checks the number of entries, not their order.
static_assert(sizeof(kCatalogue) / sizeof(kCatalogue[0]) == kSettingCount);

} // namespace

GameSettings::GameSettings() {
    setDefaults();
    readFile(u"system\\game.ini");
}

GameSettings::GameSettings(NoFile) {
    setDefaults();
}

void GameSettings::setDefaults() {
    for (int i = 0; i < kSettingCount; ++i)
        numbers_[i] = kCatalogue[i].def;
    texts_.clear();
}

const char16_t* GameSettings::name(Setting s) {
    return kCatalogue[int(s)].name;
}
int32_t GameSettings::defaultValue(Setting s) {
    return kCatalogue[int(s)].def;
}

bool GameSettings::readFile(const std::u16string& fileName) {
    std::u16string text;
    if (!readUtf16File(fileName, text)) {
        logFormat(u"Game.ini: failed to open %s", fileName.c_str());
        return false;
    }
    readText(text);
    return true;
}

void GameSettings::readText(std::u16string_view text) {
    KeyValueLexer in(text);
    // A syntax error ends the loop but not the method: values already read stay, and the range
    // checks below still run.
    while (in.nextStatement()) {
        if (!KeyValueLexer::isNameStart(in.peek())) {
            logFormat(u"Game.ini: line %u, identifier expected, found '%c'", in.line(), int(in.peek()));
            break;
        }
        const std::u16string key(in.readName());
        in.skipSpace();
        if (!in.take(u'=')) {
            logFormat(u"Game.ini: line %u, expected '=', got '%c'", in.line(), int(in.peek()));
            break;
        }
        in.skipSpace();
        const char16_t c = in.peek();
        if (KeyValueLexer::isDigit(c)) {
            // Kept because the lexer has moved past the value by the time the message needs its
            // line.
            const size_t valueStart = in.pos();
            bool tooLarge = false;
            const int32_t value = in.readNumber(tooLarge);
            int found = -1;
            // Names are matched without regard to case, and a repeated name overwrites the earlier
            // value.
            for (int k = 0; k < kSettingCount; ++k) {
                if (equalsIgnoreCase(key, kCatalogue[k].name)) {
                    found = k;
                    break;
                }
            }
            if (found < 0) {
                logFormat(u"Game.ini: Unknown param: %s", key.c_str());
            } else {
                if (tooLarge)
                    logFormat(u"Game.ini: line %u, value of %s is too large", in.lineOf(valueStart),
                              key.c_str());
                numbers_[found] = value;
            }
        } else if (c == u'"') {
            bool closed = false;
            // Texts are taken under any key, with no look at the catalogue. An unclosed quote ends
            // the reading after its text is stored.
            texts_[key] = std::u16string(in.readQuoted(closed));
            if (!closed)
                break;
        } else {
            logFormat(u"Game.ini: line %u, expected a param value, found '%c'", in.line(), int(c));
            break;
        }
    }

    // Every "mod colour count" in the board rules needs at least one colour, and
    // there are only seven sphere colours.
    int32_t& colours = numbers_[int(Setting::NumColors)];
    if (colours < 1 || colours > 7) {
        logFormat(u"Game.ini: NumColors %d is out of range 1-7", colours);
        // The nearest bound is used: 0 becomes 1 and 9 becomes 7.
        colours = colours < 1 ? 1 : 7;
    }
    // The level count sizes the level table, the level sequence and its lists.
    int32_t& levels = numbers_[int(Setting::NumLevels)];
    if (levels < 0 || levels > kMaxLevels) {
        logFormat(u"Game.ini: NumLevels %d is out of range 0-%d", levels, kMaxLevels);
        levels = levels < 0 ? 0 : kMaxLevels;
    }
}

const std::u16string* GameSettings::getText(std::u16string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

std::pair<float, float> GameSettings::getFloatPair(std::u16string_view key) const {
    const std::u16string* text = getText(key);
    std::u16string k(key);
    if (!text) {
        logFormat(u"game.ini - param %s not found", k.c_str());
        return {0.0f, 0.0f};
    }
    float v[2] = {0.0f, 0.0f};
    // v starts at zero, so the text "1.5" is logged but still gives {1.5, 0}.
    if (scanFloats(*text, v, 2) < 2)
        logFormat(u"game.ini - param %s may be invalid", k.c_str());
    return {v[0], v[1]};
}

// While there is no GameSettings instance, callers get the catalogue's default.
int32_t setting(Setting s) {
    const GameSettings* gs = GameSettings::instance();
    return gs ? gs->get(s) : GameSettings::defaultValue(s);
}

int scanFloats(std::u16string_view text, float* out, int count) {
    std::string narrow = toUtf8(text);
    const char* p = narrow.c_str();
    int read = 0;
    while (read < count) {
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof() skips leading white space and leaves end at p when no number follows, so "1 2
        // x" yields 2 values of 3.
        if (end == p)
            break;
        out[read++] = v;
        p = end;
    }
    return read;
}

int scanInts(std::u16string_view text, int32_t* out, int count) {
    std::string narrow = toUtf8(text);
    const char* p = narrow.c_str();
    int read = 0;
    while (read < count) {
        char* end = nullptr;
        long long v = std::strtoll(p, &end, 10);
        if (end == p)
            break;
        // strtoll() itself stops at the limits of long long, so the clamp works for any number of
        // digits: 3000000000 is stored as 2147483647.
        out[read++] = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int32_t(v);
        p = end;
    }
    return read;
}

} // namespace lv
