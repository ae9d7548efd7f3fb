#pragma once
// A save must leave either the old file or the new one, whenever the process dies.
// killDuringSaves forks a child that saves over and over, alternating between two
// versions, kills it with SIGKILL after a random delay and reads what is on disk; many
// trials put the kill at many moments of the write (opening the temporary file,
// writing, syncing, renaming).
#include "TempFiles.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace lv::test {

struct KillOutcome {
    int kills = 0;
    int first = 0;    // the file held the first version
    int second = 0;   // the file held the second version
    int other = 0;    // anything else: a torn or missing file
    int midWrite = 0; // the temporary file was left behind: the kill came inside a save
};

inline std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `save(k)` writes the first version for even k and the second for odd k; `first` and
// `second` are the bytes each version gives. Before every trial the file holds `first`.
inline KillOutcome killDuringSaves(const std::filesystem::path& file, int trials,
                                   const std::function<void(unsigned)>& save, const std::string& first,
                                   const std::string& second) {
    // The delays cover the first few saves of the child; one save is timed here.
    const auto start = std::chrono::steady_clock::now();
    for (unsigned k = 0; k < 8; ++k)
        save(k);
    const auto perSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 8;
    const long maxDelayUs = std::max<long>(50, long(perSave.count()) * 3);
    std::mt19937 random(20261221u);

    KillOutcome out;
    for (int trial = 0; trial < trials; ++trial) {
        removeTempFilesBeside(file);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << first;
        int ready[2];
        if (::pipe(ready) != 0)
            break;
        const pid_t pid = ::fork();
        if (pid < 0)
            break;
        if (pid == 0) {
            ::close(ready[0]);
            // A child the parent fails to kill still ends by itself.
            ::alarm(10);
            char one = 1;
            if (::write(ready[1], &one, 1) != 1)
                ::_exit(2);
            for (unsigned k = 1; k < 1000000; ++k)
                save(k);
            ::_exit(0);
        }
        ::close(ready[1]);
        char one = 0;
        const bool started = ::read(ready[0], &one, 1) == 1;
        ::close(ready[0]);
        const long delayUs = std::uniform_int_distribution<long>(0, maxDelayUs)(random);
        timespec ts{delayUs / 1000000, (delayUs % 1000000) * 1000};
        if (started)
            ::nanosleep(&ts, nullptr);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!started)
            continue;
        ++out.kills;
        const std::string now = fileBytes(file);
        if (now == first)
            ++out.first;
        else if (now == second)
            ++out.second;
        else
            ++out.other;
        if (tempFilesBeside(file) > 0)
            ++out.midWrite;
    }
    removeTempFilesBeside(file);
    return out;
}

// The verdict of every kill test: each of `trials` kills left the old file or the new one
// and nothing else, and the kills really came inside saves, or the test proves nothing.
// `what` names the file in a failure ("saved game").
inline void expectOldOrNew(const KillOutcome& out, int trials, const char* what) {
    SCOPED_TRACE(::testing::Message()
                 << out.kills << " kills: " << out.first << " old, " << out.second << " new, " << out.other
                 << " other, " << out.midWrite << " inside a save");
    EXPECT_EQ(out.kills, trials);
    EXPECT_EQ(out.other, 0) << "a torn or missing " << what;
    EXPECT_EQ(out.first + out.second, out.kills);
    EXPECT_GT(out.midWrite, 0);
    EXPECT_GT(out.second, 0);
}

} // namespace lv::test
