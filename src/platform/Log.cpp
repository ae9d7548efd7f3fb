#include "platform/Log.h"

#include "platform/SafeFile.h"
#include "platform/Text.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>
#include <utility>

namespace lv {
namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::filesystem::path g_path;
LogCapture* g_capture = nullptr;
thread_local LogDeferral* t_deferral = nullptr;
bool g_mirror = false;

void writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

} // namespace

std::u16string logStartLine(int day, int month, int year, int hour, int minute) {
    return formatU16(u"Log started, %02d.%02d.%d at %02d:%02d (local time)", day, month, year, hour, minute);
}

void logStart(const std::filesystem::path& dataFolder) {
    std::lock_guard lock(logMutex());
    g_path.clear();
    if (dataFolder.empty())
        return;
    g_path = dataFolder / "log.txt";
    tzset();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::u16string line =
        logStartLine(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min);
    if (g_mirror)
        writeAll(STDERR_FILENO, toUtf8(line) + "\n");
    // The new log is made under a fresh name and renamed into place: whatever stood at
    // "log.txt" (a link planted there, a FIFO) is replaced, never written through.
    std::filesystem::path temp;
    int fd = createTempBeside(g_path, temp);
    if (fd < 0)
        return; // the path stays set: later lines try again
    writeAll(fd, std::string("\xFF\xFE", 2) + encodeUtf16LE(line + u"\r\n"));
    ::close(fd);
    if (::rename(temp.c_str(), g_path.c_str()) != 0)
        ::unlink(temp.c_str());
}

void logStop() {
    std::lock_guard lock(logMutex());
    g_path.clear();
}

std::filesystem::path logPath() {
    std::lock_guard lock(logMutex());
    return g_path;
}

void setLogMirror(bool toStderr) {
    std::lock_guard lock(logMutex());
    g_mirror = toStderr;
}

bool logMirror() {
    std::lock_guard lock(logMutex());
    return g_mirror;
}

bool logMirrorWanted() {
    const char* wanted = std::getenv("LANTERNVALE_LOG");
    return (wanted && std::strcmp(wanted, "stderr") == 0) || ::isatty(STDERR_FILENO) == 1;
}

void logLine(std::u16string_view text) {
    if (t_deferral) {
        t_deferral->lines_.emplace_back(text);
        return;
    }
    std::lock_guard lock(logMutex());
    if (g_capture)
        g_capture->lines_.emplace_back(text);
    if (g_mirror)
        writeAll(STDERR_FILENO, toUtf8(text) + "\n");
    if (g_path.empty())
        return;
    // Never through a link, never waiting on a FIFO.
    int fd = openRegularForAppend(g_path);
    if (fd < 0)
        return;
    std::u16string line(text);
    line += u"\r\n";
    // One write per line, so two processes or threads never interleave inside a line.
    writeAll(fd, encodeUtf16LE(line));
    ::close(fd);
}

void logFormat(const char16_t* format, ...) {
    {
        std::lock_guard lock(logMutex());
        // With no log file and no capture nobody reads the line: a damaged file can log a
        // line per record, and formatting them all would only cost time.
        if (!g_capture && g_path.empty() && !g_mirror)
            return;
    }
    va_list args;
    va_start(args, format);
    std::u16string line = formatU16V(format, args, 4096);
    va_end(args);
    logLine(line);
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex());
    previous_ = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex());
    // Captures must end in the reverse order of their creation, or g_capture would be left
    // pointing at the wrong one.
    g_capture = previous_;
}

std::vector<std::u16string> LogCapture::lines() const {
    // The copy is made under the lock, so other threads may keep logging.
    std::lock_guard lock(logMutex());
    return lines_;
}

void LogCapture::clear() {
    std::lock_guard lock(logMutex());
    lines_.clear();
}

LogDeferral::LogDeferral() : previous_(t_deferral) {
    t_deferral = this;
}

LogDeferral::~LogDeferral() {
    t_deferral = previous_;
    for (const std::u16string& line : lines_)
        logLine(line);
}

std::vector<std::u16string> LogDeferral::take() {
    return std::exchange(lines_, {});
}

bool LogCapture::has(std::u16string_view text, Match match) const {
    std::lock_guard lock(logMutex());
    for (const std::u16string& line : lines_) {
        const std::u16string_view l = line;
        if (match == Match::Whole   ? l == text
            : match == Match::Start ? l.starts_with(text)
                                    : l.find(text) != l.npos)
            return true;
    }
    return false;
}

} // namespace lv
