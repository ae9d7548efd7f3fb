#pragma once
// The program's one log, "log.txt" in the data folder: UTF-16LE with a byte-order
// mark, one line opened, appended and closed at a time so that the file is complete
// up to the last event even if the process dies. Safe to call from any thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

// Recreates <dataFolder>/log.txt with the mark and the "Log started" line.
// An empty folder switches logging off for the run.
void logStart(const std::filesystem::path& dataFolder);
// Switches logging off (tests; the process end needs nothing).
void logStop();
std::filesystem::path logPath();

// Also writes every line to standard error, in UTF-8 with "\n", whether or not a log
// file is open: for a player who starts the game from a terminal.
void setLogMirror(bool toStderr);
bool logMirror();
// Whether a player wants the mirror: standard error is a terminal, or LANTERNVALE_LOG
// is "stderr".
bool logMirrorWanted();

void logLine(std::u16string_view text);
// printf rules of formatU16 (%s takes a const char16_t*); cut at 4096 code units.
void logFormat(const char16_t* format, ...);

// The first line of a log, for the local time given.
std::u16string logStartLine(int day, int month, int year, int hour, int minute);

// Collects every line logged while it lives, whether or not a log file is open.
// Tools and tests use it to show why a read went wrong.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::u16string> lines() const;
    void clear();

    enum class Match { Whole, Start, Part };
    // Whether a captured line is `text`, starts with it or holds it.
    bool has(std::u16string_view text, Match match = Match::Whole) const;

private:
    friend void logLine(std::u16string_view text);
    LogCapture* previous_;
    std::vector<std::u16string> lines_;
};

// Holds back every line the constructing thread logs while it lives, so that work done
// side by side on several threads can be logged afterwards in the order of the work.
// take() hands the held lines over; whatever is still held at destruction is logged then.
class LogDeferral {
public:
    LogDeferral();
    ~LogDeferral();
    LogDeferral(const LogDeferral&) = delete;
    LogDeferral& operator=(const LogDeferral&) = delete;
    std::vector<std::u16string> take();

private:
    friend void logLine(std::u16string_view text);
    LogDeferral* previous_;
    std::vector<std::u16string> lines_;
};

} // namespace lv
