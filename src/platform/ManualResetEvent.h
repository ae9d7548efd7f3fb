#pragma once
// An event that stays signalled until it is reset, waking every waiter: the request
// and done signals between the content reader threads and their owners.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace lv {

class ManualResetEvent {
public:
    explicit ManualResetEvent(bool signalled = false);
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void set();
    void reset();
    bool isSet() const;
    void wait();
    // False when the time ran out before the event was set.
    bool waitFor(uint32_t milliseconds);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_;
};

} // namespace lv
