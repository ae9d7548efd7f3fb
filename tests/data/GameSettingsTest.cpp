/*
 * Feeds statements to the GameSettings reader and compares the numbers, the texts and the log
 * lines that come out. Later tests cover the list of setting names, reading from files, and pairs
 * of floats taken from texts. Constructing a GameSettings also registers it as the one instance
 * that setting() asks, and a second one alive at the same time logs a complaint. The tests
 * therefore keep their objects in narrow scopes, and create a LogCapture just before the part
 * whose messages matter.
 */
#include "DataFilesTestSupport.h"

#include "data/GameSettings.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <set>

namespace lv {
namespace {

using test::utf8Lines;

// One text and everything it should leave behind. The expectations are complete: a text key or log
// line not listed here is a failure, just like a changed number.
struct SettingsCase {
    const char* what;
    std::u16string text;
    std::vector<std::pair<Setting, int32_t>> numbers; // every other number keeps its default
    std::vector<std::pair<std::u16string, std::u16string>> texts;
    std::vector<std::string> log;
};

// The reader goes on after an unknown name or a value out of range, but stops for good at a
// malformed statement. In "Time=6/0\nWave=7", 6 is stored, the slash is skipped and 0 cannot begin
// a name, so Wave keeps its default. Quoted values go to the texts and bare digits to the numbers,
// which is why NUMBALLS and numballs can both be set. A digit run too long for int32 becomes
// 2147483647 before the range check, so NumLevels=99999999999 logs two messages and ends as 1000.
const std::vector<SettingsCase> kSettingsCases = {
    {"empty text leaves every default", u"", {}, {}, {}},
    {"numeric keys ignore case; text keys keep it",
     u"NUMBALLS = 40\r\nnumballs = \"40\"\r\n",
     {{Setting::NumBalls, 40}},
     {{u"numballs", u"40"}},
     {}},
    {"two statements on one line",
     u"Time=60 LineWidth=20",
     {{Setting::Time, 60}, {Setting::LineWidth, 20}},
     {},
     {}},
    {"a comment runs to the end of its line",
     u"Time=60 // LineWidth=20\nWave=7",
     {{Setting::Time, 60}, {Setting::Wave, 7}},
     {},
     {}},
    {"6/0 stores 6, skips the lone slash and stops at 0",
     u"Time=6/0\nWave=7",
     {{Setting::Time, 6}},
     {},
     {"Game.ini: line 1, identifier expected, found '0'"}},
    {"a fraction stores its whole part and stops at the point",
     u"Time=1.5",
     {{Setting::Time, 1}},
     {},
     {"Game.ini: line 1, identifier expected, found '.'"}},
    {"a sign is not a value",
     u"Wave=3\n\nTime=-1 LineWidth=2",
     {{Setting::Wave, 3}},
     {},
     {"Game.ini: line 3, expected a param value, found '-'"}},
    {"a missing equals sign stops reading",
     u"Time 5 Wave=3",
     {},
     {},
     {"Game.ini: line 1, expected '=', got '5'"}},
    {"a key at the end of the text shows the terminator",
     u"Time",
     {},
     {},
     {std::string("Game.ini: line 1, expected '=', got '") + '\0' + "'"}},
    {"an unknown numeric key is logged and skipped",
     u"Foo=3 Time=9",
     {{Setting::Time, 9}},
     {},
     {"Game.ini: Unknown param: Foo"}},
    {"an unclosed quote runs to the end and is stored",
     u"Time=4 TitlesFile=\"a b\nc",
     {{Setting::Time, 4}},
     {{u"TitlesFile", u"a b\nc"}},
     {}},
    {"the later statement wins", u"Time=1 Time=2 K=\"a\" K=\"b\"", {{Setting::Time, 2}}, {{u"K", u"b"}}, {}},
    {"a long digit run saturates",
     u"\nTime=99999999999999999999 Wave=5",
     {{Setting::Time, 2147483647}, {Setting::Wave, 5}},
     {},
     {"Game.ini: line 2, value of Time is too large"}},
    {"the largest value is stored as it is", u"Time=2147483647", {{Setting::Time, 2147483647}}, {}, {}},
    {"no colours is raised to one",
     u"NumColors=0",
     {{Setting::NumColors, 1}},
     {},
     {"Game.ini: NumColors 0 is out of range 1-7"}},
    {"more than seven colours is cut to seven",
     u"NumColors=12",
     {{Setting::NumColors, 7}},
     {},
     {"Game.ini: NumColors 12 is out of range 1-7"}},
    {"more levels than the game can hold are cut to the most",
     u"NumLevels=1001",
     {{Setting::NumLevels, 1000}},
     {},
     {"Game.ini: NumLevels 1001 is out of range 0-1000"}},
    {"a saturated level count is cut too",
     u"NumLevels=99999999999",
     {{Setting::NumLevels, 1000}},
     {},
     {"Game.ini: line 1, value of NumLevels is too large",
      "Game.ini: NumLevels 2147483647 is out of range 0-1000"}},
    {"the most levels and none are kept", u"NumLevels=1000", {{Setting::NumLevels, 1000}}, {}, {}},
    {"no levels is kept", u"NumLevels=0", {{Setting::NumLevels, 0}}, {}, {}},
    {"line numbers stay right across several messages",
     u"Time=99999999999\nFoo=1\n\nWave=99999999999 // x\n\nLineWidth=99999999999\n\n?",
     {{Setting::Time, 2147483647}, {Setting::Wave, 2147483647}, {Setting::LineWidth, 2147483647}},
     {},
     {"Game.ini: line 1, value of Time is too large", "Game.ini: Unknown param: Foo",
      "Game.ini: line 4, value of Wave is too large", "Game.ini: line 6, value of LineWidth is too large",
      "Game.ini: line 8, identifier expected, found '?'"}},
    {"an identifier may not start with a digit",
     u"Time=3 9a=1",
     {{Setting::Time, 3}},
     {},
     {"Game.ini: line 1, identifier expected, found '9'"}},
};

TEST(GameSettingsReader, EdgeCasesOfTheGrammar) {
    for (const SettingsCase& c : kSettingsCases) {
        SCOPED_TRACE(c.what);
        // Created before the settings, so that a complaint about a second instance would also show
        // up in the comparison.
        LogCapture log;
        GameSettings settings{GameSettings::NoFile{}};
        settings.readText(c.text);
        // Goes through the whole list, not just the numbers named in the case, to catch a
        // statement that changed the wrong setting.
        for (int i = 0; i < kSettingCount; ++i) {
            Setting s = Setting(i);
            int32_t want = GameSettings::defaultValue(s);
            for (const auto& [key, value] : c.numbers)
                if (key == s)
                    want = value;
            EXPECT_EQ(settings.get(s), want) << toUtf8(GameSettings::name(s));
        }
        // The sizes must match before the lookups, since looking up only the expected keys would
        // not notice an extra one.
        ASSERT_EQ(settings.texts().size(), c.texts.size());
        for (const auto& [key, value] : c.texts) {
            const std::u16string* got = settings.getText(key);
            ASSERT_NE(got, nullptr) << toUtf8(key);
            EXPECT_EQ(*got, value);
        }
        EXPECT_EQ(utf8Lines(log.lines()), c.log);
    }
}

// Line numbers used to be recounted from the start of the text for every message.
TEST(GameSettingsReader, ManyBadLinesAreNumberedInOnePass) {
    // With 20000 messages, counting from the start each time would pass over 1 + 2 + ... + 20000
    // lines, about 200 million, while one pass sees each line once.
    std::u16string text;
    constexpr int kLines = 20000;
    for (int i = 0; i < kLines; ++i)
        text += u"Time = 99999999999 // a comment that makes the line longer than the value\r\n";
    text += u"?";
    LogCapture log;
    GameSettings settings{GameSettings::NoFile{}};
    settings.readText(text);
    const std::vector<std::string> lines = utf8Lines(log.lines());
    // Stops the test on a wrong count, because the checks below index up to the last line.
    ASSERT_EQ(lines.size(), size_t(kLines) + 1);
    EXPECT_EQ(lines[0], "Game.ini: line 1, value of Time is too large");
    EXPECT_EQ(lines[kLines - 1], "Game.ini: line 20000, value of Time is too large");
    EXPECT_EQ(lines[kLines], "Game.ini: line 20001, identifier expected, found '?'");
}

// The reader matches names without regard to case, so two names that differ only in case
// would make one of them unreachable; and a name the reader cannot read as one could
// never be set from the file.
TEST(GameSettingsCatalogue, EveryNameIsDistinctAndCanBeSetFromTheFile) {
    std::set<std::u16string> folded;
    for (int i = 0; i < kSettingCount; ++i) {
        std::u16string name = GameSettings::name(Setting(i));
        // A new object for each name starts from the defaults, and it is destroyed before the next
        // is made, so none of them is a second instance.
        GameSettings settings{GameSettings::NoFile{}};
        // The value must differ from the default, or a statement that was ignored would pass. It
        // is 5, or 6 where the default is already 5; both lie inside the limits 1-7 for NumColors
        // and 0-1000 for NumLevels, so they are not cut.
        const int32_t value = GameSettings::defaultValue(Setting(i)) == 5 ? 6 : 5;
        settings.readText(name + u" = " + fromUtf8(std::to_string(value)));
        EXPECT_EQ(settings.get(Setting(i)), value) << toUtf8(name);
        for (auto& ch : name)
            ch = asciiLower(ch);
        // insert() reports false when the lower-case form is already in the set.
        EXPECT_TRUE(folded.insert(name).second) << "duplicate " << toUtf8(name);
    }
}

TEST(GameSettingsFile, ReadsTheGameFolderFileAndGuardsShortFiles) {
    test::TempGameFolder folder;
    {
        folder.writeText("system/game.ini", u"Time=77 TitlesFile=\"t.txt\"");
        // Without the NoFile tag the constructor reads system/game.ini from the current game
        // folder by itself.
        GameSettings settings;
        EXPECT_EQ(GameSettings::instance(), &settings);
        EXPECT_EQ(settings.get(Setting::Time), 77);
        EXPECT_EQ(setting(Setting::Time), 77);
    }
    // The settings object went away with the block above, so setting() must notice that there is
    // no instance and answer with the default.
    EXPECT_EQ(setting(Setting::Time), 300) << "without settings the default answers";

    struct Short {
        const char* what;
        std::string bytes;
        int32_t time;
    };
    // These files hold too little for a statement, or end in half a code unit. They count as read
    // and log nothing: in the last one, 2 bytes of mark, 12 of text and 1 left over give exactly
    // "Time=4".
    const Short cases[] = {
        {"empty file", "", 300},
        {"one byte", "\xFF", 300},
        {"only the mark", "\xFF\xFE", 300},
        // The odd byte would otherwise turn "Time=4" into "Time=45".
        {"odd byte count", std::string("\xFF\xFE", 2) + encodeUtf16LE(u"Time=4") + "5", 4},
    };
    for (const Short& c : cases) {
        SCOPED_TRACE(c.what);
        folder.writeBytes("short.ini", c.bytes);
        LogCapture log;
        GameSettings settings{GameSettings::NoFile{}};
        EXPECT_TRUE(settings.readFile(u"short.ini"));
        EXPECT_EQ(settings.get(Setting::Time), c.time);
        EXPECT_TRUE(log.lines().empty());
    }

    LogCapture log;
    GameSettings settings{GameSettings::NoFile{}};
    // Unlike an empty file, one that cannot be opened is a failure, and the message repeats the
    // name as the caller gave it.
    EXPECT_FALSE(settings.readFile(u"system\\missing.ini"));
    EXPECT_EQ(utf8Lines(log.lines()),
              std::vector<std::string>{"Game.ini: failed to open system\\missing.ini"});
}

TEST(GameSettingsFile, SecondConstructionKeepsTheFirst) {
    GameSettings first{GameSettings::NoFile{}};
    // Started after the first construction, so the single expected line can only come from the
    // second.
    LogCapture log;
    GameSettings second{GameSettings::NoFile{}};
    EXPECT_EQ(GameSettings::instance(), &first);
    EXPECT_EQ(utf8Lines(log.lines()), std::vector<std::string>{"!!! - Singleton, construction second time"});
}

TEST(GameSettingsText, FloatPairs) {
    GameSettings settings{GameSettings::NoFile{}};
    // A is a proper pair. B has one number, which is kept, and C has none at its start, which
    // gives zeros; both are logged. D shows that leading blanks and a tab separate numbers and
    // that a third number is ignored silently.
    settings.readText(u"A=\"1.5 -2\" B=\"3\" C=\"x 1\" D=\"  4\t5 6\"");
    LogCapture log;
    EXPECT_EQ(settings.getFloatPair(u"A"), std::make_pair(1.5f, -2.0f));
    EXPECT_EQ(settings.getFloatPair(u"B").first, 3.0f);
    EXPECT_EQ(settings.getFloatPair(u"C"), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(settings.getFloatPair(u"D"), std::make_pair(4.0f, 5.0f));
    // Text keys are matched with their case, so "a" does not find A and yields zeros.
    EXPECT_EQ(settings.getFloatPair(u"a"), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(utf8Lines(log.lines()), (std::vector<std::string>{"game.ini - param B may be invalid",
                                                                "game.ini - param C may be invalid",
                                                                "game.ini - param a not found"}));
}

} // namespace
} // namespace lv
