/*
 * Checks the log from its start line to the bytes on disk: UTF-16 little endian text with a byte
 * order mark and CR LF line ends. The log is one state shared by the whole process, so tests call
 * logStart, write lines and then logStop before they read the file, and those that need no file
 * stop the log first. A line can go to the file, to a LogCapture and, when the mirror is on, to
 * standard error as UTF-8. Other tests plant links and FIFOs at the log's path or write from two
 * threads.
 */
#include "platform/Log.h"
#include "platform/Text.h"

#include "TestSupport.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace lv {
namespace {

// Binary mode keeps the CR LF pairs and the mark as they are. A file that cannot be opened gives
// an empty string, so callers check the size before they skip the two bytes of the mark.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Takes the text without its byte order mark. For "a\r\nb\r\n" the start moves from 0 to 3 to 6,
// the size of the text, and the lines are "a" and "b". If text remains after the last CR LF, the
// check below fails and that piece is not returned.
std::vector<std::u16string> splitLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t at; (at = text.find(u"\r\n", start)) != std::u16string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "the file ends inside a line";
    return lines;
}

// The arguments run day, month, year, hour, minute. All but the year are padded to two digits: 5
// becomes 05 and hour 0 becomes 00, while the year 999 stays three digits long.
TEST(Log, StartLineWording) {
    EXPECT_EQ(logStartLine(5, 3, 2021, 14, 7), u"Log started, 05.03.2021 at 14:07 (local time)");
    EXPECT_EQ(logStartLine(31, 12, 999, 0, 0), u"Log started, 31.12.999 at 00:00 (local time)");
}

TEST(Log, FileIsUtf16WithMarkAndCrLf) {
    test::TempFolder folder;
    logStart(folder.path());
    logLine(u"first \u20AC");
    logFormat(u"%s - %u", u"Op()", 7u);
    logStop();
    // After logStop a line is dropped without an error. The count of three below proves it: the
    // start line and the two written before the stop.
    logLine(u"not written");

    const std::string bytes = readBytes(folder.path() / "log.txt");
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
    const std::vector<std::u16string> lines = splitLines(decodeUtf16LE(bytes.data() + 2, bytes.size() - 2));
    ASSERT_EQ(lines.size(), 3u);
    // Today's date and time in the fixed wording: same shape as the 5 March 2021 line.
    std::u16string shape = lines[0];
    // The clock decides the digits, so each one is turned into '#' and only the layout is
    // compared.
    for (char16_t& c : shape)
        if (c >= u'0' && c <= u'9')
            c = u'#';
    EXPECT_EQ(shape, u"Log started, ##.##.#### at ##:## (local time)");
    EXPECT_EQ(lines[1], u"first \u20AC");
    EXPECT_EQ(lines[2], u"Op() - 7");

    // A new start replaces the old log.
    logStart(folder.path());
    logStop();
    // One line is left, the new start line, so the second start emptied the log rather than adding
    // to it.
    EXPECT_EQ(splitLines(decodeUtf16LE(readBytes(folder.path() / "log.txt").data() + 2,
                                       readBytes(folder.path() / "log.txt").size() - 2))
                  .size(),
              1u);
}

// Whatever stands at "log.txt" when the game starts (a link to a file elsewhere, a
// FIFO, a link put there while the game runs) is replaced or refused, never written
// through, and nothing waits on a FIFO.
TEST(Log, NeverWritesThroughALinkOrWaitsOnAFifo) {
    ::alarm(20); // a regression would block in open()
    test::TempFolder folder;
    // The link's target lies in a second folder, so the clean-up of the log folder cannot hide a
    // write to it.
    test::TempFolder outside;
    const std::filesystem::path log = folder.path() / "log.txt";
    const std::filesystem::path target = outside.path() / "target";
    enum Planted { Link, Fifo };
    for (Planted planted : {Link, Fifo}) {
        SCOPED_TRACE(planted == Link ? "link" : "fifo");
        // Clears what the round before left at this path. In the first round nothing is there, and
        // remove then returns false without an error.
        std::filesystem::remove(log);
        std::ofstream(target, std::ios::binary) << "outside";
        if (planted == Link)
            std::filesystem::create_symlink(target, log);
        else
            ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
        logStart(folder.path());
        logLine(u"a line");
        EXPECT_EQ(readBytes(target), "outside");
        // symlink_status looks at the entry itself and does not follow it. A plain
        // is_regular_file(log) would also be true for a link to a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(log)));
        const std::string bytes = readBytes(log);
        ASSERT_GT(bytes.size(), 2u);
        // The start line and "a line", which shows that the log went to the fresh file and was not
        // simply given up.
        EXPECT_EQ(splitLines(decodeUtf16LE(bytes.data() + 2, bytes.size() - 2)).size(), 2u);

        // Planted after the start: the lines are lost, the other file is untouched.
        std::filesystem::remove(log);
        if (planted == Link)
            std::filesystem::create_symlink(target, log);
        else
            ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
        // Swapping the file while the log runs checks the path each line takes, not just the
        // start. The entry must also still be a link or a FIFO afterwards, so a running log does
        // not replace it.
        logLine(u"lost");
        logStop();
        EXPECT_EQ(readBytes(target), "outside");
        EXPECT_EQ(std::filesystem::symlink_status(log).type(),
                  planted == Link ? std::filesystem::file_type::symlink : std::filesystem::file_type::fifo);
        // The fresh log was made under a temporary name that is gone again.
        int temps = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            temps += e.path().filename().string().rfind("log.txt.tmp", 0) == 0;
        EXPECT_EQ(temps, 0);
    }
    ::alarm(0);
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
    // The start line and 300 lines from each thread make 601. Torn lines could still add up to
    // that number, so the contents are checked as well.
    ASSERT_EQ(lines.size(), size_t(1 + 2 * kLines));
    // Leaves out the start line. All 600 expected texts differ from one another, so finding each
    // of them among exactly 600 lines rules out lost, mixed and doubled lines.
    std::set<std::u16string> seen(lines.begin() + 1, lines.end());
    for (char16_t tag : {u'A', u'B'})
        for (int i = 0; i < kLines; ++i)
            EXPECT_EQ(seen.count(formatU16(u"thread %c line %d %s", int(tag), i,
                                           u"with a tail long enough to be written in pieces")),
                      1u);
}

TEST(Log, CaptureCollectsWithoutAFile) {
    // Makes sure that no file is open from an earlier test, so the line can be seen through the
    // capture alone.
    logStop();
    LogCapture capture;
    logFormat(u"Game.ini: line %u, expected '=', got '%c'", 3u, 'x');
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], u"Game.ini: line 3, expected '=', got 'x'");
}

TEST(Log, CaptureFindsALineWholeByItsStartOrByAPart) {
    logStop();
    LogCapture capture;
    logLine(u"first line");
    logLine(u"Titles: line 2, expected '='");
    using M = LogCapture::Match;
    const struct {
        const char16_t* text;
        M match;
        bool found;
    } cases[] = {
        {u"Titles: line 2, expected '='", M::Whole, true},
        {u"Titles: line 2", M::Whole, false},
        {u"Titles: line 2", M::Start, true},
        {u"line 2", M::Start, false},
        {u"line 2", M::Part, true},
        {u"line 3", M::Part, false},
        {u"first line", M::Whole, true},
        {u"", M::Whole, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(capture.has(c.text, c.match), c.found) << toUtf8(c.text);
    capture.clear();
    EXPECT_FALSE(capture.has(u"first line"));
}

// Standard error pointed at a file for the lifetime of the object.
class StderrToFile {
public:
    explicit StderrToFile(const std::filesystem::path& file) {
        // Text still buffered belongs to the old target, so it is flushed before the descriptor
        // changes.
        std::fflush(stderr);
        // Keeps a second descriptor for the original target, because dup2 closes the one that
        // STDERR_FILENO stands for.
        saved_ = ::dup(STDERR_FILENO);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrToFile() {
        // Flushes while the descriptor still points at the file. After the switch back, buffered
        // text would land in the real standard error and be missing from the file.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_ = -1;
};

TEST(Log, MirrorWritesEveryLineToStderrInUtf8AndLeavesTheFileAsItIs) {
    test::TempFolder folder;
    const std::filesystem::path err = folder.path() / "stderr.txt";
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data);
    {
        // The inner block ends the redirection before the file is read below, so everything has
        // been flushed to it by then.
        StderrToFile redirect(err);
        setLogMirror(true);
        logStart(data);
        logLine(u"Gr\u00F6\u00DFe \u2713 \U0001F3AE");
        logFormat(u"%s - %u", u"Op()", 7u);
        // Without a file (an unusable folder) the mirror still tells.
        logStop();
        logLine(u"after the file");
        // The mirror is a setting of the whole process, so it is switched off for the tests that
        // follow as well as for the next line.
        setLogMirror(false);
        logLine(u"not mirrored");
    }
    const std::string mirrored = readBytes(err);
    // The first line holds the current time, so only its opening words are compared. Everything
    // after it must match to the byte.
    const size_t firstEnd = mirrored.find('\n');
    ASSERT_NE(firstEnd, std::string::npos) << mirrored;
    EXPECT_EQ(mirrored.rfind("Log started, ", 0), 0u) << mirrored;
    // The literal is split before "e" because a hex escape takes in every hex digit that follows:
    // "\x9Fe" would be read as one number too large for a char. The mirror ends its lines with a
    // bare line feed, not with CR LF.
    EXPECT_EQ(mirrored.substr(firstEnd + 1), "Gr\xC3\xB6\xC3\x9F"
                                             "e \xE2\x9C\x93 \xF0\x9F\x8E\xAE\nOp() - 7\nafter the file\n");

    const std::string bytes = readBytes(data / "log.txt");
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
    const std::vector<std::u16string> lines = splitLines(decodeUtf16LE(bytes.data() + 2, bytes.size() - 2));
    // "after the file" reached the mirror but not this file, which keeps the three lines written
    // before the stop.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], u"Gr\u00F6\u00DFe \u2713 \U0001F3AE");
    EXPECT_EQ(lines[2], u"Op() - 7");
}

TEST(Log, MirrorIsWantedOnATerminalOrWhenAsked) {
    test::TempFolder folder;
    // Standard error is a file here, never a terminal.
    StderrToFile redirect(folder.path() / "stderr.txt");
    const struct {
        const char* value;
        bool wanted;
    } cases[] = {{nullptr, false}, {"", false}, {"stderr", true}, {"STDERR", false}, {"file", false}};
    // Only the exact value "stderr" asks for the mirror. Other spellings, an empty value and an
    // unset variable leave the choice to the terminal check, which says no here.
    for (const auto& c : cases) {
        test::ScopedEnv env("LANTERNVALE_LOG", c.value);
        EXPECT_EQ(logMirrorWanted(), c.wanted) << (c.value ? c.value : "(unset)");
    }
}

} // namespace
} // namespace lv
