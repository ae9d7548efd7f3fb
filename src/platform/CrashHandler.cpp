/*
 * Catches fatal signals, writes a text report and starts a separate process that tells the player.
 * The setters and installCrashHandler() fill fixed global buffers beforehand, and onCrash() works
 * from those. It names the report with crashDumpName(), writes it through SafeWriter, copies it to
 * the working directory, launches the message process and finally ends with the signal's default
 * action. That process recognises its switch in runCrashMessageHelperIfAsked(). Alternate stacks
 * are per thread, so other threads need prepareThreadForCrashReports().
 */
#include "platform/CrashHandler.h"

#include "platform/MessageBox.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <memory>
#include <new>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace lv {

// While this is 0, onCrash() writes no report and shows no message; it goes directly to the
// default action.
volatile std::sig_atomic_t g_generateCrashDumps = 0;

namespace {

// Everything the handler needs is prepared here beforehand: it may not allocate,
// lock or call into libraries that do.
char g_folder[PATH_MAX];
// Stays empty when the link to the executable cannot be read; without a message program either, no
// message is started.
char g_exe[PATH_MAX];
char g_messageProgram[PATH_MAX]; // empty: this executable
volatile std::sig_atomic_t g_showMessage = 1;
volatile long g_utcOffset = 0; // seconds east of UTC, taken outside the handler
// Set by the first crash that gets to report and never cleared, so a further crash, in the handler
// or in another thread, goes to the default action.
std::atomic<bool> g_inHandler{false};
// A stack overflow leaves no room on the normal stack, so the handler runs on this one. The path
// and copy buffers of the handler's functions, several of them 4096 bytes each, must fit in it
// together.
alignas(16) unsigned char g_altStack[64 * 1024];

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Counted in bytes of UTF-16, so at most 4096 code units of the log are shown.
constexpr size_t kLogTailBytes = 8192;

// localtime_r() may take locks and read time zone files, so the offset is worked out here and the
// handler only adds it.
void refreshUtcOffset() {
    tzset();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local))
        g_utcOffset = local.tm_gmtoff;
}

// A small output buffer over a file descriptor, written with write(2) only.
class SafeWriter {
public:
    // Does not own the descriptor: callers close it. They also call flush() before ok(), because a
    // failure in the destructor's flush would go unseen.
    explicit SafeWriter(int fd) : fd_(fd) {}
    ~SafeWriter() { flush(); }
    bool ok() const { return ok_; }
    void put(const char* text, size_t length) {
        for (size_t i = 0; i < length; ++i) {
            if (used_ == sizeof(buffer_))
                flush();
            buffer_[used_++] = text[i];
        }
    }
    void put(const char* text) { put(text, std::strlen(text)); }
    // Digits come out lowest first and are then reversed: 0x1f is collected as "f1". The do loop
    // makes zero print as "0x0". Sixteen digits cover the whole 64 bits.
    void putHex(uint64_t value) {
        char digits[19] = "0x";
        char tmp[16];
        int n = 0;
        do {
            tmp[n++] = "0123456789abcdef"[value & 0xF];
            value >>= 4;
        } while (value);
        for (int i = 0; i < n; ++i)
            digits[2 + i] = tmp[n - 1 - i];
        put(digits, size_t(2 + n));
    }
    void putDec(int64_t value) {
        char tmp[24];
        int n = 0;
        // Adding 1 before negating keeps the lowest int64_t from overflowing: -5 becomes 4 + 1 =
        // 5.
        uint64_t v = value < 0 ? uint64_t(-(value + 1)) + 1 : uint64_t(value);
        do {
            tmp[n++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        if (value < 0)
            put("-", 1);
        while (n)
            put(&tmp[--n], 1);
    }
    void flush() {
        size_t done = 0;
        // write() may take only part of the buffer or be interrupted by a signal; both cases go on
        // with what is left.
        while (done < used_) {
            ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok_ = false;
                break;
            }
            done += size_t(n);
        }
        // Emptied after a failure too, since put() relies on having room after a flush. The lost
        // text is remembered in ok_, which never returns to true.
        used_ = 0;
    }

private:
    int fd_;
    bool ok_ = true;
    size_t used_ = 0;
    char buffer_[4096];
};

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

void writeRegisters(SafeWriter& out, const void* context) {
    out.put("registers:\n");
    if (!context)
        return;
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    // The names must stand in the order of the gregs indexes of the system header, as they are
    // matched by position alone.
    static const char* const kNames[] = {"r8",  "r9",  "r10",    "r11", "r12",    "r13",     "r14", "r15",
                                         "rdi", "rsi", "rbp",    "rbx", "rdx",    "rax",     "rcx", "rsp",
                                         "rip", "efl", "csgsfs", "err", "trapno", "oldmask", "cr2"};
    for (int i = 0; i < NGREG && i < int(sizeof(kNames) / sizeof(kNames[0])); ++i) {
        out.put("  ");
        out.put(kNames[i]);
        out.put(" ");
        out.putHex(uint64_t(uc->uc_mcontext.gregs[i]));
        out.put("\n");
    }
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i) {
        out.put("  x");
        out.putDec(i);
        out.put(" ");
        out.putHex(uc->uc_mcontext.regs[i]);
        out.put("\n");
    }
    out.put("  sp ");
    out.putHex(uc->uc_mcontext.sp);
    out.put("\n  pc ");
    out.putHex(uc->uc_mcontext.pc);
    out.put("\n");
#else
    (void)uc;
    out.put("  (not recorded on this architecture)\n");
#endif
}

// Adds nothing when the file cannot be opened. The flush first gets the text so far into the
// report before another file is touched.
void copyFile(SafeWriter& out, const char* path) {
    out.flush();
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.put(buffer, size_t(n));
    }
    ::close(fd);
}

// The end of the UTF-16 log, as UTF-8, starting at a whole line.
void writeLogTail(SafeWriter& out, const char* path) {
    // Non-blocking, a regular file only: a FIFO at the log's name must not hold the report.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    // Two bytes or fewer hold no text after the byte-order mark.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 2) {
        ::close(fd);
        return;
    }
    // Static to spare the small signal stack 8 KB; g_inHandler lets only one crash get here.
    static unsigned char bytes[kLogTailBytes];
    // A log of 20003 bytes gives 11811, rounded down to 11810 below. One of 8194 bytes or less is
    // read from offset 2, just after the mark.
    off_t start = st.st_size > off_t(kLogTailBytes) + 2 ? st.st_size - off_t(kLogTailBytes) : 2;
    start &= ~off_t(1); // code units start at even offsets after the mark
    if (start < 2)
        start = 2;
    size_t have = 0;
    if (::lseek(fd, start, SEEK_SET) == start) {
        while (have < sizeof(bytes)) {
            ssize_t n = ::read(fd, bytes + have, sizeof(bytes) - have);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            have += size_t(n);
        }
    }
    ::close(fd);
    // Starting anywhere but the beginning may land inside a line, so everything up to and
    // including the first newline is skipped.
    bool atLineStart = start == 2;
    // Takes two bytes at a time, low byte first; an odd byte at the end is ignored.
    for (size_t i = 0; i + 1 < have; i += 2) {
        uint32_t c = uint32_t(bytes[i]) | (uint32_t(bytes[i + 1]) << 8);
        if (!atLineStart) {
            atLineStart = c == '\n';
            continue;
        }
        // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The extra step of i passes over the second half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < have) {
            uint32_t low = uint32_t(bytes[i + 2]) | (uint32_t(bytes[i + 3]) << 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // Half a pair has no valid UTF-8 form, so it is written as the replacement character
        // U+FFFD.
        if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        char utf8[4];
        size_t n = 0;
        if (c == '\r')
            continue;
        // Each further byte carries six bits: U+00E9 becomes C3 A9, from 0xC0 | 3 and 0x80 | 0x29.
        if (c < 0x80) {
            utf8[n++] = char(c);
        } else if (c < 0x800) {
            utf8[n++] = char(0xC0 | (c >> 6));
            utf8[n++] = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8[n++] = char(0xE0 | (c >> 12));
            utf8[n++] = char(0x80 | ((c >> 6) & 0x3F));
            utf8[n++] = char(0x80 | (c & 0x3F));
        } else {
            utf8[n++] = char(0xF0 | (c >> 18));
            utf8[n++] = char(0x80 | ((c >> 12) & 0x3F));
            utf8[n++] = char(0x80 | ((c >> 6) & 0x3F));
            utf8[n++] = char(0x80 | (c & 0x3F));
        }
        out.put(utf8, n);
    }
}

// Leaves fd open for the caller. The signal, registers and backtrace come before the memory map
// and the log, so the details of the crash itself are written first if a later part fails.
bool writeReport(int fd, int sig, const siginfo_t* info, const void* context, int64_t localSeconds) {
    SafeWriter out(fd);
    out.put("Lanternvale Divarir crash report\n");
    out.put("local time (seconds since 1970): ");
    out.putDec(localSeconds);
    out.put("\nsignal ");
    out.putDec(sig);
    out.put(" (");
    out.put(signalName(sig));
    out.put("), code ");
    out.putDec(info ? info->si_code : 0);
    out.put("\nfault address ");
    out.putHex(info ? uint64_t(reinterpret_cast<uintptr_t>(info->si_addr)) : 0);
    out.put("\nprocess ");
    out.putDec(int64_t(getpid()));
    out.put(", thread ");
    out.putDec(int64_t(syscall(SYS_gettid)));
    out.put("\nexecutable ");
    out.put(g_exe);
    out.put("\n\n");
    writeRegisters(out, context);

    out.put("\nbacktrace:\n");
    void* frames[64];
    // Only raw addresses are printed, because backtrace_symbols() would allocate. The maps section
    // that follows lets them be matched to modules afterwards.
    int count = backtrace(frames, 64);
    for (int i = 0; i < count; ++i) {
        out.put("  ");
        out.putHex(uint64_t(reinterpret_cast<uintptr_t>(frames[i])));
        out.put("\n");
    }

    out.put("\nmaps:\n");
    copyFile(out, "/proc/self/maps");

    if (g_folder[0]) {
        char logPath[PATH_MAX];
        size_t n = std::strlen(g_folder);
        // sizeof counts the terminating zero, so the joined path fits whole or the log section is
        // left out.
        if (n + sizeof("/log.txt") <= sizeof(logPath)) {
            std::memcpy(logPath, g_folder, n);
            std::memcpy(logPath + n, "/log.txt", sizeof("/log.txt"));
            out.put("\nlog (end):\n");
            writeLogTail(out, logPath);
        }
    }
    out.flush();
    return out.ok();
}

// A report replaces an old file of its name, but never writes through whatever stands
// there: the name is removed (a link, not what it points at) and the file created anew.
// Only calls that are safe in a signal handler.
int createReplacing(const char* path) {
    ::unlink(path);
    // O_EXCL makes the open fail if something takes the name again after the unlink.
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Compares device and inode, so different spellings and links to one file count as the same. If
// either file is missing the answer is false and the copy goes ahead.
bool sameFile(const char* a, const char* b) {
    struct stat sa, sb;
    return ::stat(a, &sa) == 0 && ::stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The name carries no folder, so it resolves against the working directory.
bool copyToWorkingDirectory(const char* from, const char* name) {
    // The data folder may be the working directory: copying a file onto itself would
    // empty it.
    if (sameFile(from, name))
        return true;
    int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    int out = createReplacing(name);
    if (out < 0) {
        ::close(in);
        return false;
    }
    SafeWriter writer(out);
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        writer.put(buffer, size_t(n));
    }
    writer.flush();
    ::close(in);
    ::close(out);
    return writer.ok();
}

void startMessageProcess(bool reportWritten) {
    if (!g_showMessage || (!g_exe[0] && !g_messageProgram[0]))
        return;
    // _Fork runs no fork handlers: the crashed process may hold any lock.
    pid_t pid = _Fork();
    // A failed fork returns -1 and leaves here too; the crash then ends without a message.
    if (pid != 0)
        return; // the parent ends at once and does not wait
    // The crash signal is blocked while its handler runs, and a signal mask survives both fork and
    // exec. Without this the message program would start with it blocked.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    char* program = g_messageProgram[0] ? g_messageProgram : g_exe;
    char* argv[] = {program, const_cast<char*>(kCrashMessageSwitch),
                    const_cast<char*>(reportWritten ? "1" : "0"), nullptr};
    if (!g_messageProgram[0]) {
        // Through /proc so that an executable replaced on disk since the start (an
        // update) still starts the same program.
        execv("/proc/self/exe", argv);
    }
    // Reached for a separate message program, or when starting through /proc failed.
    execv(program, argv);
    // _exit() skips exit handlers, which must not run in this copy of a crashed process.
    _exit(127);
}

// Restores the default action, unblocks the signal and raises it again, so the parent process sees
// a death by that signal and the system may dump core. The final _exit() is a fallback, giving 139
// for signal 11.
[[noreturn]] void endWithDefaultAction(int sig) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

// Runs on the alternate stack and does not return. A report that cannot be written still leads to
// the message, with the other text.
void onCrash(int sig, siginfo_t* info, void* context) {
    if (!g_generateCrashDumps || g_inHandler.exchange(true))
        endWithDefaultAction(sig);

    // Local time as plain seconds lets crashDumpName() get by with arithmetic alone.
    const int64_t local = int64_t(std::time(nullptr)) + int64_t(g_utcOffset);
    char name[64];
    crashDumpName(name, sizeof(name), local);
    char path[PATH_MAX];
    const size_t folderLength = std::strlen(g_folder);
    const size_t nameLength = std::strlen(name);
    bool written = false;
    // Room is needed for the folder, a slash, the name and the terminating zero. Without a folder
    // the bare name puts the report in the working directory, and the copy below is not needed.
    if (folderLength + 1 + nameLength < sizeof(path)) {
        size_t n = 0;
        if (folderLength) {
            std::memcpy(path, g_folder, folderLength);
            path[folderLength] = '/';
            n = folderLength + 1;
        }
        std::memcpy(path + n, name, nameLength + 1);
        int fd = createReplacing(path);
        if (fd >= 0) {
            written = writeReport(fd, sig, info, context, local);
            written = (::close(fd) == 0) && written;
        }
        if (written && folderLength)
            copyToWorkingDirectory(path, name);
    }
    startMessageProcess(written);
    endWithDefaultAction(sig);
}

} // namespace

namespace {
// Owns a thread's alternate stack and switches it off before it is freed.
struct ThreadAltStack {
    std::unique_ptr<unsigned char[]> memory;
    // The body runs before the member is freed, so the kernel lets go of the stack while its
    // memory still exists.
    ~ThreadAltStack() {
        if (!memory)
            return;
        stack_t off;
        std::memset(&off, 0, sizeof(off));
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    }
};
thread_local ThreadAltStack t_altStack;
} // namespace

// To be called on the thread itself, as a new thread does not inherit an alternate stack. A
// repeated call changes nothing. If memory or sigaltstack() fails, the thread goes on without one,
// and the empty pointer keeps the destructor from disabling anything.
void prepareThreadForCrashReports() {
    if (t_altStack.memory)
        return;
    constexpr size_t kSize = sizeof(g_altStack);
    t_altStack.memory.reset(new (std::nothrow) unsigned char[kSize]);
    if (!t_altStack.memory)
        return;
    stack_t stack;
    std::memset(&stack, 0, sizeof(stack));
    stack.ss_sp = t_altStack.memory.get();
    stack.ss_size = kSize;
    if (sigaltstack(&stack, nullptr) != 0)
        t_altStack.memory.reset();
}

void setGenerateCrashDumps(int value) {
    refreshUtcOffset();
    g_generateCrashDumps = value != 0 ? 1 : 0;
}

void setCrashReportFolder(const std::filesystem::path& folder) {
    const std::string& s = folder.native();
    // A path that does not fit is dropped rather than cut, since a cut one would name another
    // folder; reports then go to the working directory.
    if (s.size() >= sizeof(g_folder)) {
        g_folder[0] = 0;
        return;
    }
    std::memcpy(g_folder, s.c_str(), s.size() + 1);
    refreshUtcOffset();
}

void setCrashMessageEnabled(bool enabled) {
    g_showMessage = enabled ? 1 : 0;
}

void setCrashMessageProgram(const std::filesystem::path& program) {
    const std::string& s = program.native();
    // A path that does not fit leaves this empty, so the message comes from this executable.
    if (s.size() >= sizeof(g_messageProgram)) {
        g_messageProgram[0] = 0;
        return;
    }
    std::memcpy(g_messageProgram, s.c_str(), s.size() + 1);
}

bool installCrashHandler() {
    // readlink() adds no terminating zero, hence the byte kept back and the zero stored at n. On
    // failure n is -1 and the string becomes empty.
    ssize_t n = ::readlink("/proc/self/exe", g_exe, sizeof(g_exe) - 1);
    g_exe[n > 0 ? n : 0] = 0;
    refreshUtcOffset();
    // The first call loads the unwinder; inside the handler it must not have to.
    void* warmUp[4];
    backtrace(warmUp, 4);

    stack_t stack;
    std::memset(&stack, 0, sizeof(stack));
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof(g_altStack);
    bool ok = sigaltstack(&stack, nullptr) == 0;

    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_sigaction = onCrash;
    // SA_ONSTACK selects the alternate stack, and SA_RESETHAND restores the default action on
    // entry, so the same signal raised again does not re-enter onCrash().
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    // sigaction() stands before "&& ok" so that each signal is still tried after an earlier
    // failure.
    for (int sig : kSignals)
        ok = sigaction(sig, &sa, nullptr) == 0 && ok;
    return ok;
}

// Uses no library time functions, so the handler can call it. Returns the length without the
// terminating zero, 13 + 8 + 1 + 6 + 4 = 32, or 0 with out untouched when size is below 33.
size_t crashDumpName(char* out, size_t size, int64_t localSeconds) {
    constexpr char kPrefix[] = "crash_dump70-";
    constexpr size_t kLength = sizeof(kPrefix) - 1 + 8 + 1 + 6 + 4; // ...YYYYMMDD-HHMMSS.dmp
    if (size < kLength + 1)
        return 0;
    int64_t days = localSeconds / 86400;
    int64_t secs = localSeconds % 86400;
    // Division rounds toward zero, so times before 1970 need a step back: -1 becomes day -1 and
    // second 86399, that is 23:59:59 on 31 December 1969.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    // Days since 1970-01-01 to a civil date (proleptic Gregorian).
    days += 719468;
    // Years are counted from 1 March, which puts the leap day last, in eras of 400 years or 146097
    // days. Day 0 becomes 719468: era 4, day of era 135080, year of era 369, day of year 306,
    // month index 10, so 1 January. January and February belong to the next calendar year, giving
    // 369 + 1600 + 1 = 1970.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);

    char* p = out;
    std::memcpy(p, kPrefix, sizeof(kPrefix) - 1);
    p += sizeof(kPrefix) - 1;
    // Writes from the right with leading zeros, so 7 in width 2 gives "07". The second remainder
    // keeps the character a digit even for a negative value.
    auto digits = [&p](int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            p[i] = char('0' + (value % 10 + 10) % 10);
            value /= 10;
        }
        p += width;
    };
    digits(year, 4);
    digits(month, 2);
    digits(day, 2);
    *p++ = '-';
    digits(secs / 3600, 2);
    digits(secs / 60 % 60, 2);
    digits(secs % 60, 2);
    // Five bytes, including the terminating zero.
    std::memcpy(p, ".dmp", 5);
    return kLength;
}

// True means this process was started only to show the message, and the message has been closed. A
// missing second argument counts as no report written.
bool runCrashMessageHelperIfAsked(int argc, char** argv) {
    if (argc < 2 || !argv[1] || std::strcmp(argv[1], kCrashMessageSwitch) != 0)
        return false;
    const bool reportWritten = argc > 2 && argv[2] && std::strcmp(argv[2], "1") == 0;
    // One text when a report was written, another when none could be.
    messageBox(reportWritten
                   ? u"Lanternvale Divarir has encountered a problem and needs to close.We are sorry "
                     u"for inconvenience."
                   : u"Lanternvale Divarir has encountered a problem and needs to close.\nWe are sorry "
                     u"for inconvenience",
               u"Lanternvale Divarir", MessageIcon::Error, MessageButtons::Ok);
    return true;
}

} // namespace lv
