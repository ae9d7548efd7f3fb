// The land's picture files: the base painting and its overlays, the water that moves over
// the painting (each animation cut to the painted water it lies on), the twenty structure
// pictures with their build-dialog views, the animated pieces (galley, caravel, mine door,
// mine wheel, flags, captain) and the ambience and firework sheets.
//
// Sections: water over the painting; animated pieces and ambience frames; the builders
// (painting, structures, effects); the generator steps.
#include "land_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace contentgen::land {

using board::addPicture;
using board::drawSheet;
using board::drawSingle;
using board::glow;
using board::Pictures;
using board::sparkle;
using board::pal::amber;
using board::pal::gold;
using board::pal::warmWhite;
namespace bp = board::pal;

namespace {

// A land animation drawn in land coordinates: frame (c, r) sees the land translated so
// that the frame's top-left is at `origin`.
std::unique_ptr<Canvas> landSheet(int cols, int rows, int fw, int fh, Pt origin,
                                  const std::function<void(cairo_t*, int, int)>& fn) {
    return drawSheet(cols, rows, fw, fh, [&](cairo_t* cr, int c, int r) {
        // Shifting by the negated origin lets the drawing code use land coordinates. With the
        // ocean's origin {583, 70}, the land point (600, 100) lands at (17, 30) of its frame.
        cairo_translate(cr, -origin.x, -origin.y);
        fn(cr, c, r);
    });
}

// ---- Water over the painting ----
void seaFrame(cairo_t* cr, double phase) {
    // Both the clip to the sea's outline and the DEST_OUT operator set further down last until the
    // restore at the end, so neither reaches the next frame's drawing.
    cairo_save(cr);
    seaPath(cr);
    cairo_clip(cr);
    // Mask out the jetty so the planks of the painting stay visible.
    cairo_push_group(cr);
    // The gradient runs in land coordinates and ends at 470, the bottom edge of the ocean frame
    // (70 + 400). Moving that frame means moving this end point too.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, kHorizon, 0, 470);
    board::addStop(p, 0, mix(bp::dusk, bp::ember, 0.35));
    board::addStop(p, 0.12, mix(lp::water, bp::violet, 0.4));
    board::addStop(p, 0.6, lp::water);
    board::addStop(p, 1, lp::waterDeep);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    waterSurface(cr, 580, kHorizon, 800, 470, phase, 77, 1.0);
    // Long swells rolling towards the beach.
    for (int i = 0; i < 9; ++i) {
        // In one loop a swell moves 48 pixels, exactly the gap to the next one, so swell i ends
        // where swell i + 1 began and the positions join up. The largest offset in the eight
        // frames is 8 * 48 + 42 = 426, just under the 430 wrap.
        double y = kHorizon + 20 + std::fmod(i * 48 + phase * 48, 430);
        cairo_move_to(cr, coastX(y) + 8, y);
        cairo_curve_to(cr, 700, y - 3, 760, y + 3, 810, y - 2);
        // The sine keeps the opacity between 0.02 and 0.22, so a swell dims without vanishing, and
        // the added i makes the swells brighten at different moments.
        setColour(cr, lp::waterLight, 0.12 + 0.1 * std::sin(phase * 2 * kPi + i));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The low sun's path of light on the sea.
    glow(cr, 700, kHorizon + 6, 60, amber, 0.25 + 0.05 * std::sin(phase * 2 * kPi));
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // DEST_OUT erases what the frame already holds under the stroke, so this has to follow the
    // paint of the finished water. Only the alpha of the stroke counts, not its colour; the strip
    // turns transparent and the painting shows through.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    riverPath(cr, kJetty);
    cairo_set_line_width(cr, kJettyWidth);
    setColour(cr, warmWhite);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws two separate waters in one frame: the lake, held inside its outline by a clip, then the
// river's ripples, held inside the river by using them as the paint of a stroke. The clip is
// restored in between, because the river runs beyond the lake's outline.
void riverFrame(cairo_t* cr, double phase) {
    cairo_save(cr);
    lakePath(cr);
    cairo_clip(cr);
    waterSurface(cr, 200, 400, 322, 462, phase, 93, 1.3);
    cairo_restore(cr);
    cairo_save(cr);
    // The river's own ribbon, its ripples drifting downstream.
    cairo_push_group(cr);
    for (int i = 0; i < 40; ++i) {
        // One loop adds 0.1 to t, which is four ripple gaps of 1/40. Gold marks each fourth
        // ripple, so at the loop's end a gold ripple has the x where the next gold one started.
        // Changing the count of 40, the divisor 10 or the gold rule breaks this match.
        double t = std::fmod(i / 40.0 + phase / 10, 1.0);
        double x = 236 + 100 * t, y = 414 + 24 * t + std::sin(i * 2.1) * 8;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 7, y + 1.5);
        setColour(cr, i % 4 ? lp::waterLight : gold, 0.45);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_pop_group_to_source(cr);
    // The ripples collected in the group become the source, and stroking the river's course lets
    // them through only along that ribbon. The width is 4 less than the painted river, leaving 2
    // pixels of bank water free on each side.
    riverPath(cr, kRiver);
    cairo_set_line_width(cr, kRiverWidth - 4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void fallFrame(cairo_t* cr, double phase) {
    // A white ribbon of falling water with streaks sliding down.
    cairo_move_to(cr, 226, 178);
    cairo_curve_to(cr, 232, 230, 232, 280, 228, 318);
    setColour(cr, hex(0xcfe0ff), 0.75);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        // Each streak falls the full 140 pixels in a loop and wraps from 318 back to 178, so it
        // ends exactly where it began. The twelve start 12 pixels apart, from 0 to 132.
        double y = 178 + std::fmod(i * 12 + phase * 140, 140);
        // The streaks share four lanes, at x 224, 226.5, 229 and 231.5, all within the 12 pixel
        // wide ribbon.
        double x = 224 + (i % 4) * 2.5;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 0.5, y + 10);
        setColour(cr, warmWhite, 0.8);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    glow(cr, 229, 312, 10 + 2 * std::sin(phase * 2 * kPi), warmWhite, 0.6);
}

void poolFrame(cairo_t* cr, double phase) {
    cairo_save(cr);
    cairo_translate(cr, 224, 192);
    cairo_scale(cr, 16, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Cairo keeps the path as it was laid down under the scale, so the unit circle stays an oval
    // of 16 by 8 after the restore. The other ovals here work the same way.
    cairo_restore(cr);
    setColour(cr, mix(lp::water, lp::waterLight, 0.3));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // The three rings are a third of a cycle apart. At phase 0.5 their r values are 0.5, 0.83
        // and 0.17. Opacity falls to zero as r nears 1, so the jump of a wide ring back to the
        // centre is not seen.
        double r = std::fmod(phase + i / 3.0, 1.0);
        cairo_save(cr);
        cairo_translate(cr, 226, 190);
        cairo_scale(cr, 3 + 12 * r, 1.5 + 5 * r);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // Restoring before the stroke matters: a line stroked under the uneven scale would come
        // out thick at the sides and thin at the top and bottom.
        cairo_restore(cr);
        setColour(cr, warmWhite, 0.5 * (1 - r));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// ---- Animated pieces ----
void doorFrame(cairo_t* cr, int frame, int row) {
    // Local frame 60 x 84; the gate carved into the rock right of the mine.
    cairo_move_to(cr, 4, 84);
    cairo_line_to(cr, 4, 34);
    cairo_curve_to(cr, 4, 4, 56, 4, 56, 34);
    cairo_line_to(cr, 56, 84);
    cairo_close_path(cr);
    setColour(cr, lp::stoneDark);
    cairo_fill(cr);
    // Rows 0 and 1 open the gate from shut at frame 0 to fully open at frame 12. Row 2 keeps it
    // shut whatever the frame, and uses the frame number only for the runes.
    double open = row == 2 ? 0 : frame / 12.0;
    // Inside: treasure light.
    cairo_move_to(cr, 10, 84);
    cairo_line_to(cr, 10, 36);
    cairo_curve_to(cr, 10, 12, 50, 12, 50, 36);
    cairo_line_to(cr, 50, 84);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(30, 60, 2, 30, 60, 40);
    board::addStop(p, 0, gold);
    board::addStop(p, 1, hex(0x3a2414));
    cairo_set_source(cr, p);
    // The path is preserved because the same arch becomes the clip two steps on. The leaves are
    // plain rectangles starting at y 10, and that clip gives them their rounded tops.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_clip(cr);
    for (int leaf = 0; leaf < 2; ++leaf) { // two carved leaves swinging inwards
        // A leaf narrows from 20 pixels shut to 3 fully open, so its edge stays visible. At frame
        // 6, open is 0.5 and w is 11.5: the left leaf covers 10 to 21.5 and the right one 38.5 to
        // 50, each keeping its outer edge at the jamb.
        double w = 20 * (1 - open * 0.85);
        double x = leaf ? 50 - w : 10;
        cairo_rectangle(cr, x, 10, w, 74);
        p = cairo_pattern_create_linear(x, 0, x + w, 0);
        // The two leaves mirror their shading: the dark stop lies at the jamb and the light one
        // where the leaves meet.
        board::addStop(p, 0, leaf ? bp::woodDark : mix(bp::woodLight, gold, 0.2));
        board::addStop(p, 1, leaf ? mix(bp::woodLight, gold, 0.2) : bp::woodDark);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (double y : {30.0, 56.0}) {
            cairo_rectangle(cr, x, y, w, 3);
            setColour(cr, lp::stoneDark);
            cairo_fill(cr);
        }
    }
    cairo_reset_clip(cr);
    // Runes over the arch: the closed door blinks between frames 11 (half lit) and 12 (lit).
    double rune = row == 2 ? (frame == 12 ? 1.0 : frame == 11 ? 0.6 : 0.25) : 0.35 + 0.5 * open;
    for (int i = 0; i < 5; ++i) {
        // The angles run from 1.15 to 1.85 pi, the upper part of a circle since y points down. The
        // middle rune falls at 1.5 pi, which is (30, 12), on the stone between the opening and the
        // arch's outer edge.
        double a = kPi * (1.15 + 0.175 * i);
        double x = 30 + std::cos(a) * 22, y = 34 + std::sin(a) * 22;
        glow(cr, x, y, 5, hex(0x9fe0ff), 0.6 * rune);
        cairo_arc(cr, x, y, 1.5, 0, 2 * kPi);
        setColour(cr, mix(hex(0x9fe0ff), warmWhite, rune), 0.4 + 0.6 * rune);
        cairo_fill(cr);
    }
}

void flagFrame(cairo_t* cr, double phase) {
    // 28 x 24, the pole on the frame's centre line, its foot at the bottom.
    cairo_move_to(cr, 14, 24);
    cairo_line_to(cr, 14, 1);
    setColour(cr, bp::inkBrown);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, 14.5, 2);
    for (int i = 0; i <= 12; ++i) {
        // The wave's height grows with i, from 0 at the pole to 1.6 at the free end, so the cloth
        // stays attached. At i = 6 it swings by 0.8.
        double x = 14.5 + i, y = 2 + std::sin(phase * 2 * kPi - i * 0.5) * 1.6 * i / 12;
        cairo_line_to(cr, x, y);
    }
    // The lower edge is walked back from the free end to the pole so that the outline closes
    // without crossing itself. It uses the same sine as the upper edge, 9 pixels lower, which
    // keeps the cloth's height constant along its length.
    for (int i = 12; i >= 0; --i) {
        double x = 14.5 + i, y = 11 + std::sin(phase * 2 * kPi - i * 0.5) * 1.6 * i / 12;
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(14, 0, 27, 0);
    board::addStop(p, 0, hex(0xd8343f));
    board::addStop(p, 1, hex(0x8a1f2a));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    board::drawEmblem(cr, 1, 20, 6.5, 2.5, gold, 0.9);
}

void captain(cairo_t* cr, double cx, double foot, double phase, bool wheel) {
    // A small sailor figure: blue coat, red scarf, tricorn hat.
    double bob = std::sin(phase * 2 * kPi) * 0.8;
    if (wheel) {
        cairo_arc(cr, cx + 6, foot - 20, 8, 0, 2 * kPi);
        setColour(cr, bp::woodDark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int k = 0; k < 4; ++k) {
            // The wheel turns a quarter turn per loop. Four lines through the hub make eight
            // spokes, 45 degrees apart, so a quarter turn brings spoke onto spoke and the loop has
            // no jump.
            double a = phase * 2 * kPi * 0.25 + k * kPi / 4;
            cairo_move_to(cr, cx + 6 - std::cos(a) * 10, foot - 20 - std::sin(a) * 10);
            cairo_line_to(cr, cx + 6 + std::cos(a) * 10, foot - 20 + std::sin(a) * 10);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
    cairo_rectangle(cr, cx - 4, foot - 10, 3, 10);
    cairo_rectangle(cr, cx + 1, foot - 10, 3, 10);
    setColour(cr, bp::inkBrown);
    cairo_fill(cr);
    // The coat ends at foot - 9 and the legs start at foot - 10. Even at the highest bob, -0.8,
    // the coat's hem is at foot - 9.8, so no gap opens between them.
    cairo_rectangle(cr, cx - 6, foot - 26 + bob, 12, 17);
    setColour(cr, hex(0x2c4f8a));
    cairo_fill(cr);
    // The stroke below adds 1.2 radians. At the wheel the arm therefore points about 0.3 radians
    // below level, towards the right of the rim; without the wheel it hangs at about 1.2 radians,
    // nearly straight down. Both swing by 0.2.
    double armA = wheel ? -0.9 + 0.2 * std::sin(phase * 2 * kPi) : 0.2 * std::sin(phase * 2 * kPi);
    cairo_move_to(cr, cx + 5, foot - 24 + bob);
    cairo_line_to(cr, cx + 5 + 8 * std::cos(armA + 1.2), foot - 24 + bob + 8 * std::sin(armA + 1.2));
    setColour(cr, hex(0x2c4f8a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 5, foot - 26 + bob, 10, 3);
    setColour(cr, hex(0xd8343f));
    cairo_fill(cr);
    cairo_arc(cr, cx, foot - 31 + bob, 5, 0, 2 * kPi);
    setColour(cr, hex(0xf0c8a0));
    cairo_fill(cr);
    cairo_move_to(cr, cx - 8, foot - 34 + bob);
    cairo_line_to(cr, cx, foot - 41 + bob);
    cairo_line_to(cr, cx + 8, foot - 34 + bob);
    cairo_close_path(cr);
    setColour(cr, hex(0x1f2752));
    cairo_fill(cr);
}

void shineFrame(cairo_t* cr, double t, double s) {
    // Size, opacity and spin all come from t. The sine makes the sparkle grow until t = 0.5 and
    // shrink again; at its largest in a 24 pixel frame it gets the size 10.8.
    double a = std::sin(t * kPi);
    sparkle(cr, s / 2, s / 2, s * 0.45 * a, warmWhite, a, t * 0.8);
}

void burst(cairo_t* cr, double cx, double cy, double t, double radius, Rgb c, int rays, uint64_t seed) {
    // The seed has to be the same in each frame of one burst: the rays then keep their angles and
    // lengths, and only t moves them. A seed that changed would make the rays flicker.
    Rng rng(seed);
    // The spread follows the easing while the fade is slow at first: at t = 0.5 the opacity is
    // still 0.75. Callers keep t below 1 (at most 0.9375 + 0.03), so the fade stays above zero.
    double r = radius * board::easeOut(t), fade = 1 - t * t;
    glow(cr, cx, cy, r * 0.8, c, 0.3 * fade);
    for (int i = 0; i < rays; ++i) {
        double a = 2 * kPi * i / rays + rng.range(-0.1, 0.1), rr = r * rng.range(0.75, 1.0);
        double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr + t * t * radius * 0.25;
        // The spark sinks with the square of t, and the ray's inner end sinks less, which bends
        // the streaks downwards. For radius 56 at t = 0.5 the spark drops 3.5 pixels and the inner
        // end 2.1.
        cairo_move_to(cr, cx + std::cos(a) * rr * 0.6, cy + std::sin(a) * rr * 0.6 + t * t * radius * 0.15);
        cairo_line_to(cr, x, y);
        setColour(cr, c, 0.6 * fade);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        glow(cr, x, y, 3.5, c, fade);
        cairo_arc(cr, x, y, 1.1, 0, 2 * kPi);
        setColour(cr, warmWhite, fade);
        cairo_fill(cr);
    }
}

void cloud(cairo_t* cr, double cx, double cy, double grow, double dark) {
    // A fixed seed gives the same eleven puffs in every call, so the cloud keeps its shape while
    // grow scales offsets and radii around its centre.
    Rng rng(3);
    for (int i = 0; i < 11; ++i) {
        double x = cx + rng.range(-40, 40) * grow, y = cy + rng.range(-10, 8) * grow,
               r = rng.range(12, 20) * grow;
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        // The light spot sits up and to the left, 0.72 r from the centre, and its radius of 1 must
        // stay inside the puff, which needs r above about 3.6. The smallest growth used is 0.3875,
        // giving a radius of at least 4.65.
        cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.6, 1, x, y, r);
        board::addStop(p, 0, mix(warmWhite, hex(0x8e97ad), dark));
        board::addStop(p, 1, mix(hex(0x6b6f9a), bp::indigo, dark), 0.95);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void sunflowerField(cairo_t* cr, int stage) {
    // 110 x 52: three rows of plants from sprouts (stage 0) to full bloom (stage 5).
    for (int row = 0; row < 3; ++row) {
        // Rows are drawn from the back (y 18) to the front (y 46), so nearer plants cover those
        // behind them.
        double y = 18 + row * 14;
        cairo_move_to(cr, 4, y + 2);
        cairo_line_to(cr, 106, y + 2);
        setColour(cr, bp::woodDark, 0.8);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int k = 0; k < 8; ++k) {
            // The stem grows 3.2 pixels a stage, from 2 at stage 0 to 18 at stage 5. The middle
            // row is shifted by 5 so the plants don't stand in columns; its last one is at x
            // 102.5, still on the soil line.
            double x = 10 + k * 12.5 + (row % 2) * 5, h = 2 + stage * 3.2;
            cairo_move_to(cr, x, y + 1);
            cairo_line_to(cr, x, y + 1 - h);
            setColour(cr, lp::grassLight);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
            if (stage >= 1) {
                cairo_save(cr);
                cairo_translate(cr, x + 2, y - h * 0.5);
                cairo_scale(cr, 2.5, 1.2);
                cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
                cairo_restore(cr);
                setColour(cr, lp::moss);
                cairo_fill(cr);
            }
            if (stage >= 3) {
                // Stage 3 is a small green bud, stage 4 an opening yellow flower and stage 5 the
                // full one. The petals lie in a ring of radius r around the stem's tip, and the
                // dark centre is drawn after them to cover their inner ends.
                double r = stage == 3 ? 1.8 : stage == 4 ? 3.2 : 4.2;
                Rgb petal = stage == 3 ? lp::moss : hex(0xffd23f);
                for (int pt = 0; pt < 10; ++pt) {
                    double a = pt * kPi / 5;
                    cairo_arc(cr, x + std::cos(a) * r, y + 1 - h + std::sin(a) * r, r * 0.45, 0, 2 * kPi);
                    setColour(cr, petal);
                    cairo_fill(cr);
                }
                cairo_arc(cr, x, y + 1 - h, r * 0.6, 0, 2 * kPi);
                setColour(cr, bp::woodDark);
                cairo_fill(cr);
                if (stage == 5)
                    glow(cr, x, y + 1 - h, 5, gold, 0.25);
            }
        }
    }
}

void fishFrame(cairo_t* cr, double t) {
    // 32 x 32: a fish leaping in an arc from the lower left to the lower right.
    double x = 6 + 20 * t, y = 26 - std::sin(t * kPi) * 20;
    // With y pointing down, a negative angle lifts the nose. The fish climbs at about -0.84 at t =
    // 0.15, lies level at the top at 0.5 and dives at +0.84 at 0.85.
    double a = (t - 0.5) * 2.4;
    // The sheet's frames have t = 0.05, 0.15 and so on to 0.95, so only the first and the last
    // show this glow at the water line; the eight between show the fish.
    if (t < 0.12 || t > 0.88) {
        glow(cr, x, 27, 6, warmWhite, 0.5);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    cairo_move_to(cr, -7, 0);
    cairo_curve_to(cr, -3, -4, 4, -4, 7, 0);
    cairo_curve_to(cr, 4, 4, -3, 4, -7, 0);
    cairo_move_to(cr, -6, 0);
    cairo_line_to(cr, -10, -3);
    cairo_line_to(cr, -10, 3);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -4, 0, 4);
    board::addStop(p, 0, hex(0xff8a3d));
    board::addStop(p, 1, gold);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, 4, -1, 0.8, 0, 2 * kPi);
    setColour(cr, bp::inkBrown);
    cairo_fill(cr);
    cairo_restore(cr);
}

void ringsFrame(cairo_t* cr, double t) {
    for (int i = 0; i < 2; ++i) {
        double r = t - i * 0.3;
        // The second ring starts 0.3 later and is left out until then. With eight frames starting
        // at t = 0.1 it first appears in the third, where t is 0.35 and its r is 0.05.
        if (r <= 0)
            continue;
        cairo_save(cr);
        cairo_translate(cr, 16, 8);
        cairo_scale(cr, 2 + 13 * r, 1 + 6 * r);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        setColour(cr, warmWhite, 0.7 * (1 - r));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void wheelFrame(cairo_t* cr, double t) {
    double a = t * 2 * kPi / 8;
    cairo_arc(cr, 18, 18, 14, 0, 2 * kPi);
    setColour(cr, bp::woodDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        double b = a + k * kPi / 4;
        cairo_move_to(cr, 18 - std::cos(b) * 14, 18 - std::sin(b) * 14);
        cairo_line_to(cr, 18 + std::cos(b) * 14, 18 + std::sin(b) * 14);
        setColour(cr, mix(bp::woodLight, gold, 0.2));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    cairo_arc(cr, 18, 18, 3, 0, 2 * kPi);
    setColour(cr, lp::stoneDark);
    cairo_fill(cr);
}

void notesFrame(cairo_t* cr, double t) {
    for (int i = 0; i < 2; ++i) {
        // The two notes are half a cycle apart, and each fades in and out by its own sine. A note
        // jumping from the top back to the bottom has zero opacity at that moment, so the loop
        // looks smooth.
        double tt = std::fmod(t + i * 0.5, 1.0);
        double x = 10 + i * 12 + std::sin(tt * 2 * kPi) * 3, y = 28 - tt * 20;
        double a = std::sin(tt * kPi);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.75);
        cairo_arc(cr, 0, 0, 3, 0, 2 * kPi);
        cairo_restore(cr);
        setColour(cr, gold, a);
        cairo_fill(cr);
        cairo_move_to(cr, x + 2.7, y);
        cairo_line_to(cr, x + 2.7, y - 9);
        cairo_line_to(cr, x + 6, y - 7);
        setColour(cr, gold, a);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        glow(cr, x, y, 6, amber, 0.3 * a);
    }
}

void questFrame(cairo_t* cr, double t) {
    double bob = std::sin(t * 2 * kPi) * 2;
    glow(cr, 10, 12 + bob, 10, amber, 0.5);
    cairo_arc(cr, 10, 12 + bob, 8, 0, 2 * kPi);
    setColour(cr, bp::parchment);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xb7862c));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, 6.3, 16.5 + bob);
    setColour(cr, bp::inkBrown);
    cairo_show_text(cr, "?");
    // The stem's upper end follows the bobbing disc while its foot stays at y 27, so the sign
    // keeps pointing at one spot. The stroke takes over the 1.4 line width set for the rim.
    cairo_move_to(cr, 10, 21 + bob);
    cairo_line_to(cr, 10, 27);
    setColour(cr, hex(0xb7862c), 0.8);
    cairo_stroke(cr);
}

void portalFrame(cairo_t* cr, double t) {
    double a = std::sin(t * kPi);
    cairo_save(cr);
    cairo_translate(cr, 32, 58);
    cairo_scale(cr, 1, 0.35);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 0, 0, 26 * a - i * 6, 0, 2 * kPi);
        // The squashed scale is dropped before stroking, so the ring's line stays 2 pixels wide
        // all round, then set again for the next ring. The restore after the loop closes the last
        // of these saves.
        cairo_restore(cr);
        setColour(cr, i == 1 ? hex(0x9fe0ff) : hex(0xb9a2ff), 0.8 * a);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 32, 58);
        cairo_scale(cr, 1, 0.35);
    }
    cairo_restore(cr);
    cairo_rectangle(cr, 32 - 20 * a, 6, 40 * a, 52);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, 58);
    board::addStop(p, 0, hex(0x9fe0ff), 0);
    board::addStop(p, 1, hex(0x9fe0ff), 0.45 * a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Here the seed changes with t, unlike in the burst: each frame scatters its sparkles anew, so
    // they twinkle instead of travelling. They may lie higher as t grows, up to 50 * t above the
    // ring.
    Rng rng(uint64_t(t * 100) + 1);
    for (int i = 0; i < 7; ++i)
        sparkle(cr, 32 + rng.range(-20, 20) * a, 58 - rng.range(0, 50) * t, rng.range(2, 4), warmWhite, a);
}

void splashFrame(cairo_t* cr, double t) {
    Rng rng(5);
    for (int i = 0; i < 14; ++i) {
        double a = rng.range(-kPi * 0.9, -kPi * 0.1), v = rng.range(10, 22);
        // A steady launch plus 30 * t * t of fall gives each drop an arc. A drop going straight up
        // at v = 20 is at y 25.5 when t = 0.5 and has sunk again to about 30 when t = 0.925. The
        // fixed seed keeps each drop on its own arc.
        double x = 24 + std::cos(a) * v * t * 1.2, y = 34 + std::sin(a) * v * t * 1.6 + 30 * t * t;
        cairo_arc(cr, x, y, 1.8 * (1 - t * 0.5), 0, 2 * kPi);
        setColour(cr, mix(hex(0xcfe0ff), warmWhite, 0.5), 1 - t);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 24, 34);
    cairo_scale(cr, 6 + 14 * t, 2 + 4 * t);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, warmWhite, 0.7 * (1 - t));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void leafFrame(cairo_t* cr, int f) {
    // Over frames 0 to 5 the leaf tips from -0.9 to +0.9 radians while its thickness grows from
    // 0.6 to 1.1, so it seems to turn over as it rocks.
    double a = -0.9 + f * 0.36;
    cairo_save(cr);
    cairo_translate(cr, 6, 6);
    cairo_rotate(cr, a);
    cairo_scale(cr, 1, 0.6 + 0.1 * f);
    cairo_move_to(cr, -5, 0);
    cairo_curve_to(cr, -2, -3.5, 2, -3.5, 5, 0);
    cairo_curve_to(cr, 2, 3.5, -2, 3.5, -5, 0);
    cairo_restore(cr);
    setColour(cr, mix(hex(0xff8a3d), gold, f / 6.0));
    cairo_fill(cr);
}

// The structure's land picture drawn alone (for the dialog views and the sheets).
std::unique_ptr<Canvas> structurePicture(int site, bool up) {
    int w, h;
    structureSize(site, up, w, h);
    // The picture's top-left is the site's position on the land, so whoever shows the picture at
    // that same position puts the structure back where it was drawn.
    const Pt p = up ? kSites[site].upgradePos : kSites[site].basicPos;
    return drawSingle(w, h, [&](cairo_t* cr) {
        cairo_translate(cr, -p.x, -p.y);
        drawStructure(cr, site, up);
    });
}

} // namespace

void buildLandPainting(Pictures& out) {
    addPicture(out, "gfx/land/structures/00-Underground.png",
               drawSingle(800, 600, [](cairo_t* cr) { paintLand(cr); }));
    // The loop starts at 1, so entry 0 of kHiders gets no picture of its own here. The contact
    // sheets still place entry 0 and look it up by name, so that name has to match a picture built
    // elsewhere.
    for (int i = 1; i < 16; ++i) {
        int w, h;
        hiderSize(i, w, h);
        const Hider& hd = kHiders[i];
        addPicture(out, std::string("gfx/land/structures/") + hd.name + ".png",
                   drawSingle(w, h, [&](cairo_t* cr) {
                       cairo_translate(cr, -hd.pos.x, -hd.pos.y);
                       drawHider(cr, i);
                   }));
    }
    auto water = [&](const char* name, int fw, int fh, Pt origin, int cols, int rows,
                     void (*fn)(cairo_t*, double)) {
        // Frames run row by row and their phase stays below 1, since phase 1 would repeat phase 0
        // and make the loop stall. In the 4 by 2 ocean sheet, column 1 of row 1 gets 5/8.
        const int n = cols * rows;
        addPicture(out, std::string("gfx/land/structures/") + name + ".png",
                   landSheet(cols, rows, fw, fh, origin,
                             [&](cairo_t* cr, int c, int r) { fn(cr, double(r * cols + c) / n); }),
                   name, fw, fh);
    };
    // Size and origin have to agree with the centres used in land_sheets.cpp: 583 + 217 / 2 =
    // 691.5 and 70 + 400 / 2 = 270 for the ocean. The three lines below follow the same rule.
    water("ocean", 217, 400, {583, 70}, 4, 2, seaFrame);
    water("water_fall", 28, 141, {218, 176}, 8, 1, fallFrame);
    water("waterfall_lake", 48, 31, {200, 176}, 8, 1, poolFrame);
    water("river_lake", 121, 61, {200, 400}, 8, 1, riverFrame);
}

void buildLandStructures(Pictures& out) {
    // Land pictures, plain ones as textures.
    for (int up = 0; up < 2; ++up)
        for (int site = 0; site < 10; ++site) {
            const Site& s = kSites[site];
            const char* key = up ? s.upgrade : s.basic;
            char rel[96];
            std::snprintf(rel, sizeof rel, "gfx/land/structures/%02d%s-%s.png", site + 1, up ? "a" : "", key);
            // Sites count from 0 but file names from 1, so site 4 makes the pictures numbered 05,
            // and site 6 below makes those numbered 07.
            if (site == 4 && !up) { // the galley rocks at its mooring
                addPicture(out, rel,
                           landSheet(8, 1, 120, 100, s.basicPos,
                                     [](cairo_t* cr, int c, int) { drawShip(cr, 736, 300, c / 8.0, false); }),
                           "Galera_frameSize", 120, 100);
            } else if (site == 4) { // the caravel: arriving, turning, leaving
                auto ship = [](cairo_t* cr, int c, int r) {
                    double phase = c / 8.0;
                    // The ship is drawn around its own origin, at 85, the middle of the 170 pixel
                    // frame. The mirroring below then turns it on the spot instead of throwing it
                    // out of the frame.
                    cairo_translate(cr, 85, 82);
                    // Row 1 narrows the ship by a cosine and widens it again mirrored, from 0.92
                    // at column 0 to -1 at column 7, which is the scale row 2 goes on with.
                    double sx = r == 0 ? 1 : r == 2 ? -1 : std::cos(kPi * (c + 1) / 8.0);
                    // At column 3 the cosine is practically zero, and a zero scale gives a matrix
                    // cairo cannot invert, which puts the context into an error state. The floor
                    // of 0.12 keeps a thin ship visible and preserves the sign.
                    cairo_scale(cr, std::abs(sx) < 0.12 ? (sx < 0 ? -0.12 : 0.12) : sx, 1);
                    drawShip(cr, 0, 0, phase, true);
                };
                addPicture(out, rel, drawSheet(8, 3, 170, 135, ship), "Karavella_frameSize", 170, 135);
                addPicture(out, "gfx/land/structures/KaravellaTurn.png",
                           drawSheet(8, 1, 170, 135, [&](cairo_t* cr, int c, int) { ship(cr, c, 1); }),
                           "KaravellaTurn", 170, 135);
                addPicture(out, "gfx/land/structures/KaravellaDepart.png",
                           drawSheet(8, 1, 170, 135, [&](cairo_t* cr, int c, int) { ship(cr, c, 2); }),
                           "KaravellaDepart", 170, 135);
            } else if (site == 6 && up) {
                addPicture(out, rel,
                           drawSheet(13, 3, 60, 84, [](cairo_t* cr, int c, int r) { doorFrame(cr, c, r); }),
                           "Door_frameSize", 60, 84);
            } else {
                addPicture(out, rel, structurePicture(site, up));
            }
        }
    // Build-dialog views: the structure on its piece of the land, framed like a painting.
    auto land = drawSingle(800, 600, [](cairo_t* cr) { paintLand(cr); });
    for (int up = 0; up < 2; ++up)
        for (int site = 0; site < 10; ++site) {
            const Site& s = kSites[site];
            const Rect r = up ? s.upgradeRect : s.basicRect;
            const double vw = 216, vh = 156;
            // The view shows the site's rectangle with 15 pixels of land on each side, at the
            // scale that fits both ways. For a 100 by 80 rectangle the limits are 216 / 130 = 1.66
            // and 156 / 110 = 1.42, so k is 1.42. The cap at 2 keeps small sites from being blown
            // up coarsely.
            double k = std::min(vw / (r.right - r.left + 30), vh / (r.bottom - r.top + 30));
            k = std::min(k, 2.0);
            double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
            double hw = vw / k / 2, hh = vh / k / 2;
            // Near the painting's edge the view slides inwards instead of showing emptiness: at k
            // = 2, hw is 54, so a centre at x 30 moves to 54. std::clamp needs its lower bound not
            // above its upper one, so k must not drop below 216 / 800 = 0.27.
            cx = std::clamp(cx, hw, 800 - hw);
            cy = std::clamp(cy, hh, 600 - hh);
            char rel[96];
            std::snprintf(rel, sizeof rel, "gfx/interface/s%02d%s-%s.png", site + 1, up ? "a" : "",
                          up ? s.upgrade : s.basic);
            addPicture(out, rel, drawSingle(int(vw), int(vh), [&](cairo_t* cr) {
                           // The scale comes first so that the translation counts in land pixels
                           // and brings (cx - hw, cy - hh) to the view's corner. Everything after
                           // this is drawn at its normal land position.
                           cairo_scale(cr, k, k);
                           cairo_translate(cr, -(cx - hw), -(cy - hh));
                           cairo_set_source_surface(cr, land->surface, 0, 0);
                           cairo_paint(cr);
                           // For sites 1, 2 and 7 the upgrade stands alone; the other upgrades are
                           // drawn over their basic structure, so that one has to come first.
                           if (up && site != 1 && site != 2 &&
                               site != 7) // upgrades that keep the basic picture
                               drawStructure(cr, site, false);
                           // doorFrame works in its own 60 by 84 frame, so it is moved to the
                           // door's place on the land. Frame 0 of row 0 shows the gate shut.
                           if (site == 6 && up) {
                               cairo_save(cr);
                               cairo_translate(cr, s.upgradePos.x, s.upgradePos.y);
                               doorFrame(cr, 0, 0);
                               cairo_restore(cr);
                           }
                           drawStructure(cr, site, up);
                           // The rail goes last to lie in front of the bridge. Overlay 13 belongs
                           // to the basic bridge and 9 to the upgraded one, the same pairing
                           // landItems uses for its stages.
                           if (site == 1) // the bridge's front rail
                               drawHider(cr, up ? 9 : 13);
                       }));
        }
}

void buildLandEffects(Pictures& out) {
    const std::string dir = "gfx/land/structures/";
    auto row = [&](const char* name, int frames, int fw, int fh,
                   const std::function<void(cairo_t*, double)>& fn, int cols = 0) {
        if (!cols)
            cols = frames;
        // Rounds up so that a part-filled last row still gets its place: 16 frames in 4 columns
        // make 4 rows, while 10 would make 3 with two empty cells, which the check on i leaves
        // blank.
        const int rows = (frames + cols - 1) / cols;
        addPicture(out, dir + name + ".png",
                   drawSheet(cols, rows, fw, fh,
                             [&](cairo_t* cr, int c, int r) {
                                 int i = r * cols + c;
                                 if (i < frames)
                                     fn(cr, double(i) / frames);
                             }),
                   name, fw, fh);
    };
    // The helper passes a fraction, so multiplying by 6 gives back the stage 0 to 5. Rounding is
    // needed because a product a hair under a whole number would be cut to the stage before.
    row("sunflowers", 6, 110, 52, [](cairo_t* cr, double t) { sunflowerField(cr, int(std::lround(t * 6))); });
    addPicture(out, dir + "cast_cloud.png",
               drawSheet(8, 2, 120, 90,
                         [](cairo_t* cr, int c, int r) {
                             if (r == 0) {
                                 double g = 0.3 + 0.7 * (c + 1) / 8.0;
                                 // The puffs overlap, so fading each by itself would let them show
                                 // through one another. Grouping them first fades the cloud as one
                                 // shape, from 1/8 at column 0 to full opacity at column 7, where
                                 // its growth also reaches 1.
                                 cairo_push_group(cr);
                                 cloud(cr, 60, 30, g, 0.3);
                                 cairo_pop_group_to_source(cr);
                                 cairo_paint_with_alpha(cr, (c + 1) / 8.0);
                                 return;
                             }
                             cloud(cr, 60, 30, 1.0, 0.45);
                             // A seed per column scatters the drops differently in each frame,
                             // while the cloud above them, with its fixed seed, stays still.
                             Rng rng(uint64_t(c) + 10);
                             for (int i = 0; i < 30; ++i) {
                                 double x = rng.range(24, 96),
                                        y = 40 + std::fmod(rng.range(0, 48) + c * 6, 48);
                                 cairo_move_to(cr, x, y);
                                 cairo_line_to(cr, x - 1.5, y + 6);
                                 setColour(cr, hex(0xcfe0ff), 0.7);
                                 cairo_set_line_width(cr, 1.1);
                                 cairo_stroke(cr);
                             }
                         }),
               "cast_cloud", 120, 90);
    row("leaf", 6, 12, 12, [](cairo_t* cr, double t) { leafFrame(cr, int(std::lround(t * 6))); });
    // The offset centres the ten frames in the leap, from 0.05 to 0.95. The small offsets on the
    // other one-shot effects likewise avoid t = 0, where several of them would have no size and
    // leave a blank first frame.
    row("fish", 10, 32, 32, [](cairo_t* cr, double t) { fishFrame(cr, t + 0.05); });
    row("waves", 8, 32, 16, [](cairo_t* cr, double t) { ringsFrame(cr, t + 0.1); });
    row("flag", 8, 28, 24, [](cairo_t* cr, double t) { flagFrame(cr, t); });
    row("treasure_shine", 8, 24, 24, [](cairo_t* cr, double t) { shineFrame(cr, t + 0.06, 24); });
    row("cast_salute", 10, 64, 64,
        [](cairo_t* cr, double t) { burst(cr, 32, 32, t + 0.05, 28, gold, 14, 3); });
    row("cast_portal", 10, 64, 64, [](cairo_t* cr, double t) {
        // The portal's lower ring reaches y 58 + 26 * 0.35 = 67, below a 64 pixel frame. Squeezing
        // the height by 0.8 brings it to about 54.
        cairo_scale(cr, 1, 64.0 / 80.0 * 1.0);
        portalFrame(cr, t + 0.05);
    });
    row("splash", 8, 48, 40, [](cairo_t* cr, double t) { splashFrame(cr, t + 0.05); });
    row("MineWheel", 8, 36, 36, [](cairo_t* cr, double t) { wheelFrame(cr, t * 8); });
    row("notes", 8, 32, 32, [](cairo_t* cr, double t) { notesFrame(cr, t); });
    // The captain's frame hangs at (+123, +49) or (+124, +49) from the caravel's corner:
    // a figure at the ship's scale, its feet on the deck (30 pixels down the frame).
    auto onDeck = [](cairo_t* cr, double cx, double t, bool wheel) {
        // The feet are placed first and the scale applied around them, so a change of scale leaves
        // them at y 30. At 0.62 the hat's tip, 41 above the feet, comes to about y 4.6.
        cairo_translate(cr, cx, 30);
        cairo_scale(cr, 0.62, 0.62);
        captain(cr, 0, 0, t, wheel);
    };
    row("CaptainStay", 8, 30, 44, [=](cairo_t* cr, double t) { onDeck(cr, 15, t, false); });
    row("CaptainWheel", 8, 30, 44, [=](cairo_t* cr, double t) { onDeck(cr, 12, t, true); });
    row("quest_sign", 8, 20, 28, [](cairo_t* cr, double t) { questFrame(cr, t); });
    // Final fireworks: white art, tinted by the game.
    row(
        "salute_rain", 16, 128, 128,
        [](cairo_t* cr, double t) { burst(cr, 64, 50, t + 0.03, 56, warmWhite, 28, 5); }, 4);
    row(
        "salute_sphere_big", 16, 128, 128,
        [](cairo_t* cr, double t) {
            // Two shells with their own seeds and ray counts. The inner one runs at 0.8 of the
            // speed: in the last frame the outer has t = 0.97 and the inner 0.78, so the inner is
            // still brighter when the outer has almost gone.
            burst(cr, 64, 64, t + 0.03, 58, hex(0xffffff), 24, 7);
            burst(cr, 64, 64, t * 0.8 + 0.03, 34, hex(0xffffff), 16, 8);
        },
        4);
    row(
        "salute_sphere_small", 16, 64, 64,
        [](cairo_t* cr, double t) { burst(cr, 32, 32, t + 0.03, 28, hex(0xffffff), 12, 9); }, 4);
    addPicture(out, dir + "salute_rocket.png", drawSingle(12, 26, [](cairo_t* cr) {
                   // This glow lies behind the body, while the smaller gold one at the end is
                   // drawn after it and below its tail at y 18, so the exhaust stays in front.
                   glow(cr, 6, 20, 6, amber, 0.8);
                   cairo_move_to(cr, 6, 1);
                   cairo_line_to(cr, 9, 8);
                   cairo_line_to(cr, 9, 18);
                   cairo_line_to(cr, 3, 18);
                   cairo_line_to(cr, 3, 8);
                   cairo_close_path(cr);
                   setColour(cr, warmWhite);
                   cairo_fill(cr);
                   cairo_rectangle(cr, 3, 10, 6, 2);
                   setColour(cr, hex(0xd8343f));
                   cairo_fill(cr);
                   glow(cr, 6, 22, 3, gold, 1.0);
               }));
}

namespace {

// Building is kept apart from writing because the contact sheets call the same builders to fill
// one list without writing these pictures out. Each step here starts with an empty list and needs
// nothing from the other two.
void generatePainting(const Context& ctx) {
    Pictures pics;
    buildLandPainting(pics);
    board::writePictures(ctx, pics, kFragment, 6);
}
void generateStructures(const Context& ctx) {
    Pictures pics;
    buildLandStructures(pics);
    board::writePictures(ctx, pics, kFragment, 6);
}
void generateEffects(const Context& ctx) {
    Pictures pics;
    buildLandEffects(pics);
    board::writePictures(ctx, pics, kFragment, 6);
}

Generator regPainting("land_painting", &generatePainting);
Generator regStructures("land_structures", &generateStructures);
Generator regEffects("land_effects", &generateEffects);

} // namespace
} // namespace contentgen::land
