#pragma once
// The editor's "that did not work" sound: the desktop has no system beep we could ask
// for, so the mixer plays a short square-wave tone of its own.
#include <cstdint>
#include <vector>

namespace lv {

struct BeepTone {
    int hz = 880;
    int ms = 90;
    // Well below full scale: a square wave sounds much louder than its peak suggests.
    int16_t amplitude = 6000;
    // Linear ramps at both ends, so that the tone starts and stops without a click.
    int rampMs = 4;
};

// Interleaved signed 16-bit samples: `channels` equal values per frame.
std::vector<int16_t> squareWave(int sampleRate, int channels, const BeepTone& tone = BeepTone());

} // namespace lv
