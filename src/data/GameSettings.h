#pragma once
// All tuning of the game, read once at start-up from "system\game.ini": a fixed
// catalogue of numeric settings with built-in defaults, and free text settings that
// each consumer parses in its own format.
#include "platform/Singleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace lv {

enum class Setting : int {
#define LV_SETTING(name, def, required) name,
#include "data/SettingsCatalogue.inc"
#undef LV_SETTING
    Count
};
inline constexpr int kSettingCount = int(Setting::Count);
// The most levels a game may declare (NumLevels); the game ships far fewer.
inline constexpr int32_t kMaxLevels = 1000;

class GameSettings : public Singleton<GameSettings> {
public:
    struct NoFile {};
    // Defaults, then "system\game.ini".
    GameSettings();
    // Defaults only (tests, tools that read another file).
    explicit GameSettings(NoFile);

    // Reads settings from a file (its first two bytes are the byte-order mark) or from
    // text without the mark. Later statements override earlier ones.
    bool readFile(const std::u16string& name);
    void readText(std::u16string_view text);

    int32_t get(Setting s) const { return numbers_[int(s)]; }
    void set(Setting s, int32_t value) { numbers_[int(s)] = value; }

    // The stored text of an exact, case-sensitive key, or null.
    const std::u16string* getText(std::u16string_view key) const;
    // "%f %f". A missing key logs "game.ini - param %s not found" and gives (0, 0);
    // fewer than two numbers log "game.ini - param %s may be invalid".
    std::pair<float, float> getFloatPair(std::u16string_view key) const;
    const std::map<std::u16string, std::u16string, std::less<>>& texts() const { return texts_; }

    static const char16_t* name(Setting s);
    static int32_t defaultValue(Setting s);

private:
    void setDefaults();
    int32_t numbers_[kSettingCount];
    std::map<std::u16string, std::u16string, std::less<>> texts_;
};

// The current value of a numeric setting; its default when no settings exist yet.
int32_t setting(Setting s);

// Scans up to `count` numbers from a setting's text with C scanning rules; returns how many were read.
int scanFloats(std::u16string_view text, float* out, int count);
int scanInts(std::u16string_view text, int32_t* out, int count);

} // namespace lv
