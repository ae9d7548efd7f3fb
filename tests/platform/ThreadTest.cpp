/*
 * Checks that an event stays set until it is reset and releases both waiting threads, and that
 * startThread() reports failure through its result and an error code.
 */
#include "platform/Thread.h"
#include "platform/ManualResetEvent.h"

#include <atomic>
#include <gtest/gtest.h>

namespace lv {
namespace {

TEST(ManualResetEvent, StaysSetUntilResetAndWakesEveryWaiter) {
    ManualResetEvent event;
    EXPECT_FALSE(event.isSet());
    EXPECT_FALSE(event.waitFor(1));

    std::atomic<int> woken{0};
    std::thread a, b;
    ASSERT_TRUE(startThread(a, [&] {
        event.wait();
        ++woken;
    }));
    ASSERT_TRUE(startThread(b, [&] {
        if (event.waitFor(60000))
            ++woken;
    }));
    // This may run before either thread has begun to wait. Both still get through, because the
    // event stays set.
    event.set();
    a.join();
    b.join();
    EXPECT_EQ(woken.load(), 2);
    EXPECT_TRUE(event.waitFor(0)); // still set
    event.wait();
    event.reset();
    EXPECT_FALSE(event.waitFor(0));
    EXPECT_TRUE(ManualResetEvent(true).isSet());
}

TEST(Thread, StartReportsFailureInsteadOfThrowing) {
    std::thread t;
    // Starts at a value that is not 0, so the check below proves that a successful start writes
    // the code.
    int error = -1;
    std::atomic<bool> ran{false};
    ASSERT_TRUE(startThread(
        t, [&] { ran = true; }, &error));
    EXPECT_EQ(error, 0);
    // Starting over a thread that was not joined is refused, not fatal.
    EXPECT_FALSE(startThread(
        t, [] {}, &error));
    EXPECT_NE(error, 0);
    // The refused start left the first thread in t. It must be joined, since destroying a joinable
    // std::thread ends the program.
    t.join();
    EXPECT_TRUE(ran.load());
}

} // namespace
} // namespace lv
