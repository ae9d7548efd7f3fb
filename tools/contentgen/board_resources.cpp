// The gold coin and the four gem icons with their appear and dust effects. Each gem has its
// own cut (oval, round, step-cut, brilliant) so the kinds differ in shape, not only colour.
#include "board_draw.h"

#include <cmath>

namespace contentgen {
namespace board {
namespace {

constexpr double kPi = 3.14159265358979323846;
// With 8 frames the phase runs 0, 1/7, ... 1, so both ends of the sweep have a frame of their own.
constexpr int kIconFrames = 8; // played ping-pong, so the glint sweeps there and back

struct GemLook {
    Rgb light, base, dark;
};

// Kinds are the row numbers of the gem sheets. gemOutline and gemFacets switch on the same
// numbers, so a new or reordered kind has to be changed in all three, and an unknown one becomes a
// diamond in each.
GemLook gemLook(int kind) {
    switch (kind) {
    case 0:
        return {hex(0xff9aa4), hex(0xd0202e), hex(0x5a0812)};
    case 1:
        return {hex(0x9ac4ff), hex(0x2a5ed8), hex(0x0c1e5a)};
    case 2:
        return {hex(0xa8f0b4), hex(0x1f9a48), hex(0x06401a)};
    default:
        return {hex(0xffffff), hex(0xd8ecff), hex(0x7a94c0)};
    }
}

// The weights add up to 1, so white stays white before the tint. The ruby's base (208, 32, 46)
// gives 0.3 * 208 + 0.59 * 32 + 0.11 * 46, about 86 of 255. The share of indigo then keeps the
// result from being a flat grey.
Rgb grey(Rgb c) {
    double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return mix({l, l, l}, pal::indigo, 0.35);
}

// Outline of a gem in a 24 px box centred on the origin.
void gemOutline(cairo_t* cr, int kind) {
    // This adds to the current path and paints nothing, so the caller decides between fill, clip
    // and stroke, and should start with an empty path.
    switch (kind) {
    case 0: // ruby: oval cushion
        cairo_save(cr);
        // The unit circle becomes an oval 17 wide and 20 high. Cairo fixes path points as they are
        // added, so restoring the scale afterwards keeps the oval but lets a later stroke have an
        // even width.
        cairo_scale(cr, 8.5, 10);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        break;
    case 1: // sapphire: round, many-sided
        for (int i = 0; i < 12; ++i) {
            // Twelve corners 30 degrees apart on a radius of 9.5, starting at the right.
            double a = i * kPi / 6;
            if (i == 0)
                cairo_move_to(cr, std::cos(a) * 9.5, std::sin(a) * 9.5);
            else
                cairo_line_to(cr, std::cos(a) * 9.5, std::sin(a) * 9.5);
        }
        cairo_close_path(cr);
        break;
    case 2: // emerald: step-cut octagon
        cairo_move_to(cr, -6, -8);
        cairo_line_to(cr, 6, -8);
        cairo_line_to(cr, 9, -5);
        cairo_line_to(cr, 9, 5);
        cairo_line_to(cr, 6, 8);
        cairo_line_to(cr, -6, 8);
        cairo_line_to(cr, -9, 5);
        cairo_line_to(cr, -9, -5);
        cairo_close_path(cr);
        break;
    default: // diamond: brilliant seen from the side
        cairo_move_to(cr, -5, -8);
        cairo_line_to(cr, 5, -8);
        cairo_line_to(cr, 10.5, -2.5);
        cairo_line_to(cr, 0, 10);
        cairo_line_to(cr, -10.5, -2.5);
        cairo_close_path(cr);
        break;
    }
}

// Adds the inner edges to the path in the same coordinates as gemOutline. Several lines end on its
// corners, so a change to one shape usually needs the other changed too.
void gemFacets(cairo_t* cr, int kind) {
    switch (kind) {
    case 0:
        cairo_rectangle(cr, -4, -5, 8, 10);
        for (double sx : {-1.0, 1.0})
            for (double sy : {-1.0, 1.0}) {
                // Short edges from the corners of the table towards the rim. The point (6, 7) lies
                // just inside the oval, since (6 / 8.5)^2 + (7 / 10)^2 is about 0.99.
                cairo_move_to(cr, sx * 4, sy * 5);
                cairo_line_to(cr, sx * 6, sy * 7);
            }
        break;
    case 1:
        for (int i = 0; i < 6; ++i) {
            // Each turn adds one side of the inner hexagon and one spoke. The spokes point to 30,
            // 90, 150 degrees and so on, which are every second corner of the twelve-sided
            // outline.
            double a = i * kPi / 3 + kPi / 6;
            cairo_move_to(cr, std::cos(a) * 4.5, std::sin(a) * 4.5);
            cairo_line_to(cr, std::cos(a + kPi / 3) * 4.5, std::sin(a + kPi / 3) * 4.5);
            cairo_move_to(cr, std::cos(a) * 4.5, std::sin(a) * 4.5);
            cairo_line_to(cr, std::cos(a) * 9.5, std::sin(a) * 9.5);
        }
        break;
    case 2:
        cairo_rectangle(cr, -5.5, -4.5, 11, 9);
        cairo_rectangle(cr, -3, -2, 6, 4);
        break;
    default:
        // The widest line first, then the zigzag of the crown from the top corners, and last the
        // two edges that meet at the lower tip (0, 10).
        cairo_move_to(cr, -10.5, -2.5);
        cairo_line_to(cr, 10.5, -2.5);
        cairo_move_to(cr, -5, -8);
        cairo_line_to(cr, -2.5, -2.5);
        cairo_line_to(cr, 0, -8);
        cairo_line_to(cr, 2.5, -2.5);
        cairo_line_to(cr, 5, -8);
        cairo_move_to(cr, -2.5, -2.5);
        cairo_line_to(cr, 0, 10);
        cairo_line_to(cr, 2.5, -2.5);
        break;
    }
}

// Draws in the 24 px gem box, moved to (cx, cy) and enlarged by k, so gradient and line widths
// grow with the stone. The order is body, facets, glint, outline. t places the glint and is 0 to
// 1; a shaded gem ignores it.
void drawGem(cairo_t* cr, int kind, double cx, double cy, double k, double t, bool shaded) {
    GemLook look = gemLook(kind);
    if (shaded)
        look = {grey(look.light), grey(look.base), grey(look.dark)};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    gemOutline(cr, kind);
    cairo_pattern_t* p = cairo_pattern_create_linear(-8, -9, 8, 9);
    addStop(p, 0, look.light);
    addStop(p, 0.5, look.base);
    addStop(p, 1, look.dark);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    // The clip keeps facets and glint inside the stone. The outline stays in the path and is
    // stroked in the light colour along with the facets, but the dark outline drawn later covers
    // it.
    cairo_clip_preserve(cr);
    gemFacets(cr, kind);
    setColour(cr, look.light, 0.55);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    if (!shaded) {
        // The glint crosses the stone diagonally; played ping-pong it sweeps back again.
        double x = -12 + 24 * t;
        // The slanted band spans x - 7 to x - 1 at mid height. At t = 0 that is -19 to -13, left
        // of the stone, and at t = 1 it is 5 to 11, over the right side.
        cairo_move_to(cr, x - 3, -12);
        cairo_line_to(cr, x + 3, -12);
        cairo_line_to(cr, x - 5, 12);
        cairo_line_to(cr, x - 11, 12);
        cairo_close_path(cr);
        setColour(cr, hex(0xffffff), 0.45);
        cairo_fill(cr);
    }
    // Drops the clip, which would otherwise cut off the outer half of the outline. The facet
    // stroke used up the path, so the outline has to be added again.
    cairo_restore(cr);
    gemOutline(cr, kind);
    setColour(cr, scale(look.dark, 0.7), 0.95);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The scaling is already undone here, so position and size are multiplied by k by hand. The
    // star grows from 0.6 of its size to full at t = 0.5 and shrinks again.
    if (!shaded)
        sparkle(cr, cx - 3.5 * k, cy - 4.5 * k, 3.2 * k * (0.6 + 0.4 * std::sin(kPi * t)), hex(0xffffff),
                0.9);
}

// Paints from back to front: shadow, disc, inner ring, lantern, glint and edge. With c = 12 the
// shadow reaches 12 + 1.2 + 10.5 = 23.7, which just fits the 24 px frame.
void drawCoin(cairo_t* cr, double c, double t) {
    const double r = 10.5;
    cairo_arc(cr, c + 1, c + 1.2, r, 0, 2 * kPi);
    setColour(cr, pal::night, 0.4);
    cairo_fill(cr);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - 4, c - 4, 1, c, c, r * 1.2);
    addStop(p, 0, pal::warmWhite);
    addStop(p, 0.45, pal::gold);
    addStop(p, 1, pal::goldRimDark);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, c, c, r - 2.4, 0, 2 * kPi);
    setColour(cr, hex(0x9a6a1c), 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // A little lantern stamped in the middle.
    cairo_rectangle(cr, c - 3, c - 2.5, 6, 6.5);
    cairo_move_to(cr, c - 2, c - 2.5);
    cairo_line_to(cr, c, c - 5);
    cairo_line_to(cr, c + 2, c - 2.5);
    setColour(cr, hex(0x8a5a14), 0.9);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    glow(cr, c, c + 0.8, 2.2, pal::warmWhite, 0.9);
    // Clips the glint to the disc so that it does not brighten the shadow or the clear corners.
    // The restore below ends the clip before the edge is stroked.
    cairo_save(cr);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_clip(cr);
    // At mid height the band spans x - 5.5 to x - 0.5. It starts left of the coin at c - 18.5 and
    // ends over the right rim at c + 7.5 to c + 12.5.
    double x = c - 13 + 26 * t;
    cairo_move_to(cr, x - 2, c - 12);
    cairo_line_to(cr, x + 3, c - 12);
    cairo_line_to(cr, x - 4, c + 12);
    cairo_line_to(cr, x - 9, c + 12);
    cairo_close_path(cr);
    setColour(cr, hex(0xffffff), 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
    // A 1 px line on r - 0.5 covers r - 1 to r, so the edge does not make the coin larger. Drawn
    // last, it also covers the ends of the glint.
    cairo_arc(cr, c, c, r - 0.5, 0, 2 * kPi);
    setColour(cr, hex(0x6a4a14), 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

} // namespace

void buildResources(Pictures& out) {
    // Divides by one less than the frame count so that the last column gives exactly 1.
    auto phase = [](int col) { return col / double(kIconFrames - 1); };
    addPicture(
        out, "gfx/interface/coin.png",
        drawSheet(kIconFrames, 1, 24, 24, [&](cairo_t* cr, int col, int) { drawCoin(cr, 12, phase(col)); }),
        "coin", 24, 24);
    // Rows are gem kinds and columns are glint phases. The shaded sheet below keeps the eight
    // columns although its frames come out alike, because drawGem leaves out both moving lights
    // there.
    addPicture(
        out, "gfx/interface/gems.png",
        drawSheet(kIconFrames, 4, 24, 24,
                  [&](cairo_t* cr, int col, int row) { drawGem(cr, row, 12, 12, 1.0, phase(col), false); }),
        "gems", 24, 24);
    // Same layout and frame size as gems.png, as the loader requires.
    addPicture(
        out, "gfx/interface/gems_shaded.png",
        drawSheet(kIconFrames, 4, 24, 24,
                  [&](cairo_t* cr, int col, int row) { drawGem(cr, row, 12, 12, 1.0, phase(col), true); }),
        "gems", 24, 24);
    // Redrawn at k = 2 around (24, 24) rather than enlarged from the small sheet, so the edges
    // stay sharp.
    addPicture(
        out, "gfx/interface/gems_big.png",
        drawSheet(kIconFrames, 4, 48, 48,
                  [&](cairo_t* cr, int col, int row) { drawGem(cr, row, 24, 24, 2.0, phase(col), false); }),
        "gems_big", 48, 48);
    addPicture(out, "gfx/interface/gems_appear.png",
               drawSheet(12, 1, 48, 48,
                         [](cairo_t* cr, int col, int) {
                             // Runs from 0 to exactly 1. Glow, ring and stars all carry a factor
                             // of 1 - u in their opacity, so the twelfth frame is empty and the
                             // effect ends without a jump.
                             double u = col / 11.0;
                             glow(cr, 24, 24, 10 + 8 * u, pal::warmWhite, 0.8 * (1 - u));
                             cairo_arc(cr, 24, 24, 6 + 15 * easeOut(u), 0, 2 * kPi);
                             setColour(cr, pal::gold, 0.9 * (1 - u));
                             cairo_set_line_width(cr, 2.5 * (1 - u) + 0.3);
                             cairo_stroke(cr);
                             for (int i = 0; i < 6; ++i) {
                                 // Six stars 60 degrees apart, turned by 0.3 so that none sits
                                 // straight to the right. They move outwards by the same easing as
                                 // the ring.
                                 double a = i * kPi / 3 + 0.3;
                                 double d = 5 + 16 * easeOut(u);
                                 sparkle(cr, 24 + std::cos(a) * d, 24 + std::sin(a) * d, 4.5 * (1 - u) + 0.5,
                                         hex(0xffffff), 1 - u, a);
                             }
                         }),
               "gems_appear", 48, 48);
    addPicture(out, "gfx/interface/gems_dust.png",
               drawSheet(8, 1, 16, 16,
                         [](cairo_t* cr, int col, int) {
                             double u = col / 7.0;
                             // The star starts at about 3.2, peaks near 6.5 in the fourth frame
                             // and ends at 0.5. Its opacity 1 - u * u falls slowly at first, so it
                             // is still about 0.8 at the peak and reaches 0 in the last frame.
                             sparkle(cr, 8, 8, 6 * std::sin(kPi * (0.15 + 0.85 * u)) + 0.5, hex(0xe0f0ff),
                                     1 - u * u, u);
                         }),
               "gems_dust", 16, 16);
}

namespace {
void generate(const Context& ctx) {
    Pictures pictures;
    buildResources(pictures);
    writePictures(ctx, pictures);
}
// Hands generate over under this name while the program starts. The name generate can repeat in
// each source file because the unnamed namespace keeps it local.
Generator reg("board_resources", &generate);
} // namespace

} // namespace board
} // namespace contentgen
