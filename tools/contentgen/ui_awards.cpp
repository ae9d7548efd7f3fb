// Record icons of quick play (medals, small awards, the longest chain, the lock), the
// build-site markers of the land and the sparkle of window shines. Animated sheets loop
// forward or ping-pong, so their first and last frames are the quiet ones.
#include "ui_art.h"

#include <cmath>

namespace contentgen::ui {
namespace {

// Draws the icons with cairo into sheets that have one column per frame and, where there are
// several kinds, one row per kind. The helpers draw a single icon around a given centre;
// awardPictures works out the centres from cell size, row and frame, and the generator hands the
// result to writeAll. Record icons get their shine value from phase, while markers and the sparkle
// work out their own time from the frame number. Medals and small awards are drawn straight onto
// the sheet, so their size must stay within the cell or they spill into a neighbour.
constexpr int kFrames = 8;      // markers and sparkles
constexpr int kIconFrames = 16; // record icons, played ping-pong at the resource icon rate

// Glint phase of icon frame f: the glint crosses in the middle frames; the frames at both
// ends stay quiet, so a ping-pong loop rests between two glints.
double phase(int f) {
    // Frame 5 gives 0, frame 6 gives 1/6, frame 8 gives 0.5, frame 10 gives 5/6 and frame 11
    // reaches 1, which is turned back into 0. The glint therefore shows in frames 6 to 10 only.
    const double start = 5, length = 6;
    double t = (f - start) / length;
    return t <= 0 || t >= 1 ? 0 : t;
}

void medal(cairo_t* cr, double cx, double cy, double r, uint32_t c0, uint32_t c1, double shine) {
    // Ribbon tails behind the disc.
    for (int side : {-1, 1}) {
        // The factor side mirrors the tail. Its lower edge runs between two tips at 1.25 r and
        // 1.35 r through a notch at 1.05 r.
        cairo_move_to(cr, cx + side * r * 0.15, cy);
        cairo_line_to(cr, cx + side * r * 0.85, cy + r * 1.25);
        cairo_line_to(cr, cx + side * r * 0.45, cy + r * 1.05);
        cairo_line_to(cr, cx + side * r * 0.2, cy + r * 1.35);
        cairo_close_path(cr);
        setColor(cr, side < 0 ? hex(pal::violet1) : hex(pal::sapphire));
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy - r * 0.15, r, 0, 2 * M_PI);
    cairo_pattern_t* p =
        linear(cx - r, cy - r, cx + r, cy + r, {{0, lighten(hex(c0), 0.4)}, {0.45, hex(c0)}, {1, hex(c1)}});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours is dropped once the fill is
    // done; without this call each medal would leak one.
    cairo_pattern_destroy(p);
    cairo_arc(cr, cx, cy - r * 0.15, r * 0.68, 0, 2 * M_PI);
    setColor(cr, darken(hex(c1), 0.2), 0.55);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Half a pixel inside the edge, a line one pixel wide covers r - 1 to r and does not widen the
    // disc.
    cairo_arc(cr, cx, cy - r * 0.15, r - 0.5, 0, 2 * M_PI);
    setColor(cr, darken(hex(c1), 0.45), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The glint travels from 0.6 r left of the centre to 0.6 r right of it. Its size follows half
    // a sine wave: zero at shine 0, full at 0.5 when it is over the centre.
    sparkle(cr, cx - r * 0.6 + shine * r * 1.2, cy - r * 0.55, r * 0.7 * std::sin(shine * M_PI), 1.0);
}

// Drawn in its own units around (0, 0): the shackle spans y -16 to 2 and the body 0 to 22, so the
// body, drawn later, covers the ends of the shackle.
void padlock(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    // With y pointing down, the angles from pi to 2 pi trace the upper half circle. The outline
    // goes over the outside, down the right leg, back under the inner arc and down the left leg,
    // making one closed shape.
    cairo_arc(cr, 0, -6, 10, M_PI, 2 * M_PI);
    cairo_line_to(cr, 10, 2);
    cairo_line_to(cr, 5.5, 2);
    cairo_line_to(cr, 5.5, -6);
    cairo_arc_negative(cr, 0, -6, 5.5, 2 * M_PI, M_PI);
    cairo_line_to(cr, -5.5, 2);
    cairo_line_to(cr, -10, 2);
    cairo_close_path(cr);
    cairo_pattern_t* sh = linear(-10, -16, 10, 2, {{0, hex(pal::rimSilver0)}, {1, hex(pal::rimSilver1)}});
    cairo_set_source(cr, sh);
    // The path is kept so that the stroke below can outline the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sh);
    setColor(cr, hex(0x4a5068));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    roundedRect(cr, -14, 0, 28, 22, 4);
    cairo_pattern_t* body =
        linear(-14, 0, 14, 22, {{0, hex(pal::highlight)}, {0.35, hex(pal::gold)}, {1, hex(pal::rimGold1)}});
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColor(cr, hex(0x6a4a18));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 8.5, 3, 0, 2 * M_PI);
    // Starting a new sub-path keeps a stray line from joining the round hole to the slot. Both run
    // in the same direction, so their overlap is filled too.
    cairo_move_to(cr, -1.5, 10);
    cairo_line_to(cr, 1.5, 10);
    cairo_line_to(cr, 2.2, 16.5);
    cairo_line_to(cr, -2.2, 16.5);
    cairo_close_path(cr);
    setColor(cr, hex(pal::night0));
    cairo_fill(cr);
    cairo_restore(cr);
}

void hammer(cairo_t* cr, double cx, double cy, double s, Rgb ink) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    cairo_scale(cr, s, s);
    // The handle reaches up to y -4 and the head down to -3, so they overlap by one unit and leave
    // no gap at the joint.
    roundedRect(cr, -1.6, -4, 3.2, 14, 1);
    setColor(cr, ink);
    cairo_fill(cr);
    roundedRect(cr, -6, -8, 12, 5, 1.2);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A round build-site medallion that bobs and glows; metal sets the look.
void marker(cairo_t* cr, double cx, double cy, double r, uint32_t c0, uint32_t c1, double t, bool bright) {
    // One full sine over t from 0 to 1 makes the loop close smoothly. At t = 0.25 the marker is
    // 1.5 pixels lower and the glow at 0.9; at 0.75 it is 1.5 higher and the glow at 0.2.
    double bob = std::sin(t * 2 * M_PI) * 1.5, glowA = 0.55 + 0.35 * std::sin(t * 2 * M_PI);
    cy += bob;
    // The glow canvas is a square twice cx wide, so the medallion is expected in the centre of a
    // square canvas: cx = 28 gives 56 by 56.
    Canvas glow(int(cx * 2), int(cx * 2));
    cairo_arc(glow.cr, cx, cy, r + 2, 0, 2 * M_PI);
    setColor(glow.cr, bright ? hex(pal::gold) : hex(pal::ember));
    cairo_fill(glow.cr);
    blur(glow.surface, 8);
    cairo_set_source_surface(cr, glow.surface, 0, 0);
    cairo_paint_with_alpha(cr, bright ? glowA : glowA * 0.5);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* p =
        linear(cx - r, cy - r, cx + r, cy + r, {{0, lighten(hex(c0), 0.45)}, {0.45, hex(c0)}, {1, hex(c1)}});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * M_PI);
    setColor(cr, hex(pal::parchment0), 0.9);
    cairo_fill_preserve(cr);
    setColor(cr, darken(hex(c1), 0.3));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    hammer(cr, cx - 1, cy + 1, r * 0.085, darken(hex(c1), 0.45));
    // A small plus: "something can be built here".
    double px = cx + r * 0.42, py = cy - r * 0.42;
    cairo_arc(cr, px, py, r * 0.3, 0, 2 * M_PI);
    setColor(cr, bright ? hex(pal::emerald) : hex(0x8e7a6a));
    cairo_fill_preserve(cr);
    setColor(cr, hex(pal::night0), 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, px - r * 0.16, py);
    cairo_line_to(cr, px + r * 0.16, py);
    cairo_move_to(cr, px, py - r * 0.16);
    cairo_line_to(cr, px, py + r * 0.16);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
    setColor(cr, darken(hex(c1), 0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void smallAward(cairo_t* cr, int kind, double cx, double cy, double shine) {
    // Kind is the sheet row: 0 the coin, 1 to 4 the gem of that number, anything above the chain.
    if (kind == 0)
        coinIcon(cr, cx, cy, 8.5, shine);
    else if (kind <= 4)
        gemIcon(cr, kind, cx, cy + 0.5, 8.5, shine);
    else
        chainIcon(cr, cx, cy, 19, 17, shine);
}

} // namespace

Pictures awardPictures() {
    Pictures out;
    {
        // Rows: 0 bronze (third best time), 1 silver (second), 2 gold (best).
        const uint32_t metal[3][2] = {
            {0xe0a070, 0x8a4a22}, {pal::rimSilver0, pal::rimSilver1}, {pal::rimGold0, pal::rimGold1}};
        Canvas& c = add(out, "gfx/interface/medals.png", 32 * kIconFrames, 32 * 3);
        for (int row = 0; row < 3; ++row)
            for (int f = 0; f < kIconFrames; ++f)
                medal(c.cr, f * 32 + 16, row * 32 + 15, 10.5, metal[row][0], metal[row][1], phase(f));
    }
    {
        Canvas& c = add(out, "gfx/interface/small_awards.png", 20 * kIconFrames, 20 * 6);
        for (int row = 0; row < 6; ++row)
            for (int f = 0; f < kIconFrames; ++f)
                smallAward(c.cr, row, f * 20 + 10, row * 20 + 10, phase(f));
    }
    {
        Canvas& c = add(out, "gfx/interface/small_awards_shaded.png", 20, 20 * 6);
        for (int row = 0; row < 6; ++row)
            smallAward(c.cr, row, 10, row * 20 + 10, 0);
        // Shading works on the finished surface, so it has to follow the drawing of all six rows.
        shade(c.surface, 0.15, 0.55, 0.75);
    }
    {
        Canvas& c = add(out, "gfx/interface/longest_line.png", 32 * kIconFrames, 28);
        for (int f = 0; f < kIconFrames; ++f)
            chainIcon(c.cr, f * 32 + 16, 14, 30, 26, phase(f));
    }
    {
        Canvas& c = add(out, "gfx/interface/lock.png", 48, 56);
        // At scale 1.2 the lock's body covers about x 7 to 41 and y 25 to 51, which the shadow's
        // rectangle follows.
        softShadow(
            c.cr, 48, 56, [](cairo_t* t) { roundedRect(t, 7, 24, 34, 28, 5); }, 2, 3, 4, 0.6);
        padlock(c.cr, 24, 25, 1.2);
    }
    {
        // Build-site markers: copper when the price is out of reach, gold for a structure
        // that can be bought, silver for an upgrade that can be bought.
        struct Look {
            const char* name;
            uint32_t c0, c1;
            bool bright;
        };
        const Look looks[3] = {{"buy_cooper", 0xd08a5a, 0x7a3e1c, false},
                               {"buy_gold", pal::rimGold0, pal::rimGold1, true},
                               {"buy_silver", pal::rimSilver0, pal::rimSilver1, true}};
        for (const Look& l : looks) {
            Canvas& c = add(out, std::string("gfx/interface/") + l.name + ".png", 56 * kFrames, 56);
            for (int f = 0; f < kFrames; ++f) {
                // A canvas of its own cuts the blurred glow off at the cell border, so it cannot
                // leak into the next frame.
                Canvas frame(56, 56);
                // The cast prevents an integer division that would give 0 for each frame. The last
                // frame stands at 7/8, not 1, so the loop does not show its first picture twice.
                marker(frame.cr, 28, 28, 17, l.c0, l.c1, double(f) / kFrames, l.bright);
                blit(c.cr, frame.surface, f * 56, 0);
            }
        }
    }
    {
        // One twinkle per particle: grows, turns a little and fades out.
        Canvas& c = add(out, "gfx/interface/interface_shining.png", 24 * kFrames, 24);
        for (int f = 0; f < kFrames; ++f) {
            // Sampling at the middle of each frame gives t from 0.0625 to 0.9375. The size thus
            // runs from about 0.2 up to 0.98 and back, and no frame is empty.
            double t = (f + 0.5) / kFrames, size = std::sin(t * M_PI);
            // Without save and restore the shift and turn of one frame would add to those of the
            // next.
            cairo_save(c.cr);
            cairo_translate(c.cr, f * 24 + 12, 12);
            cairo_rotate(c.cr, t * 0.6);
            sparkle(c.cr, 0, 0, 11 * size, 0.35 + 0.65 * size);
            cairo_restore(c.cr);
        }
    }
    return out;
}

static void generate(const Context& ctx) {
    writeAll(ctx, awardPictures());
}
static Generator reg("ui_awards", &generate);

} // namespace contentgen::ui
