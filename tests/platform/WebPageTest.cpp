// Which settings values may be opened as a logo's web page.
#include "platform/WebPage.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

TEST(WebPageTest, OnlyAbsoluteHttpAddressesAreWebPages) {
    struct Case {
        const char16_t* url;
        bool page;
    };
    const Case cases[] = {
        {u"https://example.org/", true},
        {u"http://example.org/games?id=3&x=y", true},
        {u"HTTPS://Example.org", true},
        {u"https://", false},
        {u"https:///etc/passwd", false},
        {u"file:///usr/bin/xterm", false},
        {u"/usr/bin/xterm", false},
        {u"javascript:alert(1)", false},
        {u"ftp://example.org", false},
        {u"https://example.org/a b", false},
        {u"https://example.org/\n--help", false},
        {u" https://example.org", false},
        {u"--version", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        // Prints the length of the address to help find the failing row, as a narrow stream does
        // not print UTF-16 text.
        EXPECT_EQ(isWebPageUrl(c.url), c.page) << std::u16string(c.url).size();
    }
}

// Even a program that exists and does nothing is refused, both as a plain path and as a file
// address.
TEST(WebPageTest, AnythingElseIsNeverStarted) {
    EXPECT_FALSE(openWebPage(u"/bin/true"));
    EXPECT_FALSE(openWebPage(u"file:///bin/true"));
}

} // namespace
} // namespace lv::test
