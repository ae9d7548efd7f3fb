#include "platform/Thread.h"

#include "platform/CrashHandler.h"

#include <SDL_thread.h>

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
            // SDL keeps per-thread state (its error text) for threads it did not start
            // and frees it only when told that the thread is done with SDL.
            SDL_TLSCleanup();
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
