// Formatting into a fixed buffer follows the same rules as the string formatter.
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

// Checks the fixed-buffer formatter against the string formatter by giving both the same
// arguments, then checks truncation on its own. The helper compares exactly the returned number of
// units and expects the terminator right behind them. Capacity is counted in char16_t units, not
// bytes.
template <typename... Args> void expectSame(const char16_t* format, Args... args) {
    char16_t buffer[128];
    const size_t n = formatU16Into(buffer, sizeof buffer / sizeof buffer[0], format, args...);
    EXPECT_EQ(std::u16string(buffer, n), formatU16(format, args...)) << toUtf8(format);
    EXPECT_EQ(buffer[n], u'\0');
}

TEST(FormatIntoTest, MatchesTheStringFormatter) {
    expectSame(u"FPS: %d", 70);
    expectSame(u"%s (frame time: %3.2f ms, FPS: %d)", u"Frame", 14.2857, 70);
    expectSame(u"%s: %3.2f ms (%02d%%)", u"Render cursor", 0.0123, 7);
    expectSame(u"[%5s|%-5s|%.2s]", u"ab", u"cd", u"efgh");
    expectSame(u"%s", static_cast<const char16_t*>(nullptr));
    expectSame(u"%c%c", 'A', 0x20AC);
    expectSame(u"%u %d 0x%x 0x%X %lld", 4294967295u, -7, 0xBEEFu, 0xBEEFu, -9000000000LL);
    // Each star takes an int before its value: width 5 for 42, left-aligned width 4 for 7,
    // precision 2 for 3.14159.
    expectSame(u"%zu %*d|%-*d|%.*f", size_t(123456789012ull), 5, 42, 4, 7, 2, 3.14159);
    expectSame(u"%S <%s>", "n\xC3\xA4rrow", u"\U0001F600");
    expectSame(u"100%");
    expectSame(u"%q!");
}

// The result counts the units kept, without the terminator: of "abc123456", six units hold "abc12"
// and the zero. Capacity 1 leaves room for the terminator alone.
TEST(FormatIntoTest, CutsToTheBufferAndAlwaysTerminates) {
    char16_t buffer[6];
    EXPECT_EQ(formatU16Into(buffer, 6, u"abc%d", 123456), 5u);
    EXPECT_EQ(std::u16string(buffer), u"abc12");
    EXPECT_EQ(formatU16Into(buffer, 6, u"%8s", u"x"), 5u);
    EXPECT_EQ(std::u16string(buffer), u"     ");
    EXPECT_EQ(formatU16Into(buffer, 1, u"abc"), 0u);
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_EQ(formatU16Into(buffer, 0, u"abc"), 0u);
}

} // namespace
} // namespace lv
