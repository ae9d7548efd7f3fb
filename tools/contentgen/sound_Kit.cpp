/*
 * Renders synthetic voices sample by sample and mixes them into a mono buffer. A voice turns its
 * start time into a sample index, clips its end to the buffer and adds to what is there, so voices
 * can be layered in any order. Chimes, bells, thumps and the body of the woodblock are parameter
 * sets for the additive tone, while FM, noise, pluck and speech have their own loops. The reverb
 * and the final clean-up rewrite the whole buffer, so they come after the voices, with the
 * clean-up last.
 */
#include "sound_Kit.h"

#include <algorithm>
#include <cmath>

namespace contentgen::snd {

Mono buffer(double seconds) {
    return Mono(samples(seconds), 0.0f);
}

namespace {
// The voice may not run past the buffer; it only ever adds where there is room.
size_t endOf(const Mono& b, size_t start, double seconds) {
    // A start past the buffer gives an end below the start, so the callers' loops do nothing: with
    // 100 samples and a start of 150 the end is 100.
    return std::min(b.size(), start + samples(seconds));
}

double glideHz(double f0, double f1, double glide, double t) {
    // A glide of zero means a steady f1, and testing it first also avoids dividing by zero below.
    if (glide <= 0 || t >= glide)
        return f1;
    // Equal times give equal pitch ratios: from 200 to 50 Hz, the halfway point is 100 Hz. Both
    // frequencies must be above zero.
    return f0 * std::pow(f1 / f0, t / glide);
}
} // namespace

void addTone(Mono& b, double t0, double f0, double f1, double glide, const std::vector<Partial>& partials,
             double attack, double decay, double amp) {
    const size_t start = samples(t0);
    const size_t end = endOf(b, start, attack + decay);
    // Each partial accumulates its own phase in cycles. Computing it as frequency times time
    // instead would make the wave jump while the pitch glides.
    std::vector<double> phase(partials.size(), 0.0);
    for (size_t i = start; i < end; ++i) {
        const double t = double(i - start) / kRate;
        const double f = glideHz(f0, f1, glide, t);
        double v = 0;
        for (size_t p = 0; p < partials.size(); ++p) {
            const double pf = f * partials[p].ratio;
            // Partials close to half the sample rate are left out, since above it they would fold
            // back as false tones. The phase waits, so a falling glide can bring the partial in
            // later.
            if (pf > kRate * 0.45)
                continue;
            phase[p] += pf / kRate;
            // The decay depends on the position in the list, not on the ratio: with a decay of 1 s
            // the first three partials get 1, 0.625 and about 0.45 s. Reordering a list therefore
            // changes the sound.
            const double pd = decay / (1.0 + 0.6 * double(p));
            v += partials[p].amp * sine(phase[p]) * adEnv(t, attack, pd);
        }
        b[i] += float(v * amp);
    }
}

void addChime(Mono& b, double t0, double f, double decay, double amp) {
    addTone(b, t0, f, f, 0, {{1.0, 1.0}, {2.0, 0.3}, {3.01, 0.12}, {4.2, 0.06}, {5.43, 0.03}}, 0.002, decay,
            amp);
}

void addBell(Mono& b, double t0, double f, double decay, double amp) {
    // The partial an octave below f comes first in the list, so it gets the full decay and
    // outlasts the others.
    addTone(b, t0, f, f, 0,
            {{0.5, 0.35}, {1.0, 1.0}, {1.19, 0.4}, {1.56, 0.3}, {2.0, 0.35}, {2.51, 0.15}, {3.01, 0.12}},
            0.003, decay, amp);
}

void addFm(Mono& b, double t0, double fc, double ratio, double index0, double index1, double attack,
           double decay, double amp) {
    const size_t start = samples(t0);
    const size_t end = endOf(b, start, attack + decay);
    double pc = 0, pm = 0;
    for (size_t i = start; i < end; ++i) {
        const double t = double(i - start) / kRate;
        // The voice lasts attack + decay but the index moves over decay alone, counted from the
        // start, so the cap holds it at index1 for the remainder.
        const double k = std::min(1.0, t / decay);
        const double index = index0 + (index1 - index0) * k;
        pm += fc * ratio / kRate;
        pc += fc / kRate;
        // The index is in radians and sine() takes cycles, hence the division by 2 pi.
        b[i] += float(amp * adEnv(t, attack, decay) * sine(pc + index * sine(pm) / (2 * kPi)));
    }
}

void addNoise(Mono& b, double t0, double dur, double cut0, double cut1, double q, int mode, double attack,
              double decay, double amp, uint64_t seed) {
    const size_t start = samples(t0);
    // Only dur sets the length, so attack + decay should fit within it if the envelope is to die
    // away before the noise stops.
    const size_t end = endOf(b, start, dur);
    Noise noise(seed);
    Svf f;
    for (size_t i = start; i < end; ++i) {
        const double t = double(i - start) / kRate;
        // The cutoff moves by equal ratios, passing 1600 Hz halfway from 400 to 6400, so neither
        // end may be zero.
        const double cut = cut0 * std::pow(cut1 / cut0, std::min(1.0, t / dur));
        f.run(noise.next(), cut, q);
        const float v = mode == 0 ? f.lp : mode == 1 ? f.bp : f.hp;
        b[i] += float(amp * v * adEnv(t, attack, decay));
    }
}

void addThump(Mono& b, double t0, double f0, double f1, double decay, double amp) {
    // The pitch reaches f1 halfway through the decay and stays there.
    addTone(b, t0, f0, f1, decay * 0.5, {{1.0, 1.0}, {2.0, 0.1}}, 0.002, decay, amp);
}

void addPluck(Mono& b, double t0, double f, double decay, double amp, double brightness, uint64_t seed) {
    const size_t start = samples(t0);
    const size_t end = endOf(b, start, decay);
    // The delay line holds one period rounded to whole samples: at 44100 Hz a 440 Hz string needs
    // 100.2, so 100.
    const size_t period = std::max<size_t>(2, size_t(kRate / f + 0.5));
    std::vector<float> line(period);
    Noise noise(seed);
    OnePole shape;
    // The string starts as one period of noise. Brightness moves its low-pass from 800 Hz at 0 to
    // 6800 Hz at 1.
    for (float& v : line)
        v = shape.lowpass(noise.next(), 800 + 6000 * brightness);
    // Loss per round trip so that the string falls 60 dB over `decay`.
    const float loss = float(std::pow(0.001, 1.0 / (decay * f)));
    size_t pos = 0;
    float last = 0;
    for (size_t i = start; i < end; ++i) {
        const float cur = line[pos];
        // Averaging neighbouring samples takes off a little treble on each round trip, so the high
        // harmonics fade first. `last` must hold the value read from the line, before averaging
        // and loss.
        const float next = 0.5f * (cur + last);
        last = cur;
        line[pos] = next * loss;
        pos = (pos + 1) % period;
        const double t = double(i - start) / kRate;
        // The line starts out full of noise, so a 2 ms ramp keeps the onset from clicking.
        b[i] += float(amp * cur * std::min(1.0, t / 0.002));
    }
}

void addWood(Mono& b, double t0, double f, double amp, uint64_t seed) {
    // A short tone sagging by 3 percent gives the body; the band-passed noise an octave above it
    // adds the knock.
    addTone(b, t0, f, f * 0.97, 0.05, {{1.0, 1.0}, {2.71, 0.25}}, 0.001, 0.07, amp);
    addNoise(b, t0, 0.03, f * 2, f * 2, 6, 1, 0.0005, 0.02, amp * 0.6, seed);
}

namespace {
// Centre frequencies in Hz and gains of the three formants; index k goes with filters[k] in
// addVoice.
struct Formants {
    double f[3];
    double g[3];
};

Formants formantsOf(char vowel) {
    switch (vowel) {
    case 'a':
        return {{730, 1090, 2440}, {1.0, 0.5, 0.25}};
    case 'e':
        return {{530, 1840, 2480}, {1.0, 0.45, 0.3}};
    case 'i':
        return {{300, 2250, 3000}, {1.0, 0.35, 0.25}};
    case 'o':
        return {{570, 840, 2410}, {1.0, 0.6, 0.15}};
    // Serves 'u' and any letter not listed above.
    default:
        return {{320, 870, 2240}, {1.0, 0.3, 0.1}};
    }
}
} // namespace

void addVoice(Mono& b, double t0, const std::vector<Syllable>& syllables, double formantShift, double vibrato,
              double roughness, uint64_t seed) {
    // The oscillator, filters and vibrato phase live outside the syllable loop, so the sound
    // carries on from one syllable to the next instead of restarting.
    Saw source;
    OnePole tilt;
    Svf filters[3];
    Noise breath(seed);
    double t = t0;
    double vibPhase = 0;
    for (const Syllable& s : syllables) {
        const Formants a = formantsOf(s.vowel0), z = formantsOf(s.vowel1);
        const size_t start = samples(t);
        const size_t end = endOf(b, start, s.dur);
        for (size_t i = start; i < end; ++i) {
            // Progress runs over the clipped length, so a syllable cut short by the buffer still
            // completes its pitch and vowel glides.
            const double u = double(i - start) / double(std::max<size_t>(1, end - start));
            vibPhase += 5.5 / kRate;
            const double jitter = 1.0 + roughness * 0.03 * breath.next();
            const double f =
                s.f0 * std::pow(s.f1 / s.f0, u) * (1.0 + vibrato * 0.02 * sine(vibPhase)) * jitter;
            // A saw rolled off like a glottal pulse (-12 dB per octave), with a little breath.
            const float src =
                tilt.lowpass(source.next(f), 1500 * formantShift) + float(roughness * 0.06 * breath.next());
            double v = 0;
            for (int k = 0; k < 3; ++k) {
                // Formants slide linearly between the vowels: halfway from 'a' to 'i' the first
                // one is at 515 Hz, before the shift.
                const double ff = (a.f[k] + (z.f[k] - a.f[k]) * u) * formantShift;
                filters[k].run(src, ff, 6 + 4 * k);
                v += filters[k].bp * (a.g[k] + (z.g[k] - a.g[k]) * u);
            }
            // Soft onset and end of every syllable, so the words do not click.
            const double env = std::min({1.0, u * s.dur / 0.02, (1 - u) * s.dur / 0.04});
            b[i] += float(v * env * s.amp * 0.8);
        }
        t += s.dur;
    }
}

void reverbMono(Mono& b, double room, double damping, double wet) {
    Stereo in(b.size());
    in.l = b;
    in.r = b;
    Stereo out;
    // With a width of 0 both outputs carry the same mix, so averaging them loses nothing. The
    // output is as long as the input, so the buffer needs spare time at its end for the tail.
    Reverb(room, damping, 0.0).process(in, out, wet);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = 0.5f * (out.l[i] + out.r[i]);
}

void finish(Mono& b) {
    OnePole dc;
    for (float& v : b)
        v = dc.highpass(v, 30);
    // The fade follows the high-pass, because filtering afterwards could lift the end off zero
    // again. The last sample is multiplied by exactly 0, and an empty buffer gives a fade of 0 and
    // no loop.
    const size_t fade = std::min(b.size(), samples(0.01));
    for (size_t i = 0; i < fade; ++i)
        b[b.size() - 1 - i] *= float(i) / float(fade);
}

} // namespace contentgen::snd
