// The beep's square wave: its length, its two levels switching every half period, every
// channel of a frame alike, and the ramps that keep its ends from clicking.
#include "audio/BeepTone.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lv {
namespace {

TEST(BeepToneTest, IsASquareWaveOfTheToneWithRampedEnds) {
    const struct {
        int rate;
        int channels;
    } cases[] = {{44100, 2}, {48000, 1}, {22050, 6}};
    const BeepTone tone;
    for (const auto& c : cases) {
        const std::vector<int16_t> w = squareWave(c.rate, c.channels, tone);
        const size_t frames = size_t(c.rate) * size_t(tone.ms) / 1000;
        ASSERT_EQ(w.size(), frames * size_t(c.channels)) << c.rate;
        for (size_t f = 0; f < frames; ++f)
            for (int ch = 1; ch < c.channels; ++ch) {
                ASSERT_EQ(w[f * size_t(c.channels) + size_t(ch)], w[f * size_t(c.channels)]) << f;
            }
        auto at = [&](size_t f) { return w[f * size_t(c.channels)]; };
        // Silent at both ends, no louder than the amplitude anywhere.
        EXPECT_EQ(at(0), 0);
        EXPECT_EQ(at(frames - 1), 0);
        for (int16_t v : w) {
            ASSERT_LE(std::abs(int(v)), int(tone.amplitude));
        }
        // Between the ramps: full level, with as many sign changes as half periods.
        const size_t ramp = size_t(c.rate) * size_t(tone.rampMs) / 1000;
        int changes = 0;
        for (size_t f = ramp; f + ramp < frames; ++f) {
            ASSERT_EQ(std::abs(int(at(f))), int(tone.amplitude)) << f;
            if (f > ramp && (at(f) > 0) != (at(f - 1) > 0))
                ++changes;
        }
        const double halfPeriods = double(frames - 2 * ramp) * 2.0 * tone.hz / c.rate;
        EXPECT_NEAR(changes, halfPeriods, 2.0) << c.rate;
    }
}

TEST(BeepToneTest, AFormatWithoutFramesGivesNoTone) {
    EXPECT_TRUE(squareWave(0, 2).empty());
    EXPECT_TRUE(squareWave(44100, 0).empty());
    BeepTone silent;
    silent.ms = 0;
    EXPECT_TRUE(squareWave(44100, 2, silent).empty());
}

} // namespace
} // namespace lv
