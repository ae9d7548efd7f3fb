/*
 * Starts threads so that a failed start comes back as false plus an error code. Each new thread
 * prepares crash reporting before it runs the caller's body, so a crash inside the body is
 * covered.
 */
#include "platform/Thread.h"

#include "platform/CrashHandler.h"

#include <atomic>
#include <cerrno>
#include <system_error>

namespace lv {
namespace {
// Read after a body returns, so a hook set meanwhile still applies to threads already running.
std::atomic<void (*)()> g_exitHook{nullptr};
} // namespace

void setThreadExitHook(void (*hook)()) {
    g_exitHook.store(hook);
}

bool startThread(std::thread& thread, std::function<void()> body, int* errorCode) {
    if (errorCode)
        *errorCode = 0;
    // Assigning over a running thread would end the process.
    if (thread.joinable()) {
        if (errorCode)
            *errorCode = EBUSY;
        return false;
    }
    try {
        thread = std::thread([body = std::move(body)] {
            prepareThreadForCrashReports();
            body();
            if (void (*hook)() = g_exitHook.load())
                hook();
        });
        return true;
    } catch (const std::system_error& e) {
        if (errorCode)
            *errorCode = e.code().value();
    } catch (...) {
        if (errorCode)
            *errorCode = -1;
    }
    return false;
}

} // namespace lv
