#include "platform/Thread.h"

#include "platform/CrashHandler.h"

#include <cerrno>
#include <system_error>

namespace lv {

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
