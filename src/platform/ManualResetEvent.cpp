/*
 * Keeps one flag under a mutex and pairs it with a condition variable, so a wait that begins after
 * set returns at once.
 */
#include "platform/ManualResetEvent.h"

#include <chrono>

namespace lv {

ManualResetEvent::ManualResetEvent(bool signalled) : signalled_(signalled) {}

void ManualResetEvent::set() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    changed_.notify_all();
}

void ManualResetEvent::reset() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

bool ManualResetEvent::isSet() const {
    std::lock_guard lock(mutex_);
    return signalled_;
}

void ManualResetEvent::wait() {
    std::unique_lock lock(mutex_);
    // The condition guards against spurious wake-ups; a reset that comes before a woken thread
    // runs sends it back to waiting.
    changed_.wait(lock, [this] { return signalled_; });
}

bool ManualResetEvent::waitFor(uint32_t milliseconds) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return signalled_; });
}

} // namespace lv
