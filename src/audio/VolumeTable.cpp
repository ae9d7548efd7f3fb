#include "audio/VolumeTable.h"

#include "data/GameSettings.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace lv {

void fillDefaultVolumeCurve(VolumeTable& table) {
    for (int v = 0; v <= int(kMaxVolume); ++v) {
        int out;
        if (v < 20)
            out = 3 * v;
        else if (v < 50)
            out = 60 + (10 * v - 200) / 30;
        else if (v < 70)
            out = 70 + (15 * v - 750) / 20;
        else
            out = 85 + (20 * v - 1400) / 15;
        table[v] = uint32_t(out);
    }
}

namespace {

// Both ends of a ramp's source or target: the start at most 99, the end at most 100,
// and the start below the end. False (logged) when the ramp cannot be used.
bool checkRange(const char16_t* key, unsigned& start, unsigned& end, const char16_t* startText,
                const char16_t* endText, const char16_t* orderText) {
    if (start > kMaxVolume - 1) {
        logFormat(startText, key);
        start = kMaxVolume - 1;
    }
    if (end > kMaxVolume) {
        logFormat(endText, key);
        end = kMaxVolume;
    }
    if (start >= end) {
        logFormat(orderText, key);
        return false;
    }
    return true;
}

} // namespace

void applyVolumeFilters(VolumeTable& table, const char16_t* prefix, const GameSettings* settings) {
    if (!settings)
        return;
    for (unsigned n = 1;; ++n) {
        const std::u16string key = formatU16(u"%s%u", prefix, n);
        const std::u16string* text = settings->getText(key);
        if (!text)
            return;
        unsigned srcStart = 0, srcEnd = 0, dstStart = 0, dstEnd = 0;
        int read =
            std::sscanf(toUtf8(*text).c_str(), "%u;%u -> %u;%u", &srcStart, &srcEnd, &dstStart, &dstEnd);
        if (read < 4) {
            logFormat(u"%s - %d of 4 expected params have been read", key.c_str(), read < 0 ? 0 : read);
            return;
        }
        if (!checkRange(key.c_str(), srcStart, srcEnd, u"%s - invalid src volume start param",
                        u"%s - invalid src volume end param", u"%s - src volume start > src volume end"))
            return;
        if (!checkRange(key.c_str(), dstStart, dstEnd, u"%s - invalid dst volume start param",
                        u"%s - invalid dst volume end param", u"%s - dst volume start > dst volume end"))
            return;
        // The exact quotient, so that the ramp's last step lands on its target end.
        const unsigned srcSpan = srcEnd - srcStart;
        const unsigned dstSpan = dstEnd - dstStart;
        for (unsigned i = 0; i <= srcSpan; ++i)
            table[srcStart + i] = dstStart + dstSpan * i / srcSpan;
    }
}

VolumeTable buildVolumeTable(const char16_t* prefix, const GameSettings* settings) {
    VolumeTable table;
    fillDefaultVolumeCurve(table);
    applyVolumeFilters(table, prefix, settings);
    return table;
}

uint32_t volumeFromFraction(float fraction) {
    // A damaged profile must not reach the float-to-integer conversion.
    if (!std::isfinite(fraction))
        fraction = 0.5f;
    if (fraction < 0.0f)
        fraction = 0.0f;
    if (fraction > 1.0f)
        fraction = 1.0f;
    // Truncated, but a profile's stored volume / 100 is a float a hair below the step
    // it came from (0.05 is 0.0499999...); without the nudge every save would lose a step.
    const uint32_t v = uint32_t(fraction * 100.0f + 0.001f);
    return v > 100 ? 100 : v;
}

} // namespace lv
