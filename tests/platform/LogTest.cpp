/*
 * Writes real log files into temporary folders and reads them back as raw bytes, to check the
 * encoding, the line ends and that lines from two threads do not mix. The log is state of the
 * whole process, so the file tests call logStart(), write, and call logStop() before they read.
 * The bytes after the two-byte mark are then decoded as UTF-16LE and cut into lines. The last test
 * needs no file and collects its line through LogCapture.
 */
#include "platform/Log.h"
#include "platform/Text.h"

#include "TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <thread>

namespace lv {
namespace {

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Cuts at each CR LF and expects one after the last line too. "a\r\nb\r\n" gives two lines and
// start ends at 6, the size; without the final pair start stays at 3 of 4 and the check fails.
std::vector<std::u16string> splitLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t at; (at = text.find(u"\r\n", start)) != std::u16string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "the file ends inside a line";
    return lines;
}

TEST(Log, StartLineWording) {
    EXPECT_EQ(logStartLine(5, 3, 2021, 14, 7), u"Log started, 05.03.2021 at 14:07 (local time)");
    // Day, month, hour and minute are padded to two digits, but the year is not: 999 stays three
    // digits.
    EXPECT_EQ(logStartLine(31, 12, 999, 0, 0), u"Log started, 31.12.999 at 00:00 (local time)");
}

TEST(Log, FileIsUtf16WithMarkAndCrLf) {
    test::TempFolder folder;
    logStart(folder.path());
    logLine(u"first \u20AC");
    logFormat(u"%s - %u", u"Op()", 7u);
    logStop();
    // The log is closed by now, so this line is dropped. The three lines expected below are the
    // start line and the two written before logStop().
    logLine(u"not written");

    const std::string bytes = readBytes(folder.path() / "log.txt");
    // An assert, not an expect: with fewer than two bytes, size() - 2 below would wrap around to a
    // huge length.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
    const std::vector<std::u16string> lines = splitLines(decodeUtf16LE(bytes.data() + 2, bytes.size() - 2));
    ASSERT_EQ(lines.size(), 3u);
    // Today's date and time in the fixed wording: same shape as the 5 March 2021 line.
    std::u16string shape = lines[0];
    // Each digit becomes #, so the check does not depend on the clock.
    for (char16_t& c : shape)
        if (c >= u'0' && c <= u'9')
            c = u'#';
    EXPECT_EQ(shape, u"Log started, ##.##.#### at ##:## (local time)");
    EXPECT_EQ(lines[1], u"first \u20AC");
    EXPECT_EQ(lines[2], u"Op() - 7");

    // A new start replaces the old log.
    logStart(folder.path());
    logStop();
    // The temporary strings live until the end of the full expression, so the pointer from data()
    // stays valid while it is decoded.
    EXPECT_EQ(splitLines(decodeUtf16LE(readBytes(folder.path() / "log.txt").data() + 2,
                                       readBytes(folder.path() / "log.txt").size() - 2))
                  .size(),
              1u);
}

TEST(Log, ConcurrentLinesStayWhole) {
    test::TempFolder folder;
    logStart(folder.path());
    constexpr int kLines = 300;
    auto writer = [](char16_t tag) {
        for (int i = 0; i < kLines; ++i)
            logFormat(u"thread %c line %d %s", int(tag), i,
                      u"with a tail long enough to be written in pieces");
    };
    std::thread a(writer, u'A'), b(writer, u'B');
    a.join();
    b.join();
    logStop();

    const std::string bytes = readBytes(folder.path() / "log.txt");
    const std::vector<std::u16string> lines = splitLines(decodeUtf16LE(bytes.data() + 2, bytes.size() - 2));
    // One start line and 300 lines from each of two threads make 601.
    ASSERT_EQ(lines.size(), size_t(1 + 2 * kLines));
    // The order between the threads is open, so lines are looked up by content. A set holds a line
    // once; finding all 600 different texts among 600 lines also rules out duplicates and torn
    // lines.
    std::set<std::u16string> seen(lines.begin() + 1, lines.end());
    for (char16_t tag : {u'A', u'B'})
        for (int i = 0; i < kLines; ++i)
            EXPECT_EQ(seen.count(formatU16(u"thread %c line %d %s", int(tag), i,
                                           u"with a tail long enough to be written in pieces")),
                      1u);
}

TEST(Log, CaptureCollectsWithoutAFile) {
    // Closes any log that is still open, so the capture is shown to work without one.
    logStop();
    LogCapture capture;
    logFormat(u"Game.ini: line %u, expected '=', got '%c'", 3u, 'x');
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], u"Game.ini: line 3, expected '=', got 'x'");
}

} // namespace
} // namespace lv
