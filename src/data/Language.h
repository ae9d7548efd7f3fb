#pragma once
// The language the game speaks. Chosen once at start-up, before the text table, the code
// page and the fonts are read: the player's choice saved in the profiles folder, else the
// locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), else English. English keeps its files at
// the top of system\ and gfx\interface\; every other pack lives in system\lang\<code>\ with
// its text table and, when its code page differs, its own "CodePageTable" and font images.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace lv {

struct LanguageInfo {
    const char16_t* code; // two letters, as in the locale
    const char16_t* name; // in the language itself, for the choice in the options
    bool ownPage;         // its letters need a code page (and font images) of its own
};

// The shipped languages, English first.
std::span<const LanguageInfo> languages();
// The shipped language with this code (case-insensitive), or null.
const LanguageInfo* findLanguage(std::u16string_view code);

// The first locale variable that names a shipped language (first two letters; LANGUAGE
// may list several, separated by ':'), or "" when none does. Arguments may be null.
std::u16string languageFromLocale(const char* language, const char* lcAll, const char* lcMessages,
                                  const char* lang);
std::u16string languageFromEnvironment();

// The player's saved choice: a file of its own in the profiles folder, so the progress
// files keep their format. "" when there is none or it names no shipped language.
inline constexpr const char16_t* kLanguageFileName = u"language.txt";
std::u16string readLanguageChoice(const std::filesystem::path& profilesFolder);
// Written atomically; false (and logged) when it could not be saved.
bool saveLanguageChoice(const std::filesystem::path& profilesFolder, std::u16string_view code);

class LanguagePack {
public:
    // English.
    LanguagePack();
    // A pack in `folder` (game-folder path ending in a backslash).
    LanguagePack(std::u16string code, std::u16string folder, bool ownFonts);

    const std::u16string& code() const { return code_; }
    const std::u16string& folder() const { return folder_; }
    bool ownFonts() const { return ownFonts_; }
    // The text table file of this language ("titles.txt" unless the settings name another).
    std::u16string titlesPath(std::u16string_view fileName) const {
        return folder_ + std::u16string(fileName);
    }
    std::u16string codePagePath() const {
        return (ownFonts_ ? folder_ : u"system\\") + std::u16string(u"CodePageTable");
    }
    // A font image: the pack's own copy when it has its own page, else the English one.
    std::u16string fontImagePath(const std::u16string& englishPath) const;

    // Opens the pack's files the way the game will read them; "" when it is usable, else
    // what is wrong, for the log.
    std::u16string problem() const;

private:
    std::u16string code_;
    std::u16string folder_;
    bool ownFonts_ = false;
};

// The pack of a shipped language (English for any other code).
LanguagePack packOf(std::u16string_view code);
// Picks the language (choice, locale, English), checks its pack, falls back to English with
// a log line when the pack is missing or broken, logs the language and its files, and makes
// it the current one.
const LanguagePack& selectLanguage(const std::filesystem::path& profilesFolder);
const LanguagePack& currentLanguage();
// Tools: this language wins over the choice and the locale in every later selectLanguage
// ("" gives them back their say).
void setLanguageOverride(std::u16string_view code);
// Tests and tools: use this pack from now on.
void setCurrentLanguage(const LanguagePack& pack);

} // namespace lv
