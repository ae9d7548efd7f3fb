// The game cursor (a gold arrow with a small lit lantern that carries the chain length),
// the demonstration cursor and its mouse, and the tutorial arrow.
#include "ui_art.h"

#include <cmath>

namespace contentgen::ui {
namespace {

// Appends the outline with its tip exactly at (x, y). The scale s applies to the offsets only, so
// at s = 1 the arrow spans 16.2 by 26 pixels. Nothing is painted here, which lets arrow use one
// outline for both the shadow and the body.
void arrowPath(cairo_t* cr, double x, double y, double s) {
    const double p[7][2] = {{0, 0}, {0, 22}, {5.5, 17}, {9.5, 26}, {13.2, 24.4}, {9.2, 15.6}, {16.2, 15.6}};
    cairo_move_to(cr, x + p[0][0] * s, y + p[0][1] * s);
    for (int i = 1; i < 7; ++i)
        cairo_line_to(cr, x + p[i][0] * s, y + p[i][1] * s);
    cairo_close_path(cr);
}

void arrow(Canvas& c, double x, double y, double s, bool ghost) {
    // The shadow goes first so that the body covers it. Its outline is built on softShadow's own
    // context, so c.cr needs the path again below.
    softShadow(
        c.cr, c.width, c.height, [&](cairo_t* t) { arrowPath(t, x, y, s); }, 1.5, 2, 3, 0.55);
    arrowPath(c.cr, x, y, s);
    cairo_pattern_t* p =
        ghost ? linear(x, y, x + 14 * s, y + 24 * s, {{0, {1, 1, 1}}, {1, hex(pal::parchment1)}})
              : linear(x, y, x + 14 * s, y + 24 * s,
                       {{0, hex(pal::highlight)}, {0.45, hex(pal::gold)}, {1, hex(pal::amber)}});
    cairo_set_source(c.cr, p);
    // Keeps the path for the outline stroke below; a plain fill would clear it and the stroke
    // would draw nothing.
    cairo_fill_preserve(c.cr);
    cairo_pattern_destroy(p);
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    setColor(c.cr, ghost ? hex(pal::wood1) : hex(0x5a3212));
    cairo_set_line_width(c.cr, 1.4);
    cairo_stroke(c.cr);
    cairo_move_to(c.cr, x + 1.6 * s, y + 3.5 * s);
    cairo_line_to(c.cr, x + 1.6 * s, y + 17 * s);
    setColor(c.cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
}

// The pointer: an arrow with a small lantern whose glass carries the chain length.
void cursorPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/cursor.png", 46, 48);
    // A small lit lantern hangs from the arrow on a short gold chain; the chain length
    // is written on its glass, and without one it still reads as a lantern, not as an
    // empty label.
    cairo_move_to(c.cr, 15, 19);
    cairo_curve_to(c.cr, 19, 24, 24, 24, 28.2, 22.6);
    setColor(c.cr, hex(pal::rimGold1));
    cairo_set_line_width(c.cr, 1.3);
    cairo_stroke(c.cr);
    const double tx = 30, ty = 36, tw = 26, th = 16;
    const double left = tx - tw / 2, top = ty - th / 2;
    softGlow(
        c.cr, 46, 48, [&](cairo_t* t) { roundedRect(t, left, top, tw, th, 6); }, hex(pal::amber), 5, 0.95);
    // Glass: warm light brightest at its heart.
    roundedRect(c.cr, left, top, tw, th, 6);
    cairo_pattern_t* glass = cairo_pattern_create_radial(tx, ty, 1, tx, ty, 15);
    Rgb core = hex(pal::highlight), edge = hex(pal::gold);
    cairo_pattern_add_color_stop_rgb(glass, 0, core.r, core.g, core.b);
    cairo_pattern_add_color_stop_rgb(glass, 0.7, edge.r, edge.g, edge.b);
    Rgb outer = hex(pal::amber);
    cairo_pattern_add_color_stop_rgb(glass, 1, outer.r, outer.g, outer.b);
    cairo_set_source(c.cr, glass);
    cairo_fill(c.cr);
    cairo_pattern_destroy(glass);
    // Frame and the two side bars of the lantern.
    roundedRect(c.cr, left + 0.5, top + 0.5, tw - 1, th - 1, 6);
    setColor(c.cr, hex(0x6a4a18));
    cairo_set_line_width(c.cr, 1.2);
    cairo_stroke(c.cr);
    for (double bx : {left + 3.5, left + tw - 3.5}) {
        cairo_move_to(c.cr, bx, top + 2);
        cairo_line_to(c.cr, bx, top + th - 2);
    }
    setColor(c.cr, hex(pal::rimGold1), 0.8);
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
    // Cap with its hanging ring, and the foot.
    auto cap = [&](double y, double w, double h) {
        cairo_move_to(c.cr, tx - w / 2, y + h);
        cairo_line_to(c.cr, tx - w / 2 + 3, y);
        cairo_line_to(c.cr, tx + w / 2 - 3, y);
        cairo_line_to(c.cr, tx + w / 2, y + h);
        cairo_close_path(c.cr);
        cairo_pattern_t* metal = linear(tx - w / 2, y, tx + w / 2, y + h,
                                        {{0, hex(pal::gold)}, {0.5, hex(pal::rimGold1)}, {1, hex(0x6a4a18)}});
        cairo_set_source(c.cr, metal);
        cairo_fill(c.cr);
        cairo_pattern_destroy(metal);
    };
    cap(top - 3.5, 18, 3.5);
    cairo_arc(c.cr, tx, top - 5, 2, 0, 2 * M_PI);
    setColor(c.cr, hex(pal::rimGold1));
    cairo_set_line_width(c.cr, 1.1);
    cairo_stroke(c.cr);
    cairo_save(c.cr);
    cairo_translate(c.cr, 0, 2 * (top + th) + 3);
    cairo_scale(c.cr, 1, -1);
    cap(top + th, 14, 3);
    cairo_restore(c.cr);
    arrow(c, 2, 2, 1.0, false);
}

// The drawn cursor of the demonstrations: the bare arrow.
void virtualCursorPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/cursor_virtual.png", 22, 30);
    arrow(c, 1, 1, 1.0, true);
}

// The demonstration mouse: frame 0 at rest, frame 1 with the left button held.
void demoMousePicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/cursor_mouse.png", 44, 31);
    for (int f = 0; f < 2; ++f) {
        double ox = f * 22;
        auto body = [&](cairo_t* t) { roundedRect(t, ox + 2.5, 2.5, 17, 26, 8.5); };
        softShadow(c.cr, 44, 31, body, 1.2, 1.5, 2, 0.5);
        body(c.cr);
        cairo_pattern_t* p = linear(ox + 2, 2, ox + 20, 29, {{0, {1, 1, 1}}, {1, hex(pal::parchment1)}});
        cairo_set_source(c.cr, p);
        cairo_fill(c.cr);
        cairo_pattern_destroy(p);
        if (f == 1) {
            cairo_save(c.cr);
            body(c.cr);
            cairo_clip(c.cr);
            cairo_rectangle(c.cr, ox + 2.5, 2.5, 8.5, 10.5);
            setColor(c.cr, hex(pal::amber));
            cairo_fill(c.cr);
            cairo_restore(c.cr);
        }
        cairo_move_to(c.cr, ox + 11, 2.5);
        cairo_line_to(c.cr, ox + 11, 13);
        cairo_move_to(c.cr, ox + 2.5, 13);
        cairo_line_to(c.cr, ox + 19.5, 13);
        setColor(c.cr, hex(pal::wood1), 0.9);
        cairo_set_line_width(c.cr, 1);
        cairo_stroke(c.cr);
        body(c.cr);
        setColor(c.cr, hex(0x5a3212));
        cairo_set_line_width(c.cr, 1.2);
        cairo_stroke(c.cr);
    }
}

// Tutorial arrow, pointing to the upper left at its target; four frames of a pulse.
void tutorialArrowPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/tutorial_arrow.png", 35 * 4, 35);
    for (int f = 0; f < 4; ++f) {
        double ox = f * 35, glow = 0.45 + 0.45 * std::sin(f * M_PI / 2 + M_PI / 4);
        auto shape = [&](cairo_t* t) {
            cairo_save(t);
            cairo_translate(t, ox + 17.5, 17.5);
            cairo_rotate(t, -3 * M_PI / 4);
            // Pointing along +x after the turn: shaft then head.
            cairo_move_to(t, -12, -3.5);
            cairo_line_to(t, 2, -3.5);
            cairo_line_to(t, 2, -9);
            cairo_line_to(t, 14, 0);
            cairo_line_to(t, 2, 9);
            cairo_line_to(t, 2, 3.5);
            cairo_line_to(t, -12, 3.5);
            cairo_close_path(t);
            cairo_restore(t);
        };
        Canvas g(35 * 4, 35);
        shape(g.cr);
        setColor(g.cr, hex(pal::gold));
        cairo_fill(g.cr);
        blur(g.surface, 5);
        cairo_set_source_surface(c.cr, g.surface, 0, 0);
        cairo_paint_with_alpha(c.cr, glow);
        shape(c.cr);
        cairo_pattern_t* p = linear(ox + 4, 4, ox + 30, 30,
                                    {{0, hex(pal::highlight)}, {0.4, hex(pal::gold)}, {1, hex(pal::ember)}});
        cairo_set_source(c.cr, p);
        cairo_fill_preserve(c.cr);
        cairo_pattern_destroy(p);
        setColor(c.cr, hex(0x6a2e10));
        cairo_set_line_width(c.cr, 1.3);
        cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(c.cr);
    }
}

} // namespace

// Shared with the ini fragment and the mock screen: the tag's centre in the cursor picture.
Pictures cursorPictures() {
    Pictures out;
    cursorPicture(out);
    virtualCursorPicture(out);
    demoMousePicture(out);
    tutorialArrowPicture(out);
    return out;
}

static void generate(const Context& ctx) {
    writeAll(ctx, cursorPictures());
}
static Generator reg("ui_cursors", &generate);

} // namespace contentgen::ui
