// Board items other than the spheres: obstacles, bonus icons, the magic sphere, link line
// textures and the editor's random-colour and no-rim icons.
#include "board_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace contentgen {
namespace board {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The stone is drawn around (17, 17) with radius 14.5, not around the middle at 18. That leaves
// 2.5 px at the left and top and 4.5 px at the right and bottom, where the shadow falls.
constexpr int kObstacleFrame = 36;
constexpr int kBonusFrame = 32;
// Columns of the bonus sheet, one per step of the loop. The contact sheet reaches the clock row as
// frame 2 * 12 with the 12 written out, so a change here has to be made there too.
constexpr int kBonusFrames = 12;
// Rows of the bonus sheet. bonusIcon has four numbered cases and a default, so a sixth row would
// repeat the snowflake until it gets a case of its own.
constexpr int kBonusKinds = 5;

// The pattern needs exactly one %s, which takes the name of the size. The index is not checked, so
// it must lie below kSizes, and a result longer than 127 characters is cut off.
std::string sizePath(const char* pattern, int size) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, kSizeNames[size]);
    return buf;
}

struct StoneLook {
    Rgb light, base, dark;
};

// type 0: the 3-hit sandstone, 1: the 5-hit slate, 2: the indestructible iron-bound stone.
StoneLook stoneLook(int type) {
    switch (type) {
    case 0:
        return {hex(0xf0c98a), hex(0xb8824a), hex(0x5a3620)};
    case 1:
        return {hex(0xaab4d8), hex(0x5c6690), hex(0x232848)};
    // Type 2 lands here, and so does any other value, so each call returns a complete set of
    // colours.
    default:
        return {hex(0x5a6084), hex(0x262b44), hex(0x0c0f20)};
    }
}

// Adds one crack to the current path without stroking it, so the caller can draw a whole set in
// one go. It starts on the circle of radius r and works inwards by 0.55 to 0.95 of r. With r = 14
// it ends between 0.7 and 6.3 px from the centre.
void crack(cairo_t* cr, double cx, double cy, double r, Rng& rng) {
    double a = rng.range(0, 2 * kPi);
    double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
    cairo_move_to(cr, x, y);
    double len = rng.range(0.55, 0.95) * r;
    int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        double k = len * i / steps;
        // Each jitter is measured from the starting angle and not from the previous point, so the
        // line zigzags about one radius and cannot wander round the stone.
        double jitter = rng.range(-0.35, 0.35);
        x = cx + std::cos(a + jitter) * (r - k);
        y = cy + std::sin(a + jitter) * (r - k);
        cairo_line_to(cr, x, y);
        // The draw happens only at the second of the four points, so a crack has at most one
        // branch. Adding or reordering random draws changes the shape of the cracks that follow.
        if (i == 2 && rng.uniform() < 0.6) {
            // A short branch off the main crack.
            double bx = x + std::cos(a + kPi / 2) * r * 0.25, by = y + std::sin(a + kPi / 2) * r * 0.25;
            cairo_line_to(cr, bx, by);
            // Goes back to the fork, otherwise the next segment would carry on from the tip of the
            // branch.
            cairo_move_to(cr, x, y);
        }
    }
}

// The stone itself: its rough outline filled with its colours, painted grain, darker with
// every hit taken.
void stoneBody(cairo_t* cr, double cx, double cy, double r, int type, const StoneLook& look, uint64_t seed,
               double damage) {
    // The outline depends on type and seed but not on damage, so a stone keeps its shape from one
    // hit to the next.
    stonePath(cr, cx, cy, r, type == 1 ? 8 : 10, seed, type == 1 ? 0.06 : 0.14);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 5, cy - 6, 1, cx, cy, r * 1.25);
    addStop(p, 0, look.light);
    addStop(p, 0.5, look.base);
    addStop(p, 1, look.dark);
    cairo_set_source(cr, p);
    // The path is kept because the same outline becomes the clip for the grain and the damage
    // tint.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Painted grain so the stone is not a flat gradient.
    Rng grain(seed * 7);
    // The spots are scattered over the square around the stone, and the clip cuts off those that
    // fall outside the outline. The generator is seeded from the stone alone, so the grain stays
    // put as damage grows.
    for (int i = 0; i < 14; ++i) {
        double gx = cx + grain.range(-r, r), gy = cy + grain.range(-r, r);
        glow(cr, gx, gy, grain.range(1.5, 3.5), grain.uniform() < 0.5 ? look.light : look.dark, 0.25);
    }
    // Paints a dark veil over the clipped stone. A 3-hit stone with one hit left has damage 2/3,
    // which gives an alpha of about 0.15, and an unhit stone gets none.
    setColour(cr, look.dark, 0.22 * damage);
    cairo_paint(cr);
    cairo_restore(cr);
    setColour(cr, look.dark, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Iron band with rivets and a lantern-gold keystone: this one never breaks.
void ironBand(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * kPi);
    setColour(cr, hex(0x8e97ad), 0.9);
    cairo_set_line_width(cr, 2.6);
    // The same circle is stroked twice: the dark 0.8 px line runs down the middle of the pale 2.6
    // px one and leaves a pale edge of 0.9 px on each side.
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0x2a2f48), 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // Starting at 45 degrees puts the four rivets on the diagonals, on the centre line of the
        // band.
        double a = kPi / 4 + i * kPi / 2;
        double x = cx + std::cos(a) * r * 0.62, y = cy + std::sin(a) * r * 0.62;
        cairo_arc(cr, x, y, 1.6, 0, 2 * kPi);
        setColour(cr, hex(0xdfe6f5));
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx, cy - 4.5);
    cairo_line_to(cr, cx + 3.5, cy);
    cairo_line_to(cr, cx, cy + 4.5);
    cairo_line_to(cr, cx - 3.5, cy);
    cairo_close_path(cr);
    setColour(cr, pal::gold);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x7a4a10));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    glow(cr, cx - 1, cy - 1.5, 2.2, hex(0xffffff), 0.8);
}

// Cracks grow with the hits taken.
void stoneCracks(cairo_t* cr, double cx, double cy, double r, int type, const StoneLook& look, uint64_t seed,
                 int hitsTaken) {
    // The seed is the same for each damage frame, so a later frame repeats the cracks of the
    // earlier one and adds new ones after them. Seeding by hits taken would make the cracks jump
    // about.
    Rng rng(seed * 31);
    // Sandstone shows 0, 3 and 6 cracks over its three frames, slate 0, 2, 4, 6 and 8 over its
    // five.
    int cracks = hitsTaken * (type == 0 ? 3 : 2);
    for (int i = 0; i < cracks; ++i)
        crack(cr, cx, cy, r - 0.5, rng);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.4);
    setColour(cr, scale(look.dark, 0.6), 0.9);
    cairo_stroke_preserve(cr);
    cairo_save(cr);
    cairo_translate(cr, 0.7, 0.7);
    cairo_set_line_width(cr, 0.6);
    setColour(cr, look.light, 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
}

// Studs show the hits that remain: a triangle of three, a ring of five.
void stoneStuds(cairo_t* cr, double cx, double cy, const StoneLook& look, int hitsLeft, int maxHits) {
    for (int i = 0; i < maxHits; ++i) {
        // The first stud sits at the top and the rest follow clockwise, since y grows downwards.
        // For three studs the angles are -90, 30 and 150 degrees.
        double a = -kPi / 2 + i * 2 * kPi / maxHits;
        double sr = maxHits == 3 ? 6.0 : 7.0;
        double x = cx + std::cos(a) * sr, y = cy + std::sin(a) * sr;
        // Studs go out from the end of the ring: with 2 of 3 hits left, the first two are gold and
        // the third is a smaller dark socket.
        if (i < hitsLeft) {
            cairo_arc(cr, x, y, 2.4, 0, 2 * kPi);
            cairo_pattern_t* g = cairo_pattern_create_radial(x - 0.8, y - 0.8, 0, x, y, 2.4);
            addStop(g, 0, pal::warmWhite);
            addStop(g, 0.5, pal::gold);
            addStop(g, 1, pal::goldRimDark);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            setColour(cr, hex(0x5a3a10), 0.9);
            cairo_set_line_width(cr, 0.7);
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, x, y, 2.0, 0, 2 * kPi);
            setColour(cr, scale(look.dark, 0.5), 0.75);
            cairo_fill(cr);
        }
    }
}

// Paints from back to front: shadow, body, then either the iron band or the cracks with the studs
// over them. hitsLeft should lie between 0 and maxHits, as the difference sets both the tint and
// the number of cracks.
void drawStone(cairo_t* cr, double cx, double cy, int type, int hitsLeft, int maxHits) {
    const double r = 14.5;
    const StoneLook look = stoneLook(type);
    // Depends on the type only, giving 101, 118 and 135, so the frames of one obstacle show the
    // same stone.
    const uint64_t seed = 101 + uint64_t(type) * 17;

    // Soft shadow to the lower right.
    cairo_save(cr);
    cairo_translate(cr, cx + 2.5, cy + 3);
    // Scaling after the translation flattens the shadow about its own centre, without shifting it.
    cairo_scale(cr, 1, 0.85);
    glow(cr, 0, 0, r * 1.15, pal::night, 0.55);
    cairo_restore(cr);

    // Damage darkens the stone a little with every hit.
    double damage = maxHits > 0 ? double(maxHits - hitsLeft) / maxHits : 0;
    stoneBody(cr, cx, cy, r, type, look, seed, damage);
    if (type == 2) {
        ironBand(cr, cx, cy, r);
        return;
    }
    stoneCracks(cr, cx, cy, r, type, look, seed, maxHits - hitsLeft);
    stoneStuds(cr, cx, cy, look, hitsLeft, maxHits);
}

// The shared backing of the bonus icons, drawn first so the symbol lies on top. c serves as both x
// and y. In a 32 px frame c is 16, and the outer ring ends 14.65 px from it, inside the frame.
void badge(cairo_t* cr, double c) {
    cairo_arc(cr, c, c, 13, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - 4, c - 4, 1, c, c, 14);
    addStop(p, 0, pal::violet, 0.92);
    addStop(p, 1, pal::night, 0.92);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, pal::gold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, 14.2, 0, 2 * kPi);
    setColour(cr, hex(0x5a3a10), 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

// ColorSpread: petals of every sphere colour turning around a light.
void colorSpreadIcon(cairo_t* cr, double c, double t) {
    double turn = t * 2 * kPi / kColours;
    for (int i = 0; i < kColours; ++i) {
        double a = turn + i * 2 * kPi / kColours - kPi / 2;
        cairo_save(cr);
        // Petal centres lie 6 px out and each petal is turned to point outwards. With a half
        // length of 4.2 it spans 1.8 to 10.2 px from the centre, inside the badge's radius of 13.
        cairo_translate(cr, c + std::cos(a) * 6, c + std::sin(a) * 6);
        cairo_rotate(cr, a);
        cairo_scale(cr, 4.2, 2.6);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        setColour(cr, sphereColour(i));
        cairo_fill(cr);
    }
    glow(cr, c, c, 5 + std::sin(t * 2 * kPi), hex(0xffffff), 0.95);
}

// Explosion: a round charge with a sparking fuse.
void explosionIcon(cairo_t* cr, double c, double t) {
    cairo_arc(cr, c - 1.5, c + 2, 7, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - 4, c - 1, 0.5, c - 1.5, c + 2, 7);
    addStop(p, 0, hex(0x8a8fb0));
    addStop(p, 1, hex(0x1a1c30));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, c + 1.5, c - 6.5, 3.5, 3);
    setColour(cr, hex(0x9aa0c0));
    cairo_fill(cr);
    cairo_move_to(cr, c + 3.2, c - 6.5);
    cairo_curve_to(cr, c + 4, c - 9, c + 6, c - 9, c + 7, c - 8);
    setColour(cr, pal::woodLight);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Three whole pulses per loop, so the last frame leads back into the first. With 12 frames a
    // pulse takes four of them: 0.5, 1, 0.5, 0.
    double flick = 0.5 + 0.5 * std::sin(t * 2 * kPi * 3);
    glow(cr, c + 7.5, c - 8.5, 5 + 1.5 * flick, pal::ember, 0.9);
    sparkle(cr, c + 7.5, c - 8.5, 3.5 + 2 * flick, pal::gold, 1.0, t * 2 * kPi);
}

// Time: a clock whose hand turns once per loop.
void timeIcon(cairo_t* cr, double c, double t) {
    cairo_arc(cr, c, c, 8.5, 0, 2 * kPi);
    setColour(cr, pal::parchment);
    cairo_fill_preserve(cr);
    setColour(cr, pal::goldRimDark);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        // Marks at the quarters start further in and are 2.2 px long, the others 1.2 px.
        double in = (i % 3) ? 6.4 : 5.4;
        cairo_move_to(cr, c + std::cos(a) * in, c + std::sin(a) * in);
        cairo_line_to(cr, c + std::cos(a) * 7.6, c + std::sin(a) * 7.6);
    }
    setColour(cr, pal::inkBrown);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Starts at twelve o'clock and moves 30 degrees per frame. The short hand below stays still
    // and is drawn over this one.
    double a = -kPi / 2 + t * 2 * kPi;
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + std::cos(a) * 6.5, c + std::sin(a) * 6.5);
    setColour(cr, hex(0xb02a20));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + 3.5, c - 2);
    setColour(cr, pal::inkBrown);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// Boost: two chevrons with light climbing through them.
void boostIcon(cairo_t* cr, double c, double t) {
    for (int i = 0; i < 2; ++i) {
        double y = c + 5 - i * 7;
        // The upper chevron (i = 1) runs a quarter loop behind the lower one, so the light seems
        // to rise. The lower is brightest at frame 3, the upper at frame 6.
        double light = 0.5 + 0.5 * std::sin((t - i * 0.25) * 2 * kPi);
        cairo_move_to(cr, c - 7, y + 2);
        cairo_line_to(cr, c, y - 5);
        cairo_line_to(cr, c + 7, y + 2);
        cairo_line_to(cr, c + 7, y + 5);
        cairo_line_to(cr, c, y - 2);
        cairo_line_to(cr, c - 7, y + 5);
        cairo_close_path(cr);
        setColour(cr, mix(pal::amber, pal::warmWhite, light));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x6a3a08), 0.9);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// Unfreeze: a snowflake melting in a warm glow.
void unfreezeIcon(cairo_t* cr, double c, double t) {
    glow(cr, c, c, 11, pal::ember, 0.45 + 0.2 * std::sin(t * 2 * kPi));
    cairo_save(cr);
    cairo_translate(cr, c, c);
    // A sixth of a turn is enough for a seamless loop, because the flake looks the same every 60
    // degrees. That is 5 degrees per frame.
    cairo_rotate(cr, t * 2 * kPi / 6);
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -8.5);
        cairo_move_to(cr, 0, -5);
        cairo_line_to(cr, 2.6, -7.4);
        cairo_move_to(cr, 0, -5);
        cairo_line_to(cr, -2.6, -7.4);
        cairo_rotate(cr, kPi / 3);
    }
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, hex(0x2c4a80), 0.9);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xe8f6ff));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // The line cap stays set on the context after a stroke, so it is put back to cairo's default
    // for whatever is drawn next.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void bonusIcon(cairo_t* cr, int kind, double t) {
    // Half the frame, given to the icons as both centre coordinates. t runs from 0 up to but not
    // including 1.
    const double c = kBonusFrame / 2.0;
    badge(cr, c);
    switch (kind) {
    case 0:
        colorSpreadIcon(cr, c, t);
        break;
    case 1:
        explosionIcon(cr, c, t);
        break;
    case 2:
        timeIcon(cr, c, t);
        break;
    case 3:
        boostIcon(cr, c, t);
        break;
    default:
        unfreezeIcon(cr, c, t);
        break;
    }
}

void questionMark(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    // cairo joins an arc to an existing current point with a straight line, so any leftover path
    // is dropped first.
    cairo_new_path(cr);
    cairo_arc(cr, 0, -0.32, 0.42, -kPi * 1.05, kPi * 0.3);
    cairo_curve_to(cr, 0.2, 0.05, 0.0, 0.08, 0.0, 0.35);
    // The scale is undone before stroking because the line widths below already contain s. Under
    // the scale they would be multiplied by it twice.
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.26);
    setColour(cr, pal::inkBrown, 0.8);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.16);
    setColour(cr, hex(0xffffff));
    cairo_stroke(cr);
    // The dot has no colour call of its own and takes the white set for the stroke above.
    cairo_arc(cr, cx, cy + s * 0.72, s * 0.13, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void randomSphere(cairo_t* cr, double c, double r) {
    // All seven colours in slices under one shading: "any colour".
    for (int i = 0; i < kColours; ++i) {
        // The first slice starts at the top, and each ends where the next begins. Seven slices
        // cover about 51.4 degrees each.
        double a0 = -kPi / 2 + i * 2 * kPi / kColours, a1 = a0 + 2 * kPi / kColours;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, r, a0, a1);
        cairo_close_path(cr);
        setColour(cr, sphereColour(i));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    // cairo_paint fills the whole clip area, so without this the shading would spill into the
    // corners of the frame.
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - 0.38 * r, c - 0.42 * r, 0, c, c, 1.1 * r);
    addStop(p, 0, hex(0xffffff), 0.55);
    addStop(p, 0.45, hex(0xffffff), 0.0);
    addStop(p, 0.8, pal::night, 0.2);
    addStop(p, 1, pal::night, 0.6);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // The stroke is 1.2 px wide, so drawing it 0.6 px inside puts its outer edge exactly at r and
    // the sphere does not grow.
    cairo_arc(cr, c, c, r - 0.6, 0, 2 * kPi);
    setColour(cr, pal::deep, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    questionMark(cr, c, c - 0.12 * r, r * 0.62);
}

} // namespace

namespace {

// The three obstacles, the breakable ones in a frame per hit left.
void obstaclePictures(Pictures& out) {
    addPicture(out, "gfx/elements/obstacle0.png", drawSingle(kObstacleFrame, kObstacleFrame, [](cairo_t* cr) {
                   // Stone type and file number differ: obstacle0 is type 2, obstacle1 is type 0
                   // and obstacle2 is type 1. The two zeros mean no hits to count, and drawStone
                   // returns before it reaches cracks and studs.
                   drawStone(cr, 17, 17, 2, 0, 0);
               }));
}

// The bonus icons, the magic spheres and the editor's random-colour spheres.
void bonusPictures(Pictures& out) {
    // Column 0 is the unhit stone and each further column has one hit less, so the frames show 3,
    // 2 and 1 hits left. There is no frame for a broken stone.
    addPicture(out, "gfx/elements/obstacle1.png",
               drawSheet(3, 1, kObstacleFrame, kObstacleFrame,
                         [](cairo_t* cr, int col, int) { drawStone(cr, 17, 17, 0, 3 - col, 3); }),
               "Obstacle1Size", kObstacleFrame, kObstacleFrame);
    addPicture(out, "gfx/elements/obstacle2.png",
               drawSheet(5, 1, kObstacleFrame, kObstacleFrame,
                         [](cairo_t* cr, int col, int) { drawStone(cr, 17, 17, 1, 5 - col, 5); }),
               "Obstacle2Size", kObstacleFrame, kObstacleFrame);

    // Rows are bonus kinds and columns are time. Dividing by a double keeps the fraction, where
    // integer division would give 0 in all columns. The last column is 11/12, as a frame at 1
    // would end the loop with a repeat of its start.
    addPicture(
        out, "gfx/elements/bonuses.png",
        drawSheet(kBonusFrames, kBonusKinds, kBonusFrame, kBonusFrame,
                  [](cairo_t* cr, int col, int row) { bonusIcon(cr, row, col / double(kBonusFrames)); }),
        "bonuses", kBonusFrame, kBonusFrame);

    for (int s = 0; s < kSizes; ++s) {
        const int S = kSphereFrame[s];
        const double r = kRadius[s];
        addPicture(out, sizePath("gfx/elements/bonus_sphere_%s.png", s),
                   drawSingle(S, S, [&](cairo_t* cr) { drawMagicSphere(cr, S / 2.0, S / 2.0, r); }));
        addPicture(out, sizePath("gfx/editor/random_%s.png", s),
                   drawSingle(S, S, [&](cairo_t* cr) { randomSphere(cr, S / 2.0, r); }));
    }
}

// The editor's "no rim" icon: an empty dashed ring, struck through.
void noRimIcon(Pictures& out) {
    addPicture(out, "gfx/editor/none_rim.png", drawSingle(44, 44, [](cairo_t* cr) {
                   // An empty dashed ring, struck through: "no rim".
                   const double dash[] = {4.0, 3.0};
                   cairo_set_dash(cr, dash, 2, 0);
                   cairo_arc(cr, 22, 22, 18.5, 0, 2 * kPi);
                   setColour(cr, hex(0xc8cee0), 0.9);
                   cairo_set_line_width(cr, 3);
                   cairo_stroke(cr);
                   // Dashes stay set on the context, so they are switched off here to make the
                   // strike a solid line.
                   cairo_set_dash(cr, nullptr, 0, 0);
                   cairo_move_to(cr, 9, 35);
                   cairo_line_to(cr, 35, 9);
                   cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                   setColour(cr, pal::inkBrown, 0.9);
                   cairo_set_line_width(cr, 6);
                   // The dark 6 px line stays visible as an outline of 1.25 px around the 3.5 px
                   // one drawn over it.
                   cairo_stroke_preserve(cr);
                   setColour(cr, pal::ember);
                   cairo_set_line_width(cr, 3.5);
                   cairo_stroke(cr);
               }));
}

void linkLinePictures(Pictures& out) {
    // Link lines: the quad is as thick as the picture is tall and repeats it along the line,
    // so both tile horizontally over 64 px.
    addPicture(out, "gfx/elements/line_variant.png", drawSingle(64, 16, [](cairo_t* cr) {
                   cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                   // Dashes run from 7 to 25 and from 39 to 57. The gap is 14 px both between them
                   // and across the seam, from 57 to 71. With round caps the 10 px glow spans 2 to
                   // 30 and 34 to 62, so no dash is cut at the tile's edge.
                   for (double x0 : {7.0, 39.0}) {
                       cairo_move_to(cr, x0, 8);
                       cairo_line_to(cr, x0 + 18, 8);
                   }
                   setColour(cr, pal::amber, 0.35);
                   cairo_set_line_width(cr, 10);
                   cairo_stroke_preserve(cr);
                   setColour(cr, pal::warmWhite, 0.9);
                   cairo_set_line_width(cr, 3.5);
                   cairo_stroke(cr);
               }));
    addPicture(out, "gfx/elements/line_selected.png", drawSingle(64, 16, [](cairo_t* cr) {
                   // Both gradients change only from top to bottom, so the left and right edges
                   // match when the picture repeats.
                   cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 16);
                   addStop(g, 0, pal::ember, 0);
                   addStop(g, 0.5, pal::amber, 0.55);
                   addStop(g, 1, pal::ember, 0);
                   cairo_rectangle(cr, 0, 0, 64, 16);
                   cairo_set_source(cr, g);
                   cairo_fill(cr);
                   cairo_pattern_destroy(g);
                   g = cairo_pattern_create_linear(0, 4.5, 0, 11.5);
                   addStop(g, 0, pal::goldRimDark);
                   addStop(g, 0.4, pal::warmWhite);
                   addStop(g, 1, pal::goldRimDark);
                   // The band covers the same 4.5 to 11.5 px as its gradient, so it gets the full
                   // run from dark edge to light middle to dark edge.
                   cairo_rectangle(cr, 0, 4.5, 64, 7);
                   cairo_set_source(cr, g);
                   cairo_fill(cr);
                   cairo_pattern_destroy(g);
                   // Links of a chain: small beads every 32 px.
                   for (double x : {16.0, 48.0}) {
                       cairo_move_to(cr, x - 5, 8);
                       cairo_line_to(cr, x, 3.5);
                       cairo_line_to(cr, x + 5, 8);
                       cairo_line_to(cr, x, 12.5);
                       cairo_close_path(cr);
                       setColour(cr, pal::gold);
                       cairo_fill_preserve(cr);
                       setColour(cr, hex(0x8a5e18), 0.9);
                       cairo_set_line_width(cr, 0.8);
                       cairo_stroke(cr);
                       glow(cr, x - 1, 6.8, 2, hex(0xffffff), 0.9);
                   }
               }));
}

} // namespace

// Only collects pictures in memory and writes nothing. The contact sheets call this too and look
// pictures up by path, failing when one is missing, so a renamed file must be renamed there as
// well.
void buildItems(Pictures& out) {
    obstaclePictures(out);
    bonusPictures(out);
    noRimIcon(out);
    linkLinePictures(out);
}

namespace {
void generate(const Context& ctx) {
    Pictures pictures;
    buildItems(pictures);
    writePictures(ctx, pictures);
}
// Passes the name and the function to the Generator constructor while static objects are set up.
// Nothing in this file calls generate directly.
Generator reg("board_items", &generate);
} // namespace

} // namespace board
} // namespace contentgen
