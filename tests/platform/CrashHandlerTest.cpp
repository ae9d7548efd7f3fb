// Each crash happens in a forked child, so the test process itself survives.
#include "platform/CrashHandler.h"
#include "platform/Log.h"
#include "platform/MessageBoxRecorder.h"
#include "platform/Thread.h"

#include "TestSupport.h"

#include <csignal>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

namespace lv {
namespace {

// How the child ended. `signal` is the signal that killed it, or minus its exit code: -2 when the
// folder change failed, -3 when the crash function returned. `before` and `after` enclose the
// child's life, because a report's name holds the second it was made.
struct CrashResult {
    int signal = 0;
    std::time_t before = 0;
    std::time_t after = 0;
};

// Crashes a child with reports on or off; the report folder also holds a log.
void writeThroughBadPointer() {
    // Address 16 lies in the first page, which is not mapped, so the write faults and the report
    // must show 0x10. The volatile accesses keep the compiler from dropping the write.
    volatile uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
}

// Read again at each level, so the compiler cannot assume that the recursion never ends.
volatile bool g_deeper = true;

// Takes over 1 KB of stack per call. Reading `frame` after the inner call keeps this from becoming
// a tail call, which would loop without using up the stack.
int recurseForever(int depth) {
    volatile char frame[1024];
    frame[0] = char(depth);
    return (g_deeper ? recurseForever(depth + 1) : 0) + frame[0];
}

// The handler, the log and the folder change exist only in the child, so one test cannot disturb
// the next. `crash` should not return, and an empty `messageProgram` turns the message off.
CrashResult crashChild(const std::filesystem::path& dataFolder, const std::filesystem::path& workFolder,
                       bool reports, void (*crash)() = writeThroughBadPointer,
                       const std::filesystem::path& messageProgram = {}) {
    CrashResult result;
    result.before = std::time(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore); // the system's own core file is not under test
        // The second copy of the report is expected in the working directory. The child leaves by
        // _exit so that it neither runs the test program's exit handlers nor flushes output
        // buffers inherited from the parent.
        if (chdir(workFolder.c_str()) != 0)
            _exit(2);
        // The log has to be running and hold the line before the crash, since the report must
        // quote it.
        logStart(dataFolder);
        logLine(u"the last line before the fault \u20AC");
        installCrashHandler();
        setCrashReportFolder(dataFolder);
        setCrashMessageEnabled(!messageProgram.empty());
        setCrashMessageProgram(messageProgram);
        setGenerateCrashDumps(reports ? 1 : 0);
        crash();
        _exit(3); // not reached
    }
    int status = 0;
    // Waits for the child to end, so a test never looks at a half-written report.
    waitpid(pid, &status, 0);
    result.after = std::time(nullptr);
    // A fault gives 11 and an exit with code 3 gives -3, so the two cannot be confused.
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
    return result;
}

// Filters by extension because the data folder holds the log as well; subfolders are not searched.
std::vector<std::filesystem::path> dumpsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".dmp")
            found.push_back(entry.path());
    return found;
}

// Builds the name independently of crashDumpName(), in local time, so the two check each other.
std::string expectedName(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    char name[64];
    std::strftime(name, sizeof(name), "crash_dump70-%Y%m%d-%H%M%S.dmp", &local);
    return name;
}

TEST(CrashHandler, ReportGoesToDataFolderAndWorkingDirectory) {
    test::TempFolder data, work;
    CrashResult crash = crashChild(data.path(), work.path(), true);
    EXPECT_EQ(crash.signal, SIGSEGV); // the process still ends by its signal

    std::vector<std::filesystem::path> reports = dumpsIn(data.path());
    ASSERT_EQ(reports.size(), 1u);
    const std::string name = reports[0].filename().string();
    // The clock may tick while the child runs, so the name may match the second at either end.
    EXPECT_TRUE(name == expectedName(crash.before) || name == expectedName(crash.after)) << name;
    EXPECT_TRUE(std::filesystem::exists(work.path() / name));

    std::ifstream in(reports[0], std::ios::binary);
    const std::string report((std::istreambuf_iterator<char>(in)), {});
    std::ifstream copyIn(work.path() / name, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(copyIn)), {}), report);
    // Code 1 for SIGSEGV means that the address is not mapped.
    EXPECT_NE(report.find("signal 11 (SIGSEGV), code 1"), std::string::npos);
    EXPECT_NE(report.find("fault address 0x10\n"), std::string::npos);
    EXPECT_NE(report.find("backtrace:\n  0x"), std::string::npos);
    const size_t maps = report.find("\nmaps:\n");
    ASSERT_NE(maps, std::string::npos);
    // 7 is the length of "\nmaps:\n", so this takes the first line after the heading.
    const std::string firstMapping = report.substr(maps + 7, report.find('\n', maps + 7) - (maps + 7));
    EXPECT_NE(firstMapping.find('-'), std::string::npos) << firstMapping; // "start-end perms offset ..."
    EXPECT_NE(firstMapping.find(" r"), std::string::npos) << firstMapping;
    EXPECT_NE(report.find("the last line before the fault \xE2\x82\xAC\n"), std::string::npos);
#if defined(__x86_64__)
    EXPECT_NE(report.find("  rip 0x"), std::string::npos);
#endif
}

// A handler cannot run on a stack that is used up; it needs an alternate one, and on Linux that is
// set per thread. Setting it up in the main thread alone would not cover this crash.
TEST(CrashHandler, StackOverflowInAStartedThreadIsReported) {
    test::TempFolder data, work;
    // The lambda captures nothing, so it converts to the plain function pointer that crashChild()
    // takes.
    CrashResult crash = crashChild(data.path(), work.path(), true, [] {
        std::thread thread;
        startThread(thread, [] { recurseForever(0); });
        thread.join();
    });
    EXPECT_EQ(crash.signal, SIGSEGV);
    EXPECT_EQ(dumpsIn(data.path()).size(), 1u);
}

TEST(CrashHandler, MessageProcessIsStartedWithTheOutcome) {
    test::TempFolder data, work;
    // A stand-in for the game started in its message mode: it notes its arguments.
    const std::filesystem::path program = work.path() / "message.sh";
    const std::filesystem::path noted = work.path() / "arguments.txt";
    {
        std::ofstream script(program);
        // Writes under another name and renames at the end, so once the awaited file exists it is
        // complete.
        script << "#!/bin/sh\necho \"$@\" > '" << noted.string() << ".tmp' && mv '" << noted.string()
               << ".tmp' '" << noted.string() << "'\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    CrashResult crash = crashChild(data.path(), work.path(), true, writeThroughBadPointer, program);
    EXPECT_EQ(crash.signal, SIGSEGV);
    // The crashed process does not wait for it.
    for (int i = 0; i < 500 && !std::filesystem::exists(noted); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // If 500 waits of 10 ms pass without the file, the open fails, `line` stays empty and the
    // comparison fails.
    std::ifstream in(noted);
    std::string line;
    std::getline(in, line);
    // The 1 says that a report was written; 0 would say that it was not.
    EXPECT_EQ(line, "--show-crash-message 1");
}

TEST(CrashHandler, ReportsOffLeaveNoFile) {
    test::TempFolder data, work;
    CrashResult crash = crashChild(data.path(), work.path(), false);
    EXPECT_EQ(crash.signal, SIGSEGV);
    EXPECT_TRUE(dumpsIn(data.path()).empty());
    EXPECT_TRUE(dumpsIn(work.path()).empty());
}

// Both copies would have the same path here, and opening the target for writing would empty the
// source.
TEST(CrashHandler, ReportInTheWorkingDirectoryIsNotCopiedOntoItself) {
    test::TempFolder work;
    CrashResult crash = crashChild(work.path(), work.path(), true);
    EXPECT_EQ(crash.signal, SIGSEGV);
    std::vector<std::filesystem::path> reports = dumpsIn(work.path());
    ASSERT_EQ(reports.size(), 1u);
    // A report emptied by such a copy would still exist, so its size is checked too.
    EXPECT_GT(std::filesystem::file_size(reports[0]), 100u);
}

TEST(CrashHandler, FileNameFromLocalTime) {
    char name[64];
    // 2021-03-05 14:07:09 counted as local seconds.
    ASSERT_EQ(crashDumpName(name, sizeof(name), 1614953229), 32u);
    EXPECT_STREQ(name, "crash_dump70-20210305-140709.dmp");
    // A leap day in a century year, which exists only because 2000 is divisible by 400.
    crashDumpName(name, sizeof(name), 951782400); // 2000-02-29 00:00:00
    EXPECT_STREQ(name, "crash_dump70-20000229-000000.dmp");
    // Ten bytes cannot hold the 32 characters and the terminator, so the result is 0 and not the
    // length of a shortened name.
    EXPECT_EQ(crashDumpName(name, 10, 0), 0u);
}

TEST(CrashHandler, MessageProcessShowsTheWordingForEachOutcome) {
    MessageBoxRecorder recorder;
    char program[] = "lanternvale";
    char sw[] = "--show-crash-message";
    char written[] = "1";
    char failed[] = "0";
    char* withReport[] = {program, sw, written, nullptr};
    char* withoutReport[] = {program, sw, failed, nullptr};
    char* normalStart[] = {program, nullptr};
    // Without the switch the helper declines and must show nothing; the count of two boxes below
    // covers this call as well.
    EXPECT_FALSE(runCrashMessageHelperIfAsked(1, normalStart));
    EXPECT_TRUE(runCrashMessageHelperIfAsked(3, withReport));
    EXPECT_TRUE(runCrashMessageHelperIfAsked(3, withoutReport));
    const auto boxes = recorder.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(
        boxes[0].text,
        u"Lanternvale Divarir has encountered a problem and needs to close.We are sorry for inconvenience.");
    EXPECT_EQ(
        boxes[1].text,
        u"Lanternvale Divarir has encountered a problem and needs to close.\nWe are sorry for inconvenience");
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, u"Lanternvale Divarir");
        EXPECT_EQ(box.icon, MessageIcon::Error);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
    }
}

} // namespace
} // namespace lv
