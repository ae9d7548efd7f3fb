// The nine level backgrounds: dusk valleys with lanterns, each its own scene. Light and
// detail gather at the edges; the board area (x 0-650) is veiled darker and calmer in the
// middle so the spheres stand out against it.
//
// Sections: sky, ridges and trees; lanterns, houses and water; veil and texture; the
// nine scenes; the builder and the generator.
#include "board_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace contentgen {
namespace board {
namespace {

// Spelled out because M_PI is not part of standard C++.
constexpr double kPi = 3.14159265358979323846;
// The scenes also spell out 800 and 600 as plain coordinates, so changing these two constants
// alone would not rescale the pictures.
constexpr int W = 800, H = 600;

// x drawn towards the left or right edge of the screen.
double edgeX(Rng& rng) {
    // Squaring u crowds the results against the screen edges: u = 0.5 gives 45 on the left or
    // 717.5 on the right. The left branch stays below 180 and the right one above 470, so whatever
    // is placed with this leaves the middle of the board free.
    double u = rng.uniform();
    return rng.uniform() < 0.5 ? 180 * u * u : 800 - 330 * u * u;
}

void sky(cairo_t* cr, double horizon, double glowX, double warmth) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizon);
    addStop(p, 0, pal::night);
    addStop(p, 0.45, pal::indigo);
    addStop(p, 0.78, mix(pal::violet, pal::dusk, 0.6));
    addStop(p, 1, mix(pal::dusk, pal::ember, 0.45 * warmth));
    cairo_rectangle(cr, 0, 0, W, H); // the gradient pads below, so no ridge dip shows a gap
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so this only gives up the reference
    // from creation. Every gradient in the scenes is released in the same way.
    cairo_pattern_destroy(p);
    // The last of the sun, low at one side of the valley.
    cairo_save(cr);
    cairo_translate(cr, glowX, horizon);
    // Glows drawn at the origin of this stretched space become flat ellipses: radius 300 reaches
    // 480 px sideways but only 210 px up and down.
    cairo_scale(cr, 1.6, 0.7);
    glow(cr, 0, 0, 300, pal::amber, 0.55 * warmth);
    glow(cr, 0, 0, 110, pal::gold, 0.5 * warmth);
    cairo_restore(cr);
}

// Long thin dusk clouds: violet up high, lit amber near the horizon.
void clouds(cairo_t* cr, Rng& rng, double horizon, int count) {
    for (int i = 0; i < count; ++i) {
        double y = horizon * rng.range(0.25, 0.92);
        // The range runs past both screen edges so that some clouds are cut off by the frame.
        double x = rng.range(-100, 900), len = rng.range(120, 320);
        double warm = y / horizon;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The glow below has radius 20, so this scale makes it reach len pixels to each side and
        // only 3.6 to 8 px up and down. len is therefore half the length of the cloud.
        cairo_scale(cr, len / 20.0, rng.range(0.18, 0.4));
        glow(cr, 0, 0, 20, mix(pal::dusk, pal::amber, warm * warm * 0.8), 0.25 + 0.2 * warm);
        cairo_restore(cr);
    }
}

void stars(cairo_t* cr, Rng& rng, int count, double maxY) {
    for (int i = 0; i < count; ++i) {
        // The power above 1 pulls stars towards the top: a draw of 0.5 lands at about a third of
        // maxY, not half.
        double x = rng.range(0, W), y = maxY * std::pow(rng.uniform(), 1.6);
        // The last factor fades stars to nothing at maxY, so the field has no visible lower
        // border. Halfway down, a star keeps half of its drawn strength.
        double a = rng.range(0.25, 0.85) * (1 - y / maxY);
        cairo_arc(cr, x, y, rng.range(0.5, 1.2), 0, 2 * kPi);
        setColour(cr, pal::warmWhite, a);
        cairo_fill(cr);
        if (rng.uniform() < 0.08)
            sparkle(cr, x, y, rng.range(3, 5), pal::warmWhite, a);
    }
}

void moon(cairo_t* cr, double x, double y, double r) {
    glow(cr, x, y, r * 5, pal::warmWhite, 0.18);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    // The inner circle sits up and to the left of the disc's centre, which puts the highlight
    // there and makes the moon look round. The path from cairo_arc stays current while the pattern
    // is set up.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
    addStop(p, 0, hex(0xfffbe8));
    addStop(p, 1, hex(0xf0d9a0));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    glow(cr, x + r * 0.3, y + r * 0.2, r * 0.35, hex(0xd8c088), 0.35);
}

// A ridge line across the screen by midpoint displacement.
std::vector<double> ridge(Rng& rng, double base, double amp, double rough) {
    // 129 is 2^7 + 1, so the step halves evenly from 128 down to 2 and each midpoint falls on a
    // whole index. Another count would have to keep the form 2^k + 1, or samples would be skipped.
    const int n = 129;
    std::vector<double> h(n);
    h[0] = base + rng.range(-amp, amp);
    h[n - 1] = base + rng.range(-amp, amp);
    // Each pass fills the points halfway between those already set, with the random shift
    // shrinking by rough. With amp 40 and rough 0.55 the shifts are up to 40, 22, then 12.1. They
    // add up, so a ridge may leave base ± amp: for rough 0.5 the limit is just under three times
    // amp.
    for (int step = n - 1, level = 0; step > 1; step /= 2, ++level) {
        double a = amp * std::pow(rough, level);
        for (int i = step / 2; i < n; i += step)
            h[i] = (h[i - step / 2] + h[i + step / 2]) / 2 + rng.range(-a, a);
    }
    // The samples are y coordinates, evenly spaced over the screen width. Y grows downwards, so
    // smaller values are higher ground.
    return h;
}

// Fills from the ridge line down to bottomY, covering whatever was painted there before, so ridges
// must be drawn from far to near. h needs at least two samples, since the spacing divides by n -
// 1.
void fillRidge(cairo_t* cr, const std::vector<double>& h, Rgb top, Rgb bottom, double alpha,
               double bottomY = H) {
    const int n = int(h.size());
    cairo_move_to(cr, 0, bottomY);
    for (int i = 0; i < n; ++i)
        cairo_line_to(cr, W * i / double(n - 1), h[size_t(i)]);
    cairo_line_to(cr, W, bottomY);
    cairo_close_path(cr);
    // The smallest y is the highest peak, so the gradient starts there and deeper dips begin part
    // of the way into it.
    double lo = *std::min_element(h.begin(), h.end());
    cairo_pattern_t* p = cairo_pattern_create_linear(0, lo, 0, bottomY);
    addStop(p, 0, top, alpha);
    addStop(p, 1, bottom, alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The low sun catches every ridge line.
    for (int i = 0; i < n; ++i)
        cairo_line_to(cr, W * i / double(n - 1), h[size_t(i)] + 0.8);
    setColour(cr, mix(pal::amber, pal::dusk, 0.45), 0.3 * alpha);
    // The line runs 0.8 below the ridge, half of this width, so the highlight lies on the hill's
    // side of the edge instead of spilling into the sky. The fill above cleared the path, so the
    // first cairo_line_to acted as a move.
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Evening mist gathers in the fold below each ridge and gives the layers depth.
    double hi = *std::max_element(h.begin(), h.end());
    // The mist is skipped when the lowest dip comes within 20 px of bottomY, where there is no
    // room for a fold beneath the ridge.
    if (hi < bottomY - 20) {
        cairo_pattern_t* m = cairo_pattern_create_linear(0, lo, 0, hi + 40);
        // Zero alpha at both ends leaves no hard border on the band, which spans the full width
        // from the highest peak to 40 px below the lowest dip.
        addStop(m, 0, pal::dusk, 0);
        addStop(m, 0.7, pal::dusk, 0.22);
        addStop(m, 1, pal::dusk, 0);
        cairo_rectangle(cr, 0, lo, W, hi + 40 - lo);
        cairo_set_source(cr, m);
        cairo_fill(cr);
        cairo_pattern_destroy(m);
    }
}

// Interpolates linearly between the two samples around x, so objects can stand on a ridge made by
// ridge(). An x off the screen takes the height at the nearer edge.
double heightAt(const std::vector<double>& h, double x) {
    double f = std::clamp(x / W, 0.0, 1.0) * double(h.size() - 1);
    // At x = 800, f is 128. Capping i at 127 makes t equal 1, which yields the last sample without
    // reading past the end.
    size_t i = std::min(size_t(f), h.size() - 2);
    double t = f - double(i);
    return h[i] * (1 - t) + h[i + 1] * t;
}

// Declared ahead because treeLine uses it before its definition.
void pine(cairo_t* cr, double x, double base, double h, Rgb c);

// Small trees along a ridge line, dense at the sides and sparse over the board's middle.
void treeLine(cairo_t* cr, Rng& rng, const std::vector<double>& h, double size, Rgb c) {
    for (double x = 0; x < W; x += size * rng.range(0.5, 1.1)) {
        bool middle = x > 170 && x < 480;
        // About one tree in five survives in the middle. The draw happens only there, because &&
        // stops early at the sides.
        if (middle && rng.uniform() < 0.8)
            continue;
        // The foot is sunk below the ridge line so that a tree on a slope does not hang in the
        // air.
        pine(cr, x, heightAt(h, x) + size * 0.3, size * rng.range(0.7, 1.3), c);
    }
}

// Three layers, from a wide faint halo through a tighter glow to a solid core. For s = 1 their
// radii are 7, 2.2 and 0.7 px, so the light reaches far beyond the nominal size.
void lightDot(cairo_t* cr, double x, double y, double s, double alpha = 1.0) {
    glow(cr, x, y, s * 7, pal::amber, 0.28 * alpha);
    glow(cr, x, y, s * 2.2, pal::gold, 0.8 * alpha);
    cairo_arc(cr, x, y, s * 0.7, 0, 2 * kPi);
    setColour(cr, pal::warmWhite, alpha);
    cairo_fill(cr);
}

// A round paper lantern hanging from a string.
void lantern(cairo_t* cr, double x, double y, double s) {
    glow(cr, x, y, s * 6, pal::amber, 0.35);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s * 1.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring undoes the scale but keeps the path, which Cairo does not store in the saved
    // state. The outline stays an ellipse, while the gradient below is laid out in plain pixels.
    cairo_restore(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - s * 0.3, y - s * 0.3, 0, x, y, s * 1.3);
    addStop(p, 0, pal::warmWhite);
    addStop(p, 0.5, pal::amber);
    addStop(p, 1, pal::ember);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The two wooden caps overlap the top and bottom of the body, which reaches 1.2 s from the
    // centre, so no gap shows between them.
    cairo_rectangle(cr, x - s * 0.45, y - s * 1.35, s * 0.9, s * 0.3);
    cairo_rectangle(cr, x - s * 0.45, y + s * 1.05, s * 0.9, s * 0.3);
    setColour(cr, pal::woodDark);
    cairo_fill(cr);
}

void lanternString(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int count, double s) {
    // A straight line plus a parabola that is zero at both ends and equals sag at t = 0.5. From
    // (0, 90) to (180, 130) with sag 40, the lowest part passes through (90, 150).
    auto at = [&](double t, double& x, double& y) {
        x = x0 + (x1 - x0) * t;
        y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t);
    };
    double x, y;
    at(0, x, y);
    cairo_move_to(cr, x, y);
    for (int i = 1; i <= 40; ++i) {
        at(i / 40.0, x, y);
        cairo_line_to(cr, x, y);
    }
    setColour(cr, pal::night, 0.9);
    cairo_set_line_width(cr, 1.2);
    // The string must be stroked before any lantern is drawn, both to empty the path and to keep
    // the lanterns in front.
    cairo_stroke(cr);
    for (int i = 1; i <= count; ++i) {
        // Dividing by count + 1 leaves both ends of the string free: three lanterns hang at a
        // quarter, half and three quarters.
        at(i / double(count + 1), x, y);
        lantern(cr, x, y + s * 1.8, s);
    }
}

// base is the ground line and x the centre. The eaves reach 0.6 w to each side against 0.5 w for
// the walls, and the walls run 2 px below base to hide the joint with the ground.
void house(cairo_t* cr, Rng& rng, double x, double base, double w, double h, Rgb body, double lit = 0.8) {
    cairo_move_to(cr, x - w * 0.6, base - h);
    cairo_line_to(cr, x, base - h - w * 0.55);
    cairo_line_to(cr, x + w * 0.6, base - h);
    cairo_close_path(cr);
    cairo_rectangle(cr, x - w / 2, base - h, w, h + 2);
    setColour(cr, body);
    cairo_fill(cr);
    int windows = 1 + rng.below(2);
    for (int i = 0; i < windows; ++i) {
        // Splits the wall into equal parts and centres a window in each: one window sits at x, two
        // sit at x - w/4 and x + w/4.
        double wx = x - w / 2 + w * (i + 0.5) / windows, wy = base - h * 0.6;
        // The draw is made for unlit windows too, so changing lit alters which windows glow
        // without shifting the random numbers used afterwards.
        if (rng.uniform() < lit) {
            glow(cr, wx, wy, w * 0.5, pal::amber, 0.35);
            cairo_rectangle(cr, wx - w * 0.1, wy - h * 0.14, w * 0.2, h * 0.28);
            setColour(cr, pal::gold);
            cairo_fill(cr);
        }
    }
}

void pine(cairo_t* cr, double x, double base, double h, Rgb c) {
    for (int k = 0; k < 3; ++k) {
        // Each tier starts 0.22 h lower and is wider than the one above. The last ends 0.14 h
        // above base, inside the trunk's top at 0.2 h, so the shapes join. All are wound the same
        // way, so their overlaps stay solid under Cairo's default fill rule.
        double top = base - h + k * h * 0.22, w = h * (0.22 + 0.1 * k);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + w, top + h * 0.42);
        cairo_line_to(cr, x - w, top + h * 0.42);
        cairo_close_path(cr);
    }
    cairo_rectangle(cr, x - h * 0.04, base - h * 0.2, h * 0.08, h * 0.2);
    setColour(cr, c);
    cairo_fill(cr);
}

void roundTree(cairo_t* cr, Rng& rng, double x, double base, double h, Rgb c) {
    cairo_rectangle(cr, x - h * 0.05, base - h * 0.45, h * 0.1, h * 0.45);
    setColour(cr, c);
    cairo_fill(cr);
    // Each blob is filled on its own, because cairo_arc would otherwise draw a line from the
    // previous arc to the next. The colour set for the trunk carries over.
    for (int k = 0; k < 5; ++k) {
        cairo_arc(cr, x + rng.range(-0.25, 0.25) * h, base - h * 0.65 + rng.range(-0.2, 0.15) * h,
                  h * rng.range(0.2, 0.32), 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// y0 is the far shore and y1 the near edge. Ripples are laid out by their distance from y0 to
// suggest perspective.
void water(cairo_t* cr, Rng& rng, double y0, double y1, double glowX) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, mix(pal::dusk, pal::ember, 0.3));
    addStop(p, 0.3, pal::violet);
    addStop(p, 1, pal::night);
    cairo_rectangle(cr, 0, y0, W, y1 - y0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Ripples of reflected light, brightest under the low sun.
    for (int i = 0; i < 140; ++i) {
        // The exponent gathers ripples near the far shore, while spread and len grow towards the
        // viewer. At 270 px below y0 the half-spread is 384 px instead of 60, and lengths are 2.35
        // times as large.
        double y = y0 + (y1 - y0) * std::pow(rng.uniform(), 1.5);
        double spread = 60 + (y - y0) * 1.2;
        double x = glowX + rng.range(-spread, spread);
        double len = rng.range(8, 30) * (1 + (y - y0) / 200);
        cairo_move_to(cr, x - len / 2, y);
        cairo_line_to(cr, x + len / 2, y);
        // The + 1 keeps the divisor above zero for a strip with no height. Ripples at the near
        // edge keep about 40% of their drawn strength.
        setColour(cr, pal::amber, rng.range(0.1, 0.35) * (1 - (y - y0) / (y1 - y0 + 1) * 0.6));
        cairo_set_line_width(cr, rng.range(0.8, 1.8));
        cairo_stroke(cr);
    }
}

// Draws four shrinking streaks below waterY, starting at 0.6 of the light's height above the
// water. With waterY 334 and y 314 they run from 346 to 356.5. A light below the waterline counts
// as height zero.
void reflectionOf(cairo_t* cr, double x, double waterY, double y, double s) {
    double d = y > waterY ? 0 : waterY - y;
    for (int k = 0; k < 4; ++k) {
        double ry = waterY + d * 0.6 + k * 3.5;
        cairo_move_to(cr, x - s * (2.5 - k * 0.4), ry);
        cairo_line_to(cr, x + s * (2.5 - k * 0.4), ry);
    }
    setColour(cr, pal::gold, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The shape narrows towards its mouth, and the gradient is brightest there, as if lit by a flame
// underneath.
void skyLantern(cairo_t* cr, double x, double y, double s) {
    glow(cr, x, y, s * 5, pal::amber, 0.3);
    cairo_move_to(cr, x - s * 0.7, y - s);
    cairo_line_to(cr, x + s * 0.7, y - s);
    cairo_line_to(cr, x + s * 0.5, y + s);
    cairo_line_to(cr, x - s * 0.5, y + s);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - s, 0, y + s);
    addStop(p, 0, pal::ember);
    addStop(p, 1, pal::warmWhite);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Horizontal placement comes from edgeX, so no light is centred over the middle of the board.
void fireflies(cairo_t* cr, Rng& rng, int count, double y0, double y1) {
    for (int i = 0; i < count; ++i)
        lightDot(cr, edgeX(rng), rng.range(y0, y1), rng.range(0.6, 1.1), rng.range(0.4, 0.9));
}

void calmVeil(cairo_t* cr) {
    cairo_save(cr);
    // The centre lies close to the middle of the board area, not of the screen, so the right side
    // of the picture stays brighter.
    cairo_translate(cr, 322, 305);
    cairo_scale(cr, 1.0, 0.95);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 390);
    addStop(p, 0, pal::night, 0.5);
    addStop(p, 0.55, pal::night, 0.36);
    addStop(p, 1, pal::night, 0);
    cairo_set_source(cr, p);
    // Painting the whole surface is harmless, because the gradient has reached zero alpha at its
    // rim and Cairo extends that last stop outwards.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Soft painted grain: broad blotches and a fine tooth, which also keeps the JPEG from banding.
void paintTexture(cairo_surface_t* s, uint64_t seed) {
    // Pending Cairo drawing has to reach the pixels before they are read directly, and
    // cairo_surface_mark_dirty at the end tells Cairo that they changed. The surface must be an
    // image with 32-bit pixels, at least W by H.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // A generator of its own keeps the grain unchanged when a scene draws more or fewer random
    // numbers.
    Rng rng(seed);
    // 33 by 26 points make 32 by 25 cells, each 25 px wide and 24 px high, which sets the size of
    // the blotches.
    const int gw = 33, gh = 26;
    std::vector<double> grid(size_t(gw * gh));
    for (double& v : grid)
        v = rng.range(-1, 1);
    for (int y = 0; y < H; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        double gy = y / double(H) * (gh - 1);
        // The cap keeps iy + 1 inside the grid, and ix is limited in the same way.
        int iy = std::min(int(gy), gh - 2);
        double ty = gy - iy;
        // Starting from zero on each row keeps a stroke from wrapping from the right edge to the
        // next row's left edge.
        double streak = 0;
        for (int x = 0; x < W; ++x) {
            double gx = x / double(W) * (gw - 1);
            int ix = std::min(int(gx), gw - 2);
            double tx = gx - ix;
            auto g = [&](int a, int b) { return grid[size_t(b * gw + a)]; };
            // Bilinear blend of the four surrounding grid points, so blotches change smoothly
            // without showing the cell borders.
            double blot = (g(ix, iy) * (1 - tx) + g(ix + 1, iy) * tx) * (1 - ty) +
                          (g(ix, iy + 1) * (1 - tx) + g(ix + 1, iy + 1) * tx) * ty;
            // Grain smeared along the row reads as brush strokes rather than sensor noise.
            streak = 0.8 * streak + 0.2 * (double(rng.next() & 0xFF) / 255.0 - 0.5) * 14;
            // The parts reach at most 2.5 for blotches, 7 for streaks and 1 for the fine tooth, so
            // a channel moves by no more than 10.5 of 255. All three channels get the same n,
            // which changes brightness and leaves the tint nearly alone.
            double n = blot * 2.5 + streak + (double(rng.next() & 0xFF) / 255.0 - 0.5) * 2;
            uint32_t px = row[x];
            int c[3] = {int((px >> 16) & 0xFF), int((px >> 8) & 0xFF), int(px & 0xFF)};
            for (int& v : c)
                v = std::clamp(int(std::lround(v + n)), 0, 255);
            // Alpha is forced to full, so premultiplied and plain colour values are the same here.
            // Handling the pixel as a whole uint32_t matches Cairo's native-endian layout on any
            // machine.
            row[x] = 0xFF000000u | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | uint32_t(c[2]);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Shared hill colours, listed from far to near, which keeps the depth order consistent between
// scenes.
const Rgb farHill = mix(pal::dusk, pal::amber, 0.18);
const Rgb midHill = mix(pal::violet, pal::indigo, 0.4);
const Rgb nearHill = mix(pal::indigo, pal::night, 0.4);
const Rgb foreground = mix(pal::night, hex(0x0a0c18), 0.5);

// Draw the ridge h before calling this, or its fill will cover the houses. Each base is sunk by
// 0.4 of size so that walls on a slope meet the ground.
void villageOnRidge(cairo_t* cr, Rng& rng, const std::vector<double>& h, int count, double size, Rgb body) {
    for (int i = 0; i < count; ++i) {
        double x = edgeX(rng);
        house(cr, rng, x, heightAt(h, x) + size * 0.4, size * rng.range(0.8, 1.2), size * rng.range(0.6, 0.9),
              body);
    }
}

// Like every scene, this paints from back to front and draws all its random numbers from one
// sequence. Adding or removing a draw changes everything random that follows it.
void sceneRiver(cairo_t* cr, Rng& rng) {
    sky(cr, 270, 120, 1.0);
    clouds(cr, rng, 270, 9);
    stars(cr, rng, 90, 220);
    moon(cr, 700, 80, 22);
    fillRidge(cr, ridge(rng, 230, 40, 0.55), farHill, pal::violet, 1.0);
    auto mid = ridge(rng, 290, 30, 0.5);
    fillRidge(cr, mid, midHill, pal::indigo, 1.0);
    // The river winds from the bottom up to the low sun.
    cairo_move_to(cr, 300, 600);
    // The outline climbs one bank to (160, 292) and returns down the other. It narrows from 120 px
    // wide at the bottom to 15 px at the far end, which gives the river its depth.
    cairo_curve_to(cr, 420, 500, 180, 420, 250, 330);
    cairo_curve_to(cr, 280, 300, 200, 292, 160, 292);
    cairo_line_to(cr, 175, 292);
    cairo_curve_to(cr, 240, 300, 310, 320, 285, 340);
    cairo_curve_to(cr, 240, 420, 520, 500, 420, 600);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 290, 0, 600);
    addStop(p, 0, mix(pal::amber, pal::dusk, 0.45), 0.8);
    addStop(p, 1, pal::violet, 0.45);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    villageOnRidge(cr, rng, mid, 9, 14, mix(pal::indigo, pal::night, 0.3));
    treeLine(cr, rng, mid, 12, mix(pal::indigo, pal::night, 0.3));
    for (int i = 0; i < 40; ++i) {
        double x = edgeX(rng);
        // Offsets of 4 to 40 px below the ridge line scatter the lights down the slope instead of
        // stringing them along its crest.
        lightDot(cr, x, heightAt(mid, x) + rng.range(4, 40), rng.range(0.7, 1.3));
    }
    // The outer ends lie 10 px off the screen, so the strings seem to come from beyond the frame.
    lanternString(cr, -10, 380, 190, 420, 30, 4, 5);
    lanternString(cr, 560, 430, 810, 395, 35, 5, 5);
    for (int i = 0; i < 8; ++i) {
        double x = edgeX(rng);
        pine(cr, x, 600, rng.range(90, 160), foreground);
    }
}

void sceneTerraces(cairo_t* cr, Rng& rng) {
    sky(cr, 240, 640, 0.9);
    clouds(cr, rng, 240, 9);
    stars(cr, rng, 110, 200);
    fillRidge(cr, ridge(rng, 200, 45, 0.55), farHill, pal::violet, 1.0);
    // Keeps every terrace line, so that houses and trees can be placed on them once all the fills
    // are done.
    std::vector<std::vector<double>> steps;
    for (int k = 0; k < 6; ++k) {
        // Base heights step from 250 to 560, and each terrace covers the lower part of the one
        // behind it.
        auto h = ridge(rng, 250 + k * 62, 22, 0.45);
        Rgb c = mix(midHill, foreground, k / 6.0);
        fillRidge(cr, h, mix(c, pal::dusk, 0.25), mix(c, pal::night, 0.35), 1.0);
        // Flooded paddies under each terrace edge mirror the dusk sky.
        for (int i = 0; i < int(h.size()); ++i)
            cairo_line_to(cr, W * i / double(h.size() - 1), h[size_t(i)] + 9);
        setColour(cr, mix(pal::dusk, pal::amber, 0.35), 0.16);
        // Centred 9 px under the ridge line, this stroke covers roughly 4.5 to 13.5 px below it
        // and leaves the lit edge visible.
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        // Lanterns light the terrace edges, thickest at the sides.
        for (int i = 0; i < 7 + k * 2; ++i) {
            double x = edgeX(rng);
            lightDot(cr, x, heightAt(h, x) + 3, 0.8 + 0.15 * k, 0.9);
            reflectionOf(cr, x, heightAt(h, x) + 8, heightAt(h, x), 0.6 + 0.1 * k);
        }
        // The last use of h in this pass, so the samples can be moved instead of copied.
        steps.push_back(std::move(h));
    }
    // Farm houses sit on the terraces near both edges.
    const Rgb houseBody = mix(pal::night, pal::indigo, 0.3);
    for (int i = 0; i < 4; ++i) {
        double x = 640 + i * 45;
        // House i stands on terrace i, so the row descends towards the right edge. The left group
        // uses terraces 2 to 4, all within the six stored.
        house(cr, rng, x, heightAt(steps[size_t(i)], x) + 4, 26, 18, houseBody);
    }
    for (int i = 0; i < 3; ++i) {
        double x = 40 + i * 55;
        house(cr, rng, x, heightAt(steps[size_t(i + 2)], x) + 4, 24, 16, houseBody);
    }
    for (int i = 0; i < 6; ++i) {
        double x = edgeX(rng);
        roundTree(cr, rng, x, heightAt(steps[5], x) + 6, rng.range(40, 70), foreground);
    }
}

void sceneLake(cairo_t* cr, Rng& rng) {
    sky(cr, 330, 400, 1.0);
    clouds(cr, rng, 330, 9);
    stars(cr, rng, 120, 260);
    moon(cr, 110, 90, 18);
    auto far = ridge(rng, 270, 55, 0.55);
    // Both ridges stop at 332 and the water starts at 330, so the overlap leaves no gap along the
    // shoreline.
    fillRidge(cr, far, farHill, pal::violet, 1.0, 332);
    auto mid = ridge(rng, 315, 20, 0.5);
    fillRidge(cr, mid, midHill, pal::indigo, 1.0, 332);
    treeLine(cr, rng, mid, 10, mix(midHill, pal::night, 0.3));
    water(cr, rng, 330, 600, 400);
    for (int i = 0; i < 18; ++i) {
        double x = edgeX(rng), y = heightAt(mid, x) + rng.range(2, 14);
        lightDot(cr, x, y, 0.9);
        reflectionOf(cr, x, 334, y, 1.2);
    }
    // Floating lanterns drift near the shores.
    for (int i = 0; i < 16; ++i) {
        double x = edgeX(rng), y = rng.range(380, 590);
        // Size grows towards the viewer, from about 2.7 at y = 380 to 5.7 at y = 590.
        double s = 2 + (y - 330) / 70;
        lightDot(cr, x, y, s * 0.5);
        // The waterline is put just under the lantern itself, so the streaks start right below it.
        reflectionOf(cr, x, y + s, y, s * 0.8);
    }
    cairo_move_to(cr, 0, 600);
    cairo_curve_to(cr, 0, 520, 60, 470, 130, 500);
    cairo_curve_to(cr, 170, 520, 200, 560, 230, 600);
    cairo_close_path(cr);
    // Starts a second subpath, so both shores are filled by one call.
    cairo_move_to(cr, 800, 600);
    cairo_curve_to(cr, 800, 480, 720, 450, 660, 490);
    cairo_curve_to(cr, 620, 520, 600, 560, 590, 600);
    cairo_close_path(cr);
    setColour(cr, foreground);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i)
        pine(cr, 30 + i * 45, 520 + i * 10, 110 - i * 15, foreground);
    pine(cr, 720, 490, 120, foreground);
    pine(cr, 770, 500, 100, foreground);
}

void sceneForest(cairo_t* cr, Rng& rng) {
    sky(cr, 300, 400, 0.8);
    clouds(cr, rng, 300, 9);
    stars(cr, rng, 60, 200);
    fillRidge(cr, ridge(rng, 280, 30, 0.5), farHill, pal::violet, 1.0);
    // The ground is shaped first because the pines need its height, but it is filled after them so
    // that they rise from behind it.
    auto ground = ridge(rng, 420, 15, 0.4);
    for (int i = 0; i < 24; ++i)
        pine(cr, rng.range(0, W), heightAt(ground, 400) + 10, rng.range(60, 110),
             mix(midHill, pal::night, 0.2));
    fillRidge(cr, ground, nearHill, pal::night, 1.0);
    // Tall trunks frame the clearing on both sides.
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 4; ++i) {
            double x = side ? 800 - i * 48 - rng.range(0, 15) : i * 48 + rng.range(0, 15);
            // Trunks get thinner towards the clearing, from 16 to 8.5 px, and their colour shifts
            // with i as well, so the inner ones look farther away.
            double w = 16 - i * 2.5;
            cairo_rectangle(cr, x - w / 2, 0, w, 600);
            setColour(cr, mix(foreground, pal::indigo, i * 0.18));
            cairo_fill(cr);
        }
    // A dark canopy closes the top of the picture. It comes after the trunks to hide their upper
    // ends and before the strings so that they hang in front.
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 200, 60, 300, 20, 400, 10);
    cairo_curve_to(cr, 500, 20, 600, 60, 800, 0);
    cairo_close_path(cr);
    setColour(cr, foreground);
    cairo_fill(cr);
    lanternString(cr, 0, 90, 180, 130, 40, 3, 6);
    lanternString(cr, 620, 120, 800, 80, 40, 3, 6);
    lanternString(cr, 20, 250, 150, 260, 20, 2, 5);
    lanternString(cr, 660, 260, 790, 240, 20, 2, 5);
    fireflies(cr, rng, 45, 330, 590);
}

void sceneBridge(cairo_t* cr, Rng& rng) {
    sky(cr, 360, 320, 0.9);
    clouds(cr, rng, 360, 9);
    stars(cr, rng, 100, 280);
    moon(cr, 560, 70, 16);
    // Steep sides of a gorge; the middle stays open and dark, with a misty valley far below.
    fillRidge(cr, ridge(rng, 330, 25, 0.5), farHill, pal::violet, 1.0);
    fillRidge(cr, ridge(rng, 420, 30, 0.5), midHill, pal::indigo, 1.0);
    for (int i = 0; i < 12; ++i) {
        double x = rng.uniform() < 0.5 ? rng.range(170, 260) : rng.range(500, 600);
        lightDot(cr, x, rng.range(400, 470), 0.6, 0.7);
    }
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 120, 120);
    cairo_line_to(cr, 170, 260);
    cairo_line_to(cr, 140, 420);
    cairo_line_to(cr, 190, 600);
    cairo_line_to(cr, 0, 600);
    cairo_close_path(cr);
    cairo_move_to(cr, 800, 0);
    cairo_line_to(cr, 640, 140);
    cairo_line_to(cr, 590, 300);
    cairo_line_to(cr, 630, 440);
    cairo_line_to(cr, 560, 600);
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    setColour(cr, nearHill);
    cairo_fill(cr);
    // Drawn after the gorge walls, this ridge covers their lower ends.
    fillRidge(cr, ridge(rng, 560, 25, 0.5), nearHill, pal::night, 1.0);
    // The lantern bridge spans the gorge high up.
    cairo_move_to(cr, 150, 190);
    cairo_curve_to(cr, 300, 240, 480, 240, 620, 180);
    setColour(cr, foreground);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i <= 10; ++i) {
        double t = i / 10.0;
        // A parabola that approximates the deck curve above, not the curve itself. If the bridge
        // moves, both have to change together.
        double x = 150 + 470 * t, y = 190 + 50 * 4 * t * (1 - t) * 0.95 - 10 * t;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 14);
        // Set again on every pass because lantern leaves its own colour behind.
        setColour(cr, foreground);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Only every second post carries a lantern, which makes six, including one at each end.
        if (i % 2 == 0)
            lantern(cr, x, y - 18, 3.5);
    }
    for (int i = 0; i < 30; ++i) {
        double x = rng.uniform() < 0.5 ? rng.range(0, 150) : rng.range(620, 800);
        lightDot(cr, x, rng.range(280, 580), rng.range(0.7, 1.2));
    }
}

void sceneRooftops(cairo_t* cr, Rng& rng) {
    sky(cr, 320, 500, 1.0);
    clouds(cr, rng, 320, 9);
    stars(cr, rng, 80, 230);
    fillRidge(cr, ridge(rng, 300, 25, 0.5), farHill, pal::violet, 1.0);
    // Rows of roofs, nearer ones darker; lit windows mostly at the sides.
    for (int row = 0; row < 3; ++row) {
        // Rows start at 360, 455 and 550. House floors lie 60 px lower, and the lane filled
        // afterwards begins around them.
        double base = 360 + row * 95;
        Rgb c = mix(midHill, foreground, row / 2.5);
        // Starting at -20 and running to 820 lets houses be cut by the frame, so neither side ends
        // in a gap.
        for (double x = -20; x < 820; x += rng.range(40, 70)) {
            bool centre = x > 200 && x < 470;
            double w = rng.range(34, 60), h = rng.range(30, 60);
            // Halving the front row here keeps tall silhouettes out of the board's middle.
            if (centre && row == 2)
                h *= 0.5;
            // Few lit windows behind the middle of the board.
            house(cr, rng, x, base + 60, w, h, c, centre ? 0.15 : 0.85);
            if (rng.uniform() < 0.3) {
                // The chimney's top rises above the slope of the roof at this point while its
                // lower end stays inside it, so no gap shows under it.
                cairo_rectangle(cr, x + w * 0.2, base + 60 - h - w * 0.5, 5, 14);
                setColour(cr, c);
                cairo_fill(cr);
            }
        }
        // The lane the row stands on, so the town climbs the hill instead of floating.
        fillRidge(cr, ridge(rng, base + 62, 3, 0.5), mix(c, pal::night, 0.15), mix(c, pal::night, 0.45), 1.0);
    }
    lanternString(cr, 0, 330, 200, 360, 25, 4, 4.5);
    lanternString(cr, 540, 350, 800, 320, 30, 5, 4.5);
}

void sceneMeadow(cairo_t* cr, Rng& rng) {
    sky(cr, 350, 700, 0.85);
    clouds(cr, rng, 350, 9);
    stars(cr, rng, 130, 280);
    moon(cr, 90, 70, 24);
    fillRidge(cr, ridge(rng, 330, 25, 0.5), farHill, pal::violet, 1.0);
    auto hill = ridge(rng, 420, 45, 0.45);
    fillRidge(cr, hill, midHill, pal::indigo, 1.0);
    treeLine(cr, rng, hill, 11, mix(midHill, pal::night, 0.35));
    // A windmill on the right hill, its window lit.
    double wx = 690, wy = heightAt(hill, 690);
    cairo_move_to(cr, wx - 18, wy + 5);
    cairo_line_to(cr, wx - 10, wy - 70);
    cairo_line_to(cr, wx + 10, wy - 70);
    cairo_line_to(cr, wx + 18, wy + 5);
    cairo_close_path(cr);
    setColour(cr, nearHill);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, wx, wy - 70);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, -3, -62, 6, 60);
        // The rotation adds up, so the same rectangle yields four sails a quarter turn apart.
        // Points are transformed as they are added, so the path is still right after cairo_restore
        // and can be filled there.
        cairo_rotate(cr, kPi / 2);
    }
    cairo_restore(cr);
    setColour(cr, nearHill);
    cairo_fill(cr);
    lightDot(cr, wx, wy - 40, 1.6);
    fillRidge(cr, ridge(rng, 530, 30, 0.5), nearHill, foreground, 1.0);
    for (int i = 0; i < 6; ++i)
        roundTree(cr, rng, edgeX(rng), 560 + rng.range(0, 30), rng.range(70, 110), foreground);
    fireflies(cr, rng, 60, 380, 590);
}

void sceneCoast(cairo_t* cr, Rng& rng) {
    sky(cr, 300, 480, 0.95);
    clouds(cr, rng, 300, 9);
    stars(cr, rng, 110, 240);
    water(cr, rng, 300, 600, 480);
    // A cliff with a lighthouse on the left; boats with lanterns on the right.
    cairo_move_to(cr, 0, 170);
    cairo_line_to(cr, 90, 180);
    cairo_curve_to(cr, 140, 220, 120, 320, 170, 380);
    cairo_curve_to(cr, 200, 430, 160, 520, 210, 600);
    cairo_line_to(cr, 0, 600);
    cairo_close_path(cr);
    setColour(cr, nearHill);
    cairo_fill(cr);
    cairo_rectangle(cr, 38, 95, 22, 80);
    setColour(cr, mix(nearHill, pal::dusk, 0.3));
    cairo_fill(cr);
    cairo_move_to(cr, 49, 150);
    cairo_line_to(cr, 330, 110);
    cairo_line_to(cr, 330, 150);
    cairo_close_path(cr);
    cairo_pattern_t* beam = cairo_pattern_create_linear(49, 0, 330, 0);
    addStop(beam, 0, pal::gold, 0.35);
    // Fading to zero at x = 330 hides the straight far side of the beam.
    addStop(beam, 1, pal::gold, 0);
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
    lightDot(cr, 49, 100, 3);
    for (int i = 0; i < 5; ++i) {
        // Boats step down and to the right by 50 and 40 px, with up to 10 px of jitter each way to
        // break up the line.
        double x = 560 + i * 50 + rng.range(-10, 10), y = 330 + i * 40 + rng.range(-10, 10);
        cairo_move_to(cr, x - 16, y);
        cairo_line_to(cr, x + 16, y);
        cairo_line_to(cr, x + 10, y + 7);
        cairo_line_to(cr, x - 10, y + 7);
        cairo_close_path(cr);
        setColour(cr, foreground);
        cairo_fill(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 22);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        lantern(cr, x + 4, y - 14, 2.6);
        // The waterline is set 2 px below the hull, so the lantern counts as 23 px high and its
        // first streak falls about 23 px under the deck line.
        reflectionOf(cr, x + 4, y + 9, y - 14, 1.5);
    }
}

void sceneFestival(cairo_t* cr, Rng& rng) {
    sky(cr, 380, 400, 0.9);
    clouds(cr, rng, 380, 9);
    stars(cr, rng, 70, 250);
    fillRidge(cr, ridge(rng, 340, 40, 0.55), farHill, pal::violet, 1.0);
    auto mid = ridge(rng, 430, 30, 0.5);
    fillRidge(cr, mid, midHill, pal::indigo, 1.0);
    treeLine(cr, rng, mid, 12, mix(midHill, pal::night, 0.3));
    villageOnRidge(cr, rng, mid, 10, 16, nearHill);
    fillRidge(cr, ridge(rng, 540, 25, 0.5), nearHill, foreground, 1.0);
    // Sky lanterns rise from the valley, drifting up the sides and over the top.
    for (int i = 0; i < 70; ++i) {
        double x = edgeX(rng);
        double y = rng.range(20, 520);
        // Lower lanterns are drawn larger, from about 1.7 at y = 20 to 6 at y = 520, so they seem
        // to shrink as they rise.
        double s = 1.5 + 4.5 * (y / 520.0);
        skyLantern(cr, x, y, s);
    }
    for (int i = 0; i < 14; ++i)
        skyLantern(cr, rng.range(150, 500), rng.range(10, 70), rng.range(1.2, 2.2));
}

using Scene = void (*)(cairo_t*, Rng&);
// The position decides the file number: entry 0 becomes background1.jpg. The loop in
// buildBackgrounds repeats the count, so both must change together.
const Scene kScenes[9] = {sceneRiver,    sceneTerraces, sceneLake,  sceneForest,  sceneBridge,
                          sceneRooftops, sceneMeadow,   sceneCoast, sceneFestival};

} // namespace

// index must be 0 to 8, as it is not checked before the table lookup. The target has to be an
// image surface of at least W by H, because paintTexture writes to its pixels.
void paintBackground(cairo_t* cr, int index) {
    // Each index gets its own seed, 9000, 9131 and so on, so editing one scene does not disturb
    // the random numbers of the others.
    Rng rng(9000 + uint64_t(index) * 131);
    setColour(cr, pal::night);
    cairo_paint(cr);
    kScenes[index](cr, rng);
    // The veil follows the scene so that it dims lights as well as hills, and the grain comes last
    // so that it covers the veil too.
    calmVeil(cr);
    paintTexture(cairo_get_target(cr), 777 + uint64_t(index));
}

void buildBackgrounds(Pictures& out) {
    for (int i = 0; i < 9; ++i) {
        // The longest name takes 31 characters plus the terminator, well within the buffer.
        char name[64];
        std::snprintf(name, sizeof name, "gfx/backgrounds/background%d.jpg", i + 1);
        addPicture(out, name, drawSingle(W, H, [&](cairo_t* cr) { paintBackground(cr, i); }));
    }
}

namespace {
// Collects all nine pictures before anything is handed to writePictures, so they are held in
// memory together.
void generate(const Context& ctx) {
    Pictures pictures;
    buildBackgrounds(pictures);
    writePictures(ctx, pictures);
}
// The constructor runs during static initialisation and registers generate under this name.
// Nothing else in this file refers to the object.
Generator reg("backgrounds", &generate);
} // namespace

} // namespace board
} // namespace contentgen
