/*
 * Backs the Clock interface with the standard steady clock, so a change of the wall time does not
 * move the readings, and shares one instance made on first use.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace lv {
namespace {

class SystemClock final : public Clock {
public:
    uint32_t nowMs() override {
        using namespace std::chrono;
        // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
        return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    uint64_t perfCounter() override {
        using namespace std::chrono;
        return uint64_t(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
    }
    uint64_t perfFrequency() override { return 1000000000ull; }
    void sleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

} // namespace

Clock& systemClock() {
    static SystemClock clock;
    return clock;
}

} // namespace lv
