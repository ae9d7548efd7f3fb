// Miniatures for the 128 x 120 level previews (a level point maps to about a fifth of
// itself). Spheres keep their lightness steps, and the big ones keep their emblem.
#include "board_draw.h"

#include <cmath>
#include <cstdio>

namespace contentgen {
namespace board {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Indexed by size like kRadius and kSizeNames. All three sides are even, so the centre P / 2 falls
// on a pixel corner and the miniatures stay symmetrical.
const int kPreviewSide[kSizes] = {8, 10, 12};

// The pattern must hold exactly one %s, which takes the size name. A result longer than 127
// characters would be cut short without an error, and size must stay below kSizes because it
// indexes the name table directly.
std::string sizePath(const char* pattern, int size) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, kSizeNames[size]);
    return buf;
}

// Draws around (c, c), so the frame has to be square. The gradient starts up and left of the
// centre, which puts the light there. Its outer circle is 1.1 r, so the edge of the sphere stops
// just short of the darkest tone on the lower right.
void tinySphere(cairo_t* cr, double c, double r, int colour, bool emblem) {
    const Rgb base = sphereColour(colour);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - 0.4 * r, c - 0.45 * r, 0, c, c, r * 1.1);
    addStop(p, 0, mix(base, pal::warmWhite, 0.55));
    addStop(p, 0.5, base);
    addStop(p, 1, mix(scale(base, 0.5), pal::deep, 0.4));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (emblem)
        drawEmblem(cr, colour, c, c + 0.1, r * 0.62, emblemColour(colour), 1.0);
}

void tinyRing(cairo_t* cr, double c, double r, bool gold, int tint) {
    Rgb hi = gold ? pal::goldRimLight : pal::silverRimLight,
        lo = gold ? pal::goldRimDark : pal::silverRimDark;
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_linear(c - r, c - r, c + r, c + r);
    addStop(p, 0, mix(hi, hex(0xffffff), 0.3));
    addStop(p, 1, lo);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, r > 4.5 ? 1.5 : 1.2);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    (void)tint; // too small for the colour reflection of the full-size rims
}

// Each row of looks holds the edge colour first and the lit centre colour second. The type indexes
// that table unchecked and must be 0 to 2. A radius of 3.3 around (4, 4) leaves 0.7 px free on
// each side of the 8 px frame.
void tinyStone(cairo_t* cr, int type) {
    static const unsigned looks[3][2] = {{0x262b44, 0x8e97ad}, {0xb8824a, 0xf0c98a}, {0x5c6690, 0xaab4d8}};
    cairo_arc(cr, 4, 4, 3.3, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(3, 3, 0, 4, 4, 3.6);
    addStop(p, 0, hex(looks[type][1]));
    addStop(p, 1, hex(looks[type][0]));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (type == 0) { // the indestructible one keeps its gold keystone
        cairo_rectangle(cr, 3.3, 3.3, 1.4, 1.4);
        setColour(cr, pal::gold);
        cairo_fill(cr);
    }
}

// Every kind shares the dark disc with a gold edge, and the switch then adds the sign. Kinds 0 to
// 3 have their own case and kind 4 falls to the default.
void tinyBonus(cairo_t* cr, int kind) {
    cairo_arc(cr, 4, 4, 3.7, 0, 2 * kPi);
    setColour(cr, pal::night, 0.85);
    // Keeps the circle as the current path, so the gold stroke below follows the same outline.
    cairo_fill_preserve(cr);
    setColour(cr, pal::gold, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    switch (kind) {
    case 0:
        for (int i = 0; i < 3; ++i) {
            static const int dots[3] = {0, 1, 3};
            // Starts at -90 degrees, which is up because y grows downwards. The dots land near (4,
            // 2.5), (5.3, 4.75) and (2.7, 4.75).
            double a = i * 2 * kPi / 3 - kPi / 2;
            cairo_arc(cr, 4 + std::cos(a) * 1.5, 4 + std::sin(a) * 1.5, 1.1, 0, 2 * kPi);
            setColour(cr, sphereColour(dots[i]));
            cairo_fill(cr);
        }
        break;
    case 1:
        glow(cr, 4, 4, 3, pal::ember, 1.0);
        break;
    case 2:
        cairo_arc(cr, 4, 4, 2.2, 0, 2 * kPi);
        setColour(cr, pal::parchment);
        cairo_fill(cr);
        cairo_move_to(cr, 4, 4);
        cairo_line_to(cr, 4, 2.2);
        setColour(cr, pal::inkBrown);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
        break;
    case 3:
        cairo_move_to(cr, 2, 5.2);
        cairo_line_to(cr, 4, 2.4);
        cairo_line_to(cr, 6, 5.2);
        setColour(cr, pal::gold);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        break;
    default:
        // Three strokes that cross at (4, 4), gathered in one path so that a single stroke call
        // draws the star.
        cairo_move_to(cr, 4, 1.8);
        cairo_line_to(cr, 4, 6.2);
        cairo_move_to(cr, 2.1, 2.9);
        cairo_line_to(cr, 5.9, 5.1);
        cairo_move_to(cr, 2.1, 5.1);
        cairo_line_to(cr, 5.9, 2.9);
        setColour(cr, hex(0xd8f0ff));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        break;
    }
}

} // namespace

// Declared outside the unnamed namespace because the contact sheets build the same pictures
// through it.
void buildPreviews(Pictures& out) {
    for (int s = 0; s < kSizes; ++s) {
        const int P = kPreviewSide[s];
        const double c = P / 2.0, r = kRadius[s] * 0.2;
        // Frame sizes here are fixed by the loader (8, 10, 12), so no game.ini key.
        addPicture(out, sizePath("gfx/preview/spheres_%s.png", s),
                   drawSheet(kColours, 1, P, P,
                             [&](cairo_t* cr, int col, int) { tinySphere(cr, c, r, col, s == 2); }),
                   {}, P, P);
        // The gold and silver sheets hold the same ring in each column. The columns stay so that a
        // rim can be picked by the colour index of its sphere, as sceneSheet does.
        addPicture(
            out, sizePath("gfx/preview/gold_%s.png", s),
            drawSheet(kColours, 1, P, P, [&](cairo_t* cr, int col, int) { tinyRing(cr, c, r, true, col); }),
            {}, P, P);
        addPicture(
            out, sizePath("gfx/preview/silver_%s.png", s),
            drawSheet(kColours, 1, P, P, [&](cairo_t* cr, int col, int) { tinyRing(cr, c, r, false, col); }),
            {}, P, P);
        addPicture(out, sizePath("gfx/preview/bonus_sphere_%s.png", s),
                   drawSingle(P, P, [&](cairo_t* cr) { drawMagicSphere(cr, c, c, r); }));
        addPicture(out, sizePath("gfx/preview/freeze_%s.png", s),
                   drawSingle(P, P, [&](cairo_t* cr) { drawIce(cr, c, c, r - 1.0, 1.0); }));
    }
    // Image k + 1 is obstacle type k; image 0 the indestructible one.
    const char* const names[3] = {"gfx/preview/obstacle0.png", "gfx/preview/obstacle1.png",
                                  "gfx/preview/obstacle2.png"};
    for (int i = 0; i < 3; ++i)
        addPicture(out, names[i], drawSingle(8, 8, [&](cairo_t* cr) { tinyStone(cr, i); }));
    // One column per kind, so the sheet width of 5 and the cases of tinyBonus have to change
    // together.
    addPicture(out, "gfx/preview/bonuses.png",
               drawSheet(5, 1, 8, 8, [](cairo_t* cr, int col, int) { tinyBonus(cr, col); }), {}, 8, 8);
}

namespace {
void generate(const Context& ctx) {
    Pictures pictures;
    buildPreviews(pictures);
    writePictures(ctx, pictures);
}
// The constructor of this object runs during program start and passes on the name and the
// function. Nothing in this file calls generate directly.
Generator reg("board_preview", &generate);
} // namespace

} // namespace board
} // namespace contentgen
