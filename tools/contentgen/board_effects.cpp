// Short board effects: spheres appearing and bursting, obstacles hit and destroyed, the
// bonus arrivals, flashes and activations, and the win sparkle. All of them are warm light
// and colour neutral, so one sheet serves every sphere colour.
#include "board_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace contentgen {
namespace board {
namespace {

// Every painter here maps its frame number to u or t from 0 to 1 and derives sizes, positions and
// alpha from that, with no state carried between frames.
constexpr double kPi = 3.14159265358979323846;
// Sides must hold the widest frame. For r = 27 the first motes sit 1.58r out, about 42.7 plus a
// size of 2.9, inside half of 96.
const int kAppearFrame[kSizes] = {72, 84, 96};
// The glow ends at 1.7r, which is 45.9 for r = 27 against a half side of 54.
const int kExplodeFrame[kSizes] = {80, 92, 108};
// A tight fit: the motes start at 1.55r, so r = 27 gives 41.85 plus a size of 2, just under 44.
const int kBonusFxFrame[kSizes] = {64, 76, 88};
constexpr int kAppearFrames = 16;
constexpr int kAppearSlotFrame = 8; // matches anim_app_frame
constexpr int kExplodeFrames = 16;
constexpr int kExplodeGoneFrame = 3; // matches anim_disapp_frame
constexpr int kBonusAppearFrames = 20;
constexpr int kBonusLightFrames = 12;
constexpr int kFxFrames = 14;
constexpr int kFx = 96;

// The pattern must hold exactly one %s, and size must be a valid index. "spheres_%s_appear" with
// size 1 gives "spheres_medium_appear". Results longer than 127 characters are cut.
std::string sizePath(const char* pattern, int size) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, kSizeNames[size]);
    return buf;
}

// Strokes one circle twice: a wide faint band 2.4 times the width, then the bright core over the
// kept path, which reads as a soft-edged line.
void ring(cairo_t* cr, double cx, double cy, double radius, double width, Rgb c, double alpha) {
    if (width <= 0 || alpha <= 0)
        return;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    setColour(cr, c, alpha * 0.35);
    cairo_set_line_width(cr, width * 2.4);
    cairo_stroke_preserve(cr);
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Gathers light in frames 0 to 7 and releases it in frames 8 to 15. c is the centre on both axes,
// as the frame is square.
void appearFrame(cairo_t* cr, double c, double r, int f) {
    if (f < kAppearSlotFrame) {
        // Motes spiral in and the light gathers where the sphere will be.
        double u = (f + 1) / double(kAppearSlotFrame);
        glow(cr, c, c, r * (0.4 + 0.9 * u), pal::gold, 0.25 + 0.6 * u);
        for (int i = 0; i < 8; ++i) {
            double a = i * kPi / 4 + u * 1.6;
            double rr = r * (1.75 - 1.35 * u);
            sparkle(cr, c + std::cos(a) * rr, c + std::sin(a) * rr, 2.5 + 3 * u, pal::warmWhite,
                    0.5 + 0.5 * u, a);
        }
        // A near-opaque flash on the last gathering frame. The next frame starts at the same 1.25r
        // with almost the same alpha, so the sphere's arrival between them stays hidden.
        if (f == kAppearSlotFrame - 1)
            glow(cr, c, c, r * 1.25, pal::warmWhite, 0.9);
        return;
    }
    // The sphere is in its slot under the flash, which now opens and fades.
    double u = (f - kAppearSlotFrame) / double(kAppearFrames - kAppearSlotFrame - 1);
    glow(cr, c, c, r * (1.25 + 0.3 * u), pal::warmWhite, 0.92 * std::pow(1 - u, 1.6));
    ring(cr, c, c, r * (1.0 + 0.55 * u), 2.2 * (1 - u) + 0.3, pal::gold, 0.8 * (1 - u));
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2 + 0.6;
        double rr = r * (1.05 + 0.35 * u);
        sparkle(cr, c + std::cos(a) * rr, c + std::sin(a) * rr, 4.5 * (1 - u) + 1, pal::warmWhite, 1 - u,
                u * 2);
    }
}

// Covers the sphere in frames 0 to 3, then opens outwards until frame 15 is empty.
void explodeFrame(cairo_t* cr, double c, double r, int f) {
    if (f <= kExplodeGoneFrame) {
        // The burst covers the sphere completely by the frame at which it is removed.
        double u = f / double(kExplodeGoneFrame);
        glow(cr, c, c, r * (1.3 + 0.3 * u), pal::gold, 0.5 + 0.4 * u);
        cairo_arc(cr, c, c, r + 1.5, 0, 2 * kPi);
        // The disc's alpha climbs 0.3, 0.53, 0.75, 0.98, so it is nearly solid on frame 3. If it
        // were weaker there, the sphere would be seen to vanish.
        setColour(cr, pal::warmWhite, 0.3 + 0.68 * u);
        cairo_fill(cr);
        return;
    }
    double u = (f - kExplodeGoneFrame) / double(kExplodeFrames - kExplodeGoneFrame - 1);
    double fade = 1 - u;
    cairo_arc(cr, c, c, r * (1 + 0.2 * u), 0, 2 * kPi);
    // The disc fades with the cube of the remaining time, the glow with its square and the ring
    // linearly, so the centre clears first and the ring lingers.
    setColour(cr, pal::warmWhite, 0.98 * fade * fade * fade);
    cairo_fill(cr);
    glow(cr, c, c, r * (1.5 + 0.2 * u), pal::amber, 0.6 * fade * fade);
    ring(cr, c, c, r * (1.0 + 0.7 * easeOut(u)), 3.0 * fade + 0.3, pal::gold, 0.85 * fade);
    // Petals of light thrown outwards.
    for (int i = 0; i < 10; ++i) {
        // The sine terms shift angle and distance by fixed amounts for each petal, so the burst
        // looks uneven yet comes out the same on every run. The farthest reach is 1.65r.
        double a = i * kPi / 5 + 0.3 * std::sin(i * 1.7);
        double rr = r * (0.6 + 1.05 * easeOut(u) * (0.8 + 0.2 * std::sin(i * 2.3)));
        Rgb col = (i % 3 == 0) ? pal::warmWhite : (i % 3 == 1 ? pal::gold : pal::amber);
        sparkle(cr, c + std::cos(a) * rr, c + std::sin(a) * rr, 4.5 * fade + 1.2, col, fade, a + u);
    }
}

Rgb chipColour(int type, int i) {
    static const unsigned looks[3][3] = {
        {0xf0c98a, 0xb8824a, 0x7a5230}, {0xaab4d8, 0x5c6690, 0x353c64}, {0x5a6084, 0x262b44, 0x8e97ad}};
    // The type picks a row and is held within 0 to 2; the chip number cycles through three tones,
    // so neighbouring chips differ. The number must not be negative.
    return hex(looks[std::clamp(type, 0, 2)][i % 3]);
}

// An uneven four-sided splinter, turned about its own centre. The fill keeps the path for an
// outline in a darker shade of the same colour.
void chip(cairo_t* cr, double x, double y, double size, double angle, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -size, -size * 0.6);
    cairo_line_to(cr, size * 0.9, -size * 0.8);
    cairo_line_to(cr, size * 0.6, size * 0.9);
    cairo_line_to(cr, -size * 0.7, size * 0.5);
    cairo_close_path(cr);
    cairo_restore(cr);
    setColour(cr, c, alpha);
    cairo_fill_preserve(cr);
    setColour(cr, scale(c, 0.45), alpha * 0.8);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
}

// Draws a small knock with flash, dust and chips, centred in a 64-pixel frame. frames must equal
// the sheet's column count, so that u reaches 1 on the last column and everything has faded.
void obstacleHitFrame(cairo_t* cr, int type, int f, int frames) {
    const double c = 32;
    double u = f / double(frames - 1);
    if (f < 2)
        glow(cr, c, c, 14, pal::warmWhite, 0.75 * (1 - f / 2.0));
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5 + 0.5;
        glow(cr, c + std::cos(a) * 9 * u, c + std::sin(a) * 7 * u - 4 * u, 5 + 9 * u,
             mix(chipColour(type, 0), pal::dusk, 0.5), 0.4 * (1 - u));
    }
    for (int i = 0; i < 7; ++i) {
        // A fan of seven chips centred on straight up and reaching about 77 degrees to either
        // side.
        double a = -kPi / 2 + (i - 3) * 0.45;
        double d = 6 + 20 * easeOut(u);
        // The u * u term acts as gravity. The middle chip is 14.5 above the centre at u = 0.5 (21
        // of throw less 6.5 of fall) and back at the centre at u = 1.
        double x = c + std::cos(a) * d, y = c + std::sin(a) * d + 26 * u * u;
        chip(cr, x, y, 2.6 * (1 - 0.4 * u), i + u * 5, chipColour(type, i), 1 - u * u);
    }
    if (type == 2) // iron throws sparks rather than dust
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * kPi / 5;
            sparkle(cr, c + std::cos(a) * 16 * u, c + std::sin(a) * 16 * u, 4 * (1 - u), pal::gold, 1 - u);
        }
}

// The larger version of the hit: a longer flash over four frames, a dust cloud, a ring, ten bigger
// chips and sparks. As above, frames must match the column count.
void obstacleBreakFrame(cairo_t* cr, int type, int f, int frames) {
    const double c = kFx / 2.0;
    double u = f / double(frames - 1);
    if (f < 4)
        glow(cr, c, c, 34, pal::gold, 0.85 * (1 - f / 4.0));
    glow(cr, c, c + 4 * u, 18 + 26 * u, mix(chipColour(type, 1), pal::dusk, 0.6), 0.5 * (1 - u));
    ring(cr, c, c, 12 + 30 * easeOut(u), 2.0 * (1 - u) + 0.2, mix(chipColour(type, 0), pal::warmWhite, 0.4),
         0.4 * (1 - u) * (1 - u));
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * kPi / 10 + 0.2 * std::sin(i * 3.1);
        double d = 6 + 36 * easeOut(u) * (0.7 + 0.3 * std::sin(i * 1.3));
        double x = c + std::cos(a) * d, y = c + std::sin(a) * d + 20 * u * u;
        // The power of 1.5 keeps chips strong early on: halfway through, alpha is still about
        // 0.65, while the sparks are at 0.5.
        chip(cr, x, y, 6.5 * (1 - 0.5 * u), i * 0.7 + u * 6, chipColour(type, i), 1 - std::pow(u, 1.5));
    }
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4 + 0.4;
        double d = 10 + 32 * easeOut(u);
        sparkle(cr, c + std::cos(a) * d, c + std::sin(a) * d, 4 * (1 - u) + 0.5, pal::amber, 1 - u, a);
    }
}

void bonusAppearFrame(cairo_t* cr, double c, double r, int f) {
    double t = f / double(kBonusAppearFrames - 1);
    // With 20 frames this holds for frames 0 to 11, as 11/19 is 0.58 and 12/19 is 0.63. The motes
    // gather during those, and the flash opens in the other eight.
    if (t < 0.6) {
        double u = t / 0.6;
        for (int i = 0; i < 10; ++i) {
            double a = i * kPi / 5 + u * 3.2;
            double rr = r * (1.55 - 1.2 * u);
            sparkle(cr, c + std::cos(a) * rr, c + std::sin(a) * rr, 2 + 2.5 * u, pal::gold, 0.4 + 0.6 * u, a);
        }
        // The ring closes from 1.5r to 1.05r, the radius at which the opening ring in the second
        // part begins, so the two read as one movement.
        ring(cr, c, c, r * (1.5 - 0.45 * u), 1.2, pal::amber, 0.5 * u);
        glow(cr, c, c, r * 0.7 * u, pal::warmWhite, 0.5 * u);
        return;
    }
    double u = (t - 0.6) / 0.4;
    glow(cr, c, c, r * (0.9 + 0.4 * u), pal::warmWhite, 0.85 * (1 - u));
    ring(cr, c, c, r * (1.05 + 0.45 * easeOut(u)), 2.2 * (1 - u) + 0.2, pal::gold, 0.9 * (1 - u));
    sparkle(cr, c, c, r * (0.9 - 0.4 * u), hex(0xffffff), 1 - u, u);
}

void bonusLightFrame(cairo_t* cr, double c, double r, int f) {
    double t = f / double(kBonusLightFrames - 1);
    // One rise and fall that ends early: the factor 1.15 reaches the cap at t = 0.87, so frames 10
    // and 11 are dark, as is frame 0. Without the cap the sine would turn negative.
    double e = std::sin(kPi * std::min(1.0, t * 1.15));
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, t * 0.6);
    for (int i = 0; i < 8; ++i) {
        // Even rays are long and odd ones short, all stretching with the same pulse.
        double len = r * ((i % 2) ? 1.05 : 1.4) * (0.7 + 0.3 * e);
        cairo_move_to(cr, -2.2, 0);
        cairo_line_to(cr, 0, -len);
        cairo_line_to(cr, 2.2, 0);
        cairo_close_path(cr);
        cairo_rotate(cr, kPi / 4);
    }
    cairo_restore(cr);
    setColour(cr, pal::warmWhite, 0.55 * e);
    // All eight rays are filled together after the rotation is undone, and the glow comes last
    // because it would otherwise consume their path.
    cairo_fill(cr);
    glow(cr, c, c, r * (0.8 + 0.45 * e), pal::gold, 0.7 * e);
}

void unfreezeFrame(cairo_t* cr, int f) {
    const double c = kFx / 2.0;
    double u = f / double(kFxFrames - 1);
    glow(cr, c, c, 30 * (1 - 0.5 * u), pal::gold, 0.55 * (1 - u));
    glow(cr, c, c, 12, pal::warmWhite, 0.7 * (1 - u));
    ring(cr, c, c, 10 + 34 * easeOut(u), 5 * (1 - u) + 0.3, pal::amber, 0.85 * (1 - u));
    // Steam rises while frost sparkles fly away.
    for (int i = 0; i < 5; ++i) {
        double x = c + (i - 2) * 9, y = c - 2 - 18 * u - (i % 2) * 4;
        // The sine is zero at both ends, so the steam builds up and thins out again while the warm
        // layers fade from the first frame.
        glow(cr, x, y, 5 + 6 * u, hex(0xe8f0ff), 0.4 * std::sin(kPi * u));
    }
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4 + 0.2;
        double d = 8 + 32 * easeOut(u);
        sparkle(cr, c + std::cos(a) * d, c + std::sin(a) * d, 5 * (1 - u) + 0.5, hex(0xbfe4ff), 1 - u, a);
    }
}

void timeBurstFrame(cairo_t* cr, int f) {
    const double c = kFx / 2.0;
    double u = f / double(kFxFrames - 1);
    glow(cr, c, c, 26 * (1 - 0.4 * u), pal::warmWhite, 0.9 * (1 - u));
    ring(cr, c, c, 8 + 36 * easeOut(u), 3.5 * (1 - u) + 0.3, pal::gold, 0.9 * (1 - u));
    // Twelve clock ticks thrown outwards.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        // The ticks travel from 12 to 40 and are 6 long, so they end at 46, inside the half side
        // of 48.
        double d = 12 + 28 * easeOut(u);
        cairo_move_to(cr, c + std::cos(a) * d, c + std::sin(a) * d);
        cairo_line_to(cr, c + std::cos(a) * (d + 6), c + std::sin(a) * (d + 6));
    }
    setColour(cr, pal::warmWhite, 1 - u);
    cairo_set_line_width(cr, 2.2 * (1 - u) + 0.4);
    cairo_stroke(cr);
    // Line caps persist in the context, so the default is put back for the next drawing.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void boostFrame(cairo_t* cr, int f) {
    const double c = kFx / 2.0;
    double u = f / double(kFxFrames - 1);
    ring(cr, c, c, 10 + 30 * easeOut(u), 3 * (1 - u) + 0.3, pal::gold, 0.8 * (1 - u));
    for (int k = 0; k < 2; ++k) {
        // Two chevrons rise together from y = 62 to 36 for the lower one, with the other 11 above
        // it. Both widen by half as they go.
        double y = c + 14 - 26 * easeOut(u) - k * 11;
        double s = 1 + 0.5 * u;
        cairo_move_to(cr, c - 11 * s, y + 4);
        cairo_line_to(cr, c, y - 7 * s);
        cairo_line_to(cr, c + 11 * s, y + 4);
        cairo_line_to(cr, c + 11 * s, y + 9);
        cairo_line_to(cr, c, y - 2 * s);
        cairo_line_to(cr, c - 11 * s, y + 9);
        cairo_close_path(cr);
        setColour(cr, mix(pal::amber, pal::warmWhite, 0.5), 1 - u);
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x7a4a10), 0.8 * (1 - u));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 6; ++i) {
        double x = c + (i - 2.5) * 10, y = c + 24 - 36 * u - (i % 2) * 8;
        sparkle(cr, x, y, 4 * (1 - u) + 0.5, pal::gold, 1 - u);
    }
}

} // namespace

// Draws the sheets in memory and adds them to the list; nothing is saved here. Path and key come
// from the same size index, so a sheet and the key checked against it stay paired. The painters
// capture locals by reference, which works because drawSheet calls them before it returns.
void buildEffects(Pictures& out) {
    for (int s = 0; s < kSizes; ++s) {
        const double r = kRadius[s];
        const int A = kAppearFrame[s], E = kExplodeFrame[s], B = kBonusFxFrame[s];
        addPicture(out, sizePath("gfx/elements/spheres_%s_appear.png", s),
                   drawSheet(kAppearFrames, 1, A, A,
                             [&](cairo_t* cr, int col, int) { appearFrame(cr, A / 2.0, r, col); }),
                   sizePath("spheres_%s_appear", s), A, A);
        // One row of square frames, where the column is the frame number; the size-dependent
        // sheets share this layout.
        addPicture(out, sizePath("gfx/elements/spheres_%s_explode.png", s),
                   drawSheet(kExplodeFrames, 1, E, E,
                             [&](cairo_t* cr, int col, int) { explodeFrame(cr, E / 2.0, r, col); }),
                   sizePath("spheres_%s_explode", s), E, E);
        addPicture(out, sizePath("gfx/elements/bonuses_appear_%s.png", s),
                   drawSheet(kBonusAppearFrames, 1, B, B,
                             [&](cairo_t* cr, int col, int) { bonusAppearFrame(cr, B / 2.0, r, col); }),
                   sizePath("bonuses_appear_%s", s), B, B);
        addPicture(out, sizePath("gfx/elements/bonuses_light_%s.png", s),
                   drawSheet(kBonusLightFrames, 1, B, B,
                             [&](cairo_t* cr, int col, int) { bonusLightFrame(cr, B / 2.0, r, col); }),
                   sizePath("bonuses_light_%s", s), B, B);
    }

    // Rows follow the obstacle type; row 2 serves the zero-hit type that old files may hold.
    addPicture(
        out, "gfx/elements/obstacle_explode_small.png",
        drawSheet(10, 3, 64, 64, [](cairo_t* cr, int col, int row) { obstacleHitFrame(cr, row, col, 10); }),
        "obstacle_explode_small", 64, 64);
    // kFxFrames is passed both as column count and as the painter's frame total; the two must
    // change together.
    addPicture(out, "gfx/elements/obstacle_explode_big.png",
               drawSheet(kFxFrames, 3, kFx, kFx,
                         [](cairo_t* cr, int col, int row) { obstacleBreakFrame(cr, row, col, kFxFrames); }),
               "obstacle_explode_big", kFx, kFx);

    // White, because the code tints it with the colour being spread.
    addPicture(out, "gfx/elements/bonus_spread_wave.png", drawSingle(256, 256, [](cairo_t* cr) {
                   // The alpha is faint in the middle, peaks at 0.94 of the radius (about 120
                   // pixels) and drops to zero at 128. Past that the gradient carries on its last
                   // stop, so the corners stay transparent.
                   cairo_pattern_t* p = cairo_pattern_create_radial(128, 128, 0, 128, 128, 128);
                   addStop(p, 0, hex(0xffffff), 0.05);
                   addStop(p, 0.7, hex(0xffffff), 0.14);
                   addStop(p, 0.86, hex(0xffffff), 0.55);
                   addStop(p, 0.94, hex(0xffffff), 1.0);
                   addStop(p, 1, hex(0xffffff), 0);
                   cairo_set_source(cr, p);
                   cairo_paint(cr);
                   cairo_pattern_destroy(p);
                   // Brush marks along the crest so the ring looks painted, not drawn.
                   for (int i = 0; i < 24; ++i) {
                       // Marks start every 15 degrees and cover about 10, which leaves gaps
                       // between strokes. Their radius wanders between 106 and 118, just inside
                       // the crest.
                       double a0 = i * kPi / 12, a1 = a0 + 0.18;
                       cairo_new_path(cr);
                       cairo_arc(cr, 128, 128, 112 + 6 * std::sin(i * 2.1), a0, a1);
                       setColour(cr, hex(0xffffff), 0.5);
                       cairo_set_line_width(cr, 2.5);
                       cairo_stroke(cr);
                   }
               }));
    addPicture(out, "gfx/elements/bonus_unfreeze_disappear.png",
               drawSheet(kFxFrames, 1, kFx, kFx, [](cairo_t* cr, int col, int) { unfreezeFrame(cr, col); }),
               "bonus_unfreeze_disappear", kFx, kFx);
    addPicture(out, "gfx/elements/bonus_time_explode.png",
               drawSheet(kFxFrames, 1, kFx, kFx, [](cairo_t* cr, int col, int) { timeBurstFrame(cr, col); }),
               "bonus_time_explode", kFx, kFx);
    addPicture(out, "gfx/elements/bonus_time_dust.png",
               drawSheet(8, 1, 16, 16,
                         [](cairo_t* cr, int col, int) {
                             double u = col / 7.0;
                             // The speck shrinks from 6.5 to 2.6 and turns while fading; the
                             // squared term keeps it bright until late.
                             sparkle(cr, 8, 8, 6.5 * (1 - 0.6 * u), pal::gold, 1 - u * u, u);
                         }),
               "bonus_time_dust", 16, 16);
    addPicture(out, "gfx/elements/bonus_explosion_element.png", drawSingle(32, 32, [](cairo_t* cr) {
                   // Layers run from a wide ember glow to a small gold core and a spark on top.
                   // The radius of 15 stays inside the 32-pixel picture.
                   glow(cr, 16, 16, 15, pal::ember, 0.8);
                   glow(cr, 16, 16, 8, pal::gold, 1.0);
                   sparkle(cr, 16, 16, 12, pal::warmWhite, 1.0, 0.4);
               }));
    addPicture(out, "gfx/elements/bonus_boost_activate.png",
               drawSheet(kFxFrames, 1, kFx, kFx, [](cairo_t* cr, int col, int) { boostFrame(cr, col); }),
               "bonus_boost_activate", kFx, kFx);

    addPicture(out, "gfx/elements/salute.png",
               drawSheet(16, 1, 32, 32,
                         [](cairo_t* cr, int col, int) {
                             double u = col / 15.0;
                             // Grows from 4 to 15 within the first 30 percent, full from column 5
                             // on, and then just fades.
                             double size = 4 + 11 * easeOut(std::min(1.0, u / 0.3));
                             double fade = std::pow(1 - u, 1.2);
                             glow(cr, 16, 16, size, pal::amber, 0.6 * fade);
                             sparkle(cr, 16, 16, size, pal::warmWhite, fade, u * 1.5);
                             // The second star is smaller and turned 45 degrees against the first,
                             // giving eight points that rotate together.
                             sparkle(cr, 16, 16, size * 0.6, pal::gold, fade, u * 1.5 + kPi / 4);
                         }),
               "salute", 32, 32);
}

namespace {
// Builds the whole list before writing, and relies on the default fragment and PNG level of
// writePictures.
void generate(const Context& ctx) {
    Pictures pictures;
    buildEffects(pictures);
    writePictures(ctx, pictures);
}
// A namespace-scope object: its constructor runs during static initialisation and receives the
// generator's name and function, so no call from elsewhere in this code is needed.
Generator reg("board_effects", &generate);
} // namespace

} // namespace board
} // namespace contentgen
