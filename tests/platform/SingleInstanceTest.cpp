/*
 * Uses real processes to check that one holder has a name at a time and that the name is free
 * again once the holder ends. A forked child plays the second start: its acquire() reports
 * AnotherRunning and leaves a request, which the first instance picks up through poll().
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lv {
namespace {

// Call this before fork(): the child has another process id and would build a different name.
std::string uniqueName(const char* what) {
    return std::string("Lanternvale Divarir test ") + what + "." + std::to_string(getpid());
}

// Runs a second start in its own process; its exit code carries the result.
int secondStart(const std::string& name) {
    pid_t pid = fork();
    if (pid == 0) {
        SingleInstance other(name);
        // _exit() leaves at once, so the child neither runs destructors nor goes on with the
        // remaining tests. A child that ends by a signal gives -1 below.
        _exit(int(other.acquire()));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Adds up the sleeps instead of reading a clock, so 2000 allows up to 400 polls. A poll that
// returns true uses up the request.
bool pollFor(SingleInstance& instance, int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 5) {
        if (instance.poll())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(SingleInstance, SecondProcessAsksTheFirstToComeForward) {
    const std::string name = uniqueName("raise");
    SingleInstance first(name);
    ASSERT_EQ(first.acquire(), SingleInstance::Result::First);
    EXPECT_FALSE(first.poll()); // nothing asked yet

    EXPECT_EQ(secondStart(name), int(SingleInstance::Result::AnotherRunning));
    EXPECT_TRUE(pollFor(first, 2000));
    EXPECT_FALSE(first.poll()); // one request, one raise

    EXPECT_EQ(secondStart(name), int(SingleInstance::Result::AnotherRunning));
    EXPECT_TRUE(pollFor(first, 2000));
}

TEST(SingleInstance, NameIsFreedWhenTheHolderEnds) {
    const std::string name = uniqueName("freed");
    {
        SingleInstance first(name);
        ASSERT_EQ(first.acquire(), SingleInstance::Result::First);
    }
    // A holder that dies without cleaning up frees the name as well.
    pid_t pid = fork();
    if (pid == 0) {
        SingleInstance holder(name);
        holder.acquire();
        // Skips the destructor of holder, so only the end of the process can free the name.
        _exit(0);
    }
    // Without this wait the child could still hold the name when acquire() runs below.
    waitpid(pid, nullptr, 0);
    SingleInstance again(name);
    EXPECT_EQ(again.acquire(), SingleInstance::Result::First);
}

TEST(SingleInstance, DefaultNameCarriesTheUser) {
    EXPECT_EQ(SingleInstance::defaultName(), "Lanternvale Divarir." + std::to_string(getuid()));
}

} // namespace
} // namespace lv
