/*
 * Supplies the signal processing under the instruments, from oscillators, filters and envelopes to
 * reverb, loop shaping, levelling and Ogg Vorbis output. Oscillators and filters carry state from
 * one sample to the next, so each voice needs its own objects and must call them in sample order.
 * Loop folding and cross-fading add samples together, so they belong before normalising, whose
 * peak ceiling holds only for the samples it has processed. The encoder builds the complete file
 * in memory and checks its size before handing it on for writing.
 */
#include "sound_Synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace contentgen::snd {

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880. Fractional notes are allowed.
double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

namespace {
constexpr int kTableSize = 4096;
// The extra last entry repeats the start of the cycle, so sine() can interpolate from entry 4095
// to 4096 without wrapping. Initialisation of a static local is thread-safe, which matters because
// generators run on several threads.
const std::array<float, kTableSize + 1>& sineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[size_t(i)] = float(std::sin(2.0 * kPi * i / kTableSize));
        return t;
    }();
    return table;
}

double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

float sine(double cycles) {
    const auto& t = sineTable();
    // floor() keeps only the position within the cycle and works for negative phases too: -0.25
    // becomes 0.75, table position 3072.
    double x = (cycles - std::floor(cycles)) * kTableSize;
    int i = int(x);
    float f = float(x - i);
    return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * f;
}

float Saw::next(double hz) {
    const double dt = hz / kRate;
    double v = 2.0 * phase - 1.0 - polyBlep(phase, dt);
    phase += dt;
    // One subtraction is enough as long as hz stays below the sample rate.
    if (phase >= 1.0)
        phase -= 1.0;
    return float(v);
}

void Svf::setup(double cutoffHz, double q) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff is held
    // under it.
    cutoffHz = std::clamp(cutoffHz, 10.0, kRate * 0.45);
    g = float(std::tan(kPi * cutoffHz / kRate));
    // k is the damping, the inverse of q. A q below 0.5 is raised to 0.5, so k is at most 2.
    k = float(1.0 / std::max(q, 0.5));
}

// One step of a state-variable filter with trapezoidal integration, using g and k from setup().
// ic1 and ic2 are the integrator states, and all three outputs come from the same step.
void Svf::tick(float x) {
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    lp = v2;
    bp = v1;
    // The outputs satisfy lp + k * bp + hp = x. As bp is not scaled by k, its peak grows with q.
    hp = x - k * v1 - v2;
}

float OnePole::lowpass(float x, double cutoffHz) {
    // The share of the remaining distance to the input covered in one sample. It is worked out on
    // each call, so the cutoff may change while the filter runs.
    const float a = float(1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate));
    z += a * (x - z);
    return z;
}

// This advances the same state as lowpass(), so one object should serve only one signal and one of
// the two calls per sample.
float OnePole::highpass(float x, double cutoffHz) {
    return x - lowpass(x, cutoffHz);
}

float adEnv(double t, double attack, double decay) {
    if (t < 0)
        return 0;
    if (t < attack)
        return float(t / attack);
    // exp(-6.9) is about 0.001, so the level is 60 dB down once `decay` seconds have passed after
    // the peak. The curve never reaches zero; the caller decides where to stop.
    return float(std::exp(-6.9 * (t - attack) / decay));
}

float arEnv(double t, double attack, double hold, double release) {
    if (t < 0)
        return 0;
    if (t < attack)
        return float(t / attack);
    if (t < attack + hold)
        return 1;
    double r = (t - attack - hold) / release;
    // The release is half a cosine: it leaves 1 smoothly, passes 0.5 halfway and lands on 0
    // without a corner.
    return r >= 1 ? 0.0f : float(0.5 + 0.5 * std::cos(kPi * r));
}

// A roomSize from 0 to 1 gives a feedback of 0.7 to 0.98. It must stay below 1, or the echoes
// would grow instead of dying away.
Reverb::Reverb(double roomSize, double damping, double width)
    : feedback_(float(0.7 + 0.28 * roomSize)), damp_(float(damping * 0.4)), width_(float(width)) {
    // Mutually prime delays (at 44.1 kHz) keep the echoes from lining up; the right
    // channel is a little longer for width.
    static const int combLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int passLengths[4] = {556, 441, 341, 225};
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 8; ++i)
            combs_[c][i].buf.assign(size_t(combLengths[i] + 23 * c), 0.0f);
        for (int i = 0; i < 4; ++i)
            passes_[c][i].buf.assign(size_t(passLengths[i] + 23 * c), 0.0f);
    }
}

void Reverb::process(const Stereo& in, Stereo& out, double wet) {
    const size_t n = in.size();
    // `out` is replaced before `in` is read, so the two must be different objects.
    out = Stereo(n);
    // At width 1 each side hears only its own reverb; at width 0 both get an equal half of each.
    const float wet1 = float(wet * (width_ / 2 + 0.5));
    const float wet2 = float(wet * ((1 - width_) / 2));
    for (size_t i = 0; i < n; ++i) {
        // Eight combs with strong feedback add up to far more than their input, so the feed is
        // kept small.
        const float input = (in.l[i] + in.r[i]) * 0.015f;
        float acc[2] = {0, 0};
        for (int c = 0; c < 2; ++c) {
            for (Comb& comb : combs_[c]) {
                float y = comb.buf[comb.pos];
                // A low-pass inside the feedback loop makes treble die sooner than bass, more so
                // with higher damping.
                comb.store = y * (1 - damp_) + comb.store * damp_;
                comb.buf[comb.pos] = input + comb.store * feedback_;
                if (++comb.pos == comb.buf.size())
                    comb.pos = 0;
                acc[c] += y;
            }
            // The combs run in parallel and are summed, then these run in series, smearing the
            // separate echoes into a denser tail.
            for (AllPass& ap : passes_[c]) {
                float b = ap.buf[ap.pos];
                ap.buf[ap.pos] = acc[c] + b * 0.5f;
                acc[c] = b - acc[c];
                if (++ap.pos == ap.buf.size())
                    ap.pos = 0;
            }
        }
        out.l[i] = in.l[i] + acc[0] * wet1 + acc[1] * wet2;
        out.r[i] = in.r[i] + acc[1] * wet1 + acc[0] * wet2;
    }
}

namespace {
double windowRms(const float* const* ch, int channels, size_t n) {
    // A sound shorter than 0.3 s is measured over its whole length.
    const size_t w = std::min(n, samples(0.3));
    if (w == 0)
        return 0;
    double sum = 0, best = 0;
    for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c)
            sum += double(ch[c][i]) * ch[c][i];
        if (i >= w)
            for (int c = 0; c < channels; ++c)
                sum -= double(ch[c][i - w]) * ch[c][i - w];
        // Only full windows count. For mono samples 1, 3, 0 and a window of 2 the sums are 10 and
        // 9, so the result is the square root of 10 / 2.
        if (i + 1 >= w)
            best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / double(w * size_t(channels)));
}

float softLimit(float x) {
    // Linear up to 0.6, then a smooth knee that never passes 0.8 (-2 dBFS): the encoder
    // overshoots sharp peaks by up to a decibel.
    const float knee = 0.6f, ceiling = 0.8f;
    float a = std::fabs(x);
    if (a <= knee)
        return x;
    float over = (a - knee) / (ceiling - knee);
    // tanh starts with slope 1, so the curve leaves the straight part without a corner. An input
    // of 0.8 comes out near 0.752.
    float y = knee + (ceiling - knee) * std::tanh(over);
    return x < 0 ? -y : y;
}

void normaliseChannels(float* const* ch, int channels, size_t n, double rmsDb) {
    double rms = windowRms(ch, channels, n);
    // Silence and empty sounds stop here, as the gain divides by this level.
    if (rms <= 1e-9)
        fail("silent sound cannot be normalised");
    // A target of -20 dB is 0.1, so a measured level of 0.05 gives a gain of 2. All channels share
    // it, which keeps the stereo balance; limiting comes afterwards and may leave loud sounds
    // slightly under the target.
    const float gain = float(std::pow(10.0, rmsDb / 20.0) / rms);
    for (int c = 0; c < channels; ++c)
        for (size_t i = 0; i < n; ++i)
            ch[c][i] = softLimit(ch[c][i] * gain);
}
} // namespace

double loudestWindowDb(const Mono& s) {
    const float* ch[1] = {s.data()};
    // The floor makes silence read as -180 dB instead of taking the logarithm of zero.
    return 20.0 * std::log10(std::max(windowRms(ch, 1, s.size()), 1e-9));
}

void normalise(Mono& s, double rmsDb) {
    float* ch[1] = {s.data()};
    normaliseChannels(ch, 1, s.size(), rmsDb);
}

void normalise(Stereo& s, double rmsDb) {
    float* ch[2] = {s.l.data(), s.r.data()};
    normaliseChannels(ch, 2, s.size(), rmsDb);
}

// Adds whatever rings past the loop point back onto the start. With length 4, samples 4 and 5 land
// on 0 and 1; the modulo lets a tail longer than the loop wrap repeatedly. The length must not be
// zero.
void foldLoop(Mono& s, size_t length) {
    for (size_t i = length; i < s.size(); ++i)
        s[(i - length) % length] += s[i];
    s.resize(length);
}

void foldLoop(Stereo& s, size_t length) {
    foldLoop(s.l, length);
    foldLoop(s.r, length);
}

void crossfadeLoop(Mono& s, size_t length, size_t fade) {
    if (s.size() < length + fade)
        fail("loop source is shorter than its cross-fade");
    for (size_t i = 0; i < fade; ++i) {
        double x = double(i) / double(fade);
        // The loop opens on s[length], the sample that naturally follows its last one, so the seam
        // is continuous. Sine and cosine weights are both 0.71 midway, which keeps the power of
        // unrelated signals even.
        s[i] = float(s[i] * std::sin(0.5 * kPi * x) + s[length + i] * std::cos(0.5 * kPi * x));
    }
    s.resize(length);
}

namespace {
uint32_t serialFor(const std::string& rel) {
    uint32_t h = 2166136261u; // FNV-1a: a stable serial per file
    for (unsigned char c : rel)
        h = (h ^ c) * 16777619u;
    // Dropping the top bit keeps the value non-negative when it is converted to int.
    return h & 0x7FFFFFFF;
}

void encode(const Context& ctx, const std::string& rel, const float* const* ch, int channels, size_t n,
            float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0)
        fail("vorbis encoder refused its settings for " + rel);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", rel.c_str());
    vorbis_comment_add_tag(&vc, "ARTIST", "Lantern Hollow Games");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, int(serialFor(rel)));

    std::vector<uint8_t> bytes;
    ogg_page page;
    // The page points into memory owned by the ogg stream, so it is copied before the next call on
    // that stream.
    auto appendPage = [&] {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing puts the three header packets on pages of their own, so the audio starts on a fresh
    // page as Ogg Vorbis requires.
    while (ogg_stream_flush(&os, &page))
        appendPage();

    // Takes every block the encoder has ready through analysis and bitrate management into
    // packets, and keeps the pages that fill up. It runs after each hand-over of samples.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page))
                    appendPage();
            }
        }
    };
    const size_t chunk = 4096;
    for (size_t at = 0; at < n; at += chunk) {
        // The last chunk may be short: 10000 samples go in as 4096, 4096 and 1808.
        const size_t count = std::min(chunk, n - at);
        float** buffer = vorbis_analysis_buffer(&vd, int(count));
        for (int c = 0; c < channels; ++c)
            std::copy(ch[c] + at, ch[c] + at + count, buffer[c]);
        vorbis_analysis_wrote(&vd, int(count));
        drain();
    }
    // Zero samples signal the end of the stream, so the encoder releases what it still holds and
    // marks the last packet. The flush after the drain then emits the page that is only partly
    // full.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &page))
        appendPage();

    // Teardown runs in reverse order of dependence: the block before the DSP state it belongs to,
    // and the info last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // The game's file reader holds at most 3 MiB; a longer piece needs a lower quality.
    if (bytes.size() >= 3u * 1024u * 1024u)
        fail(rel + " is " + std::to_string(bytes.size()) + " bytes, over the game's 3 MiB reader buffer");
    writeBytes(ctx, rel, bytes);
}
} // namespace

void writeOgg(const Context& ctx, const std::string& rel, const Mono& s, float quality) {
    const float* ch[1] = {s.data()};
    encode(ctx, rel, ch, 1, s.size(), quality);
}

void writeOgg(const Context& ctx, const std::string& rel, const Stereo& s, float quality) {
    const float* ch[2] = {s.l.data(), s.r.data()};
    encode(ctx, rel, ch, 2, s.size(), quality);
}

} // namespace contentgen::snd
