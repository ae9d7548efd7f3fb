/*
 * Decides which language pack the game uses and keeps it in one shared object. selectLanguage asks
 * the sources in order: the override, the saved choice, the environment, then English, and the
 * first non-empty code wins. The code becomes a pack through the catalogue, and a pack other than
 * English must pass problem() before it replaces the shared one. The files are only opened and
 * measured here; their contents are read elsewhere, using the paths that the current pack gives
 * out.
 */
#include "data/Language.h"

#include "data/FileStream.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <array>
#include <cstdlib>

namespace lv {
namespace {

constexpr std::array<LanguageInfo, 3> kLanguages{{
    {u"en", u"English", false},
    {u"de", u"Deutsch", false}, // the English Latin page holds its letters
    {u"ru", u"\u0420\u0443\u0441\u0441\u043A\u0438\u0439", true},
}};

constexpr const char16_t* kFontImages[] = {u"font0.png", u"font1.png", u"font2.png", u"font1_glow.png"};

// A static inside the function is built at the first call, so the override can be set however
// early the caller runs.
std::u16string& overrideCode() {
    static std::u16string code;
    return code;
}

// Starts as the English pack, so currentLanguage() has an answer even before selectLanguage has
// run.
LanguagePack& current() {
    static LanguagePack pack;
    return pack;
}

// "de_DE.UTF-8" -> "de"; "C", "POSIX" and anything shorter give "".
std::u16string languageOf(std::string_view value) {
    if (value.size() < 2)
        return {};
    std::u16string code{asciiLower(char16_t(value[0])), asciiLower(char16_t(value[1]))};
    // A third character must be a separator, so "de-AT" gives "de" while "deu" gives nothing
    // instead of being taken for German.
    if (value.size() > 2 && value[2] != '_' && value[2] != '.' && value[2] != '@' && value[2] != '-')
        return {};
    const LanguageInfo* info = findLanguage(code);
    return info ? std::u16string(info->code) : std::u16string();
}

// With exactSize 0 a file needs at least two bytes, the room for a byte-order mark; otherwise its
// size must match exactly.
bool fileOpens(const std::u16string& path, uint64_t exactSize = 0) {
    FileStream file(path, FileStream::ModeRead);
    if (!file.isOpen())
        return false;
    return exactSize == 0 ? file.fileSize() >= 2 : file.fileSize() == exactSize;
}

} // namespace

std::span<const LanguageInfo> languages() {
    return kLanguages;
}

const LanguageInfo* findLanguage(std::u16string_view code) {
    for (const LanguageInfo& info : kLanguages)
        if (equalsIgnoreCase(info.code, code))
            return &info;
    return nullptr;
}

std::u16string languageFromLocale(const char* language, const char* lcAll, const char* lcMessages,
                                  const char* lang) {
    if (language) {
        std::string_view list(language);
        while (!list.empty()) {
            // Without a colon, find gives npos and substr takes the whole rest. "fr:de_AT:en"
            // gives "de": "fr" is not in the catalogue and is passed over.
            const size_t colon = list.find(':');
            std::u16string code = languageOf(list.substr(0, colon));
            if (!code.empty())
                return code;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    // A value that names no shipped language does not end the search: LC_ALL "C" with LANG
    // "de_DE.UTF-8" still gives "de".
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value)
            if (std::u16string code = languageOf(value); !code.empty())
                return code;
    return {};
}

std::u16string languageFromEnvironment() {
    return languageFromLocale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                              std::getenv("LANG"));
}

std::u16string readLanguageChoice(const std::filesystem::path& profilesFolder) {
    if (profilesFolder.empty())
        return {};
    FileStream file(fromUtf8((profilesFolder / kLanguageFileName).string()), FileStream::ModeRead);
    if (!file.isOpen())
        return {};
    std::string bytes;
    if (!readAllBytes(file, 64, bytes, u"readLanguageChoice"))
        return {};
    // The saved form is UTF-16 after the bytes FF FE; a file without that mark is taken as UTF-8,
    // so one typed in a plain editor works too.
    std::u16string text = bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE
                              ? decodeUtf16LE(bytes.data() + 2, bytes.size() - 2)
                              : fromUtf8(bytes);
    // Editors tend to end the file with a line break, and "de" followed by one would match no
    // catalogue entry.
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' '))
        text.pop_back();
    const LanguageInfo* info = findLanguage(text);
    if (!info) {
        logFormat(u"Language: '%s' names no language of the game, ignored",
                  fromUtf8((profilesFolder / kLanguageFileName).string()).c_str());
        return {};
    }
    // Returns the catalogue's spelling, so a file holding "DE" gives "de" and later exact
    // comparisons of the code hold.
    return info->code;
}

bool saveLanguageChoice(const std::filesystem::path& profilesFolder, std::u16string_view code) {
    const std::u16string path = fromUtf8((profilesFolder / kLanguageFileName).string());
    std::error_code ec;
    std::filesystem::create_directories(profilesFolder, ec);
    FileStream file(path, FileStream::ModeWrite);
    const std::string bytes = "\xFF\xFE" + encodeUtf16LE(code);
    bool ok = file.isOpen() && file.write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    // close() stands first so that it runs even after a failed write, and its own result counts
    // towards success.
    ok = file.close() && ok;
    if (!ok)
        logFormat(u"Language: the choice could not be saved to %s", path.c_str());
    return ok;
}

LanguagePack::LanguagePack() : code_(u"en"), folder_(u"system\\") {}

LanguagePack::LanguagePack(std::u16string code, std::u16string folder, bool ownFonts)
    : code_(std::move(code)), folder_(std::move(folder)), ownFonts_(ownFonts) {}

std::u16string LanguagePack::fontImagePath(const std::u16string& englishPath) const {
    if (!ownFonts_)
        return englishPath;
    // Only the file name is kept: for the Russian pack, "gfx\interface\font1.png" becomes
    // "system\lang\ru\font1.png".
    const size_t slash = englishPath.find_last_of(u"\\/");
    return folder_ + (slash == std::u16string::npos ? englishPath : englishPath.substr(slash + 1));
}

std::u16string LanguagePack::problem() const {
    if (!fileOpens(titlesPath(u"titles.txt")))
        return titlesPath(u"titles.txt") + u" cannot be read";
    // A pack without its own fonts uses the English code page and images, so its text table is all
    // there is to check.
    if (!ownFonts_)
        return {};
    if (!fileOpens(codePagePath(), 512))
        return codePagePath() + u" is missing or not 512 bytes";
    for (const char16_t* image : kFontImages)
        if (!fileOpens(folder_ + image))
            return folder_ + image + u" cannot be read";
    return {};
}

LanguagePack packOf(std::u16string_view code) {
    const LanguageInfo* info = findLanguage(code);
    if (!info || equalsIgnoreCase(code, u"en"))
        return LanguagePack();
    return LanguagePack(info->code, u"system\\lang\\" + std::u16string(info->code) + u"\\", info->ownPage);
}

const LanguagePack& selectLanguage(const std::filesystem::path& profilesFolder) {
    std::u16string code = overrideCode();
    const char16_t* from = u"the command line";
    if (code.empty()) {
        code = readLanguageChoice(profilesFolder);
        from = u"the player's choice";
    }
    if (code.empty()) {
        code = languageFromEnvironment();
        from = u"the locale";
    }
    if (code.empty()) {
        code = u"en";
        from = u"the default";
    }
    LanguagePack pack = packOf(code);
    // English is not checked, since it is itself the fallback.
    if (pack.code() != u"en") {
        const std::u16string problem = pack.problem();
        if (!problem.empty()) {
            logFormat(u"Language: the %s pack is not usable (%s); using English", code.c_str(),
                      problem.c_str());
            pack = LanguagePack();
        }
    }
    // Assigns into the shared object, so references returned earlier by currentLanguage() now show
    // the new pack.
    current() = pack;
    logFormat(u"Language: %s (from %s); texts %s, code page %s, fonts from %s", pack.code().c_str(), from,
              pack.titlesPath(u"titles.txt").c_str(), pack.codePagePath().c_str(),
              pack.ownFonts() ? pack.folder().c_str() : u"gfx\\interface\\");
    return current();
}

const LanguagePack& currentLanguage() {
    return current();
}

void setLanguageOverride(std::u16string_view code) {
    overrideCode() = std::u16string(code);
}

void setCurrentLanguage(const LanguagePack& pack) {
    current() = pack;
}

} // namespace lv
