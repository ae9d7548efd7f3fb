#pragma once
// What happens when the program dies of a fault. With crash reports off (the default
// until game.ini has been read) the process ends as the system would end it. With
// them on, a report (signal, registers, stack addresses, memory map, the end of the
// log) is written into the data folder, copied into the working directory, and a
// separate process of ours tells the player, since nothing may be shown from the
// dying one.
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace lv {

// The GenerateCrashDumps setting, read by the signal handler; 0 until game.ini sets it.
extern volatile std::sig_atomic_t g_generateCrashDumps;
void setGenerateCrashDumps(int value);

// Installs the handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT on an
// alternate stack (so that a stack overflow is reported too). Call first in main.
bool installCrashHandler();
// Gives the calling thread an alternate signal stack of its own, so that its stack
// overflowing is reported as well. startThread does this for every thread it starts.
void prepareThreadForCrashReports();
// Where reports go (the data folder, which also holds log.txt). Empty: the working
// directory only.
void setCrashReportFolder(const std::filesystem::path& folder);
// Off: no message process is started (tests).
void setCrashMessageEnabled(bool enabled);
// The program started as the message process; empty (the default) is this executable.
void setCrashMessageProgram(const std::filesystem::path& program);

// "crash_dump70-YYYYMMDD-HHMMSS.dmp" for seconds since the epoch in local time.
// Async-signal-safe. Returns the length written (0 if `size` is too small).
size_t crashDumpName(char* out, size_t size, int64_t localSeconds);

// The switch that starts this executable as the crash message process.
inline constexpr const char* kCrashMessageSwitch = "--show-crash-message";
// main() calls this first: when started as the message process it shows the message
// and returns true, and main returns 0 at once.
bool runCrashMessageHelperIfAsked(int argc, char** argv);

} // namespace lv
