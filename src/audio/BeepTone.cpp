/*
 * Builds a square wave as 16-bit samples, using integer arithmetic throughout.
 */
#include "audio/BeepTone.h"

#include <algorithm>

namespace lv {

std::vector<int16_t> squareWave(int sampleRate, int channels, const BeepTone& tone) {
    if (sampleRate <= 0 || channels <= 0 || tone.hz <= 0 || tone.ms <= 0)
        return {};
    const int64_t frames = int64_t(sampleRate) * tone.ms / 1000;
    // Capping the ramp at half the tone keeps the two ramps from overlapping. At 44100 Hz the
    // defaults give 3969 frames with ramps of 176.
    const int64_t ramp = std::min<int64_t>(int64_t(sampleRate) * std::max(tone.rampMs, 0) / 1000, frames / 2);
    std::vector<int16_t> out(size_t(frames * channels));
    for (int64_t f = 0; f < frames; ++f) {
        // High for the first half of each period, low for the second.
        const bool high = (f * tone.hz * 2 / sampleRate) % 2 == 0;
        int64_t v = high ? tone.amplitude : -int64_t(tone.amplitude);
        // Distance to the nearer end: the first and last frames are 0 there, hence silent whenever
        // there is a ramp.
        const int64_t edge = std::min(f, frames - 1 - f);
        if (edge < ramp)
            v = v * edge / ramp;
        std::fill_n(out.begin() + f * channels, channels, int16_t(v));
    }
    return out;
}

} // namespace lv
