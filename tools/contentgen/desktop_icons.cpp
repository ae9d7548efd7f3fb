// The application icon in the hicolor theme's sizes: three linked spheres under a paper
// lantern on a dusk tile. Drawn as vectors at each size so small icons stay sharp. They
// go beside the game folder (build/desktop/), since the game itself never reads them.
#include "board_draw.h"

#include <cmath>
#include <string>

namespace contentgen {
namespace {

using namespace board;

constexpr double kTau = 6.283185307179586;

void roundedSquare(cairo_t* cr, double x, double y, double side, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side - radius, y + radius, radius, -kTau / 4, 0);
    cairo_arc(cr, x + side - radius, y + side - radius, radius, 0, kTau / 4);
    cairo_arc(cr, x + radius, y + side - radius, radius, kTau / 4, kTau / 2);
    cairo_arc(cr, x + radius, y + radius, radius, kTau / 2, 3 * kTau / 4);
    cairo_close_path(cr);
}

void drawIcon(cairo_t* cr, int size) {
    cairo_scale(cr, size / 256.0, size / 256.0);
    // Dusk tile.
    roundedSquare(cr, 8, 8, 240, 44);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, 248);
    addStop(sky, 0, pal::night);
    addStop(sky, 0.65, pal::indigo);
    addStop(sky, 1, pal::dusk);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    setColour(cr, pal::gold, 0.55);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);

    // The lantern hangs from the top edge.
    cairo_move_to(cr, 128, 8);
    cairo_line_to(cr, 128, 46);
    setColour(cr, pal::inkBrown);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    glow(cr, 128, 86, 78, pal::amber, 0.55);
    cairo_save(cr);
    cairo_translate(cr, 128, 86);
    cairo_scale(cr, 34, 40);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
    cairo_pattern_t* paper = cairo_pattern_create_radial(118, 74, 0, 128, 86, 46);
    addStop(paper, 0, pal::warmWhite);
    addStop(paper, 0.5, pal::amber);
    addStop(paper, 1, pal::ember);
    cairo_set_source(cr, paper);
    cairo_fill(cr);
    cairo_pattern_destroy(paper);
    cairo_rectangle(cr, 112, 42, 32, 8);
    cairo_rectangle(cr, 112, 122, 32, 8);
    setColour(cr, pal::woodDark);
    cairo_fill(cr);

    // A chain of three spheres linked by a golden line.
    const double xs[3] = {62, 128, 194}, ys[3] = {196, 168, 196};
    cairo_move_to(cr, xs[0], ys[0]);
    cairo_line_to(cr, xs[1], ys[1]);
    cairo_line_to(cr, xs[2], ys[2]);
    setColour(cr, pal::gold, 0.9);
    cairo_set_line_width(cr, 9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        drawSphere(cr, xs[i], ys[i], 30, 0, 0.0, size >= 48);
        drawRim(cr, xs[i], ys[i], 30, i == 1);
    }
}

void generate(const Context& ctx) {
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        Canvas canvas(size, size);
        drawIcon(canvas.cr, size);
        const std::string n = std::to_string(size);
        writePng(ctx, "../desktop/icons/hicolor/" + n + "x" + n + "/apps/games.lanternhollow.lanternvale.png",
                 canvas.surface);
    }
}

Generator reg("desktop_icons", &generate);

} // namespace
} // namespace contentgen
