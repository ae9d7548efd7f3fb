// The 39 sound effects of sound/, each a short score for the instruments of sound_Kit.
// All of them are brought to one loudness; the two looping ambience beds and the
// smallest interface ticks sit deliberately below it (their trim in the table).
#include "Generator.h"
#include "sound_Kit.h"

#include <cmath>

namespace contentgen::snd {
namespace {

// Renders the game's sound effects and writes each one as an Ogg file under sound/. A builder
// function fills a fresh mono buffer by adding layers at chosen start times, usually puts the
// reverb over the sum, and returns the buffer by value. The table kEffects pairs each builder with
// a file name, a loudness trim and a loop flag. generateEffects walks that table, finishes the
// one-shot sounds, levels and writes them all. Builders share no mutable state and use fixed
// seeds, so one can be retuned without changing the others.
constexpr double kEffectLevelDb = -17.0;
constexpr float kEffectQuality = 0.35f;

// ---- interface and board ----

Mono testVolume() {
    // Times, here and below, are seconds from the start of the buffer. The second chime is 7
    // semitones (a fifth) above the first and enters 90 ms later.
    Mono b = buffer(0.8);
    addChime(b, 0.0, midiToHz(84), 0.6, 0.5);
    addChime(b, 0.09, midiToHz(91), 0.6, 0.4);
    reverbMono(b, 0.5, 0.5, 0.5);
    return b;
}

// A tiny blip: one tone rising from 1320 to 1400 Hz, left dry because a reverb tail would smear
// when the pointer crosses several buttons quickly.
Mono mouseOverButton() {
    Mono b = buffer(0.12);
    addTone(b, 0, 1320, 1400, 0.03, {{1, 1}, {2, 0.2}}, 0.002, 0.06, 0.5);
    return b;
}

Mono clickButton() {
    Mono b = buffer(0.2);
    // The noise supplies the tick of the contact, and the falling tone 3 ms later gives it a
    // pitch.
    addNoise(b, 0, 0.02, 2500, 2500, 3, 1, 0.0005, 0.008, 0.8, 11);
    addTone(b, 0.003, 880, 660, 0.05, {{1, 1}, {2, 0.25}}, 0.002, 0.09, 0.5);
    return b;
}

Mono selectBall() {
    Mono b = buffer(0.1);
    // The second partial lies at 2.4 times the base, not at a whole multiple, so the blip sounds
    // like a struck object more than a musical note.
    addTone(b, 0, 1800, 1700, 0.02, {{1, 1}, {2.4, 0.2}}, 0.001, 0.03, 0.6);
    addNoise(b, 0, 0.01, 5000, 5000, 2, 1, 0.0005, 0.004, 0.3, 27);
    return b;
}

Mono addBall() {
    Mono b = buffer(0.55);
    // Both tones slide up by two semitones, 84 to 86 and 91 to 93. They keep a fifth apart
    // throughout, so change their notes together.
    addTone(b, 0, midiToHz(84), midiToHz(86), 0.05, {{1, 1}, {2, 0.3}, {3, 0.1}, {4.2, 0.05}}, 0.002, 0.35,
            0.5);
    addTone(b, 0.015, midiToHz(91), midiToHz(93), 0.05, {{1, 1}, {2, 0.2}}, 0.002, 0.25, 0.2);
    reverbMono(b, 0.4, 0.5, 0.35);
    return b;
}

Mono chainComplete() {
    Mono b = buffer(1.0);
    const int notes[] = {72, 76, 79, 84};
    // A rising major chord with 45 ms between notes: starts at 0, 0.045, 0.09 and 0.135 s. The
    // chime doubles each pluck an octave higher.
    for (int i = 0; i < 4; ++i) {
        addPluck(b, 0.045 * i, midiToHz(notes[i]), 0.6, 0.5, 0.6, 260 + uint64_t(i));
        addChime(b, 0.045 * i, midiToHz(notes[i] + 12), 0.4, 0.15);
    }
    addNoise(b, 0, 0.3, 1500, 6000, 1.5, 1, 0.08, 0.2, 0.08, 261);
    reverbMono(b, 0.55, 0.4, 0.5);
    return b;
}

Mono gem() {
    Mono b = buffer(1.2);
    const int notes[] = {88, 92, 95, 100, 104};
    for (int i = 0; i < 5; ++i)
        addChime(b, 0.035 * i, midiToHz(notes[i]), 0.5, 0.35);
    // Stepping by 7 modulo 12 scatters the sparkles without repeating a pitch: the offsets are 0,
    // 7, 2, 9, 4, 11, 6, 1, giving notes 100, 107, 102, 109 and so on. It would first repeat after
    // 12 steps.
    for (int i = 0; i < 8; ++i)
        addChime(b, 0.2 + 0.06 * i, midiToHz(100 + (i * 7) % 12), 0.3, 0.08);
    reverbMono(b, 0.7, 0.3, 0.6);
    return b;
}

Mono barrierDamage() {
    Mono b = buffer(0.6);
    addThump(b, 0, 110, 55, 0.18, 0.7);
    addNoise(b, 0, 0.12, 2200, 600, 1, 0, 0.001, 0.08, 0.9, 301);
    Rng rng(302);
    // Nine splinters start at random between 0.03 and 0.33 s, after the main blow. Each has its
    // own noise seed, 303 to 311, so no two are the same burst.
    for (int i = 0; i < 9; ++i)
        addNoise(b, 0.03 + rng.range(0, 0.3), 0.03, rng.range(1500, 4000), 1200, 4, 1, 0.0005, 0.015, 0.5,
                 303 + uint64_t(i));
    reverbMono(b, 0.3, 0.6, 0.25);
    return b;
}

Mono freeze() {
    Mono b = buffer(1.3);
    addNoise(b, 0, 0.05, 6000, 3000, 1, 2, 0.002, 0.03, 0.5, 311);
    Rng rng(312);
    for (int i = 0; i < 7; ++i) {
        // The jitter of at most 0.03 s is smaller than the 0.07 s step, so the cracks stay in
        // order and never bunch up. Their level falls from 0.4 for the first to 0.16 for the
        // seventh.
        double t = 0.04 + 0.07 * i + rng.range(0, 0.03);
        addNoise(b, t, 0.03, 7000, 4000, 3, 2, 0.0005, 0.012, 0.4 - 0.04 * i, 313 + uint64_t(i));
    }
    // Partials at 1.5, 2.1 and 2.3 times the base are not whole multiples, which makes the two
    // falling tones glassy.
    addTone(b, 0.0, 3200, 2100, 0.6, {{1, 1}, {1.5, 0.4}, {2.3, 0.2}}, 0.003, 0.9, 0.22);
    addTone(b, 0.05, 2500, 1700, 0.7, {{1, 1}, {2.1, 0.3}}, 0.003, 0.9, 0.15);
    addChime(b, 0.1, midiToHz(98), 0.8, 0.1);
    reverbMono(b, 0.75, 0.2, 0.6);
    return b;
}

Mono explosion() {
    Mono b = buffer(1.5);
    addThump(b, 0, 75, 32, 0.7, 0.9);
    addNoise(b, 0, 1.2, 900, 90, 0.8, 0, 0.003, 0.8, 1.4, 321);
    Rng rng(322);
    // The level shrinks with the index, not with the random start time, so a late crackle can be
    // louder than an early one. Dividing by 16.0 keeps the last of the 14 audible: 0.35 * (1 - 13
    // / 16.0) is about 0.066.
    for (int i = 0; i < 14; ++i)
        addNoise(b, 0.05 + rng.range(0, 0.8), 0.03, rng.range(2000, 5000), 1500, 3, 1, 0.0005, 0.015,
                 0.35 * (1 - i / 16.0), 323 + uint64_t(i));
    reverbMono(b, 0.7, 0.5, 0.4);
    return b;
}

Mono boost() {
    Mono b = buffer(1.0);
    addNoise(b, 0, 0.6, 300, 5000, 3, 1, 0.3, 0.35, 0.7, 331);
    const int notes[] = {60, 64, 67};
    // Each chord note slides up a full octave. The partial levels 1, 0.5, 0.33, 0.25 follow 1/n,
    // the spectrum of a sawtooth, for a brassy tone. The chimes come in at 0.5 s to crown the
    // rise.
    for (int n : notes)
        addTone(b, 0, midiToHz(n), midiToHz(n + 12), 0.5, {{1, 1}, {2, 0.5}, {3, 0.33}, {4, 0.25}}, 0.25, 0.5,
                0.12);
    addChime(b, 0.5, midiToHz(96), 0.4, 0.3);
    addChime(b, 0.56, midiToHz(100), 0.4, 0.25);
    reverbMono(b, 0.6, 0.4, 0.45);
    return b;
}

Mono timeBonus() {
    Mono b = buffer(1.1);
    // Two knocks, high then low, make a tick-tock. The chimes start at 0.32 s, another 0.16 s on,
    // so they fall on the next beat of the same pulse.
    addWood(b, 0, 1200, 0.6, 341);
    addWood(b, 0.16, 900, 0.6, 342);
    const int notes[] = {79, 84, 88};
    for (int i = 0; i < 3; ++i)
        addChime(b, 0.32 + 0.07 * i, midiToHz(notes[i]), 0.6, 0.4);
    reverbMono(b, 0.5, 0.5, 0.4);
    return b;
}

Mono timeAlert() {
    Mono b = buffer(0.25);
    addWood(b, 0, 1000, 0.8, 351);
    addTone(b, 0, 2000, 2000, 0, {{1, 1}}, 0.001, 0.05, 0.15);
    return b;
}

Mono unfreeze() {
    Mono b = buffer(1.1);
    const int notes[] = {84, 88, 91, 96};
    // Each note bends up from two semitones below its pitch, and the starts are 80 ms apart.
    for (int i = 0; i < 4; ++i)
        addTone(b, 0.08 * i, midiToHz(notes[i] - 2), midiToHz(notes[i]), 0.08, {{1, 1}, {2, 0.3}, {3.1, 0.1}},
                0.005, 0.5, 0.3);
    Rng rng(361);
    for (int i = 0; i < 6; ++i) {
        // The pitch is drawn once and kept, because the end of the slide is 1.8 times that same
        // value; a second draw would break the upward chirp of a drop.
        double f = rng.range(700, 1300);
        addTone(b, 0.15 + 0.11 * i + rng.range(0, 0.04), f, f * 1.8, 0.04, {{1, 1}}, 0.002, 0.06, 0.25);
    }
    reverbMono(b, 0.6, 0.4, 0.5);
    return b;
}

Mono bonusPulse() {
    Mono b = buffer(0.35);
    addTone(b, 0, 440, 560, 0.08, {{1, 1}, {2, 0.15}}, 0.01, 0.2, 0.6);
    return b;
}

Mono colorSpread() {
    Mono b = buffer(1.5);
    const int scale[] = {0, 2, 4, 7, 9};
    // Climbs a five-note scale, with i / 5 counting octaves and i % 5 choosing the step. Notes run
    // 72, 74, 76, 79, 81, 84 and on up to 105 at i = 14. At i = 15 the note would be 108, so the
    // loop stops after 15 chimes, not 20.
    for (int i = 0; i < 20; ++i) {
        int note = 72 + 12 * (i / 5) + scale[i % 5];
        if (note > 105)
            break;
        addChime(b, 0.03 * i, midiToHz(note), 0.5, 0.2);
    }
    const int chord[] = {60, 64, 67, 72};
    for (int n : chord)
        addTone(b, 0, midiToHz(n), midiToHz(n), 0, {{1, 1}, {2, 0.4}, {3, 0.2}, {4, 0.1}}, 0.3, 0.8, 0.08);
    reverbMono(b, 0.8, 0.3, 0.6);
    return b;
}

// ---- land ----

Mono water() {
    // A brook: a soft bed of rushing water and little bubbles, looping every 6 s.
    const double loop = 6.0, fade = 0.5;
    // The buffer holds the lap, the part to be cross-faded into its start, and a little spare: 6.0
    // + 0.5 + 0.2 s.
    Mono b = buffer(loop + fade + 0.2);
    Noise noise(401);
    // The filters carry their state from sample to sample, so they must live outside the loop. bed
    // and bedSmooth run in series for a steeper cut; ripple filters separate noise samples drawn
    // from the same generator.
    Svf bed, bedSmooth, ripple;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kRate;
        // The cutoff swings between 400 and 800 Hz. Its 1.5 s period fits the 6 s lap 4 times, and
        // the 2 s period of the ripple fits 3 times, so both sweeps are in the same position at
        // the seam. Keep this true if the lap length changes.
        double cut = 600 + 200 * std::sin(2 * kPi * t / 1.5); // whole cycles in the loop
        bed.run(noise.next(), cut, 0.7);
        bedSmooth.run(bed.lp, cut, 0.7);
        ripple.run(noise.next(), 1600 + 400 * std::sin(2 * kPi * t / 2.0), 2.0);
        b[i] += 0.5f * bedSmooth.lp + 0.04f * ripple.bp;
    }
    Rng rng(402);
    // Bubbles are also placed in the 0.5 s past the lap, because that stretch is blended into the
    // start and would otherwise bring fewer bubbles there.
    for (int i = 0; i < 200; ++i) {
        double t = rng.range(0, loop + fade);
        double f = rng.range(450, 1400);
        addTone(b, t, f, f * rng.range(1.3, 1.8), 0.03, {{1, 1}}, 0.003, rng.range(0.03, 0.07),
                rng.range(0.08, 0.25));
    }
    // The reverb has to come before the cross-fade: added afterwards, its tail would not carry
    // over the seam and the loop would audibly restart.
    reverbMono(b, 0.5, 0.5, 0.3);
    crossfadeLoop(b, samples(loop), samples(fade));
    return b;
}

// A steady hiss with drops over it, built to loop like water. The cutoff is constant here, so the
// lap length need not match any cycle.
Mono rain() {
    const double loop = 4.0, fade = 0.4;
    Mono b = buffer(loop + fade + 0.1);
    Noise noise(411);
    Svf bed;
    for (float& v : b) {
        bed.run(noise.next(), 3000, 0.6);
        v += 0.18f * bed.lp;
    }
    Rng rng(412);
    // 260 drops over 4.4 s come to about 59 a second. Each takes its own noise seed, and as in the
    // brook they also cover the part that is cross-faded.
    for (int i = 0; i < 260; ++i)
        addNoise(b, rng.range(0, loop + fade), 0.02, rng.range(1800, 6000), 2000, 4, 1, 0.0005, 0.008,
                 rng.range(0.1, 0.4), 413 + uint64_t(i));
    reverbMono(b, 0.4, 0.6, 0.2);
    crossfadeLoop(b, samples(loop), samples(fade));
    return b;
}

Mono donkey() {
    Mono b = buffer(1.8);
    // High "i" sounds alternate with low "a" sounds, roughly an octave or more apart, which gives
    // the hee-haw.
    const std::vector<Syllable> bray = {
        {0.34, 560, 700, 'i', 'i', 0.8},
        {0.42, 240, 180, 'a', 'o', 1.0},
        {0.32, 580, 690, 'i', 'e', 0.7},
        {0.48, 230, 170, 'a', 'o', 0.9},
    };
    addVoice(b, 0.02, bray, 0.9, 0.5, 1.0, 421);
    reverbMono(b, 0.4, 0.5, 0.25);
    return b;
}

Mono farm() {
    Mono b = buffer(1.2);
    // Three strokes 0.35 s apart. Each is a thump with a dull burst at the same instant, then a
    // faint, slower rustle 40 ms later. The seeds 431 to 433 and 435 to 437 do not overlap.
    for (int i = 0; i < 3; ++i) {
        addThump(b, 0.35 * i, 130, 80, 0.12, 0.6);
        addNoise(b, 0.35 * i, 0.1, 450, 300, 2, 1, 0.002, 0.06, 0.8, 431 + uint64_t(i));
        addNoise(b, 0.35 * i + 0.04, 0.25, 1800, 2400, 1.5, 1, 0.05, 0.15, 0.12, 435 + uint64_t(i));
    }
    reverbMono(b, 0.3, 0.6, 0.2);
    return b;
}

Mono income() {
    Mono b = buffer(1.0);
    Rng rng(441);
    // The jingle starts its seven pings at random within the first 0.35 s, so the two chimes at
    // 0.38 and 0.46 s always come after the last of them has begun.
    for (int i = 0; i < 7; ++i)
        addFm(b, rng.range(0, 0.35), rng.range(2600, 4200), 1.41, 3.0, 0.5, 0.001, 0.25, 0.25);
    addChime(b, 0.38, midiToHz(88), 0.5, 0.35);
    addChime(b, 0.46, midiToHz(95), 0.5, 0.3);
    reverbMono(b, 0.5, 0.4, 0.4);
    return b;
}

Mono knight() {
    Mono b = buffer(0.4);
    addThump(b, 0, 95, 60, 0.1, 0.7);
    addNoise(b, 0, 0.06, 1800, 900, 2, 1, 0.001, 0.04, 0.6, 451);
    // Armour ring: the partials at 1.55, 2.18 and 2.83 times 1210 Hz fit no harmonic series, so
    // the ear hears metal and not a note.
    addTone(b, 0.01, 1210, 1210, 0, {{1, 1}, {1.55, 0.8}, {2.18, 0.6}, {2.83, 0.4}}, 0.001, 0.16, 0.15);
    return b;
}

// A sung phrase given as MIDI notes: 76, 79, 81, then 83 falling to 81, and a final 79.
Mono elf() {
    Mono b = buffer(1.7);
    const std::vector<Syllable> song = {
        {0.22, midiToHz(76), midiToHz(76), 'a', 'a', 0.8}, {0.22, midiToHz(79), midiToHz(79), 'a', 'o', 0.9},
        {0.2, midiToHz(81), midiToHz(81), 'o', 'a', 0.9},  {0.28, midiToHz(83), midiToHz(81), 'a', 'a', 1.0},
        {0.45, midiToHz(79), midiToHz(79), 'a', 'o', 0.8},
    };
    addVoice(b, 0.02, song, 1.3, 1.0, 0.1, 461);
    reverbMono(b, 0.7, 0.4, 0.5);
    return b;
}

Mono karavel() {
    Mono b = buffer(2.4);
    addBell(b, 0, 660, 1.6, 0.5);
    addBell(b, 0.45, 660, 1.6, 0.45);
    // The hull creaks as it settles against the quay.
    Saw creak;
    // The saw's phase and the filter's memory must persist over the whole creak; resetting them
    // inside the loop would turn it into clicks.
    Svf f;
    // One second of creak is written from 0.9 s to 1.9 s. The index is not checked, so the 2.4 s
    // buffer must stay longer than that. The envelope's 0.2 + 0.4 + 0.4 s equals the loop's
    // length, so the creak has faded out when it stops.
    for (size_t i = 0; i < samples(1.0); ++i) {
        double t = double(i) / kRate;
        double hz = 85 + 20 * std::sin(2 * kPi * 1.3 * t);
        f.run(creak.next(hz), 600, 4);
        b[samples(0.9) + i] += float(0.12 * f.bp * arEnv(t, 0.2, 0.4, 0.4));
    }
    reverbMono(b, 0.6, 0.4, 0.35);
    return b;
}

Mono splash() {
    Mono b = buffer(1.0);
    addNoise(b, 0, 0.4, 1800, 350, 1.2, 1, 0.003, 0.25, 1.0, 481);
    addNoise(b, 0, 0.2, 500, 200, 0.7, 0, 0.002, 0.12, 0.8, 482);
    Rng rng(483);
    for (int i = 0; i < 14; ++i) {
        // Held in a variable because the slide ends at 1.7 times the starting pitch.
        double f = rng.range(500, 1500);
        addTone(b, 0.1 + rng.range(0, 0.6), f, f * 1.7, 0.03, {{1, 1}}, 0.002, 0.05, 0.2);
    }
    reverbMono(b, 0.5, 0.5, 0.3);
    return b;
}

Mono salute() {
    Mono b = buffer(1.8);
    addThump(b, 0, 70, 35, 0.6, 0.8);
    addNoise(b, 0, 0.9, 500, 100, 0.8, 0, 0.002, 0.6, 1.0, 491);
    Rng rng(492);
    for (int i = 0; i < 30; ++i) {
        // Multiplying two random numbers crowds the crackles towards the start: the average delay
        // is about 0.275 s after 0.12 s, where a single draw would give 0.55 s. None starts later
        // than 1.22 s.
        double t = 0.12 + rng.range(0, 1.1) * rng.uniform();
        addNoise(b, t, 0.02, rng.range(3000, 7000), 3000, 3, 2, 0.0005, 0.008, rng.range(0.2, 0.5),
                 493 + uint64_t(i));
    }
    for (int i = 0; i < 5; ++i)
        addChime(b, 0.2 + 0.12 * i, midiToHz(91 + 2 * (i % 3)), 0.4, 0.06);
    reverbMono(b, 0.8, 0.4, 0.5);
    return b;
}

// A bank of partials sliding together: vanishing falls, appearing rises.
Mono teleport(bool appear) {
    // The flag swaps the direction and the envelope shape together: appearing swells slowly over
    // 0.5 s, vanishing starts almost at once and dies away.
    Mono b = buffer(1.0);
    const double lo = 300, hi = 1800;
    const double ratios[] = {1.0, 1.5, 2.0, 2.5, 3.0};
    for (int i = 0; i < 5; ++i) {
        // Every partial covers the same ratio of 6, so the bank keeps its chord while it slides.
        // Appearing, the lowest goes from 150 to 900 Hz and the highest from 450 to 2700 Hz;
        // vanishing runs the same paths backwards.
        double f0 = (appear ? lo : hi) * ratios[i] / 2, f1 = (appear ? hi : lo) * ratios[i] / 2;
        addTone(b, 0.02 * i, f0, f1, 0.7, {{1, 1}}, appear ? 0.5 : 0.02, appear ? 0.4 : 0.8, 0.14);
    }
    addNoise(b, 0, 0.8, appear ? 400 : 4000, appear ? 4000 : 400, 2, 1, appear ? 0.5 : 0.05, 0.4, 0.4, 501);
    if (appear)
        addChime(b, 0.55, midiToHz(96), 0.4, 0.3);
    // Tremolo gives the shimmer.
    for (size_t i = 0; i < b.size(); ++i)
        b[i] *= float(0.75 + 0.25 * std::sin(2 * kPi * 14 * double(i) / kRate));
    // The reverb follows the tremolo, which swings the gain between 0.5 and 1.0 fourteen times a
    // second. In this order the echoes blur the pulsing; the other way round the tail itself would
    // be chopped.
    reverbMono(b, 0.7, 0.3, 0.5);
    return b;
}

Mono basicStructure() {
    // Three hammer knocks at 0, 0.18 and 0.36 s, then a rising major chord from 0.58 s to say that
    // the building stands.
    Mono b = buffer(1.6);
    for (int i = 0; i < 3; ++i)
        addWood(b, 0.18 * i, 700, 0.7, 511 + uint64_t(i));
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        addChime(b, 0.58 + 0.06 * i, midiToHz(notes[i]), 0.7, 0.3);
    reverbMono(b, 0.55, 0.4, 0.4);
    return b;
}

// ---- the characters' voices ----

Mono voice(const std::vector<Syllable>& s, double shift, double vib, double rough, uint64_t seed,
           double len) {
    // Returns the voice dry, so that callers can lay chimes or metal over it and then put one
    // reverb over everything. len must leave room for the syllables, the added layers and the
    // ringing.
    Mono b = buffer(len);
    addVoice(b, 0.01, s, shift, vib, rough, seed);
    return b;
}

Mono clickMerchant() {
    // The middle syllable ends in 0.0, which makes it a short gap between the two spoken ones. The
    // dwarf's voice uses the same device.
    Mono b = voice({{0.16, 190, 230, 'e', 'e'}, {0.05, 230, 230, 'e', 'e', 0.0}, {0.24, 240, 180, 'a', 'a'}},
                   1.0, 0.3, 0.1, 521, 0.8);
    addFm(b, 0.5, 3400, 1.41, 2.5, 0.5, 0.001, 0.25, 0.15);
    reverbMono(b, 0.3, 0.5, 0.2);
    return b;
}

Mono clickTroll() {
    Mono b = voice({{0.42, 95, 78, 'o', 'u'}}, 0.8, 0.2, 1.2, 531, 0.6);
    reverbMono(b, 0.3, 0.5, 0.2);
    return b;
}

Mono clickKnight() {
    Mono b = voice({{0.2, 140, 165, 'u', 'a'}}, 0.95, 0.1, 0.2, 541, 0.6);
    // A clink of armour over the end of the word, with partials off the harmonic series as in
    // knight.
    addTone(b, 0.2, 1500, 1500, 0, {{1, 1}, {1.53, 0.7}, {2.2, 0.4}}, 0.001, 0.25, 0.12);
    reverbMono(b, 0.3, 0.5, 0.2);
    return b;
}

Mono clickElf() {
    Mono b = voice({{0.18, 520, 620, 'i', 'a'}, {0.3, 660, 660, 'a', 'a'}}, 1.25, 1.0, 0.0, 551, 0.7);
    reverbMono(b, 0.6, 0.4, 0.4);
    return b;
}

Mono clickCaptain() {
    Mono b = voice({{0.2, 130, 150, 'a', 'a'}, {0.34, 165, 120, 'o', 'i'}}, 0.95, 0.2, 0.3, 561, 0.8);
    reverbMono(b, 0.4, 0.5, 0.25);
    return b;
}

Mono clickFairy() {
    // The three chimes that follow, at 0.2, 0.25 and 0.3 s, start as the voice is ending, so they
    // do not cover it.
    Mono b = voice({{0.22, 800, 1000, 'i', 'i', 0.6}}, 1.45, 1.0, 0.0, 571, 0.8);
    const int notes[] = {96, 100, 103};
    for (int i = 0; i < 3; ++i)
        addChime(b, 0.2 + 0.05 * i, midiToHz(notes[i]), 0.4, 0.2);
    reverbMono(b, 0.7, 0.3, 0.5);
    return b;
}

Mono clickDwarf() {
    Mono b = voice({{0.14, 115, 105, 'e', 'e'}, {0.06, 100, 100, 'e', 'e', 0.0}, {0.16, 112, 95, 'e', 'a'}},
                   0.85, 0.1, 0.7, 581, 0.6);
    reverbMono(b, 0.3, 0.5, 0.2);
    return b;
}

Mono clickKing() {
    Mono b = voice({{0.22, 125, 125, 'u', 'u', 0.7}, {0.26, 130, 175, 'u', 'a'}}, 1.0, 0.3, 0.1, 591, 0.7);
    reverbMono(b, 0.4, 0.5, 0.25);
    return b;
}

Mono clickMage() {
    Mono b = voice({{0.6, 150, 140, 'o', 'u'}}, 1.0, 1.5, 0.1, 601, 1.1);
    // Widely spaced notes, 7 and then 5 semitones apart, spell an open octave with no third, so
    // the chord is neither major nor minor.
    const int notes[] = {84, 91, 96};
    for (int i = 0; i < 3; ++i)
        addChime(b, 0.15 + 0.12 * i, midiToHz(notes[i]), 0.6, 0.12);
    reverbMono(b, 0.8, 0.3, 0.6);
    return b;
}

Mono clickDragon() {
    Mono b = voice({{0.6, 72, 55, 'a', 'o'}}, 0.7, 0.3, 1.5, 611, 1.0);
    // Modulating the gain 28 times a second, between 0.4 and 1.0, roughens the voice into a growl.
    // It runs before the thump is added, so the thump stays smooth.
    for (size_t i = 0; i < b.size(); ++i)
        b[i] *= float(0.7 + 0.3 * std::sin(2 * kPi * 28 * double(i) / kRate));
    addThump(b, 0.0, 60, 40, 0.4, 0.3);
    reverbMono(b, 0.6, 0.5, 0.35);
    return b;
}

// One row of the table. make takes no arguments, so a builder that needs a parameter has to be
// wrapped in a plain function. trimDb is added to the common level, and loop may be omitted for
// one-shot sounds.
struct Effect {
    const char* name;
    Mono (*make)();
    double trimDb;
    bool loop = false; // looped by the game: already joined end to start, so left uncut
};

// Fixes the flag so that the signature fits Effect::make; teleportAppear does the same for the
// other direction.
Mono teleportDisappear() {
    return teleport(false);
}
Mono teleportAppear() {
    return teleport(true);
}

// In the game's index order.
const Effect kEffects[] = {
    {"test_volume", testVolume, 0},
    {"water", water, -8, true},
    {"donkey", donkey, 0},
    {"farm", farm, 0},
    {"income", income, 0},
    {"knight", knight, -3},
    {"elf", elf, 0},
    {"karavel", karavel, 0},
    {"splash", splash, 0},
    {"rain", rain, -8, true},
    {"salute", salute, 0},
    {"teleport_disappear", teleportDisappear, 0},
    {"teleport_appear", teleportAppear, 0},
    {"basic_structure", basicStructure, 0},
    {"click_merchant", clickMerchant, 0},
    {"click_troll", clickTroll, 0},
    {"click_knight", clickKnight, 0},
    {"click_elf", clickElf, 0},
    {"click_captain", clickCaptain, 0},
    {"click_fairy", clickFairy, 0},
    {"click_dwarf", clickDwarf, 0},
    {"click_king", clickKing, 0},
    {"click_mage", clickMage, 0},
    {"click_dragon", clickDragon, 0},
    {"mouse_over_button", mouseOverButton, -8},
    {"click_button", clickButton, -4},
    {"chain_complete", chainComplete, 0},
    {"select_ball", selectBall, -8},
    {"add_ball", addBall, -2},
    {"gem", gem, 0},
    {"barrier_damage", barrierDamage, 0},
    {"freeze", freeze, 0},
    {"explosion", explosion, 0},
    {"boost", boost, 0},
    {"time", timeBonus, 0},
    {"time_2", timeAlert, -2},
    {"unfreeze", unfreeze, 0},
    {"bonus_pulse", bonusPulse, -3},
    {"color", colorSpread, 0},
};
// Stops the build if a row is lost or added by accident. Adding an effect on purpose means
// changing this number too.
static_assert(sizeof(kEffects) / sizeof(kEffects[0]) == 39);

// Builds, finishes, levels and writes one effect at a time, so only one buffer is held at once.
void generateEffects(const Context& ctx) {
    for (const Effect& e : kEffects) {
        Mono s = e.make();
        if (!e.loop)
            finish(s);
        // Levelling comes after finish, so it measures the sound as it will be stored. The trim is
        // in decibels and simply adds: water aims at -17 - 8 = -25 dBFS, knight at -20.
        normalise(s, kEffectLevelDb + e.trimDb);
        writeOgg(ctx, std::string("sound/") + e.name + ".ogg", s, kEffectQuality);
    }
}

// generateEffects is local to this source, so this global object is what makes it reachable from
// outside, under the name given here.
Generator reg("sound_effects", &generateEffects);

} // namespace
} // namespace contentgen::snd
