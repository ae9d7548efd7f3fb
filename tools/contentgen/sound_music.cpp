// The music: sound/menu.ogg and the level tracks sound/track01.ogg ... Each piece is
// composed from a chord progression and a fixed seed: a warm pad, a plucked arpeggio,
// a soft bass, a bell-like melody built from repeated motifs and, in the level tracks,
// light percussion. Every piece is a whole number of bars and its ringing past the last
// bar is folded onto the first, so the game's loop joins without a click.
#include "Generator.h"
#include "sound_Kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace contentgen::snd {
namespace {

constexpr double kMusicLevelDb = -15.0;
constexpr float kMusicQuality = 0.3f;
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

struct Piece {
    const char* file;
    uint64_t seed;
    double bpm;
    int key;                      // MIDI note of the tonic
    std::vector<int> progression; // scale degree (0 = I) of each bar; the piece's length in bars
    std::vector<int> form;        // per 4-bar phrase: melody motif number, -1 = no melody
    bool drums;
    double reverb;
    double padLevel, arpLevel, melodyLevel;
    int melodyVoice; // 0 electric piano, 1 wooden mallet, 2 soft flute
};

// One melody note in the piece's own voice.
void addMelodyNote(Mono& m, int voice, double t, double dur, int note) {
    const double hz = midiToHz(note);
    switch (voice) {
    case 1: // struck wood: quick, bright, a touch of the fourth harmonic
        addFm(m, t, hz, 4.0, 1.6, 0.1, 0.002, 0.5 + 0.3 * dur, 0.5);
        addTone(m, t, hz, hz, 0, {{1, 1}, {4.0, 0.15}}, 0.002, 0.6 + 0.3 * dur, 0.25);
        break;
    case 2: // breathy, sustained for the written length, with a slow vibrato
        addTone(m, t, hz, hz, 0, {{1, 1}, {2, 0.25}, {3, 0.08}}, 0.06, 0.25 + dur, 0.35);
        addNoise(m, t, dur + 0.2, hz * 2, hz * 2, 8, 1, 0.05, 0.15 + dur, 0.05,
                 uint64_t(note) * 131 + uint64_t(t * 100));
        break;
    default:
        addFm(m, t, hz, 1.0, 3.2, 0.4, 0.004, 0.6 + dur, 0.45);
        addChime(m, t, midiToHz(note + 12), 0.5 + dur * 0.5, 0.16);
        break;
    }
}

// MIDI note of scale degree `degree` (may exceed 6 or be negative) above the key.
int scaleNote(int key, int degree) {
    int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return key + 12 * octave + kMajor[degree - 7 * octave];
}

// The chord's notes, each moved by octaves into [lo, lo + 12).
std::vector<int> chordIn(int key, int degree, int lo, bool seventh) {
    std::vector<int> notes;
    for (int k = 0; k < (seventh ? 4 : 3); ++k) {
        int n = scaleNote(key, degree + 2 * k);
        while (n < lo)
            n += 12;
        while (n >= lo + 12)
            n -= 12;
        notes.push_back(n);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

void mixIn(Stereo& out, const Mono& m, double pan, double level) {
    const float l = float(level * std::cos(0.25 * kPi * (1 + pan)));
    const float r = float(level * std::sin(0.25 * kPi * (1 + pan)));
    for (size_t i = 0; i < m.size(); ++i) {
        out.l[i] += m[i] * l;
        out.r[i] += m[i] * r;
    }
}

// Two slightly detuned saws per note through a slowly breathing low-pass.
void renderPad(Mono& left, Mono& right, double t0, double dur, int note, double level, uint64_t seed) {
    Saw a, b;
    Rng rng(seed);
    a.phase = rng.uniform();
    b.phase = rng.uniform();
    Svf fa, fb;
    const double hz = midiToHz(note);
    const double attack = 0.7, release = 1.2;
    const size_t start = samples(t0);
    const size_t end = std::min(left.size(), start + samples(dur + release));
    for (size_t i = start; i < end; ++i) {
        const double t = double(i - start) / kRate;
        if (((i - start) & 63) == 0) {
            const double cut = 1400 + 600 * std::sin(2 * kPi * (t0 + t) / 7.0);
            fa.setup(cut, 0.8);
            fb.setup(cut, 0.8);
        }
        fa.tick(a.next(hz * 1.0035));
        fb.tick(b.next(hz * 0.9965));
        const float env = float(level * arEnv(t, attack, std::max(0.0, dur - attack), release));
        left[i] += fa.lp * env;
        right[i] += fb.lp * env;
    }
}

// A melody motif: four bars of (start in eighths, length in eighths, scale step).
struct Note {
    int at, len, step;
};

std::vector<Note> makeMotif(Rng& rng) {
    static const std::vector<std::vector<std::pair<int, int>>> rhythms = {
        {{0, 3}, {3, 1}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},
        {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
        {{0, 4}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
        {{0, 2}, {2, 1}, {3, 1}, {4, 4}, {8, 3}, {11, 1}, {12, 4}},
        {{0, 6}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
    };
    std::vector<Note> motif;
    int step = 0;
    for (int half = 0; half < 2; ++half) {
        const auto& r = rhythms[size_t(rng.below(int(rhythms.size())))];
        for (auto [at, len] : r) {
            // Mostly stepwise, sometimes a leap of a third; strong beats snap to chord tones later.
            int move = rng.below(10) < 7 ? (rng.below(2) ? 1 : -1) : (rng.below(2) ? 2 : -2);
            step = std::clamp(step + move, -3, 5);
            motif.push_back({half * 16 + at, len, step});
        }
    }
    motif.back().len = std::max(motif.back().len, 4); // phrases end on a held note
    return motif;
}

// A piece's beat and bar lengths, in samples and in seconds.
struct Timing {
    size_t beat, bar, bars, length, total;
    double beatSec, barSec;
};

// The chord tone of the bar nearest a scale degree (within three steps), the degree
// itself when none is.
int nearestChordTone(int degree, int chordRoot) {
    int best = degree, bestDist = 99;
    for (int d = degree - 3; d <= degree + 3; ++d) {
        int rel = ((d - chordRoot) % 7 + 7) % 7;
        if ((rel == 0 || rel == 2 || rel == 4) && std::abs(d - degree) < bestDist) {
            best = d;
            bestDist = std::abs(d - degree);
        }
    }
    return best;
}

// The pad: the chords held through each bar, spread across both sides.
void padPart(Stereo& mix, const Piece& p, const Timing& tm) {
    const size_t total = tm.total, bars = tm.bars;
    const double barSec = tm.barSec;
    Mono l(total), r(total);
    for (size_t b = 0; b < bars; ++b) {
        bool seventh = (b % 4) == 3;
        for (int n : chordIn(p.key, p.progression[b], p.key - 6, seventh))
            renderPad(l, r, b * barSec, barSec, n, 1.0, p.seed * 31 + b * 7 + uint64_t(n));
    }
    for (size_t i = 0; i < total; ++i) {
        mix.l[i] += float(p.padLevel) * (0.8f * l[i] + 0.2f * r[i]);
        mix.r[i] += float(p.padLevel) * (0.2f * l[i] + 0.8f * r[i]);
    }
}

// The bass: root on beat one, fifth or root on beat three, a passing eighth before the next bar.
void bassPart(Stereo& mix, const Piece& p, const Timing& tm, Rng& rng) {
    const size_t total = tm.total, bars = tm.bars;
    const double barSec = tm.barSec, beatSec = tm.beatSec;
    Mono m(total);
    for (size_t b = 0; b < bars; ++b) {
        int root = scaleNote(p.key - 24, p.progression[b]);
        if (root > p.key - 12)
            root -= 12;
        double t = b * barSec;
        addTone(m, t, midiToHz(root), midiToHz(root), 0, {{1, 1}, {2, 0.35}, {3, 0.1}}, 0.01, 1.6, 0.5);
        int third = rng.below(2) ? root + 7 : root;
        addTone(m, t + 2 * beatSec, midiToHz(third), midiToHz(third), 0, {{1, 1}, {2, 0.35}, {3, 0.1}}, 0.01,
                1.2, 0.4);
        if (p.drums)
            addTone(m, t + 3.5 * beatSec, midiToHz(root + 12), midiToHz(root + 12), 0, {{1, 1}, {2, 0.3}},
                    0.01, 0.4, 0.25);
    }
    mixIn(mix, m, 0.0, 1.0);
}

// The arpeggio in eighths, alternating sides.
void arpeggioPart(Stereo& mix, const Piece& p, const Timing& tm, Rng& rng) {
    const size_t total = tm.total, bars = tm.bars;
    const double barSec = tm.barSec, beatSec = tm.beatSec;
    Mono left(total), right(total);
    static const int patterns[3][8] = {
        {0, 1, 2, 1, 3, 1, 2, 1}, {0, 2, 1, 2, 3, 2, 1, 2}, {0, 1, 2, 3, 2, 1, 2, 1}};
    const int* pattern = patterns[p.seed % 3];
    for (size_t b = 0; b < bars; ++b) {
        std::vector<int> tones = chordIn(p.key, p.progression[b], p.key + 7, false);
        tones.push_back(tones[0] + 12);
        for (int e = 0; e < 8; ++e) {
            double t = b * barSec + e * beatSec / 2;
            double amp = (e % 2 == 0 ? 0.5 : 0.35) * (0.9 + 0.2 * rng.uniform());
            Mono& side = (e % 2 == 0) ? left : right;
            addPluck(side, t, midiToHz(tones[size_t(pattern[e])]), 1.2, amp, 0.65,
                     p.seed * 977 + b * 8 + uint64_t(e));
        }
    }
    mixIn(mix, left, -0.5, p.arpLevel);
    mixIn(mix, right, 0.5, p.arpLevel);
}

// The melody: motifs per 4-bar phrase, pitches pulled onto chord tones on the strong beats.
void melodyPart(Stereo& mix, const Piece& p, const Timing& tm, Rng& rng) {
    const size_t total = tm.total, bars = tm.bars;
    const double barSec = tm.barSec, beatSec = tm.beatSec;
    std::vector<std::vector<Note>> motifs;
    for (int i = 0; i < 4; ++i)
        motifs.push_back(makeMotif(rng));
    Mono m(total);
    const int base = 7; // the melody sits an octave above the key, around the fifth
    for (size_t phrase = 0; phrase * 4 < bars; ++phrase) {
        int which = p.form[phrase % p.form.size()];
        if (which < 0)
            continue;
        for (const Note& n : motifs[size_t(which)]) {
            size_t b = phrase * 4 + size_t(n.at / 8);
            if (b >= bars)
                break;
            int degree = base + n.step;
            if (n.at % 4 == 0)
                degree = nearestChordTone(degree, p.progression[b]);
            int note = scaleNote(p.key + 12, degree - 7);
            double t = phrase * 4 * barSec + n.at * beatSec / 2;
            double dur = n.len * beatSec / 2;
            addMelodyNote(m, p.melodyVoice, t, dur, note);
        }
    }
    mixIn(mix, m, 0.1, p.melodyLevel);
}

// Percussion: a soft kick, a shaker on the eighths and a finger snap on two and four.
void percussionPart(Stereo& mix, const Piece& p, const Timing& tm) {
    const size_t total = tm.total, bars = tm.bars;
    const double barSec = tm.barSec, beatSec = tm.beatSec;
    Mono m(total);
    for (size_t b = 0; b < bars; ++b) {
        double t = b * barSec;
        addThump(m, t, 90, 45, 0.35, 0.6);
        addThump(m, t + 2 * beatSec, 90, 45, 0.35, 0.45);
        for (int e = 0; e < 8; ++e)
            addNoise(m, t + e * beatSec / 2, 0.06, 7000, 6000, 1, 2, 0.003, 0.04, e % 2 ? 0.12 : 0.07,
                     p.seed + b * 16 + uint64_t(e));
        for (int k : {1, 3})
            addNoise(m, t + k * beatSec, 0.08, 1800, 1500, 2, 1, 0.001, 0.06, 0.35,
                     p.seed * 3 + b * 4 + uint64_t(k));
    }
    mixIn(mix, m, -0.1, 0.6);
}

Stereo render(const Piece& p) {
    Rng rng(p.seed);
    Timing tm;
    tm.beat = samples(60.0 / p.bpm);
    tm.bar = tm.beat * 4;
    tm.bars = p.progression.size();
    tm.length = tm.bar * tm.bars;
    tm.beatSec = double(tm.beat) / kRate;
    tm.barSec = double(tm.bar) / kRate;
    tm.total = tm.length + samples(6.0); // room for the ringing that folds onto the start

    Stereo mix(tm.total);
    padPart(mix, p, tm);
    bassPart(mix, p, tm, rng);
    arpeggioPart(mix, p, tm, rng);
    melodyPart(mix, p, tm, rng);
    if (p.drums)
        percussionPart(mix, p, tm);

    Stereo wet;
    Reverb(0.75, 0.45, 1.0).process(mix, wet, p.reverb);
    foldLoop(wet, tm.length);
    return wet;
}

// Progressions by scale degree: I=0 ii=1 iii=2 IV=3 V=4 vi=5.
const std::vector<Piece>& pieces() {
    static const std::vector<Piece> list = {
        // D major, unhurried, no drums: the valley at dusk.
        {.file = "sound/menu.ogg",
         .seed = 101,
         .bpm = 76,
         .key = 62,
         .progression = {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 4, 0, 0, 0, 5, 3, 4, 0, 5, 1, 4},
         .form = {0, 1, -1, 2, 0, 3},
         .drums = false,
         .reverb = 0.9,
         .padLevel = 0.38,
         .arpLevel = 0.5,
         .melodyLevel = 0.65,
         .melodyVoice = 0},
        // F major, bright and steady.
        {.file = "sound/track01.ogg",
         .seed = 202,
         .bpm = 100,
         .key = 65,
         .progression = {0, 4, 5, 3, 0, 4, 5, 3, 1, 4, 0, 5, 1, 3, 4, 4,
                         0, 4, 5, 3, 0, 4, 5, 3, 3, 4, 2, 5, 1, 4, 0, 0},
         .form = {0, 0, 1, 2, 0, 0, 3, 1},
         .drums = true,
         .reverb = 0.6,
         .padLevel = 0.3,
         .arpLevel = 0.5,
         .melodyLevel = 0.65,
         .melodyVoice = 1},
        // C major from its relative minor: pensive lanterns.
        {.file = "sound/track02.ogg",
         .seed = 303,
         .bpm = 92,
         .key = 60,
         .progression = {5, 3, 0, 4, 5, 3, 0, 4, 1, 2, 5, 5, 1, 3, 4, 4, 5, 3, 0, 4, 5, 3, 0, 4, 3, 4, 5, 5},
         .form = {0, 1, 2, 0, 1, 3, 2},
         .drums = true,
         .reverb = 0.7,
         .padLevel = 0.33,
         .arpLevel = 0.5,
         .melodyLevel = 0.6,
         .melodyVoice = 2},
        // G major, lively.
        {.file = "sound/track03.ogg",
         .seed = 404,
         .bpm = 108,
         .key = 67,
         .progression = {0, 3, 5, 4, 0, 3, 5, 4, 3, 0, 1, 4, 3, 0, 1, 4,
                         0, 3, 5, 4, 0, 3, 5, 4, 5, 2, 3, 0, 1, 1, 4, 4},
         .form = {0, 1, 0, 2, 3, -1, 0, 1},
         .drums = true,
         .reverb = 0.6,
         .padLevel = 0.3,
         .arpLevel = 0.55,
         .melodyLevel = 0.65,
         .melodyVoice = 0},
        // E flat major, gentle and wide.
        {.file = "sound/track04.ogg",
         .seed = 505,
         .bpm = 84,
         .key = 63,
         .progression = {0, 2, 3, 0, 5, 1, 4, 4, 0, 2, 3, 0, 5, 1, 4, 0, 3, 4, 2, 5, 3, 4, 0, 0},
         .form = {0, 1, 2, 3, 0, 1},
         .drums = true,
         .reverb = 0.8,
         .padLevel = 0.38,
         .arpLevel = 0.45,
         .melodyLevel = 0.6,
         .melodyVoice = 1},
    };
    return list;
}

void generatePiece(const Context& ctx, size_t index) {
    const Piece& p = pieces()[index];
    Stereo s = render(p);
    normalise(s, kMusicLevelDb);
    writeOgg(ctx, p.file, s, kMusicQuality);
}

// One generator per piece, so that they render side by side.
void menu(const Context& ctx) {
    generatePiece(ctx, 0);
}
void track01(const Context& ctx) {
    generatePiece(ctx, 1);
}
void track02(const Context& ctx) {
    generatePiece(ctx, 2);
}
void track03(const Context& ctx) {
    generatePiece(ctx, 3);
}
void track04(const Context& ctx) {
    generatePiece(ctx, 4);
}

Generator regMenu("sound_music_menu", &menu);
Generator reg1("sound_music_track01", &track01);
Generator reg2("sound_music_track02", &track02);
Generator reg3("sound_music_track03", &track03);
Generator reg4("sound_music_track04", &track04);

} // namespace
} // namespace contentgen::snd
