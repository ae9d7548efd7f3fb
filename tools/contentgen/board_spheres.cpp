// Spheres and everything drawn on or around one: shadows, rims, rim shines, the freeze
// and thaw sequences and the hover and move-tip highlights.
#include "board_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace contentgen {
namespace board {
namespace {

// Paints the sphere artwork with cairo, once for each size, and collects it as named pictures.
// buildSpheres picks a frame size, works out where the sphere's centre falls in it and wraps a
// painter in a lambda for drawSheet or drawSingle; shineOnce, shineAlways and thawFrame each paint
// one moment of an animation from a time or frame number. The painters share no state beyond the
// cairo context, so a frame never depends on the one before it. generate builds the whole list
// before handing it to writePictures.
constexpr double kPi = 3.14159265358979323846;
const char* const kSizeKeys[kSizes] = {"SmallSphereSize", "MediumSphereSize", "BigSphereSize"};
const int kShineFrame[kSizes] = {56, 64, 76};
constexpr int kShineFrames = 16;
const int kFreezeFrame[kSizes] = {52, 60, 70};
constexpr int kFreezeFrames = 14;
// The thaw is drawn below the sphere by a fixed offset per size, so its frames are tall
// and the sphere sits in their upper part.
const int kThawW[kSizes] = {60, 68, 80};
const int kThawH[kSizes] = {120, 144, 170};
// Distance from the sphere's centre to the frame's centre; buildSpheres subtracts it from half the
// frame. The small sphere therefore sits at x = 30 + 1 = 31 and y = 60 - 34.5 = 25.5 in its 60 x
// 120 frame.
const double kThawOffX[kSizes] = {-1.0, -1.5, -1.5};
const double kThawOffY[kSizes] = {34.5, 42.0, 50.5};
constexpr int kThawFrames = 14;

// The pattern must hold exactly one %s. Results longer than 127 characters are cut off silently by
// snprintf.
std::string sizePath(const char* pattern, int size) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, kSizeNames[size]);
    return buf;
}

// A soft ring: transparent inside and outside, `alpha` at `radius`.
void ringGlow(cairo_t* cr, double cx, double cy, double radius, double width, Rgb c, double alpha) {
    // Gradient stops are fractions of the outer radius, so the peak lies at radius / outer. The
    // clamp to 0 covers a ring wider than its own radius.
    double outer = radius + width;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, outer);
    addStop(p, std::max(0.0, (radius - width) / outer), c, 0);
    addStop(p, radius / outer, c, alpha);
    addStop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, outer, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void shineOnce(cairo_t* cr, double c, double r, double t) {
    const double ring = r + 0.05 * rimWidth(r);
    // Fades in over the first 15 % of the run and out over the last quarter. The arguments go
    // below 0 and above 1, so smooth has to level off outside that range.
    const double envelope = smooth(t / 0.15) * (1 - smooth((t - 0.75) / 0.25));
    // The head travels from 0.9 pi to 2.7 pi, clockwise on screen because y points down. It passes
    // the upper left (1.25 pi) at t = 0.35 / 1.8, about 0.19, shortly before the star there peaks
    // at 0.275.
    const double head = kPi * 0.9 + t * 2 * kPi * 0.9;
    // The glint runs once around the ring and leaves a fading trail.
    for (int k = 0; k < 10; ++k) {
        double a = head - k * 0.09;
        double fade = 1 - k / 10.0;
        glow(cr, c + std::cos(a) * ring, c + std::sin(a) * ring, rimWidth(r) * (1.2 - 0.05 * k),
             pal::warmWhite, 0.75 * envelope * fade);
    }
    sparkle(cr, c + std::cos(head) * ring, c + std::sin(head) * ring, rimWidth(r) * 1.8, pal::warmWhite,
            envelope, t * 2);
    // A star twinkles on the lit upper left as the glint passes.
    double tw = std::sin(kPi * clamp01((t - 0.05) / 0.45));
    sparkle(cr, c + std::cos(kPi * 1.25) * ring, c + std::sin(kPi * 1.25) * ring, r * 0.55, hex(0xffffff), tw,
            0.3);
}

// Every term in t completes whole periods between 0 and 1, which lets the sheet loop. Two glints
// run half a turn apart over a ring whose alpha swings between 0.10 and 0.34.
void shineAlways(cairo_t* cr, double c, double r, double t) {
    const double ring = r + 0.05 * rimWidth(r);
    ringGlow(cr, c, c, ring, rimWidth(r) * 1.6, pal::gold, 0.22 + 0.12 * std::sin(2 * kPi * t));
    for (int g = 0; g < 2; ++g) {
        double a = 2 * kPi * t + g * kPi - kPi / 4;
        for (int k = 0; k < 6; ++k) {
            double b = a - k * 0.1;
            glow(cr, c + std::cos(b) * ring, c + std::sin(b) * ring, rimWidth(r) * 1.1, pal::warmWhite,
                 0.6 * (1 - k / 6.0));
        }
        sparkle(cr, c + std::cos(a) * ring, c + std::sin(a) * ring, rimWidth(r) * 1.6, pal::warmWhite, 0.85,
                a * 0.5);
    }
}

void thawFrame(cairo_t* cr, double cx, double cy, double r, int frame) {
    const double R = r + 1.5;
    const int shards = 8;
    // Shard i spans angles[i] to angles[i + 1]. The jitter stays within 0.22 either way against a
    // step of about 0.79, so the boundaries keep their order.
    double angles[shards + 1];
    for (int i = 0; i <= shards; ++i)
        angles[i] = -kPi / 2 + 2 * kPi * i / shards + ((i % shards) ? 0.22 * std::sin(i * 2.7) : 0);
    // The last boundary is the first one plus a full turn, so the final shard closes the circle
    // without a gap or overlap.
    angles[shards] = angles[0] + 2 * kPi;

    if (frame <= 1) {
        drawIce(cr, cx, cy, r, 1.0);
        // Cracks run from the middle to the edge before the shell falls apart.
        double reach = frame == 0 ? 0.6 : 1.0;
        cairo_set_line_width(cr, 1.1);
        for (int i = 0; i < shards; ++i) {
            double a = angles[i];
            // Cracks start at the same off-centre point as the shard wedges below, so the shell
            // comes apart roughly along the lines already drawn.
            cairo_move_to(cr, cx + 2, cy + 1);
            cairo_line_to(cr, cx + std::cos(a + 0.12) * R * 0.5 * reach,
                          cy + std::sin(a + 0.12) * R * 0.5 * reach);
            cairo_line_to(cr, cx + std::cos(a) * R * reach, cy + std::sin(a) * R * reach);
        }
        setColour(cr, hex(0x3a6aa8), 0.75);
        // The path is kept for a second, thinner stroke, which leaves a white core inside the blue
        // crack.
        cairo_stroke_preserve(cr);
        setColour(cr, hex(0xffffff), 0.6);
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
        return;
    }
    // Frames 2 to 13 map to t = 1/12 up to 1. Fading starts only past t = 0.55, so frame 7 (t =
    // 0.5) is still opaque.
    const double t = (frame - 1) / double(kThawFrames - 2);
    const double alpha = 1 - smooth((t - 0.55) / 0.45);
    for (int i = 0; i < shards; ++i) {
        double a0 = angles[i], a1 = angles[i + 1], am = (a0 + a1) / 2;
        // Mostly a fall, each shard at its own pace, with only a little sideways burst.
        double dx = std::cos(am) * r * 0.3 * t;
        // The squared term makes the fall accelerate. At t = 1 the shards have dropped between
        // about 3.2 and 4.5 radii, which is why the thaw frames are so tall.
        double dy = std::sin(am) * r * 0.15 * t + r * (1.0 * t + 3.0 * t * t) * (0.8 + 0.08 * (i % 5));
        cairo_save(cr);
        // Cairo applies the last transform first: the shard's pivot moves to the origin, turns
        // there, then goes to its displaced place. Without the closing translate the shards would
        // swing around the frame's corner.
        cairo_translate(cr, cx + std::cos(am) * R * 0.6 + dx, cy + std::sin(am) * R * 0.6 + dy);
        cairo_rotate(cr, (i % 2 ? 1 : -1) * t * 0.7);
        cairo_translate(cr, -(cx + std::cos(am) * R * 0.6), -(cy + std::sin(am) * R * 0.6));
        cairo_move_to(cr, cx + 2, cy + 1);
        // The wedge reaches past the shell, so the clip cuts only along the cracks and never trims
        // the outer edge. Each shard is the whole ice drawing seen through its own wedge.
        cairo_arc(cr, cx, cy, R + r * 0.3, a0, a1);
        cairo_close_path(cr);
        cairo_clip(cr);
        drawIce(cr, cx, cy, r, 1.0, alpha);
        cairo_restore(cr);
    }
    // Melt water drips as the shards go.
    for (int d = 0; d < 5; ++d) {
        double x = cx + (d - 2) * r * 0.35;
        double y = cy + r * 0.7 + (r * 2.2) * t * (0.6 + 0.12 * d);
        glow(cr, x, y, r * 0.14, hex(0xbfe4ff), 0.8 * alpha);
    }
}

} // namespace

// The lambdas capture loop locals by reference, so drawSheet and drawSingle must run them before
// returning.
void buildSpheres(Pictures& out) {
    for (int s = 0; s < kSizes; ++s) {
        const int S = kSphereFrame[s];
        const double r = kRadius[s], c = S / 2.0;

        addPicture(out, sizePath("gfx/elements/spheres_%s.png", s),
                   drawSheet(kSphereFrames, kColours, S, S,
                             [&](cairo_t* cr, int col, int row) {
                                 drawSphere(cr, c, c, r, row, col / double(kSphereFrames));
                             }),
                   kSizeKeys[s], S, S);

        addPicture(out, sizePath("gfx/elements/spheres_%s_shadow.png", s),
                   drawSingle(S, S, [&](cairo_t* cr) { drawShadow(cr, c, c, r); }));

        // The row alone selects the rim variant; the column is ignored, so all columns of a row
        // look the same.
        addPicture(
            out, sizePath("gfx/elements/rims_%s.png", s),
            drawSheet(kColours, 2, S, S, [&](cairo_t* cr, int, int row) { drawRim(cr, c, c, r, row == 0); }),
            kSizeKeys[s], S, S);

        const int H = kShineFrame[s];
        const char* onceKey[kSizes] = {"ShineOnceSmallSize", "ShineOnceMediumSize", "ShineOnceBigSize"};
        const char* alwaysKey[kSizes] = {"ShineAlwaysSmallSize", "ShineAlwaysMediumSize",
                                         "ShineAlwaysBigSize"};
        addPicture(out, sizePath("gfx/elements/shine_once_%s.png", s),
                   drawSheet(kShineFrames, 1, H, H,
                             [&](cairo_t* cr, int col, int) {
                                 // Dividing by 15 makes the last of the 16 frames land on t = 1,
                                 // the end of the one-off shine.
                                 shineOnce(cr, H / 2.0, r, col / double(kShineFrames - 1));
                             }),
                   onceKey[s], H, H);
        addPicture(out, sizePath("gfx/elements/shine_always_%s.png", s),
                   drawSheet(kShineFrames, 1, H, H,
                             [&](cairo_t* cr, int col, int) {
                                 // Dividing by 16 stops at t = 15/16, because t = 1 would repeat
                                 // frame 0 and make the loop stutter.
                                 shineAlways(cr, H / 2.0, r, col / double(kShineFrames));
                             }),
                   alwaysKey[s], H, H);

        const int F = kFreezeFrame[s];
        addPicture(out, sizePath("gfx/elements/freeze_appear_%s.png", s),
                   drawSheet(kFreezeFrames, 1, F, F,
                             [&](cairo_t* cr, int col, int) {
                                 // The last frame must be the whole shell: it is the frozen look.
                                 double k = (col + 1) / double(kFreezeFrames);
                                 drawIce(cr, F / 2.0, F / 2.0, r,
                                         col == kFreezeFrames - 1 ? 1.0 : smooth(k) * 0.9, 0.55 + 0.45 * k);
                             }),
                   sizePath("freeze_appear_%s_size", s), F, F);

        const int TW = kThawW[s], TH = kThawH[s];
        const double tx = TW / 2.0 - kThawOffX[s], ty = TH / 2.0 - kThawOffY[s];
        addPicture(out, sizePath("gfx/elements/freeze_disappear_%s.png", s),
                   drawSheet(kThawFrames, 1, TW, TH,
                             [&](cairo_t* cr, int col, int) { thawFrame(cr, tx, ty, r, col); }),
                   sizePath("freeze_disappear_%s_size", s), TW, TH);

        // Eight extra pixels on each side make room for the amber glow, which ends at r + 3.5 +
        // 5.5 = r + 9.
        const int A = S + 16;
        addPicture(out, sizePath("gfx/elements/active_%s.png", s), drawSingle(A, A, [&](cairo_t* cr) {
                       double m = A / 2.0;
                       glow(cr, m, m, r, pal::gold, 0.12);
                       ringGlow(cr, m, m, r + 3.5, 5.5, pal::amber, 0.55);
                       // The fill inside ringGlow has cleared the path, so this arc starts fresh
                       // with no line leading into it.
                       cairo_arc(cr, m, m, r + 3.5, 0, 2 * kPi);
                       setColour(cr, pal::gold, 0.95);
                       cairo_set_line_width(cr, 2.2);
                       cairo_stroke(cr);
                       for (int i = 0; i < 4; ++i) {
                           double a = kPi / 4 + i * kPi / 2;
                           sparkle(cr, m + std::cos(a) * (r + 3.5), m + std::sin(a) * (r + 3.5), 5.5,
                                   pal::warmWhite, 0.95);
                       }
                   }));
        const int L = S + 12;
        addPicture(out, sizePath("gfx/elements/selected_%s.png", s), drawSingle(L, L, [&](cairo_t* cr) {
                       double m = L / 2.0;
                       glow(cr, m, m, r, pal::warmWhite, 0.1);
                       ringGlow(cr, m, m, r + 2, 5, pal::warmWhite, 0.45);
                       cairo_arc(cr, m, m, r + 1.8, 0, 2 * kPi);
                       setColour(cr, pal::warmWhite, 0.85);
                       cairo_set_line_width(cr, 1.6);
                       cairo_stroke(cr);
                   }));
    }
}

namespace {
void generate(const Context& ctx) {
    Pictures pictures;
    buildSpheres(pictures);
    writePictures(ctx, pictures);
}
Generator reg("board_spheres", &generate);
} // namespace

} // namespace board
} // namespace contentgen
