/*
 * Tests the Titles reader, which maps keys to quoted texts or to copies of earlier entries, and
 * the lookups made on the result. Parsing goes from front to back, so a reference can see just
 * what was defined above it. When built without the NoFile tag, Titles asks the current
 * GameSettings for its file name, so the settings object has to exist and be filled first. A
 * lookup that fails returns a visible placeholder and logs the key.
 */
#include "DataFilesTestSupport.h"

#include "data/GameSettings.h"
#include "data/Titles.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <map>

namespace lv {
namespace {

using test::utf8Lines;

struct TitlesCase {
    const char* what;
    std::u16string text;
    std::map<std::string, std::string> entries; // the whole table afterwards
    std::vector<std::string> log;
};

const std::vector<TitlesCase> kTitlesCases = {
    {"a key defined twice keeps the second; a reference between copies the first",
     u"A = \"one\"\nB = A\nA = \"two\"",
     {{"A", "two"}, {"B", "one"}},
     {}},
    {"a reference to a later key fails and parsing goes on",
     u"B = A\r\nA = \"x\"",
     {{"A", "x"}},
     {"Titles: line 1, param B was not initialized due to undefined reference variable (A)"}},
    {"break markers in any case become line feeds", u"A = \"x<BR>y<br>z<bR>\"", {{"A", "x\ny\nz\n"}}, {}},
    {"line ends inside a quoted text are dropped", u"A = \"x\r\ny\nz\"", {{"A", "xyz"}}, {}},
    {"a number ends the parse and keeps what came before",
     u"A = \"a\"\nB = 12\nC = \"c\"",
     {{"A", "a"}},
     {"Titles: line 2, expected a param value, got '1'"}},
    {"an empty quoted text is stored", u"A = \"\"", {{"A", ""}}, {}},
    {"comments and lone slashes",
     u"// head\n  A = \"a // kept\" // tail\n/ B=\"b\"",
     {{"A", "a // kept"}, {"B", "b"}},
     {}},
    {"a statement must start with a key",
     u"A = \"a\"\n\n9 = \"x\"",
     {{"A", "a"}},
     {"Titles: line 3, '9' - unexpected"}},
    {"a key must be followed by =", u"A \"a\"", {}, {"Titles: line 1, expected '=', got '\"'"}},
    {"a key at the end of the text",
     u"A",
     {},
     {std::string("Titles: line 1, expected '=', got '") + '\0' + "'"}},
    {"an unclosed quote runs to the end", u"A = \"abc\n  def", {{"A", "abc  def"}}, {}},
    {"line numbers stay right across several messages",
     u"B = A\n\nC = A // x\nA = \"a\nb\"\nD = Z\n\n?",
     {{"A", "ab"}},
     {"Titles: line 1, param B was not initialized due to undefined reference variable (A)",
      "Titles: line 3, param C was not initialized due to undefined reference variable (A)",
      "Titles: line 6, param D was not initialized due to undefined reference variable (Z)",
      "Titles: line 8, '?' - unexpected"}},
    {"keys may hold digits and underscores",
     u"_k9_x=\"v\" Tip1 = _k9_x",
     {{"Tip1", "v"}, {"_k9_x", "v"}},
     {}},
};

// Converts the entries to UTF-8 in an ordered map, so one comparison covers the whole table and a
// failure prints readable text.
std::map<std::string, std::string> table(const Titles& titles) {
    std::map<std::string, std::string> out;
    for (const auto& [key, text] : titles.entries())
        out[toUtf8(key)] = toUtf8(text);
    return out;
}

TEST(TitlesReader, EdgeCasesOfTheGrammar) {
    for (const TitlesCase& c : kTitlesCases) {
        SCOPED_TRACE(c.what);
        // Capturing before construction means that messages from building the object are compared
        // too.
        LogCapture log;
        Titles titles{Titles::NoFile{}};
        titles.parse(c.text);
        EXPECT_EQ(table(titles), c.entries);
        EXPECT_EQ(utf8Lines(log.lines()), c.log);
    }
}

// Line numbers used to be recounted from the start of the text for every message.
TEST(TitlesReader, ManyBadLinesAreNumberedInOnePass) {
    std::u16string text;
    constexpr int kLines = 20000;
    // An undefined reference does not stop the reader, so each of these lines gives its own
    // message; the '?' after them ends the parse.
    for (int i = 0; i < kLines; ++i)
        text += u"Tip = Missing // a comment that makes the line longer than the statement\r\n";
    text += u"?";
    LogCapture log;
    Titles titles{Titles::NoFile{}};
    titles.parse(text);
    const std::vector<std::string> lines = utf8Lines(log.lines());
    ASSERT_EQ(lines.size(), size_t(kLines) + 1);
    EXPECT_EQ(
        lines[kLines - 1],
        "Titles: line 20000, param Tip was not initialized due to undefined reference variable (Missing)");
    EXPECT_EQ(lines[kLines], "Titles: line 20001, '?' - unexpected");
}

TEST(TitlesLookup, KeysAreExactAndMissingOnesAreNamed) {
    Titles titles{Titles::NoFile{}};
    titles.parse(u"Paused = \"Paused\" Empty = \"\"");
    LogCapture log;
    EXPECT_EQ(titles.get(u"Paused"), u"Paused");
    // An empty text is a valid entry and must not be taken for a missing one.
    EXPECT_EQ(titles.get(u"Empty"), u"");
    // Keys differ by case, so "paused" misses the entry Paused. The result is held across the next
    // failed lookup on purpose.
    std::u16string first = titles.get(u"paused");
    std::u16string second = title(u"Other");
    EXPECT_EQ(first, u"MISSING:paused") << "the answer stays valid after the next miss";
    EXPECT_EQ(second, u"MISSING:Other");
    EXPECT_EQ(utf8Lines(log.lines()), (std::vector<std::string>{"Titles: WARNING! missing param paused",
                                                                "Titles: WARNING! missing param Other"}));
}

TEST(TitlesFile, TheSettingNamesTheFile) {
    test::TempGameFolder folder;
    folder.writeText("system/titles.txt", u"A = \"default file\"");
    folder.writeText("system/other.txt", u"A = \"other file\"");
    {
        // These settings hold no TitlesFile text, so the reader falls back to titles.txt in the
        // system folder.
        GameSettings settings{GameSettings::NoFile{}};
        Titles titles;
        EXPECT_EQ(titles.get(u"A"), u"default file");
    }
    {
        GameSettings settings{GameSettings::NoFile{}};
        // The value is a bare file name; the reader adds the system folder in front. The text must
        // be set before Titles is built, because the constructor does the loading.
        settings.readText(u"TitlesFile = \"other.txt\"");
        Titles titles;
        EXPECT_EQ(Titles::instance(), &titles);
        EXPECT_EQ(title(u"A"), u"other file");
    }
    // The objects of both scopes above are gone by now, so these become the shared instances in
    // their turn.
    GameSettings settings{GameSettings::NoFile{}};
    settings.readText(u"TitlesFile = \"gone.txt\"");
    LogCapture log;
    Titles titles;
    // A file that cannot be opened leaves an empty but usable table, and lookups answer with
    // placeholders.
    EXPECT_TRUE(titles.entries().empty());
    EXPECT_EQ(titles.get(u"A"), u"MISSING:A");
    EXPECT_EQ(utf8Lines(log.lines()), (std::vector<std::string>{"Titles: failed to open system\\gone.txt",
                                                                "Titles: WARNING! missing param A"}));
}

TEST(TitlesFile, ShortAndOddFiles) {
    const std::string mark("\xFF\xFE", 2);
    struct Case {
        const char* what;
        std::string bytes;
        // The length the stream reports, which may exceed the bytes it holds; 0 stands for the
        // real length.
        uint32_t claimedSize;
        std::map<std::string, std::string> entries;
        std::vector<std::string> log;
    };
    // In the last case the stream holds 30 bytes but reports 200. The open quote before y would
    // take in whatever followed, so the parse has to end at the bytes really read for B to be
    // exactly "y".
    const Case cases[] = {
        {"an empty file", "", 0, {}, {}},
        {"a one-byte file", "A", 0, {}, {}},
        {"an odd byte count drops the last byte",
         mark + encodeUtf16LE(u"A = \"x\"") + "y",
         0,
         {{"A", "x"}},
         {}},
        {"a file shorter than its size is parsed as far as it was read",
         mark + encodeUtf16LE(u"A = \"x\" B = \"y"),
         200,
         {{"A", "x"}, {"B", "y"}},
         {"Titles: failed to read the entire file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::MemoryStream stream(c.bytes, c.claimedSize);
        LogCapture log;
        Titles titles{Titles::NoFile{}};
        // load() takes an already open stream, which lets the test set a false size without
        // touching the disk.
        titles.load(stream);
        EXPECT_EQ(table(titles), c.entries);
        EXPECT_EQ(utf8Lines(log.lines()), c.log);
    }
}

} // namespace
} // namespace lv
