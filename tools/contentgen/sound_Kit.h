#pragma once
// Instruments shared by the effects: each adds one voice into a buffer at a start time
// (seconds), so an effect is a short score of calls.
#include "sound_Synth.h"

#include <utility>
#include <vector>

namespace contentgen::snd {

struct Partial {
    double ratio, amp;
};

// Mono buffer of the given length in seconds.
Mono buffer(double seconds);

// Partials over a fundamental gliding exponentially from f0 to f1 in `glide` seconds.
// Higher partials die away sooner, as on struck and plucked things.
void addTone(Mono& b, double t0, double f0, double f1, double glide, const std::vector<Partial>& partials,
             double attack, double decay, double amp);
// Glassy chime (nearly harmonic, bright) and church-like bell (inharmonic, long).
void addChime(Mono& b, double t0, double f, double decay, double amp);
void addBell(Mono& b, double t0, double f, double decay, double amp);
// Two-operator FM; the index falls from index0 to index1 along the decay.
void addFm(Mono& b, double t0, double fc, double ratio, double index0, double index1, double attack,
           double decay, double amp);
// Filtered noise; `mode` 0 low-pass, 1 band-pass, 2 high-pass; the cutoff glides.
void addNoise(Mono& b, double t0, double dur, double cut0, double cut1, double q, int mode, double attack,
              double decay, double amp, uint64_t seed);
// A falling sine: kicks, thumps, booms.
void addThump(Mono& b, double t0, double f0, double f1, double decay, double amp);
// Karplus-Strong string.
void addPluck(Mono& b, double t0, double f, double decay, double amp, double brightness, uint64_t seed);
// Woodblock / clock tick.
void addWood(Mono& b, double t0, double f, double amp, uint64_t seed);

// A cartoon voice: a buzzing source through three formant filters.
struct Syllable {
    double dur;
    double f0, f1; // pitch at the start and the end
    char vowel0;   // 'a' 'e' 'i' 'o' 'u'
    char vowel1;   // vowel at the end (glides between)
    double amp = 1.0;
};
void addVoice(Mono& b, double t0, const std::vector<Syllable>& syllables, double formantShift, double vibrato,
              double roughness, uint64_t seed);

// Room sound for a mono effect; `wet` is the reverb send.
void reverbMono(Mono& b, double room, double damping, double wet);
// Removes rumble and ends the sound with a short fade so it never stops on a click.
void finish(Mono& b);

} // namespace contentgen::snd
