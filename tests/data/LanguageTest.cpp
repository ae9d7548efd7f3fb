/*
 * Follows the choice of the game's language from its sources to the files it needs. Locale
 * variables are reduced to the code of a shipped language, the player's choice is kept in
 * profiles/language.txt, and selectLanguage turns the choice or an override into a pack, or falls
 * back to English when files are missing. The selected pack and the override are shared by the
 * whole process, so the tests that change them put the defaults back at the end.
 */
#include "DataFilesTestSupport.h"

#include "data/Language.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace lv {
namespace {

// A null pointer stands for a variable that is not set. An empty `expected` means that no shipped
// language was named, which is a different answer from "en".
struct LocaleCase {
    const char* what;
    const char *language, *lcAll, *lcMessages, *lang;
    std::u16string expected;
};

// A variable that names no shipped language does not end the search: with LANGUAGE "fr" and LC_ALL
// "it_IT", the answer comes from LANG "de_CH.UTF-8" and is "de". An empty variable is passed over
// in the same way. The territory, encoding and modifier are cut off and case is ignored, but "rus"
// is not shortened to "ru".
const LocaleCase kLocaleCases[] = {
    {"nothing set", nullptr, nullptr, nullptr, nullptr, u""},
    {"LANG alone, with territory and encoding", nullptr, nullptr, nullptr, "ru_RU.UTF-8", u"ru"},
    {"LC_ALL before LC_MESSAGES before LANG", nullptr, "de_AT", "ru_RU", "en_GB", u"de"},
    {"LC_MESSAGES before LANG", nullptr, "", "ru", "de_DE", u"ru"},
    {"LANGUAGE before every LC_ variable", "de", "ru_RU.UTF-8", nullptr, nullptr, u"de"},
    {"LANGUAGE's list: the first shipped one", "fr:ru:de", nullptr, nullptr, nullptr, u"ru"},
    {"an unshipped language passes to the next variable", "fr", "it_IT", nullptr, "de_CH.UTF-8", u"de"},
    {"C and POSIX name no language", nullptr, "C", "POSIX", "C.UTF-8", u""},
    {"upper-case letters and a modifier", nullptr, nullptr, nullptr, "DE@euro", u"de"},
    {"three letters are another language", nullptr, nullptr, nullptr, "rus", u""},
    {"English by name", nullptr, nullptr, nullptr, "en_US.UTF-8", u"en"},
};

TEST(LanguageTest, LocaleVariablesInTheirOrder) {
    for (const LocaleCase& c : kLocaleCases)
        EXPECT_EQ(languageFromLocale(c.language, c.lcAll, c.lcMessages, c.lang), c.expected) << c.what;
}

TEST(LanguageTest, TheChoiceIsSavedInAFileOfItsOwnAndReadBack) {
    test::TempGameFolder game;
    const std::filesystem::path profiles = game.path() / "profiles";
    EXPECT_EQ(readLanguageChoice(profiles), u"") << "no file yet";
    // The profiles folder does not exist yet in the fresh game folder, so saving has to create it.
    ASSERT_TRUE(saveLanguageChoice(profiles, u"ru"));
    EXPECT_EQ(readLanguageChoice(profiles), u"ru");
    ASSERT_TRUE(saveLanguageChoice(profiles, u"de"));
    EXPECT_EQ(readLanguageChoice(profiles), u"de") << "a second choice replaces the first";
    // Only the file itself: no temporary copy is left beside it.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(profiles))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
}

TEST(LanguageTest, AChoiceOfNoShippedLanguageIsIgnored) {
    test::TempGameFolder game;
    // In turn: a language that is not shipped, UTF-16 text that names none, a far too long text
    // and an empty file. The s suffix keeps the zero bytes of the second one; a plain literal
    // would end at the first zero.
    for (const std::string& bytes :
         {std::string("fr"), std::string("\xFF\xFE", 2) + "x\0y\0"s, std::string(200, 'r'), std::string()}) {
        game.writeBytes("profiles/language.txt", bytes);
        EXPECT_EQ(readLanguageChoice(game.path() / "profiles"), u"") << bytes.size() << " bytes";
    }
    // Plain letters without a byte-order mark, in upper case and with a line end, are accepted as
    // well.
    game.writeBytes("profiles/language.txt", "RU\r\n");
    EXPECT_EQ(readLanguageChoice(game.path() / "profiles"), u"ru") << "typed by hand";
}

// A pack whose files are missing or broken is not used: the game speaks English instead.
TEST(LanguageTest, AMissingOrBrokenPackFallsBackToEnglish) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::u16string expected;
    };
    // A code page table is accepted at 512 bytes, while "short" with its 5 is refused. The images
    // hold just the letters PNG and the whole pack is still chosen, so selection does not decode
    // them.
    const std::string table(512, '\0');
    const std::vector<Case> cases = {
        {"no pack at all", {}, u"en"},
        {"a text table alone is not enough for a language with its own page",
         {{"system/lang/ru/titles.txt", "\xFF\xFE"}},
         u"en"},
        {"its own page without the fonts",
         {{"system/lang/ru/titles.txt", "\xFF\xFE"}, {"system/lang/ru/CodePageTable", table}},
         u"en"},
        {"a page of the wrong size",
         {{"system/lang/ru/titles.txt", "\xFF\xFE"},
          {"system/lang/ru/CodePageTable", "short"},
          {"system/lang/ru/font0.png", "PNG"},
          {"system/lang/ru/font1.png", "PNG"},
          {"system/lang/ru/font2.png", "PNG"},
          {"system/lang/ru/font1_glow.png", "PNG"}},
         u"en"},
        {"a whole pack",
         {{"system/lang/ru/titles.txt", "\xFF\xFE"},
          {"system/lang/ru/CodePageTable", table},
          {"system/lang/ru/font0.png", "PNG"},
          {"system/lang/ru/font1.png", "PNG"},
          {"system/lang/ru/font2.png", "PNG"},
          {"system/lang/ru/font1_glow.png", "PNG"}},
         u"ru"},
    };
    for (const Case& c : cases) {
        test::TempGameFolder game;
        for (const auto& [name, bytes] : c.files)
            game.writeBytes(name, bytes);
        // The choice is ru in each case, so an "en" below can only come from the fallback.
        ASSERT_TRUE(saveLanguageChoice(game.path() / "profiles", u"ru"));
        const LanguagePack& pack = selectLanguage(game.path() / "profiles");
        EXPECT_EQ(pack.code(), c.expected) << c.what;
        EXPECT_EQ(currentLanguage().code(), c.expected) << c.what;
    }
    // selectLanguage has changed the current language of the process; the default pack is put back
    // for the tests that follow.
    setCurrentLanguage(LanguagePack());
}

TEST(LanguageTest, ALanguageOnTheLatinPageNeedsOnlyItsTextTable) {
    test::TempGameFolder game;
    ASSERT_TRUE(saveLanguageChoice(game.path() / "profiles", u"de"));
    // The same choice gives English now and German once the table is written, so the files must be
    // looked for again at each call.
    EXPECT_EQ(selectLanguage(game.path() / "profiles").code(), u"en") << "no table yet";
    game.writeBytes("system/lang/de/titles.txt", "\xFF\xFE");
    const LanguagePack& pack = selectLanguage(game.path() / "profiles");
    EXPECT_EQ(pack.code(), u"de");
    EXPECT_EQ(pack.codePagePath(), u"system\\CodePageTable");
    setCurrentLanguage(LanguagePack());
}

// Only the German table exists here while the saved choice is Russian, so "de" can come from
// nothing but the override.
TEST(LanguageTest, AToolsLanguageWinsOverTheChoice) {
    test::TempGameFolder game;
    game.writeBytes("system/lang/de/titles.txt", "\xFF\xFE");
    ASSERT_TRUE(saveLanguageChoice(game.path() / "profiles", u"ru"));
    setLanguageOverride(u"de");
    EXPECT_EQ(selectLanguage(game.path() / "profiles").code(), u"de");
    // An empty code removes the override, and the saved choice counts again. Left in place, it
    // would decide the language in later tests.
    setLanguageOverride(u"");
    EXPECT_EQ(selectLanguage(game.path() / "profiles").code(), u"en") << "the chosen ru pack is not there";
    setCurrentLanguage(LanguagePack());
}

TEST(LanguageTest, APackNamesItsOwnFilesOrTheEnglishOnes) {
    const LanguagePack english;
    EXPECT_EQ(english.titlesPath(u"titles.txt"), u"system\\titles.txt");
    EXPECT_EQ(english.codePagePath(), u"system\\CodePageTable");
    EXPECT_EQ(english.fontImagePath(u"gfx\\interface\\font1.png"), u"gfx\\interface\\font1.png");
    // The last argument says whether the language has its own code page and fonts. With false,
    // only the text table comes from the pack's folder, and the code page and font images stay the
    // English ones.
    const LanguagePack shared(u"de", u"system\\lang\\de\\", false);
    EXPECT_EQ(shared.titlesPath(u"titles.txt"), u"system\\lang\\de\\titles.txt");
    EXPECT_EQ(shared.codePagePath(), u"system\\CodePageTable");
    EXPECT_EQ(shared.fontImagePath(u"gfx\\interface\\font1.png"), u"gfx\\interface\\font1.png");
    const LanguagePack own(u"ru", u"system\\lang\\ru\\", true);
    EXPECT_EQ(own.codePagePath(), u"system\\lang\\ru\\CodePageTable");
    // With a page of its own, the pack keeps only the file name of the image and looks for it
    // directly in its own folder, dropping gfx\interface.
    EXPECT_EQ(own.fontImagePath(u"gfx\\interface\\font1_glow.png"), u"system\\lang\\ru\\font1_glow.png");
}

} // namespace
} // namespace lv
