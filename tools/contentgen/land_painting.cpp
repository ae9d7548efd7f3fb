// The land's base painting: a dusk valley seen from above the hills, the mountains and the
// mine hill at the top, the dragon's headland and the sea on the right, the waterfall
// feeding the lake on the left and the river running under the bridge site to the bottom.
// Roads come from the geography table, so the routes walk exactly where the paths are
// painted. Also the four water animations that lie over the painting and the overlays.
//
// Sections: shared pieces (shadows, rocks, trees, lanterns, houses); water shapes;
// noise and keep-away tests; the painting's layers (sky, ridges, ground, hills, sea,
// fresh water, roads, vegetation, old works, lanterns, texture); paintLand().
#include "land_draw.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace contentgen::land {

using board::addStop;
using board::glow;
using board::pal::amber;
using board::pal::dusk;
using board::pal::ember;
using board::pal::gold;
using board::pal::indigo;
using board::pal::night;
using board::pal::violet;
using board::pal::warmWhite;

// Fills a unit circle under a translate and scale, so a single radial gradient serves ellipses of
// different proportions. Alpha is full at the centre, 60% of it at 0.6 of the radius and zero at
// the rim, which leaves no hard edge. The arc is added to cairo's current path, so call this with
// no path pending: cairo_save does not set a path aside.
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    addStop(p, 0, board::pal::deep, alpha);
    addStop(p, 0.6, board::pal::deep, alpha * 0.6);
    addStop(p, 1, board::pal::deep, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Adds a closed nine-cornered outline to the path and leaves filling to the caller. A corner may
// reach 1.08 times the radius, so a rock given rx 26 can extend about 28 from its centre. The same
// seed gives the same outline.
void rockPath(cairo_t* cr, double cx, double cy, double rx, double ry, uint64_t seed) {
    Rng rng(seed);
    const int n = 9;
    double r[n];
    for (double& v : r)
        v = rng.range(0.78, 1.08);
    // Runs to i == n so that the tenth point uses r[0] again and lands on the first corner.
    for (int i = 0; i <= n; ++i) {
        double a = 2 * kPi * i / n;
        double x = cx + std::cos(a) * rx * r[i % n], y = cy + std::sin(a) * ry * r[i % n];
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// (x, y) is the foot of the trunk and s scales the whole tree. The three crowns shrink as they
// climb: the lowest is centred 0.75 s up with radius 0.55 s, the highest 1.31 s up with radius
// 0.35 s, so a tree with s = 20 stands about 33 px tall. `light` changes only how much gold goes
// into the highlights.
void tree(cairo_t* cr, double x, double y, double s, uint64_t seed, double light) {
    Rng rng(seed);
    softShadow(cr, x + s * 0.35, y + s * 0.05, s * 0.7, s * 0.28, 0.45);
    cairo_rectangle(cr, x - s * 0.08, y - s * 0.55, s * 0.16, s * 0.55);
    setColour(cr, board::pal::woodDark);
    cairo_fill(cr);
    const Rgb base = mix(lp::grassDark, hex(0x2f5a3a), rng.uniform());
    for (int k = 0; k < 3; ++k) {
        double cy = y - s * (0.75 + 0.28 * k), r = s * (0.55 - 0.1 * k);
        double ox = rng.range(-0.08, 0.08) * s;
        cairo_arc(cr, x + ox, cy, r, 0, 2 * kPi);
        // The inner circle sits up and to the left of the crown's centre, which puts the highlight
        // on the side of the low sun.
        cairo_pattern_t* p =
            cairo_pattern_create_radial(x + ox - r * 0.45, cy - r * 0.5, r * 0.1, x + ox, cy, r);
        addStop(p, 0, mix(lp::moss, gold, 0.25 * light));
        addStop(p, 0.55, mix(base, lp::grassLight, 0.35));
        addStop(p, 1, mix(base, board::pal::deep, 0.35));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// (x, y) is the foot and the tip is 1.6 s above it. The seed varies only the gold tint of each
// tier's left side; the outline depends on s alone.
void pine(cairo_t* cr, double x, double y, double s, uint64_t seed) {
    Rng rng(seed);
    softShadow(cr, x + s * 0.3, y, s * 0.45, s * 0.16, 0.45);
    for (int k = 0; k < 3; ++k) {
        double top = y - s * (1.2 - 0.25 * k) - s * 0.4, base = y - s * 0.25 * k;
        double half = s * (0.42 - 0.06 * k);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, base);
        cairo_line_to(cr, x - half, base);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(x - half, 0, x + half, 0);
        addStop(p, 0, mix(hex(0x3f6e4c), gold, 0.12 + 0.05 * rng.uniform()));
        addStop(p, 0.5, hex(0x26493e));
        addStop(p, 1, hex(0x1a2f3c));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// (x, y) is the centre of the lamp, and its short stem hangs from 2 s to 9 s below. The glows go
// down first so that stem and lamp stay crisp on top. `g` scales the glows alone: at 0 the lamp is
// still painted, without a halo.
void lantern(cairo_t* cr, double x, double y, double s, double g) {
    glow(cr, x, y, 14 * s, amber, 0.45 * g);
    glow(cr, x, y, 5 * s, gold, 0.8 * g);
    cairo_move_to(cr, x, y + 2 * s);
    cairo_line_to(cr, x, y + 9 * s);
    setColour(cr, board::pal::inkBrown, 0.9);
    cairo_set_line_width(cr, 1.2 * s);
    cairo_stroke(cr);
    cairo_arc(cr, x, y, 2.2 * s, 0, 2 * kPi);
    setColour(cr, warmWhite);
    cairo_fill(cr);
}

void house(cairo_t* cr, double x, double y, double w, double h, double roofH, Rgb wall, Rgb roofC, bool lit,
           uint64_t seed) {
    // (x, y) = bottom-left of the front wall.
    Rng rng(seed);
    softShadow(cr, x + w * 0.65, y, w * 0.75, h * 0.25, 0.5);
    // The side wall runs back to the right by 0.32 of the width and climbs 0.45 of that run. For w
    // = 40 this is 12.8 px across and 5.76 px up. The roof uses the same offsets, so change them
    // together or the roof leaves its walls.
    const double side = w * 0.32;
    // side wall, in shade
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x + w + side, y - side * 0.45);
    cairo_line_to(cr, x + w + side, y - h - side * 0.45);
    cairo_line_to(cr, x + w, y - h);
    cairo_close_path(cr);
    setColour(cr, mix(wall, board::pal::violet, 0.5));
    cairo_fill(cr);
    // front wall, lit from the upper left
    cairo_rectangle(cr, x, y - h, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y - h, x + w, y);
    addStop(p, 0, mix(wall, warmWhite, 0.25));
    addStop(p, 1, mix(wall, board::pal::dusk, 0.35));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // roof: gable over the front, slope back
    cairo_move_to(cr, x - 3, y - h);
    cairo_line_to(cr, x + w / 2, y - h - roofH);
    cairo_line_to(cr, x + w / 2 + side, y - h - roofH - side * 0.45);
    cairo_line_to(cr, x + w + side + 3, y - h - side * 0.45);
    cairo_line_to(cr, x + w + 3, y - h);
    cairo_close_path(cr);
    setColour(cr, mix(roofC, board::pal::deep, 0.25));
    cairo_fill(cr);
    cairo_move_to(cr, x - 3, y - h);
    cairo_line_to(cr, x + w / 2, y - h - roofH);
    cairo_line_to(cr, x + w + 3, y - h);
    cairo_close_path(cr);
    p = cairo_pattern_create_linear(x, y - h - roofH, x + w, y - h);
    addStop(p, 0, mix(roofC, gold, 0.3));
    addStop(p, 1, roofC);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // door and windows
    cairo_rectangle(cr, x + w * 0.4, y - h * 0.45, w * 0.2, h * 0.45);
    setColour(cr, board::pal::woodDark);
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i) {
        double wx = x + w * (i ? 0.72 : 0.12), wy = y - h * 0.7;
        cairo_rectangle(cr, wx, wy, w * 0.16, h * 0.22);
        // In a lit house each window has its own 85% chance of being on, so a row of houses does
        // not glow evenly. An unlit house skips the draw and gets dark panes.
        bool on = lit && rng.uniform() < 0.85;
        setColour(cr, on ? gold : board::pal::indigo);
        cairo_fill(cr);
        if (on)
            glow(cr, wx + w * 0.08, wy + h * 0.11, w * 0.3, amber, 0.35);
    }
}

// ---- Water shapes ----
void riverPath(cairo_t* cr, const std::vector<Pt>& pts) {
    // Builds a smooth open path for stroking. Each inner point serves as both control points of a
    // curve that ends halfway to the next point, so the line is pulled towards inner points but
    // rounds them off. For (0,0), (10,0), (10,10) it curves to (10,5), then runs straight to
    // (10,10). `pts` must not be empty; two points give a straight line.
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        Pt m{(pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2};
        cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i].x, pts[i].y, m.x, m.y);
    }
    cairo_line_to(cr, pts.back().x, pts.back().y);
}

// Outlines the water from the horizon down to y = 470, following coastX in 4 px steps. The right
// edge is 810, just outside the 800 px canvas, and the coast is clamped to it so the outline never
// crosses itself where the coast lies farther right.
void seaPath(cairo_t* cr) {
    cairo_move_to(cr, 810, kHorizon);
    for (double y = kHorizon; y <= 470; y += 4)
        cairo_line_to(cr, std::min(810.0, coastX(y)), y);
    cairo_line_to(cr, 810, 470);
    cairo_close_path(cr);
}

// `grow` adds pixels to both radii, which is how the banks get a wider ellipse. The scale is
// undone before the caller draws; cairo keeps path points as already transformed, so the ellipse
// survives the restore and a later stroke is not stretched.
void lakePath(cairo_t* cr, double grow) {
    cairo_save(cr);
    cairo_translate(cr, kLakeCentre.x, kLakeCentre.y);
    cairo_scale(cr, kLakeRx + grow, kLakeRy + grow);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Ripples and lantern reflections on a water area (the caller clips to the water).
void waterSurface(cairo_t* cr, double x0, double y0, double x1, double y1, double phase, uint64_t seed,
                  double strength) {
    // The generator restarts from the seed on each call, so the same area gets the same ripples at
    // each phase, and only their brightness and sideways drift change. Both sines repeat when
    // phase grows by 1, so frames stepped from 0 to 1 loop without a jump.
    Rng rng(seed);
    // One ripple per 260 square pixels: the lake's 230 by 90 box gives 79.
    const int n = int((x1 - x0) * (y1 - y0) / 260);
    for (int i = 0; i < n; ++i) {
        double x = rng.range(x0, x1), y = rng.range(y0, y1), len = rng.range(4, 14);
        double ph = rng.uniform();
        double a = 0.5 + 0.5 * std::sin(2 * kPi * (phase + ph));
        double dx = 3 * std::sin(2 * kPi * (phase + ph * 0.5));
        cairo_move_to(cr, x - len / 2 + dx, y);
        cairo_line_to(cr, x + len / 2 + dx, y);
        setColour(cr, rng.uniform() < 0.3 ? gold : lp::waterLight, 0.35 * a * strength);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

namespace {

// Canvas size in pixels. The layers' coordinates are written for this size, and texture() walks
// exactly this many pixels, so the target surface must be at least as large.
constexpr int W = 800, H = 600;

// Cheap value noise for painterly texture.
double hashNoise(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xffff) / 65535.0;
}
// Blends the hashed values of the four surrounding lattice points, so the result also stays within
// 0 to 1. std::floor rather than a plain cast keeps cells correct for negative input.
double valueNoise(double x, double y, uint32_t seed) {
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    double fx = x - ix, fy = y - iy;
    // Smoothstep flattens the blend at both ends of a cell, which hides the lattice lines: 0.25
    // becomes 0.156 while 0.5 stays 0.5.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    double a = hashNoise(ix, iy, seed), b = hashNoise(ix + 1, iy, seed);
    double c = hashNoise(ix, iy + 1, seed), d = hashNoise(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Checks the basic and the upgraded footprint of each site, so what is painted now also keeps
// clear of the larger building that may come later.
bool nearSite(Pt p, double margin) {
    for (const Site& s : kSites)
        for (const Rect& r : {s.basicRect, s.upgradeRect})
            if (p.x > r.left - margin && p.x < r.right + margin && p.y > r.top - margin &&
                p.y < r.bottom + margin)
                return true;
    return false;
}

// The margin counts from the road's edge, not its middle line. Bridges are included here although
// roadsPaint() skips them, so trees and grass stay off the crossing too.
bool nearRoad(Pt p, double margin) {
    for (const Road& r : roads())
        if (distanceToPolyline(p, r.pts) < r.width / 2 + margin)
            return true;
    return false;
}

// Samples the point itself and eight more on a square around it. The corners lie 1.41 margins
// away, so a margin of 10 also rejects a point with water some 14 px off on the diagonal.
bool nearWater(Pt p, double margin) {
    for (double dx : {-margin, 0.0, margin})
        for (double dy : {-margin, 0.0, margin})
            if (inWater({p.x + dx, p.y + dy}))
                return true;
    return false;
}

void sky(cairo_t* cr) {
    // The colours run out at y = 130 and cairo extends the last one to the rectangle's end.
    // ground() later covers everything from y = 60 down.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 130);
    addStop(p, 0, night);
    addStop(p, 0.35, indigo);
    addStop(p, 0.7, mix(violet, dusk, 0.6));
    addStop(p, 1, mix(dusk, ember, 0.45));
    cairo_rectangle(cr, 0, 0, W, 140);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_translate(cr, 120, 40);
    // Flattens the glows into a wide band of sunset: radius 160 becomes 352 across and 96 up and
    // down.
    cairo_scale(cr, 2.2, 0.6);
    glow(cr, 0, 0, 160, amber, 0.55);
    glow(cr, 0, 0, 60, gold, 0.5);
    cairo_restore(cr);
    glow(cr, 530, 16, 34, warmWhite, 0.18);
    cairo_arc(cr, 530, 16, 8, 0, 2 * kPi);
    setColour(cr, hex(0xfff6dc));
    cairo_fill(cr);
    // A slightly smaller disc in a sky colour, shifted right and up, covers most of the moon and
    // leaves a crescent at its lower left.
    cairo_arc(cr, 534, 14, 7, 0, 2 * kPi);
    setColour(cr, mix(indigo, night, 0.5), 0.9);
    cairo_fill(cr);
    Rng rng(7);
    for (int i = 0; i < 70; ++i) {
        double x = rng.range(0, W), y = rng.range(0, 34);
        cairo_arc(cr, x, y, rng.range(0.4, 1.0), 0, 2 * kPi);
        // Stars fade towards the horizon: at y = 34 only 15% of the drawn alpha is left.
        setColour(cr, warmWhite, rng.range(0.3, 0.8) * (1 - y / 40));
        cairo_fill(cr);
    }
}

// A ridge line by midpoint displacement, filled down to `bottom`.
void ridge(cairo_t* cr, double y0, double y1, double rough, uint64_t seed, Rgb top, Rgb bottomC,
           double bottom, double x0 = -10, double x1 = 810) {
    Rng rng(seed);
    // 64 intervals plus the end point. The count must be a power of two plus one for the halving
    // steps below to reach each entry.
    std::vector<double> h(65);
    h[0] = y0;
    h[64] = y1;
    // Each round fills the points halfway between those already set: first 32, then 16 and 48,
    // down to the odd indices. The random shift halves along with the step, so with rough = 22 the
    // middle moves by up to 22, the next two by up to 11, giving large shapes first and fine jags
    // last.
    for (int step = 32; step >= 1; step /= 2)
        for (int i = step; i < 64; i += 2 * step)
            h[i] = (h[i - step] + h[i + step]) / 2 + rng.range(-1, 1) * rough * step / 32.0;
    cairo_move_to(cr, x0, bottom);
    for (int i = 0; i <= 64; ++i)
        cairo_line_to(cr, x0 + (x1 - x0) * i / 64.0, h[i]);
    cairo_line_to(cr, x1, bottom);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, std::min(y0, y1) - rough, 0, bottom);
    addStop(p, 0, top);
    addStop(p, 1, bottomC);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void ground(cairo_t* cr) {
    // Meadow: warm where the low sun reaches (upper left), cool violet in the far corner.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 100, 500, 640);
    addStop(p, 0, mix(lp::grass, amber, 0.18));
    addStop(p, 0.5, lp::grass);
    addStop(p, 1, mix(lp::grassDark, violet, 0.3));
    // Starts at y = 60 and so paints over the lower sky. hills() must follow, since the ridges
    // reach below this line and would otherwise be buried under the meadow.
    cairo_rectangle(cr, 0, 60, W, H);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

bool nearRoad(Pt p, double margin);
bool nearSite(Pt p, double margin);

void hills(cairo_t* cr) {
    // Far violet mountains behind everything.
    ridge(cr, 30, 44, 22, 10, mix(dusk, ember, 0.25), mix(violet, dusk, 0.5), 140, -10, 810);
    ridge(cr, 48, 40, 26, 11, mix(violet, dusk, 0.5), mix(violet, indigo, 0.4), 140, -10, 810);
    ridge(cr, 70, 62, 22, 12, mix(indigo, violet, 0.5), mix(lp::grassDark, indigo, 0.5), 160, -10, 810);
    // The mine hill: a rounded rise under the mine site with a stone face.
    cairo_save(cr);
    cairo_move_to(cr, 250, 190);
    cairo_curve_to(cr, 280, 60, 360, 10, 420, 14);
    cairo_curve_to(cr, 500, 18, 560, 80, 590, 200);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(300, 20, 520, 200);
    addStop(p, 0, mix(lp::grassLight, amber, 0.3));
    addStop(p, 0.45, lp::grass);
    addStop(p, 1, mix(lp::grassDark, indigo, 0.3));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // The west hill of the gold pot and the cliff of the waterfall.
    cairo_move_to(cr, -10, 150);
    cairo_curve_to(cr, 40, 110, 150, 96, 250, 110);
    cairo_curve_to(cr, 262, 180, 250, 260, 240, 330);
    cairo_curve_to(cr, 160, 330, 60, 340, -10, 340);
    cairo_close_path(cr);
    p = cairo_pattern_create_linear(0, 100, 250, 330);
    addStop(p, 0, mix(lp::grassLight, amber, 0.35));
    addStop(p, 0.6, mix(lp::grass, lp::grassLight, 0.3));
    addStop(p, 1, lp::grass);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Cliff face behind the fall: layered stone.
    for (int i = 0; i < 7; ++i) {
        double y = 176 + i * 20;
        rockPath(cr, 240 - i * 1.5, y, 26 - i, 14, 300 + i);
        setColour(cr, mix(lp::stone, lp::stoneDark, i / 8.0));
        cairo_fill(cr);
        rockPath(cr, 234 - i * 1.5, y - 4, 16, 7, 320 + i);
        setColour(cr, mix(lp::stoneLight, amber, 0.15), 0.6);
        cairo_fill(cr);
    }
    // The dragon's headland: dark cliffs rising from the sea.
    cairo_move_to(cr, 560, 290);
    cairo_curve_to(cr, 548, 200, 570, 90, 640, 60);
    cairo_curve_to(cr, 700, 40, 760, 60, 770, 120);
    cairo_curve_to(cr, 760, 200, 700, 270, 640, 300);
    cairo_close_path(cr);
    p = cairo_pattern_create_linear(560, 60, 760, 290);
    addStop(p, 0, mix(lp::stone, amber, 0.25));
    addStop(p, 0.5, lp::stoneDark);
    addStop(p, 1, mix(lp::stoneDark, night, 0.5));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // This generator also feeds the outcrops on the mine hill further down. Skipped stones use
    // fewer draws, so a change to the coast or to the count here moves those outcrops as well.
    Rng rng(41);
    for (int i = 0; i < 26; ++i) {
        double x = rng.range(580, 750), y = rng.range(80, 270);
        // Stones well past the coast line are dropped; sea() covers the water side afterwards in
        // any case.
        if (x > coastX(y) + 40)
            continue;
        rockPath(cr, x, y, rng.range(6, 14), rng.range(3, 6), 400 + i);
        setColour(cr, mix(lp::stoneLight, dusk, rng.uniform() * 0.6), 0.18);
        cairo_fill(cr);
    }
    // The mine hill's rim catches the last light; a few outcrops of stone on its flanks.
    cairo_move_to(cr, 262, 150);
    cairo_curve_to(cr, 284, 64, 360, 16, 420, 18);
    setColour(cr, gold, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The second rim, on the west hill, reuses the line width of 3 still set on the context.
    cairo_move_to(cr, 10, 140);
    cairo_curve_to(cr, 50, 114, 150, 100, 246, 112);
    setColour(cr, gold, 0.3);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        double x = rng.range(290, 560), y = rng.range(60, 190);
        Pt p{x, y};
        if (nearRoad(p, 8) || nearSite(p, 0))
            continue;
        rockPath(cr, x, y, rng.range(6, 11), rng.range(3, 6), 500 + i);
        setColour(cr, lp::stone, 0.8);
        cairo_fill(cr);
        // A small pale patch up and to the left gives each outcrop its lit side.
        rockPath(cr, x - 2, y - 2, 4, 2, 520 + i);
        setColour(cr, lp::stoneLight, 0.7);
        cairo_fill(cr);
    }
}

void sea(cairo_t* cr) {
    cairo_save(cr);
    // The clip keeps the paint and ripples inside the coast. It has to be lifted before the
    // lighthouse, which stands below y = 470, and before the surf, whose sand reaches onto the
    // land.
    seaPath(cr);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, kHorizon, 0, 470);
    addStop(p, 0, mix(dusk, amber, 0.3));
    addStop(p, 0.08, mix(lp::water, dusk, 0.5));
    addStop(p, 0.6, lp::water);
    addStop(p, 1, lp::waterDeep);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    waterSurface(cr, 580, kHorizon, 800, 470, 0, 77, 1.0);
    cairo_restore(cr);
    // A lighthouse on the point below the bay, its lamp answering the village lanterns.
    softShadow(cr, 772, 548, 16, 4, 0.5);
    rockPath(cr, 764, 548, 26, 9, 808);
    setColour(cr, lp::stoneDark);
    cairo_fill(cr);
    cairo_move_to(cr, 756, 546);
    cairo_line_to(cr, 760, 500);
    cairo_line_to(cr, 770, 500);
    cairo_line_to(cr, 774, 546);
    cairo_close_path(cr);
    p = cairo_pattern_create_linear(756, 0, 774, 0);
    addStop(p, 0, warmWhite);
    addStop(p, 1, mix(lp::stoneLight, dusk, 0.5));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    for (double y : {512.0, 528.0}) {
        // The stripes shift and narrow with height to follow the tapering tower: 13.28 px wide at
        // y = 528 and 12.64 px at y = 512.
        cairo_rectangle(cr, 758.5 + (546 - y) * 0.02, y, 14 - (546 - y) * 0.04, 5);
        setColour(cr, hex(0xd8343f));
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
    cairo_move_to(cr, 758, 500);
    cairo_line_to(cr, 765, 490);
    cairo_line_to(cr, 772, 500);
    cairo_close_path(cr);
    setColour(cr, lp::roofDark);
    cairo_fill(cr);
    glow(cr, 765, 496, 30, amber, 0.45);
    glow(cr, 765, 496, 8, warmWhite, 0.9);
    cairo_move_to(cr, 765, 496);
    cairo_line_to(cr, 700, 470);
    cairo_line_to(cr, 700, 486);
    cairo_close_path(cr);
    setColour(cr, gold, 0.12);
    cairo_fill(cr);
    // Surf along the beach.
    cairo_move_to(cr, coastX(kHorizon + 20), kHorizon + 20);
    for (double y = kHorizon + 20; y <= 470; y += 4)
        cairo_line_to(cr, coastX(y) + 2, y);
    setColour(cr, lp::sand, 0.9);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_move_to(cr, coastX(kHorizon + 20) + 6, kHorizon + 20);
    for (double y = kHorizon + 20; y <= 470; y += 4)
        cairo_line_to(cr, coastX(y) + 7, y);
    setColour(cr, warmWhite, 0.45);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void fresh(cairo_t* cr) {
    // Banks first: wet sand and reeds' mud around the water.
    lakePath(cr, 7);
    setColour(cr, lp::sandDark);
    cairo_fill(cr);
    riverPath(cr, kRiver);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Extra stroke width is split between both sides, so the river gets 5 px of bank on each and
    // the stream 3 px. The round cap set here stays in force for the water strokes and the
    // waterfall.
    cairo_set_line_width(cr, kRiverWidth + 10);
    setColour(cr, lp::sandDark);
    cairo_stroke(cr);
    riverPath(cr, kStream);
    cairo_set_line_width(cr, kStreamWidth + 6);
    cairo_stroke(cr);
    // Water.
    auto waterFill = [&](double y0, double y1) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
        addStop(p, 0, mix(lp::waterLight, dusk, 0.3));
        addStop(p, 1, lp::waterDeep);
        cairo_set_source(cr, p);
        return p;
    };
    lakePath(cr);
    cairo_pattern_t* p = waterFill(340, 432);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    riverPath(cr, kRiver);
    cairo_set_line_width(cr, kRiverWidth);
    p = waterFill(400, 600);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    riverPath(cr, kStream);
    cairo_set_line_width(cr, kStreamWidth);
    p = waterFill(100, 200);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    // Sunset light on the water: ripples drifting down the river.
    {
        Rng rng(57);
        for (size_t i = 1; i < kRiver.size(); ++i)
            for (int k = 0; k < 9; ++k) {
                double t = rng.uniform(), off = rng.range(-0.35, 0.35) * kRiverWidth;
                Pt a = kRiver[i - 1], b = kRiver[i];
                double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
                // Moves t along the segment and `off` across it, using the unit normal (-dy/len,
                // dx/len). On a segment from (0,0) to (0,100), t = 0.5 and off = 4 give (-4, 50),
                // and the dash then runs 6 px downstream. Neighbouring points of kRiver must
                // differ, or len is 0.
                double x = a.x + dx * t - dy / len * off, y = a.y + dy * t + dx / len * off;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + dx / len * 6, y + dy / len * 6);
                setColour(cr, k % 3 ? lp::waterLight : gold, 0.35);
                cairo_set_line_width(cr, 1.1);
                cairo_stroke(cr);
            }
    }
    cairo_save(cr);
    lakePath(cr);
    cairo_clip(cr);
    waterSurface(cr, 30, 344, 260, 434, 0, 91, 1.0);
    cairo_restore(cr);
    // The waterfall's bed: white water down the cliff.
    cairo_move_to(cr, 226, 190);
    cairo_curve_to(cr, 232, 240, 230, 290, 226, 344);
    setColour(cr, hex(0xdfe9ff), 0.85);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    glow(cr, 226, 346, 22, warmWhite, 0.5);
}

void roadsPaint(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The pass is the outer loop so that all shadows lie under all edges, and all edges under all
    // surfaces. Finishing one road at a time would draw the next road's dark edge across the
    // previous surface at each junction.
    for (int pass = 0; pass < 3; ++pass)
        for (const Road& r : roads()) {
            if (r.bridge)
                continue;
            riverPath(cr, r.pts);
            if (pass == 0) {
                setColour(cr, board::pal::deep, 0.35);
                cairo_set_line_width(cr, r.width + 5);
            } else if (pass == 1) {
                setColour(cr, lp::sandDark);
                cairo_set_line_width(cr, r.width + 1);
            } else {
                setColour(cr, mix(lp::sand, amber, 0.15));
                // A road of width 14 is stroked at 19, 15 and then 10, leaving 2.5 px of darker
                // edge on each side. Widths of 4 or less would show no pale surface.
                cairo_set_line_width(cr, r.width - 4);
            }
            cairo_stroke(cr);
        }
    // Pebbles on the paths.
    Rng rng(5);
    for (const Road& r : roads()) {
        if (r.bridge)
            continue;
        // Six pebbles per segment whatever its length, so closely spaced points make a denser
        // scatter.
        for (size_t i = 1; i < r.pts.size(); ++i)
            for (int k = 0; k < 6; ++k) {
                double t = rng.uniform();
                double x =
                    r.pts[i - 1].x + (r.pts[i].x - r.pts[i - 1].x) * t + rng.range(-1, 1) * r.width * 0.35;
                double y =
                    r.pts[i - 1].y + (r.pts[i].y - r.pts[i - 1].y) * t + rng.range(-1, 1) * r.width * 0.35;
                cairo_arc(cr, x, y, rng.range(0.6, 1.4), 0, 2 * kPi);
                setColour(cr, rng.uniform() < 0.5 ? lp::sandDark : warmWhite, 0.5);
                cairo_fill(cr);
            }
    }
}

// Grass strokes, flowers and trees wherever nothing is built, no road runs and no water is.
void vegetation(cairo_t* cr) {
    // One generator serves grass, flowers and trees in turn, and rejected points use fewer draws.
    // Changing a count, a road or the water therefore rearranges everything drawn later in this
    // function.
    Rng rng(23);
    for (int i = 0; i < 2600; ++i) {
        Pt p{rng.range(0, W), rng.range(60, H)};
        // Grass is kept off water, roads and the rocky headland. Sites are not tested here or for
        // the flowers, only for the trees.
        if (inWater(p) || nearRoad(p, 1) || (p.x > 560 && p.y < 300 && p.x < coastX(p.y) + 40 && p.y > 50))
            continue;
        double len = rng.range(3, 7);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, p.x + rng.range(-2, 2), p.y - len);
        setColour(cr, rng.uniform() < 0.5 ? lp::grassLight : mix(lp::grassDark, indigo, 0.3), 0.55);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 260; ++i) {
        Pt p{rng.range(0, W), rng.range(110, H)};
        if (nearWater(p, 4) || nearRoad(p, 2))
            continue;
        Rgb c = std::array<Rgb, 4>{hex(0xffd27a), hex(0xf7a6c8), hex(0xfff3c4), hex(0xb9a2ff)}[rng.below(4)];
        cairo_arc(cr, p.x, p.y, rng.range(0.9, 1.8), 0, 2 * kPi);
        setColour(cr, c, 0.85);
        cairo_fill(cr);
    }
    // Trees: along the edges and between the sites, never over a site or a road.
    struct T {
        double x, y, s;
        bool pine;
    };
    std::vector<T> trees;
    // Stops at 70 trees or after 400 tries, whichever comes first, so a crowded map simply ends up
    // with fewer trees.
    for (int i = 0; i < 400 && trees.size() < 70; ++i) {
        Pt p{rng.range(0, W), rng.range(120, 590)};
        double s = rng.range(12, 22);
        const bool lighthouse = p.x > 728 && p.y > 480 && p.y < 575;
        // Margins are wider than for flowers because a crown spreads well beyond the foot tested
        // here. The last condition keeps the strip below y = 548 free except at the far left and
        // right.
        if (nearWater(p, 10) || nearRoad(p, 12) || nearSite(p, 6) || lighthouse ||
            (p.y > 548 && p.x > 20 && p.x < 780))
            continue;
        bool tooClose = false;
        for (const T& t : trees)
            tooClose |= std::hypot(t.x - p.x, t.y - p.y) < 18;
        if (tooClose)
            continue;
        trees.push_back({p.x, p.y, s, rng.uniform() < 0.45});
    }
    // Bottom-row trees frame the buttons' edge.
    std::sort(trees.begin(), trees.end(), [](const T& a, const T& b) { return a.y < b.y; });
    // Seeds are handed out after the sort, so one tree more or less changes the look of those
    // painted after it.
    uint64_t seed = 600;
    for (const T& t : trees)
        t.pine ? pine(cr, t.x, t.y, t.s, seed++) : tree(cr, t.x, t.y, t.s, seed++);
}

// The old works every land has before anything is built: the jetty on the bay and the
// boarded-up mouth of the mine (its timbers are an overlay in front of the miners).
void oldWorks(cairo_t* cr) {
    riverPath(cr, kJetty);
    // fresh() and roadsPaint() leave round caps on the context; the jetty needs square ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, kJettyWidth);
    setColour(cr, board::pal::woodDark);
    cairo_stroke(cr);
    // 1/16 is exact in binary, so the sum reaches exactly 1.0 and the seventeenth plank lands on
    // the far end. Planks are placed between the first and last points only, which suits a
    // straight jetty.
    for (double t = 0; t <= 1.0; t += 1.0 / 16) {
        double x = kJetty.front().x + (kJetty.back().x - kJetty.front().x) * t;
        double y = kJetty.front().y + (kJetty.back().y - kJetty.front().y) * t;
        cairo_move_to(cr, x + 1, y - kJettyWidth / 2 + 1);
        cairo_line_to(cr, x - 1, y + kJettyWidth / 2 - 1);
        setColour(cr, mix(board::pal::woodLight, gold, 0.15 + 0.1 * std::sin(t * 30)));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 384, 146);
    cairo_curve_to(cr, 384, 100, 440, 100, 440, 146);
    cairo_close_path(cr);
    setColour(cr, hex(0x1a1530));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 386, 112 + i * 12);
        // The boards start 12 px apart on the left and 11 px on the right, so they drop by 6, 5
        // and 4 px and look hastily nailed.
        cairo_line_to(cr, 438, 118 + i * 11);
        setColour(cr, board::pal::wood);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void lanternsAlongRoads(cairo_t* cr) {
    // Feet of the posts, set by hand. They are not derived from roads(), so they must be moved by
    // hand when a road changes.
    const Pt posts[] = {{198, 462}, {290, 470}, {470, 432}, {520, 450}, {560, 404}, {592, 330}, {452, 392},
                        {408, 322}, {362, 276}, {412, 200}, {60, 420},  {24, 366},  {110, 328}, {342, 258}};
    for (const Pt& p : posts) {
        softShadow(cr, p.x + 5, p.y + 1, 6, 2, 0.5);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, p.x, p.y - 14);
        setColour(cr, board::pal::woodDark);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // The lamp sits 16 px above the foot; at scale 0.8 its stem reaches down 7.2 px and
        // overlaps the post, which ends at 14 px, so no gap shows.
        lantern(cr, p.x, p.y - 16, 0.8);
    }
}

void texture(cairo_surface_t* s) {
    // Cairo must finish pending drawing before the pixels are touched directly, and be told
    // afterwards through mark_dirty. The surface has to be an image surface with 32-bit pixels,
    // since each row is read as uint32_t.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < W; ++x) {
            double n = valueNoise(x / 9.0, y / 9.0, 3) * 0.6 + valueNoise(x / 3.0, y / 3.0, 4) * 0.4;
            // Light from the upper left, dusk in the lower right corner.
            double light = 1.06 - 0.22 * (x + y) / 1400.0 + (n - 0.5) * 0.1;
            double vx = (x - 400) / 430.0, vy = (y - 300) / 330.0;
            // The vignette leaves the middle untouched, because the squared distance must exceed
            // 0.45 first. In a corner that distance is about 1.69, so the light drops to roughly
            // 65%.
            light *= 1 - 0.28 * std::max(0.0, vx * vx + vy * vy - 0.45);
            uint32_t px = row[x];
            int r = int(((px >> 16) & 255) * light), g = int(((px >> 8) & 255) * light),
                b = int((px & 255) * (light * 0.96 + 0.06));
            // Light above 1 can push a channel past 255, such as 250 * 1.06 = 265, and without the
            // clamp it would spill into the neighbouring channel. Alpha is forced to opaque.
            row[x] = 0xff000000u | uint32_t(std::clamp(r, 0, 255)) << 16 |
                     uint32_t(std::clamp(g, 0, 255)) << 8 | uint32_t(std::clamp(b, 0, 255));
        }
    }
    cairo_surface_mark_dirty(s);
}

} // namespace

void paintLand(cairo_t* cr) {
    // The order is the depth order: each layer paints over the earlier ones, so lanterns shine
    // over trees and roads cover the river banks. Line caps, widths and the source colour are left
    // changed on `cr` when this returns.
    sky(cr);
    ground(cr);
    hills(cr);
    sea(cr);
    fresh(cr);
    roadsPaint(cr);
    oldWorks(cr);
    vegetation(cr);
    lanternsAlongRoads(cr);
    // Works on the target's raw pixels and ignores any transform on `cr`, so the painting has to
    // be drawn unscaled from the surface's origin. The target is borrowed from the context and
    // must not be destroyed here.
    texture(cairo_get_target(cr));
    // Fireflies over the meadows.
    Rng rng(99);
    for (int i = 0; i < 40; ++i) {
        double x = rng.range(20, 780), y = rng.range(120, 540);
        glow(cr, x, y, 4, gold, 0.5);
    }
}

} // namespace contentgen::land
