#pragma once
// How the board asks for sounds. The sound manager implements it; without one the
// board is silent.
#include <cstdint>

namespace lv {

class BoardSoundSink {
public:
    virtual ~BoardSoundSink() = default;
    virtual void play(const char16_t* name) = 0;
    virtual void stop(const char16_t* name) = 0;
    // Length of a sound in milliseconds; 0 when unknown.
    virtual uint32_t lengthMs(const char16_t* name) = 0;
};

} // namespace lv
