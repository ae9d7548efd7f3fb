// The game logo of the loading screen, our studio's splash and the black sheet the
// splashes fade through.
#include "ui_art.h"

#include <cmath>

namespace contentgen::ui {
namespace {

// Paints the logo, the splash and a black square in memory, then writes them together: generate
// takes the list from logoPictures and hands it to writeAll. Both larger pictures are layered back
// to front, so the order of calls decides what covers what. The splash steps also share one Rng,
// which makes the order decide which random numbers each step receives. Positions are absolute
// pixels for canvases of 620 x 300 and 640 x 400, so resizing a canvas means moving everything
// drawn on it.
void glowingTitle(Canvas& c, const std::string& text, const char* font, double size, double cx,
                  double baseline, Rgb glowColour, double outline, bool goldFill) {
    // The halo gets its own canvas because blur works on a whole surface and would smear what is
    // already painted on c. Its radius follows the letter size: 86 gives 30 pixels, 40 gives 14.
    Canvas glow(c.width, c.height);
    textPath(glow.cr, text, font, size, cx, baseline);
    setColor(glow.cr, glowColour);
    cairo_fill(glow.cr);
    blur(glow.surface, int(size * 0.35));
    blit(c.cr, glow.surface, 0, 0);
    softShadow(
        c.cr, c.width, c.height, [&](cairo_t* t) { textPath(t, text, font, size, cx, baseline); }, 3, 4, 4,
        0.7);
    textPath(c.cr, text, font, size, cx, baseline);
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    setColor(c.cr, hex(0x3a1a34));
    cairo_set_line_width(c.cr, outline);
    // Stroking before filling lets the fill cover the inner half of the line, so an outline of 5
    // shows about 2.5 pixels outside the letters. The path must be preserved for that fill.
    cairo_stroke_preserve(c.cr);
    cairo_pattern_t* p =
        goldFill ? linear(0, baseline - size * 0.8, 0, baseline,
                          {{0, hex(pal::highlight)},
                           {0.45, hex(pal::gold)},
                           {0.75, hex(pal::amber)},
                           {1, hex(pal::ember)}})
                 : linear(0, baseline - size * 0.8, 0, baseline, {{0, {1, 1, 1}}, {1, hex(pal::parchment0)}});
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
}

// The game's title: glowing letters under a garland of lanterns.
void gameLogo(Pictures& out) {
    Canvas& c = add(out, "gfx/logos/GameLogo.png", 620, 300);
    cairo_t* cr = c.cr;
    // A soft dusk cloud behind the letters keeps them readable over any background.
    cairo_save(cr);
    cairo_translate(cr, 310, 165);
    // Flattens the circle of radius 300 into an ellipse reaching x 10 to 610 and y 39 to 291, just
    // inside the canvas.
    cairo_scale(cr, 1.0, 0.42);
    cairo_pattern_t* cloud = cairo_pattern_create_radial(0, 0, 10, 0, 0, 300);
    Rgb n = hex(pal::night0);
    cairo_pattern_add_color_stop_rgba(cloud, 0, n.r, n.g, n.b, 0.7);
    cairo_pattern_add_color_stop_rgba(cloud, 0.6, n.r, n.g, n.b, 0.45);
    cairo_pattern_add_color_stop_rgba(cloud, 1, n.r, n.g, n.b, 0);
    cairo_arc(cr, 0, 0, 300, 0, 2 * M_PI);
    // Cairo fixes a pattern to the transformation in force when it becomes the source, so this has
    // to come before the restore or the gradient would not be flattened with the circle.
    cairo_set_source(cr, cloud);
    cairo_fill(cr);
    cairo_pattern_destroy(cloud);
    cairo_restore(cr);
    // Lanterns hang from a garland across the top.
    cairo_move_to(cr, 40, 20);
    cairo_curve_to(cr, 200, 80, 420, 80, 580, 20);
    setColor(cr, hex(pal::wood0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double lx[5] = {110, 210, 310, 410, 510};
    for (int i = 0; i < 5; ++i) {
        double t = (lx[i] - 40) / 540, gy = 20 + 3 * t * (1 - t) * 60 * 1.33;
        // The middle lantern hangs on a longer cord and is drawn about half as large again as its
        // neighbours.
        double len = i == 2 ? 14 : 6;
        cairo_move_to(cr, lx[i], gy);
        cairo_line_to(cr, lx[i], gy + len);
        setColor(cr, hex(pal::wood0));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        lanternIcon(cr, lx[i], gy + len + 3, i == 2 ? 0.95 : 0.62, 0.9);
    }
    glowingTitle(c, "Lanternvale", kSansBold, 86, 310, 196, hex(pal::amber), 5, true);
    glowingTitle(c, "D I V A R I R", kSansBold, 40, 310, 252, hex(pal::violet1), 3.5, false);
    for (int side : {-1, 1}) {
        sparkle(cr, 310 + side * 205, 238, 9, 1);
        sparkle(cr, 310 + side * 235, 226, 5, 0.8);
    }
}

// The night sky over the hollow, with stars.
void splashSky(cairo_t* cr, Rng& rng) {
    cairo_pattern_t* sky =
        linear(0, 0, 0, 400, {{0, hex(pal::night0)}, {0.7, hex(pal::night1)}, {1, hex(pal::violet0)}});
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Stars stop at y 260; the hill, painted later, hides those that fall behind it.
    for (int i = 0; i < 120; ++i) {
        cairo_arc(cr, rng.range(0, 640), rng.range(0, 260), rng.range(0.4, 1.3), 0, 2 * M_PI);
        setColor(cr, hex(pal::highlight), rng.range(0.2, 0.8));
        cairo_fill(cr);
    }
}

// A hollow in an old hill: a round doorway of warm light with one lantern inside.
void splashDoorway(cairo_t* cr) {
    cairo_move_to(cr, 0, 330);
    // With control points at y 150 the crest only rises to 330 - 0.75 * 180 = 195, just above the
    // top of the door frame.
    cairo_curve_to(cr, 160, 150, 480, 150, 640, 330);
    cairo_line_to(cr, 640, 400);
    cairo_line_to(cr, 0, 400);
    cairo_close_path(cr);
    cairo_pattern_t* hill = linear(0, 170, 0, 400, {{0, hex(pal::violet0)}, {1, hex(pal::night0)}});
    cairo_set_source(cr, hill);
    cairo_fill(cr);
    cairo_pattern_destroy(hill);
    cairo_save(cr);
    cairo_translate(cr, 320, 262);
    cairo_scale(cr, 1, 1.15);
    // Y grows downwards, so the arc from pi to 2 pi runs left to right over the top. Stretched by
    // 1.15, the opening spans about y 202 to 296 and x 268 to 372.
    cairo_arc(cr, 0, 0, 52, M_PI, 2 * M_PI);
    cairo_line_to(cr, 52, 30);
    cairo_line_to(cr, -52, 30);
    cairo_close_path(cr);
    // The path keeps its stretched shape after the restore, while the gradient set below is read
    // in plain picture coordinates.
    cairo_restore(cr);
    cairo_pattern_t* door = cairo_pattern_create_radial(320, 250, 5, 320, 260, 80);
    Rgb g = hex(pal::gold), e = hex(pal::ember);
    cairo_pattern_add_color_stop_rgb(door, 0, 1, 0.96, 0.8);
    cairo_pattern_add_color_stop_rgb(door, 0.5, g.r, g.g, g.b);
    cairo_pattern_add_color_stop_rgb(door, 1, e.r, e.g, e.b);
    cairo_set_source(cr, door);
    cairo_fill(cr);
    cairo_pattern_destroy(door);
    // The round door's wooden frame.
    cairo_save(cr);
    cairo_translate(cr, 320, 262);
    cairo_scale(cr, 1, 1.15);
    cairo_arc(cr, 0, 0, 54, M_PI, 2 * M_PI);
    cairo_line_to(cr, 54, 30);
    // Starting a new subpath for the left post leaves the sill open; continuing the line would
    // draw a bar across the threshold.
    cairo_move_to(cr, -54, 30);
    cairo_line_to(cr, -54, 0);
    // Line width follows the scale in force at the stroke, so restoring first keeps the frame
    // equally thick on its sides and top.
    cairo_restore(cr);
    setColor(cr, hex(pal::wood1));
    cairo_set_line_width(cr, 6);
    // The path is kept so that the thin gold line runs along the middle of the 6 pixel wood.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(pal::gold), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    lanternIcon(cr, 320, 222, 0.9, 0.6);
}

// Light spills from the doorway over the hill; tufts of grass stand against it.
void splashLight(cairo_t* cr, Rng& rng) {
    const Rgb g = hex(pal::gold);
    cairo_save(cr);
    cairo_translate(cr, 320, 300);
    // Widens the pool of light to 168 pixels either side of the door while it stays 70 high above
    // and below y 300.
    cairo_scale(cr, 2.4, 1);
    cairo_pattern_t* spill = cairo_pattern_create_radial(0, 0, 4, 0, 0, 70);
    cairo_pattern_add_color_stop_rgba(spill, 0, g.r, g.g, g.b, 0.55);
    cairo_pattern_add_color_stop_rgba(spill, 1, g.r, g.g, g.b, 0);
    cairo_arc(cr, 0, 0, 70, 0, 2 * M_PI);
    cairo_set_source(cr, spill);
    cairo_fill(cr);
    cairo_pattern_destroy(spill);
    cairo_restore(cr);
    for (int i = 0; i < 90; ++i) {
        // t runs from -1 at the left edge to 1 at the right, which makes the next line a parabola
        // roughly following the hill. At the centre it gives 330 - 112.5 = 217.5, and the random 4
        // to 60 then sets the root below the crest.
        double gx = rng.range(0, 640), t = (gx - 320) / 320;
        double gy = 330 - 150 * (1 - t * t) * 0.75 + rng.range(4, 60);
        // Keeps grass off the doorway, whose frame spans about x 263 to 377. A dropped tuft is not
        // replaced, so fewer than 90 may appear.
        if (std::abs(gx - 320) < 60 && gy < 300)
            continue;
        double hgt = rng.range(5, 12);
        cairo_move_to(cr, gx - 2, gy);
        cairo_curve_to(cr, gx - 1, gy - hgt * 0.6, gx + rng.range(-3, 3), gy - hgt, gx + rng.range(-4, 4),
                       gy - hgt);
        // The second curve returns from the tip to a root 4 pixels wide, giving a tapering blade
        // instead of a line.
        cairo_curve_to(cr, gx + 0.5, gy - hgt * 0.5, gx + 1, gy - 2, gx + 2, gy);
        cairo_close_path(cr);
        setColor(cr, hex(pal::night0), 0.8);
        cairo_fill(cr);
    }
    for (int i = 0; i < 14; ++i) {
        double lx = rng.range(30, 610), ly = rng.range(330, 390);
        softGlow(
            cr, 640, 400, [&](cairo_t* t) { cairo_arc(t, lx, ly, 2.5, 0, 2 * M_PI); }, hex(pal::amber), 5,
            0.9);
    }
}

// The studio's name, glowing.
void splashTitle(cairo_t* cr) {
    setColor(cr, hex(pal::highlight));
    // A separate canvas confines the blur to the lettering; the sharp text goes on afterwards at
    // the same position so that the halo surrounds it.
    Canvas titleGlow(640, 400);
    setColor(titleGlow.cr, hex(pal::amber));
    drawText(titleGlow.cr, "LANTERN HOLLOW", kSansBold, 46, 320, 72);
    blur(titleGlow.surface, 14);
    blit(cr, titleGlow.surface, 0, 0);
    setColor(cr, hex(pal::highlight));
    drawText(cr, "LANTERN HOLLOW", kSansBold, 46, 320, 72);
    setColor(cr, hex(pal::gold));
    drawText(cr, "G  A  M  E  S", kSans, 20, 320, 108);
}

// The studio's splash screen.
void companySplash(Pictures& out) {
    Canvas& c = add(out, "gfx/logos/company_splash.png", 640, 400, false);
    cairo_t* cr = c.cr;
    // The fixed seed keeps stars, grass and lights in the same places on each run. Changing how
    // many numbers splashSky draws also moves the grass and lights, which continue the same
    // sequence.
    Rng rng(9090);
    splashSky(cr, rng);
    splashDoorway(cr);
    splashLight(cr, rng);
    splashTitle(cr);
}

// A black square, stretched over the splash screens to fade them.
void blackPicture(Pictures& out) {
    // Flat colour can be stretched without loss, so a few pixels are enough.
    Canvas& c = add(out, "gfx/logos/black.png", 8, 8);
    cairo_set_source_rgb(c.cr, 0, 0, 0);
    cairo_paint(c.cr);
}

} // namespace

// Only draws; no file is written until generate passes the finished list on, so writeAll can check
// the pictures first.
Pictures logoPictures() {
    Pictures out;
    gameLogo(out);
    companySplash(out);
    blackPicture(out);
    return out;
}

static void generate(const Context& ctx) {
    writeAll(ctx, logoPictures());
}
// Constructing this object hands the name and function to Generator; nothing here calls generate
// directly.
static Generator reg("ui_logos", &generate);

} // namespace contentgen::ui
