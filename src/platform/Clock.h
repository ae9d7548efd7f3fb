#pragma once
// Time as the frame loop sees it. Injected so that tests can drive the clock
// (wrap-around, long frames) without waiting.
#include <cstdint>

namespace lv {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds as an unsigned 32-bit counter that wraps.
    virtual uint32_t nowMs() = 0;
    virtual uint64_t perfCounter() = 0;
    virtual uint64_t perfFrequency() = 0;
    virtual void sleepMs(uint32_t ms) = 0;
};

Clock& systemClock();

} // namespace lv
