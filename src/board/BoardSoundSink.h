#pragma once
// How the board asks for sounds. The sound manager implements it; without one the
// board is silent.
#include "content/SoundEffect.h"

#include <cstdint>

namespace lv {

class BoardSoundSink {
public:
    virtual ~BoardSoundSink() = default;
    virtual void play(SoundEffect effect) = 0;
    virtual void stop(SoundEffect effect) = 0;
    // Length of a sound in milliseconds; 0 when unknown.
    virtual uint32_t lengthMs(SoundEffect effect) = 0;
};

} // namespace lv
