// The code page table and line wrapping: pure text rules, no device.
#include "graphics/CodePageTable.h"
#include "platform/TextWrap.h"

#include <gtest/gtest.h>

#include <vector>

namespace lv {
namespace {

std::vector<uint8_t> tableBytes(const std::vector<std::pair<int, char16_t>>& overrides) {
    std::vector<uint8_t> bytes(512);
    for (int k = 0; k < 256; ++k) {
        bytes[2 * k] = uint8_t(k);
        bytes[2 * k + 1] = 0;
    }
    for (auto [k, c] : overrides) {
        bytes[2 * k] = uint8_t(c & 0xFF);
        bytes[2 * k + 1] = uint8_t(c >> 8);
    }
    return bytes;
}

TEST(FontCodePage, IdentityWhenMissingOrWrongSize) {
    CodePageTable table;
    EXPECT_FALSE(table.load(u"/nonexistent/CodePageTable"));
    EXPECT_EQ(table.glyphOf(u'A'), 65);
    EXPECT_EQ(table.glyphOf(u'\u00E9'), 0xE9);
    EXPECT_EQ(table.glyphOf(u'\u20AC'), u'?'); // outside 0..255: the '?' cell

    std::vector<uint8_t> shortTable = tableBytes({{200, u'\u20AC'}});
    shortTable.pop_back();
    EXPECT_FALSE(table.loadBytes(shortTable.data(), shortTable.size()));
    EXPECT_EQ(table.glyphOf(u'\u20AC'), u'?');
    EXPECT_EQ(table.glyphOf(u'\u00C8'), 200);
}

TEST(FontCodePage, MapsEntriesAndLaterEntryWins) {
    // Glyph 128 and glyph 200 both claim the euro sign; 200 comes later and wins.
    std::vector<uint8_t> bytes = tableBytes({{128, u'\u20AC'}, {200, u'\u20AC'}, {65, u'\u0416'}});
    CodePageTable table;
    ASSERT_TRUE(table.loadBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(table.glyphOf(u'\u20AC'), 200);
    EXPECT_EQ(table.glyphOf(u'\u0416'), 65);
    // 'A' lost its cell to the Cyrillic letter: drawn as the replacement mark.
    EXPECT_EQ(table.glyphOf(u'A'), u'?');
    EXPECT_FALSE(table.contains(u'A'));
    EXPECT_TRUE(table.contains(u'\u0416'));
    EXPECT_EQ(table.characterOf(128), u'\u20AC');
}

// A character outside the page must never borrow another letter's cell.
TEST(FontCodePage, CharactersOutsideThePageShowTheReplacementCell) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, char16_t>> overrides;
        uint8_t replacement;
    };
    const Case cases[] = {
        {"identity page", {}, uint8_t('?')},
        {"'?' moved to another cell", {{0x3F, u'\u0416'}, {0xBF, u'?'}}, 0xBF},
        {"a page without '?'", {{0x3F, u'\u0416'}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = tableBytes(c.overrides);
        CodePageTable table;
        ASSERT_TRUE(table.loadBytes(bytes.data(), bytes.size()));
        EXPECT_EQ(table.replacementGlyph(), c.replacement);
        for (char16_t outside : {u'\u042E', u'\u03A9', u'\u674E', u'\uFFFF'}) {
            EXPECT_FALSE(table.contains(outside));
            EXPECT_EQ(table.glyphOf(outside), c.replacement);
        }
        // Characters the page holds keep their own cells.
        EXPECT_EQ(table.glyphOf(u'Z'), 'Z');
        EXPECT_EQ(table.glyphOf(u'\u00EB'), 0xEB);
    }
}

struct WrapCase {
    const char16_t* text;
    uint32_t maxChars;
    std::vector<std::u16string> lines;
    uint32_t nonEmpty;
};

TEST(FontWrap, LinesAndCounts) {
    const WrapCase cases[] = {
        {u"aaa bbb ccc", 5, {u"aaa", u"bbb", u"ccc"}, 3},
        {u"aaa bbb ccc", 7, {u"aaa bbb", u"ccc"}, 2},
        {u"aaa bbb ccc", 20, {u"aaa bbb ccc"}, 1},
        // No space to break at: the line is cut after N + 1 characters.
        {u"abcdefgh", 3, {u"abcd", u"efgh"}, 2},
        // CR LF and a lone LF end lines; an empty line still counts as a line of the wrap.
        {u"one\r\ntwo\n\nthree", 20, {u"one", u"two", u"", u"three"}, 3},
        // Leading spaces are skipped on the visible line.
        {u"   ab", 10, {u"ab"}, 1},
        {u"", 5, {}, 0},
        {u"x", 0, {u"x"}, 1},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(wrapLines(c.text, c.maxChars), c.lines);
        EXPECT_EQ(countLines(c.text, c.maxChars), c.nonEmpty);
    }
}

TEST(FontWrap, LongRunsOfSpacesTerminate) {
    std::u16string text(300, u' ');
    text += u"end";
    std::vector<std::u16string> lines = wrapLines(text, 4);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), u"end");
    EXPECT_EQ(countLines(text, 4), 1u);
}

} // namespace
} // namespace lv
