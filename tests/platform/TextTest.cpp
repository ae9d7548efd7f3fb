/*
 * Checks the UTF-16 formatter, the integer parser and the text conversions against literal
 * results. The cases centre on the edges: length limits, values out of range, broken input and
 * characters outside ASCII.
 */
#include "platform/Text.h"

#include <climits>
#include <gtest/gtest.h>

namespace lv {
namespace {

// Packs the arguments into a va_list so that a test can choose the limit, counted in UTF-16 units,
// which formatU16() does not take.
std::u16string formatCut(size_t maxUnits, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string s = formatU16V(format, args, maxUnits);
    va_end(args);
    return s;
}

TEST(Text, FormatterFollowsTheProgramsConventions) {
    const char16_t* name = u"Zo\u00EB";
    EXPECT_EQ(formatU16(u"%s - %S", name, "narrow"), u"Zo\u00EB - narrow");
    // A width of 5 pads "ab" on the left, the minus sign pads "cd" on the right, and .2 cuts
    // "efgh" to "ef".
    EXPECT_EQ(formatU16(u"[%5s|%-5s|%.2s]", u"ab", u"cd", u"efgh"), u"[   ab|cd   |ef]");
    EXPECT_EQ(formatU16(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
    EXPECT_EQ(formatU16(u"%c%c", 'A', 0x20AC), u"A\u20AC");
    EXPECT_EQ(formatU16(u"%02d.%02d.%d", 5, 3, 2021), u"05.03.2021");
    EXPECT_EQ(formatU16(u"%u %d", 4294967295u, -7), u"4294967295 -7");
    EXPECT_EQ(formatU16(u"0x%x 0x%X %lld", 0xBEEFu, 0xBEEFu, -9000000000LL), u"0xbeef 0xBEEF -9000000000");
    EXPECT_EQ(formatU16(u"%zu", size_t(123456789012ull)), u"123456789012");
    // The width 3 is a minimum, so the five characters of 16.67 are kept, and %% gives a single
    // percent sign.
    EXPECT_EQ(formatU16(u"%3.2f ms (%02d%%)", 16.666, 7), u"16.67 ms (07%)");
    // Surrogate pairs pass through %s untouched.
    EXPECT_EQ(formatU16(u"<%s>", u"\U0001F600"), u"<\U0001F600>");
    // A dangling % and an unknown conversion are kept as written.
    EXPECT_EQ(formatU16(u"100%"), u"100%");
    EXPECT_EQ(formatU16(u"%q!"), u"%q!");
}

TEST(Text, FormatterCutsAtTheLimit) {
    std::u16string longText(5000, u'x');
    EXPECT_EQ(formatCut(4096, u"%s", longText.c_str()).size(), 4096u);
    // The full text would be abc123456; the cut at 6 units may fall inside a number.
    EXPECT_EQ(formatCut(6, u"abc%d", 123456), u"abc123");
    EXPECT_EQ(formatU16(u"%s", longText.c_str()).size(), 4096u);
}

// Leading blanks are skipped, one sign is taken, and digits are read up to the first other
// character, so " -0012x" gives -12. In "- 5" a blank follows the sign, so there are no digits and
// the result is 0. Values out of range stop at INT_MAX or INT_MIN instead of wrapping.
TEST(Text, ParseIntReadsLikeTheDataFilesExpect) {
    struct Case {
        const char16_t* text;
        int32_t value;
    };
    const Case cases[] = {
        {u"42", 42},
        {u"  \t42abc", 42},
        {u"-17", -17},
        {u"+5", 5},
        {u" -0012x", -12},
        {u"", 0},
        {u"abc", 0},
        {u"- 5", 0},
        {u"2147483647", INT_MAX},
        {u"2147483648", INT_MAX},
        {u"99999999999999999999999", INT_MAX},
        {u"-2147483648", INT_MIN},
        {u"-99999999999999999999", INT_MIN},
        {u"\u0663", 0}, // only ASCII digits count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        EXPECT_EQ(parseInt(c.text), c.value);
    }
}

TEST(Text, Utf8AndUtf16RoundTrip) {
    const std::u16string text = u"\u00E9\u20AC\U0001F600 \u0423\u0434\u0430\u043B\u0438\u0442\u044C";
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    EXPECT_EQ(toUtf8(u"\xD800x"), "\xEF\xBF\xBDx"); // a lone surrogate
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape. The invalid byte becomes U+FFFD and the text after it is kept.
    EXPECT_EQ(fromUtf8("a\xFF"
                       "b"),
              u"a\uFFFDb");
    const std::string bytes = encodeUtf16LE(u"A\u20AC");
    // The length is given because the second byte is zero and would end the string early. The low
    // byte comes first: 0x20AC is stored as AC 20.
    EXPECT_EQ(bytes, std::string("A\0\xAC\x20", 4));
    EXPECT_EQ(decodeUtf16LE(bytes.data(), bytes.size() + 0), u"A\u20AC");
    // Three bytes hold one whole unit; the odd byte at the end is dropped.
    EXPECT_EQ(decodeUtf16LE("A\0B", 3), u"A");
    EXPECT_TRUE(equalsIgnoreCase(u"Game.INI", u"game.ini"));
    EXPECT_FALSE(equalsIgnoreCase(u"\u0414", u"\u0434")); // folding is ASCII only
}

} // namespace
} // namespace lv
