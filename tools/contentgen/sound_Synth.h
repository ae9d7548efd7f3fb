#pragma once
// The small synthesiser behind every sound of the pack: oscillators, filters,
// envelopes, a plate-like reverb, loudness normalisation and the Ogg Vorbis writer.
// Everything is plain float arithmetic over fixed seeds, so a run gives the same bytes.
#include "Generator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace contentgen::snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;
struct Stereo {
    Mono l, r;
    explicit Stereo(size_t n = 0) : l(n), r(n) {}
    size_t size() const { return l.size(); }
};

inline size_t samples(double seconds) {
    return size_t(seconds * kRate + 0.5);
}
double midiToHz(double note);

// A table sine, fast enough for the additive voices of the music.
float sine(double cycles);

// Band-limited sawtooth (polyBLEP) with its own phase.
struct Saw {
    double phase = 0;
    float next(double hz);
};

// Topology-preserving state-variable filter: stable while the cutoff moves per sample.
struct Svf {
    float ic1 = 0, ic2 = 0;
    float lp = 0, bp = 0, hp = 0;
    float g = 0, k = 1;
    void run(float x, double cutoffHz, double q) {
        setup(cutoffHz, q);
        tick(x);
    }
    // For long voices: set the cutoff now and then, tick every sample.
    void setup(double cutoffHz, double q);
    void tick(float x);
};

// Gentle one-pole filters for tone shaping.
struct OnePole {
    float z = 0;
    float lowpass(float x, double cutoffHz);
    float highpass(float x, double cutoffHz);
};

// Attack then exponential decay to silence over `decay` seconds (-60 dB).
float adEnv(double t, double attack, double decay);
// Attack, hold at 1, then a release of `release` seconds; 0 outside.
float arEnv(double t, double attack, double hold, double release);

// White noise from the pack's generator.
struct Noise {
    explicit Noise(uint64_t seed) : rng(seed) {}
    float next() { return float(rng.uniform() * 2.0 - 1.0); }
    Rng rng;
};

// A stereo reverb of parallel combs and series all-passes; `wet` is the send level.
class Reverb {
public:
    Reverb(double roomSize, double damping, double width = 1.0);
    void process(const Stereo& in, Stereo& out, double wet);

private:
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> buf;
        size_t pos = 0;
    };
    Comb combs_[2][8];
    AllPass passes_[2][4];
    float feedback_, damp_, width_;
};

// Scales so that the loudest 300 ms window has the given RMS level (dBFS), then keeps
// the peaks under -2 dBFS with a soft knee.
void normalise(Mono& s, double rmsDb);
void normalise(Stereo& s, double rmsDb);
// The loudest 300 ms window RMS in dBFS (what normalise aims at).
double loudestWindowDb(const Mono& s);

// Makes a loop that joins without a click: the tail rendered past `length` samples is
// folded back onto the start, as the previous lap's ringing would sound there.
void foldLoop(Mono& s, size_t length);
void foldLoop(Stereo& s, size_t length);
// For noise beds with no periodic structure: an equal-power cross-fade of the part past
// `length` into the start over `fade` samples.
void crossfadeLoop(Mono& s, size_t length, size_t fade);

// Ogg Vorbis with a fixed stream serial derived from the file name.
void writeOgg(const Context& ctx, const std::string& rel, const Mono& s, float quality);
void writeOgg(const Context& ctx, const std::string& rel, const Stereo& s, float quality);

} // namespace contentgen::snd
