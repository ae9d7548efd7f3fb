/*
 * Draws glossy balls with emblems, rims, shadows and ice, along with stones, glows and sparkles,
 * onto Cairo contexts, and saves the finished canvases after checking their frame sizes against a
 * key file. The larger painters are built from the small ones: drawSphere layers gradients, glow
 * and drawEmblem, and drawEmblem fills the outline that emblemPath leaves behind. What they share
 * is the state of the caller's context, above all its current path, fill rule and clip, so the
 * order of save, clip, restore and fill matters throughout. A picture passes through drawSheet or
 * drawSingle, which create its canvas, then addPicture, which takes ownership of it, and last
 * writePictures.
 */
#include "board_draw.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace contentgen {
namespace board {

const char* const kSizeNames[kSizes] = {"small", "medium", "big"};
const double kRadius[kSizes] = {18.5, 22.5, 27.0};
// A little room around the ball so the rim ring can sit on its edge.
const int kSphereFrame[kSizes] = {44, 52, 62};

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Takes a 0xRRGGBB number and returns channels in 0..1 as Cairo expects; bits above the lowest 24
// are masked off. For 0xff8000 the green channel is 128 / 255, about 0.50.
Rgb hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
// Moves from a at t = 0 to b at t = 1. t is not clamped, so a value outside 0..1 overshoots the
// two colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scale(Rgb c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}
void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}
void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

double clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// The slope is zero at both ends, so a movement starts and stops gently. For t = 0.25 the result
// is 0.0625 * 2.5, about 0.16.
double smooth(double t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}
// Starts fast and settles at 1: halfway through, t = 0.5 already gives 0.75.
double easeOut(double t) {
    t = clamp01(t);
    return 1 - (1 - t) * (1 - t);
}

Rgb sphereColour(int colour) {
    static const unsigned base[kColours] = {0xd8343f, 0xf6e03e, 0x3fae4a, 0x3d8ee8,
                                            0x7a3fc8, 0xeef0f6, 0xf07a22};
    // The clamp keeps the index inside the table: 9 takes the last entry and -1 the first. The
    // table has one entry per kColours, in the same order as emblemColour and the cases of
    // emblemPath.
    return hex(base[std::clamp(colour, 0, kColours - 1)]);
}

Rgb emblemColour(int colour) {
    // Dark spheres carry a light emblem and light ones a dark emblem, always of their own hue,
    // so the emblem reads by lightness alone.
    static const unsigned tone[kColours] = {0xffd0c8, 0x9a5a06, 0xe2fbd2, 0xe0f0ff,
                                            0xeedcff, 0x6d7ca6, 0x7e2a04};
    return hex(tone[std::clamp(colour, 0, kColours - 1)]);
}

namespace {

// Flame, with an inner tongue cut out.
void flamePath(cairo_t* cr) {
    // The outline and the tongue run in the same direction, so the tongue is a hole only under the
    // even-odd rule that drawEmblem sets. With the winding rule it would be filled in. The leaf's
    // midrib depends on the same rule.
    cairo_move_to(cr, 0.05, -1.0);
    cairo_curve_to(cr, 0.35, -0.55, 0.8, -0.25, 0.72, 0.32);
    cairo_curve_to(cr, 0.66, 0.78, 0.32, 1.0, 0.0, 1.0);
    cairo_curve_to(cr, -0.34, 1.0, -0.7, 0.76, -0.72, 0.3);
    cairo_curve_to(cr, -0.74, -0.08, -0.5, -0.3, -0.36, -0.58);
    cairo_curve_to(cr, -0.22, -0.32, -0.1, -0.3, -0.05, -0.42);
    cairo_curve_to(cr, 0.02, -0.6, 0.0, -0.8, 0.05, -1.0);
    cairo_close_path(cr);
    cairo_move_to(cr, 0.0, -0.05);
    cairo_curve_to(cr, 0.22, 0.2, 0.38, 0.45, 0.3, 0.66);
    cairo_curve_to(cr, 0.22, 0.84, -0.22, 0.84, -0.3, 0.66);
    cairo_curve_to(cr, -0.38, 0.45, -0.2, 0.25, 0.0, -0.05);
    cairo_close_path(cr);
}

// Five-pointed star.
void starPath(cairo_t* cr) {
    // Ten corners 36 degrees apart, starting straight up, alternate between radius 1 and 0.44. The
    // lower tips reach down only to about 0.81, so the shift of 0.08 evens out the space above and
    // below: the star spans roughly -0.92 to 0.89.
    for (int i = 0; i < 10; ++i) {
        double a = -kPi / 2 + i * kPi / 5;
        double rr = (i % 2) ? 0.44 : 1.0;
        double x = std::cos(a) * rr, y = std::sin(a) * rr + 0.08;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Leaf with its midrib cut out.
void leafPath(cairo_t* cr) {
    // The path is not part of what cairo_save stores. The restore below undoes the tilt for later
    // drawing while the leaf keeps its rotated shape.
    cairo_save(cr);
    cairo_rotate(cr, 0.6);
    cairo_move_to(cr, 0, -1.05);
    cairo_curve_to(cr, 0.78, -0.62, 0.74, 0.5, 0, 1.05);
    cairo_curve_to(cr, -0.74, 0.5, -0.78, -0.62, 0, -1.05);
    cairo_close_path(cr);
    cairo_move_to(cr, -0.05, -0.72);
    cairo_line_to(cr, 0.05, -0.72);
    cairo_line_to(cr, 0.07, 0.8);
    cairo_line_to(cr, -0.07, 0.8);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Water drop with a glint cut out.
void dropPath(cairo_t* cr) {
    cairo_move_to(cr, 0, -1.0);
    cairo_curve_to(cr, 0.3, -0.5, 0.72, -0.05, 0.72, 0.36);
    cairo_curve_to(cr, 0.72, 0.78, 0.38, 1.0, 0, 1.0);
    cairo_curve_to(cr, -0.38, 1.0, -0.72, 0.78, -0.72, 0.36);
    cairo_curve_to(cr, -0.72, -0.05, -0.3, -0.5, 0, -1.0);
    cairo_close_path(cr);
    // Without a new sub-path the arc would be joined to the outline by a straight line. The scale
    // turns the unit circle into a narrow ellipse, and is undone before anything else is drawn.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, -0.3, 0.36);
    cairo_scale(cr, 0.1, 0.22);
    cairo_arc_negative(cr, 0, 0, 1, 0, -2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

// Crown.
void crownPath(cairo_t* cr) {
    cairo_move_to(cr, -0.9, 0.62);
    cairo_line_to(cr, -0.9, -0.38);
    cairo_line_to(cr, -0.46, 0.04);
    cairo_line_to(cr, 0, -0.7);
    cairo_line_to(cr, 0.46, 0.04);
    cairo_line_to(cr, 0.9, -0.38);
    cairo_line_to(cr, 0.9, 0.62);
    cairo_close_path(cr);
    for (double x : {-0.9, 0.0, 0.9}) {
        // Each ball dips just 0.02 below the tip it sits on, as -0.52 + 0.16 = -0.36 against the
        // tip at -0.38. Under the even-odd rule an overlap becomes a gap, so balls placed deeper
        // would open visible holes in the crown.
        double y = (x == 0.0) ? -0.84 : -0.52;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 0.16, 0, 2 * kPi);
    }
}

// Crescent moon: two arcs meeting at the horns.
void moonPath(cairo_t* cr) {
    double ro = 0.95, ri = 0.8, ox = 0.42, oy = -0.22;
    // Intersections of the outer circle (origin) with the inner circle (ox, oy).
    double d = std::hypot(ox, oy);
    // a is the distance from the origin, along the line between the centres, to the chord that
    // joins the horns, and h is half that chord. With these numbers d is about 0.474, a about
    // 0.514 and h about 0.799. The max keeps the square root defined if the circles are changed so
    // that they no longer meet.
    double a = (ro * ro - ri * ri + d * d) / (2 * d);
    double h = std::sqrt(std::max(0.0, ro * ro - a * a));
    double bx = a * ox / d, by = a * oy / d;
    double p1x = bx + h * oy / d, p1y = by - h * ox / d;
    double p2x = bx - h * oy / d, p2y = by + h * ox / d;
    double a1 = std::atan2(p1y, p1x), a2 = std::atan2(p2y, p2x);
    double b1 = std::atan2(p1y - oy, p1x - ox), b2 = std::atan2(p2y - oy, p2x - ox);
    cairo_new_sub_path(cr);
    // Runs from the lower right horn at about 0.52 radians through the bottom and the left side to
    // the upper horn at about 4.80. The negative arc then returns along the left side of the inner
    // circle, which hollows out the crescent.
    cairo_arc(cr, 0, 0, ro, a2, a1 + 2 * kPi);
    cairo_arc_negative(cr, ox, oy, ri, b1, b2);
    cairo_close_path(cr);
}

// Wave: two rolling bands.
void wavePath(cairo_t* cr) {
    for (int band = 0; band < 2; ++band) {
        double y0 = band ? 0.28 : -0.42;
        const int n = 24;
        for (int i = 0; i <= n; ++i) {
            double x = -0.95 + 1.9 * i / n;
            double y = y0 + 0.2 * std::sin(x * 3.3 + 0.6);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        // Goes back from right to left along the same sine, 0.34 lower, so that closing the path
        // gives a band of even vertical thickness. Walking left to right again would make the
        // outline cross itself.
        for (int i = n; i >= 0; --i) {
            double x = -0.95 + 1.9 * i / n;
            double y = y0 + 0.34 + 0.2 * std::sin(x * 3.3 + 0.6);
            cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    }
}

} // namespace

void emblemPath(cairo_t* cr, int colour) {
    switch (colour) {
    case 0:
        flamePath(cr);
        break;
    case 1:
        starPath(cr);
        break;
    case 2:
        leafPath(cr);
        break;
    case 3:
        dropPath(cr);
        break;
    case 4:
        crownPath(cr);
        break;
    case 5:
        moonPath(cr);
        break;
    // Colour 6 and every value without a case of its own get the wave. Indices above 6 thus agree
    // with sphereColour and emblemColour, which clamp them to the last entry.
    default:
        wavePath(cr);
        break;
    }
}

void drawEmblem(cairo_t* cr, int colour, double cx, double cy, double size, Rgb fill, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    // The outline is added to whatever path the context already holds, so callers need to arrive
    // with an empty one. Its points are fixed in device space as they are added, which is why it
    // keeps its size after the restore, before the fill.
    emblemPath(cr, colour);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, fill, alpha);
    cairo_fill(cr);
    // The rule is set after the restore and so outlasts this call. It goes back to winding by hand
    // because drawRim and the frost in drawIce depend on that rule; a caller's own choice of rule
    // is not kept.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha) {
    // Nothing is drawn for an empty or invisible glow. Otherwise the arc joins any path still
    // pending on the context and both are filled, so finish or clear the path before calling this.
    if (radius <= 0 || alpha <= 0)
        return;
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    addStop(p, 0, c, alpha);
    addStop(p, 0.35, c, alpha * 0.55);
    addStop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this releases just the one from the
    // create call. Without it every glow would leak a pattern.
    cairo_pattern_destroy(p);
}

void sparkle(cairo_t* cr, double x, double y, double size, Rgb c, double alpha, double angle) {
    if (size <= 0 || alpha <= 0)
        return;
    glow(cr, x, y, size * 0.9, c, alpha * 0.5);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // Each arm is drawn pointing up and the axes then turn by a quarter, so even arms have full
    // length and odd ones 0.7 of it. All four go into one path with a single fill, which keeps
    // faint seams from showing where translucent arms touch.
    for (int arm = 0; arm < 4; ++arm) {
        double len = (arm % 2) ? size * 0.7 : size;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, size * 0.16, -size * 0.16);
        cairo_line_to(cr, 0, -len);
        cairo_line_to(cr, -size * 0.16, -size * 0.16);
        cairo_close_path(cr);
        cairo_rotate(cr, kPi / 2);
    }
    setColour(cr, mix(c, hex(0xffffff), 0.6), alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawSphere(cairo_t* cr, double cx, double cy, double r, int colour, double phase, bool emblem) {
    const Rgb base = sphereColour(colour);
    const Rgb light = mix(base, pal::warmWhite, 0.5);
    // The pale yellow and moon spheres shade deeper toward their edge, so that edge reads
    // as the sphere's shadow and never as a gold or silver rim.
    const bool pale = colour == 1 || colour == 5;
    const double depth = colour == 5 ? 0.26 : colour == 1 ? 0.46 : 0.5;
    const Rgb dark = mix(scale(base, depth), pal::deep, colour == 5 ? 0.55 : 0.4);
    // Everything animated depends on full turns of phase, through this sine and the sheen's angle.
    // Phase 0 and phase 1 therefore give the same picture and the loop closes without a jump.
    const double wave = std::sin(2 * kPi * phase);

    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    // Limits the paint call below, the glows, the emblem and the highlight to the ball. The clip
    // also uses up the circle, so the emblem starts from an empty path.
    cairo_clip(cr);

    cairo_pattern_t* body =
        cairo_pattern_create_radial(cx - 0.38 * r, cy - 0.42 * r, 0, cx + 0.08 * r, cy + 0.1 * r, 1.12 * r);
    addStop(body, 0, light);
    addStop(body, 0.38, base);
    addStop(body, pale ? 0.72 : 0.78, mix(base, dark, colour == 5 ? 0.66 : 0.58));
    addStop(body, 1, dark);
    cairo_set_source(cr, body);
    cairo_paint(cr);
    cairo_pattern_destroy(body);

    // Warm lantern light bouncing back into the shadow side.
    glow(cr, cx + 0.62 * r, cy + 0.66 * r, 0.62 * r, pal::amber, 0.22);

    // A faint sheen that circles the ball once per loop.
    double a = 2 * kPi * phase - 2.4;
    glow(cr, cx + std::cos(a) * 0.62 * r, cy + std::sin(a) * 0.62 * r, 0.42 * r, hex(0xffffff), 0.13);

    if (emblem) {
        Rgb tone = emblemColour(colour);
        double s = 0.5 * r;
        // A soft shade under the emblem gives it the look of an inlay.
        drawEmblem(cr, colour, cx + 0.05 * r, cy + 0.07 * r, s, scale(tone, 0.35), 0.25);
        // The opacity swings between 0.82 and 0.98 and so stays under 1; a larger swing would be
        // cut flat at the top of the loop.
        drawEmblem(cr, colour, cx, cy + 0.02 * r, s, tone, 0.9 + 0.08 * wave);
    }

    // Specular highlight, breathing slightly with the loop.
    cairo_save(cr);
    // Move, turn, then stretch: the gradient and arc below work on a plain unit circle and come
    // out as a tilted ellipse with half axes 0.36 r and 0.22 r. In another order the centre or the
    // tilt would be distorted.
    cairo_translate(cr, cx - 0.36 * r, cy - 0.44 * r);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 0.36 * r, 0.22 * r);
    cairo_pattern_t* spec = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    addStop(spec, 0, hex(0xffffff), 0.78 + 0.12 * wave);
    addStop(spec, 0.5, hex(0xffffff), 0.3 + 0.05 * wave);
    addStop(spec, 1, hex(0xffffff), 0);
    cairo_set_source(cr, spec);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(spec);
    cairo_restore(cr);
    glow(cr, cx - 0.44 * r, cy - 0.5 * r, 0.11 * r, hex(0xffffff), 0.9);
    cairo_restore(cr);

    // Soft outline in a darker shade of the fill, never black.
    cairo_new_path(cr);
    // The outer restore has removed the clip, so the stroke is drawn whole. A 1.2 wide line
    // centred at r - 0.6 ends exactly at r, which keeps the ball at its nominal radius.
    cairo_arc(cr, cx, cy, r - 0.6, 0, 2 * kPi);
    setColour(cr, dark, 0.75);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

double rimWidth(double r) {
    // This is a base measure, not the full width of the ring, which drawRim makes 1.3 times as
    // wide. For r = 18.5 it gives 4.0, so the ring ends at 20.5 and its 41 pixels fit the 44 pixel
    // frame; larger factors here or in drawRim need the frame sizes checked again.
    return 0.2 * r + 0.3;
}

void drawRim(cairo_t* cr, double cx, double cy, double r, bool gold) {
    const double w = rimWidth(r);
    // The ring lies mostly over the ball and partly outside it. For r = 22.5 the base width is
    // 4.8, which puts inner at 18.66, outer at 24.9 and mid at 21.78.
    const double inner = r - 0.8 * w, outer = r + 0.5 * w, mid = (inner + outer) / 2;
    // Rims are metal of their own, brighter and more saturated than any sphere edge, and
    // framed by dark lines on both sides so they read as a separate band on every colour,
    // the yellow and the pale moon sphere too.
    const Rgb hi = gold ? hex(0xffec8a) : hex(0xffffff);
    const Rgb body = gold ? hex(0xf5b824) : hex(0xeef2fa);
    const Rgb lo = gold ? hex(0xd08a10) : hex(0xb4c0da);
    const Rgb frame = gold ? hex(0x3a1e04) : hex(0x1c2236);

    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outer, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    // Running against the outer circle makes this one a hole under the winding rule. Drawn in the
    // same direction, it would leave a solid disc covering the ball.
    cairo_arc_negative(cr, cx, cy, inner, 2 * kPi, 0);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - outer, cy - outer, cx + outer, cy + outer);
    addStop(p, 0, mix(hi, hex(0xffffff), 0.3));
    addStop(p, 0.35, hi);
    addStop(p, 0.6, body);
    addStop(p, 1, lo);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);

    // Gold carries engraved notches and silver a groove, so the two differ in pattern as
    // well as in colour.
    cairo_set_line_width(cr, std::max(0.9, w * 0.24));
    if (gold) {
        for (int i = 0; i < 12; ++i) {
            // Twelve notches 30 degrees apart, the first at 15 degrees so that none falls on an
            // axis. Each stops 0.25 w short of both edges, leaving the dark frame lines unbroken.
            double a = i * kPi / 6 + kPi / 12;
            cairo_move_to(cr, cx + std::cos(a) * (inner + 0.25 * w), cy + std::sin(a) * (inner + 0.25 * w));
            cairo_line_to(cr, cx + std::cos(a) * (outer - 0.25 * w), cy + std::sin(a) * (outer - 0.25 * w));
        }
        setColour(cr, hex(0x6a3c06), 0.75);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, mid, 0, 2 * kPi);
        setColour(cr, hex(0x7a86a4), 0.6);
        cairo_stroke(cr);
    }

    // Bright edge where the lantern light catches the ring.
    cairo_new_path(cr);
    // Angles grow clockwise on screen, so this runs from just below the left side over the upper
    // left to a little past the top, the same side as the ball's highlight.
    cairo_arc(cr, cx, cy, mid + 0.12 * w, kPi * 0.95, kPi * 1.6);
    setColour(cr, hex(0xffffff), 0.85);
    cairo_set_line_width(cr, std::max(1.0, w * 0.26));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // There is no save around this function, so the round cap has to be undone by hand. The line
    // width and source colour do stay changed for the caller.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);

    // The dark frame: inside, where the ring meets the sphere, and outside.
    cairo_set_line_width(cr, std::max(1.1, w * 0.2));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, inner + 0.3, 0, 2 * kPi);
    setColour(cr, frame, 0.9);
    cairo_stroke(cr);
    cairo_set_line_width(cr, std::max(1.2, w * 0.22));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outer - 0.6, 0, 2 * kPi);
    setColour(cr, frame, 0.85);
    cairo_stroke(cr);
}

void drawShadow(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling after the move flattens the shadow about its own centre. The gradient reaches zero
    // opacity exactly at the arc's radius, so no hard edge shows.
    cairo_scale(cr, 1.0, 0.86);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 1.12);
    addStop(p, 0, pal::night, 0.5);
    addStop(p, 0.6, pal::night, 0.38);
    addStop(p, 0.85, pal::violet, 0.14);
    addStop(p, 1, pal::violet, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, r * 1.12, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void drawIce(cairo_t* cr, double cx, double cy, double r, double coverage, double alpha) {
    if (coverage <= 0 || alpha <= 0)
        return;
    const double R = r + 1.5;
    // The shell is built on a layer of its own and painted once with alpha at the end, so
    // overlapping parts fade as one piece. Ending the group also drops the frost clip set inside
    // it.
    cairo_push_group(cr);
    // Frost grows from five seeds on the lower and side edges until it covers the ball.
    cairo_new_path(cr);
    static const double seeds[5] = {0.5, 1.4, 2.3, 3.4, 4.6};
    for (double s : seeds) {
        double sx = cx + std::cos(s) * R, sy = cy + std::sin(s) * R;
        cairo_new_sub_path(cr);
        // The circles all run the same way, so under the winding rule the clip is their union. The
        // radius reaches the ball's centre at coverage 1 / 2.2, about 0.45, and the widest gap
        // between seeds closes at about 0.47. Most of the visible growth thus falls in the first
        // half of the range.
        cairo_arc(cr, sx, sy, coverage * 2.2 * R, 0, 2 * kPi);
    }
    cairo_clip(cr);

    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - R, cy - R, cx + R, cy + R);
    addStop(p, 0, hex(0xf4fbff), 0.72);
    addStop(p, 0.5, hex(0xbfe0f8), 0.6);
    addStop(p, 1, hex(0x7fa8d8), 0.72);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    // Uses the circle that the preserving fill left in place. The facets and glow stay inside it,
    // and the restore lifts this clip again because the crystal points have to reach beyond R.
    cairo_clip(cr);
    // Facets of the ice: a fixed set of chords so every size looks alike.
    static const double chords[][2] = {{3.6, 0.9}, {4.3, 2.1}, {5.3, 1.6},
                                       {2.6, 0.2}, {4.9, 3.0}, {0.6, 2.8}};
    cairo_set_line_width(cr, std::max(0.8, r * 0.045));
    // The first number of a pair is an angle on the edge and the second an angle on a circle of
    // 0.2 R, so each line runs from the rim to near the centre.
    for (auto& c : chords) {
        cairo_move_to(cr, cx + std::cos(c[0]) * R, cy + std::sin(c[0]) * R);
        cairo_line_to(cr, cx + std::cos(c[1]) * R * 0.2, cy + std::sin(c[1]) * R * 0.2);
    }
    setColour(cr, hex(0xffffff), 0.55);
    cairo_stroke(cr);
    glow(cr, cx - 0.4 * r, cy - 0.45 * r, 0.5 * r, hex(0xffffff), 0.55);
    cairo_restore(cr);

    // Crystal points standing out of the shell.
    static const double spikes[] = {0.3, 1.2, 2.0, 2.9, 3.9, 4.8, 5.7};
    for (double s : spikes) {
        // The sine varies the length between 0.08 r and 0.24 r, the same way on every call. The
        // bases start at R - 1, inside the shell, so no gap opens at its edge. The frost clip
        // still applies, so a point appears once the frost has reached it.
        double len = r * 0.16 * (1 + 0.5 * std::sin(s * 3));
        double ca = std::cos(s), sa = std::sin(s), w = 0.16;
        cairo_move_to(cr, cx + std::cos(s - w) * (R - 1), cy + std::sin(s - w) * (R - 1));
        cairo_line_to(cr, cx + ca * (R + len), cy + sa * (R + len));
        cairo_line_to(cr, cx + std::cos(s + w) * (R - 1), cy + std::sin(s + w) * (R - 1));
        cairo_close_path(cr);
    }
    setColour(cr, hex(0xe6f5ff), 0.85);
    cairo_fill(cr);

    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R - 0.5, 0, 2 * kPi);
    setColour(cr, hex(0xdff1ff), 0.95);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, R - 2.2, kPi * 1.0, kPi * 1.5);
    setColour(cr, hex(0xffffff), 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void drawMagicSphere(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - 0.35 * r, cy - 0.4 * r, 0, cx, cy, 1.1 * r);
    addStop(body, 0, hex(0xffffff));
    addStop(body, 0.5, hex(0xe8e0ff));
    addStop(body, 1, hex(0x5a4a9a));
    cairo_set_source(cr, body);
    cairo_paint(cr);
    cairo_pattern_destroy(body);
    // Every sphere colour swirls inside: the magic sphere joins them all.
    for (int c = 0; c < kColours; ++c) {
        // Spaces the glows evenly whatever kColours is. Each reaches out to 1.08 r, past the edge
        // of the ball, where the clip cuts it off.
        double a = c * 2 * kPi / kColours - 1.2;
        glow(cr, cx + std::cos(a) * 0.6 * r, cy + std::sin(a) * 0.6 * r, 0.48 * r, sphereColour(c), 0.8);
    }
    glow(cr, cx, cy, 0.5 * r, hex(0xffffff), 0.4);
    cairo_restore(cr);
    // An eight-rayed spark, unlike any sphere emblem.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int i = 0; i < 16; ++i) {
        double a = i * kPi / 8 - kPi / 2;
        // Odd points are the valleys at 0.2 r. Of the even ones, multiples of 4 are long rays at
        // 0.6 r and the rest short ones at 0.42 r: i = 0 points straight up and is long, i = 2 is
        // a short diagonal.
        double rr = (i % 2) ? 0.2 * r : ((i % 4) ? 0.42 * r : 0.6 * r);
        if (i == 0)
            cairo_move_to(cr, std::cos(a) * rr, std::sin(a) * rr);
        else
            cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
    }
    cairo_close_path(cr);
    setColour(cr, pal::gold);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x7a4a10), 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    glow(cr, cx - 0.42 * r, cy - 0.48 * r, 0.2 * r, hex(0xffffff), 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 0.6, 0, 2 * kPi);
    setColour(cr, hex(0x3a2f6e), 0.75);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void stonePath(cairo_t* cr, double cx, double cy, double r, int corners, uint64_t seed, double roughness) {
    Rng rng(seed);
    // All radii are drawn before the outline because each corner needs its neighbour's, and the
    // last one wraps round to the first. corners must not be negative, as the cast would make it a
    // huge size; zero gives no outline.
    std::vector<double> radii(static_cast<size_t>(corners));
    for (double& v : radii)
        v = r * (1 - roughness * rng.uniform());
    cairo_new_path(cr);
    for (int i = 0; i < corners; ++i) {
        // Midpoints of neighbouring corners as curve ends give a rounded, hand-cut outline.
        double a0 = 2 * kPi * i / corners, a1 = 2 * kPi * (i + 1) / corners;
        double r0 = radii[size_t(i)], r1 = radii[size_t((i + 1) % corners)];
        double x0 = cx + std::cos(a0) * r0, y0 = cy + std::sin(a0) * r0;
        double x1 = cx + std::cos(a1) * r1, y1 = cy + std::sin(a1) * r1;
        double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        // The path starts midway between the last corner and the first, which is also where the
        // final curve ends, so the stone closes without a kink. Both control points of each curve
        // sit on the corner, which pulls the line towards it without touching it.
        if (i == 0) {
            double ap = 2 * kPi * (corners - 1) / corners;
            double rp = radii[size_t(corners - 1)];
            cairo_move_to(cr, (x0 + cx + std::cos(ap) * rp) / 2, (y0 + cy + std::sin(ap) * rp) / 2);
        }
        cairo_curve_to(cr, x0, y0, x0, y0, mx, my);
    }
    cairo_close_path(cr);
}

std::unique_ptr<Canvas> drawSheet(int columns, int rows, int frameW, int frameH, const FrameFn& fn) {
    auto canvas = std::make_unique<Canvas>(columns * frameW, rows * frameH);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            // The save and restore keep one frame's offset and clip from adding to the next: with
            // 52 pixel frames, column 3 of row 1 starts at (156, 52). A restore does not clear the
            // path, so fn must leave none behind, or it would join the next frame's clip
            // rectangle.
            cairo_save(canvas->cr);
            cairo_translate(canvas->cr, col * frameW, row * frameH);
            cairo_rectangle(canvas->cr, 0, 0, frameW, frameH);
            cairo_clip(canvas->cr);
            cairo_new_path(canvas->cr);
            fn(canvas->cr, col, row);
            cairo_restore(canvas->cr);
        }
    return canvas;
}

std::unique_ptr<Canvas> drawSingle(int w, int h, const std::function<void(cairo_t*)>& fn) {
    auto canvas = std::make_unique<Canvas>(w, h);
    fn(canvas->cr);
    return canvas;
}

void addPicture(Pictures& out, std::string rel, std::unique_ptr<Canvas> image, std::string key, int frameW,
                int frameH) {
    Picture p;
    p.rel = std::move(rel);
    p.image = std::move(image);
    p.key = std::move(key);
    p.frameW = frameW;
    p.frameH = frameH;
    // Just a lower-case .jpg ending selects JPEG, and it needs a name in front of it;
    // writePictures saves everything else as PNG.
    p.jpeg = p.rel.size() > 4 && p.rel.compare(p.rel.size() - 4, 4, ".jpg") == 0;
    out.push_back(std::move(p));
}

namespace {

// Keys of our fragment: `Key = 12` or `Key = "a b"`, `//` comments.
std::map<std::string, std::string> fragmentKeys(const Context& ctx, const std::string& fragment) {
    std::map<std::string, std::string> keys;
    std::istringstream in(readSource(ctx, "gameini/" + fragment));
    std::string line;
    while (std::getline(in, line)) {
        size_t i = 0;
        auto skipSpace = [&] {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
                ++i;
        };
        // One line may hold several pairs: A = 12 B = "44 52" stores 12 under A and 44 52 under B.
        // The comment test runs between pairs, so // inside quotes stays part of the value.
        for (;;) {
            skipSpace();
            if (i >= line.size() || line.compare(i, 2, "//") == 0)
                break;
            size_t start = i;
            while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_'))
                ++i;
            std::string name = line.substr(start, i - start);
            skipSpace();
            if (name.empty() || i >= line.size() || line[i] != '=')
                fail(fragment + ": cannot read the line '" + line + "'");
            ++i;
            skipSpace();
            std::string value;
            if (i < line.size() && line[i] == '"') {
                size_t end = line.find('"', i + 1);
                if (end == std::string::npos)
                    fail(fragment + ": unclosed quote in '" + line + "'");
                value = line.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                // Plain digits only. A minus sign leaves the value empty and is refused here,
                // while in 1.5 the 1 is taken and the rest fails as a missing name on the next
                // round.
                start = i;
                while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
                    ++i;
                value = line.substr(start, i - start);
                if (value.empty())
                    fail(fragment + ": value of " + name + " is neither digits nor a quoted text");
            }
            // emplace leaves an existing entry alone and reports false, so a repeated key stops
            // the run instead of being silently ignored.
            if (!keys.emplace(name, value).second)
                fail(fragment + ": " + name + " appears twice");
        }
    }
    return keys;
}

} // namespace

void writePictures(const Context& ctx, const Pictures& pictures, const std::string& fragment, int pngLevel) {
    // The fragment is read first, so a malformed one stops the run before any picture is written.
    // Later failures come up picture by picture, when earlier files are already on disk.
    const auto keys = fragmentKeys(ctx, fragment);
    for (const Picture& p : pictures) {
        const int w = p.image->width, h = p.image->height;
        if (!p.key.empty()) {
            // The code below relies on fail not returning, since it goes on to use the entry that
            // was found.
            auto it = keys.find(p.key);
            if (it == keys.end())
                fail(p.rel + ": key " + p.key + " is missing from " + fragment);
            int kw = 0, kh = 0;
            // The count of numbers read tells the two forms apart: 44 means 44x44 and 44 52 means
            // 44x52. Text without a leading number leaves 0x0, which matches no real frame size.
            if (std::sscanf(it->second.c_str(), "%d %d", &kw, &kh) == 1)
                kh = kw; // a numeric key is the side of a square frame
            if (kw != p.frameW || kh != p.frameH)
                fail(p.rel + ": drawn with " + std::to_string(p.frameW) + "x" + std::to_string(p.frameH) +
                     " frames but " + p.key + " says " + it->second);
        }
        // A frameW of 0 marks a picture without a grid and skips the division. When frameW is set,
        // frameH must be non-zero too.
        if (p.frameW > 0 && (w % p.frameW || h % p.frameH))
            fail(p.rel + ": size is not a whole number of frames");
        // The encoded size is known only after writing, so an oversized file already exists when
        // the check below fails. A file of exactly 3145728 bytes is refused as well.
        if (p.jpeg)
            writeJpeg(ctx, p.rel, p.image->surface, 86);
        else
            writePng(ctx, p.rel, p.image->surface, true, pngLevel);
        // The game's file reader holds at most 3 MiB per file.
        if (std::filesystem::file_size(ctx.out / p.rel) >= 3145728)
            fail(p.rel + ": larger than the 3 MiB reader buffer");
    }
}

} // namespace board
} // namespace contentgen
