// Dialog frames and the plaques of the menus: carved wood around parchment, lantern-gold
// corners, a soft shadow to the lower right.
#include "ui_art.h"

#include <cmath>

namespace contentgen::ui {
namespace {

void framedParchment(Canvas& c, double x, double y, double w, double h, double border, uint64_t seed) {
    double radius = border * 0.9 + 3;
    softShadow(
        c.cr, c.width, c.height, [&](cairo_t* t) { roundedRect(t, x, y, w, h, radius); }, 2, 3, 6, 0.5);
    parchment(c.cr, x + border - 1, y + border - 1, w - 2 * border + 2, h - 2 * border + 2, radius * 0.5,
              seed + 1);
    woodFrame(c.cr, x, y, w, h, border, radius, seed);
}

// A ring of warm light around a frame; the inside stays clear so the picture under it shows.
void glowRing(Canvas& c, double x, double y, double w, double h, double radius) {
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width, c.height);
    cairo_t* t = cairo_create(tmp);
    roundedRect(t, x, y, w, h, radius);
    setColor(t, hex(pal::gold));
    cairo_set_line_width(t, 7);
    cairo_stroke(t);
    cairo_destroy(t);
    blur(tmp, 9);
    blit(c.cr, tmp, 0, 0);
    cairo_surface_destroy(tmp);
    roundedRect(c.cr, x, y, w, h, radius);
    setColor(c.cr, hex(pal::highlight), 0.9);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    roundedRect(c.cr, x - 2.5, y - 2.5, w + 5, h + 5, radius + 2);
    setColor(c.cr, hex(pal::gold), 0.6);
    cairo_set_line_width(c.cr, 1.5);
    cairo_stroke(c.cr);
}

// An empty frame: wood around a clear opening (the structure picture shows through).
void openFrame(Canvas& c, double x, double y, double w, double h, double border, uint64_t seed) {
    softShadow(
        c.cr, c.width, c.height,
        [&](cairo_t* t) {
            cairo_set_fill_rule(t, CAIRO_FILL_RULE_EVEN_ODD);
            roundedRect(t, x, y, w, h, border);
            roundedRect(t, x + border, y + border, w - 2 * border, h - 2 * border, 3);
        },
        2, 3, 5, 0.5);
    woodFrame(c.cr, x, y, w, h, border, border, seed);
}

// The glow over the selected quick play slot is a little larger than the tiny frame.
void tinySlotGlow(Pictures& out) {
    const WindowSize& t = kWindows[0];
    Canvas& c = add(out, "gfx/interface/window_tiny_glow.png", t.frameW + 30, t.frameH + 30);
    glowRing(c, 15, 15, t.frameW, t.frameH, t.border * 0.9 + 3);
}

// The quick play page counter's plaque.
void pageCounterPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/page_counter.png", 170, 44);
    framedParchment(c, 3, 3, 162, 36, 7, 211);
}

// The field a new player's name is typed in.
void enterNamePlace(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/enter_name_place.png", 230, 40);
    // A sunken field: the parchment lies below the wood, shaded at its top.
    framedParchment(c, 3, 3, 222, 32, 5, 223);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, 18);
    Rgb v = hex(pal::violet0);
    cairo_pattern_add_color_stop_rgba(p, 0, v.r, v.g, v.b, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1, v.r, v.g, v.b, 0);
    cairo_rectangle(c.cr, 8, 8, 212, 10);
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
}

// The land's resource bar: one long plaque with five counter places and the day label.
void resourceBarPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/window_resources.png", 610, 50);
    framedParchment(c, 4, 3, 600, 42, 8, 229);
    for (int i = 1; i <= 5; ++i) {
        double x = 4 + 100.0 * i + (i == 5 ? 0 : 0);
        cairo_move_to(c.cr, x + 0.5, 12);
        cairo_line_to(c.cr, x + 0.5, 36);
        setColor(c.cr, hex(pal::wood1), 0.45);
        cairo_set_line_width(c.cr, 1);
        cairo_stroke(c.cr);
    }
}

// The frame around a structure's view in the build dialog.
void structureBorderPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/structure_border.png", 246, 186);
    openFrame(c, 3, 3, 240, 180, 12, 241);
}

// The list box's selection marker: one symmetric lantern spark serves both ends.
void listMarkerPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/selected_name.png", 16, 16);
    softGlow(
        c.cr, 16, 16, [](cairo_t* t) { cairo_arc(t, 8, 8, 4, 0, 2 * M_PI); }, hex(pal::amber), 4, 0.9);
    cairo_move_to(c.cr, 8, 2.5);
    cairo_line_to(c.cr, 13.5, 8);
    cairo_line_to(c.cr, 8, 13.5);
    cairo_line_to(c.cr, 2.5, 8);
    cairo_close_path(c.cr);
    cairo_pattern_t* p =
        linear(3, 3, 13, 13, {{0, hex(pal::highlight)}, {0.5, hex(pal::gold)}, {1, hex(pal::ember)}});
    cairo_set_source(c.cr, p);
    cairo_fill_preserve(c.cr);
    cairo_pattern_destroy(p);
    setColor(c.cr, hex(0x7a4a1c));
    cairo_set_line_width(c.cr, 0.8);
    cairo_stroke(c.cr);
}

// Main menu plaque: four buttons in the lower right, a lantern in its free upper-left corner.
void mainMenuPlaque(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/mmenu_border.png", 296, 124);
    framedParchment(c, 2, 1, 292, 122, 9, 251);
    lanternIcon(c.cr, 50, 12, 0.55, 0.8);
}

// Player corner: a signboard hanging from the top edge; the goblet sits in its left niche.
void playerCornerPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/chplayer_border_goblet.png", 332, 92);
    framedParchment(c, 2, -14, 328, 104, 10, 263);
    cairo_t* cr = c.cr;
    cairo_arc(cr, 41.5, 62, 27, 0, 2 * M_PI);
    cairo_pattern_t* niche = cairo_pattern_create_radial(37, 56, 4, 41.5, 62, 28);
    Rgb a = hex(pal::parchment1), b = hex(pal::wood1);
    cairo_pattern_add_color_stop_rgba(niche, 0, a.r, a.g, a.b, 0.2);
    cairo_pattern_add_color_stop_rgba(niche, 1, b.r, b.g, b.b, 0.55);
    cairo_set_source(cr, niche);
    cairo_fill(cr);
    cairo_pattern_destroy(niche);
    goldTrim(cr, 14.5, 35, 54, 54, 27, 1.2);
}

} // namespace

Pictures windowPictures() {
    Pictures out;
    const int m = kWindowMargin;
    uint64_t seed = 101;
    for (const WindowSize& s : kWindows) {
        Canvas& c = add(out, std::string("gfx/interface/window_") + s.name + ".png", s.frameW + 2 * m,
                        s.frameH + 2 * m);
        framedParchment(c, m, m, s.frameW, s.frameH, s.border, seed);
        // A hairline border inside the paper, and the lantern medallion on the top and bottom rails.
        double in = s.border + 3.0;
        roundedRect(c.cr, m + in + 0.5, m + in + 0.5, s.frameW - 2 * in - 1, s.frameH - 2 * in - 1, 4);
        setColor(c.cr, hex(pal::wood2), 0.55);
        cairo_set_line_width(c.cr, 1);
        cairo_stroke(c.cr);
        if (s.border >= 14) {
            medallion(c.cr, m + s.frameW / 2.0, m + s.border / 2.0, s.border * 0.75);
            medallion(c.cr, m + s.frameW / 2.0, m + s.frameH - s.border / 2.0, s.border * 0.6);
        }
        seed += 17;
    }
    tinySlotGlow(out);
    pageCounterPicture(out);
    enterNamePlace(out);
    resourceBarPicture(out);
    structureBorderPicture(out);
    listMarkerPicture(out);
    mainMenuPlaque(out);
    playerCornerPicture(out);
    return out;
}

static void generate(const Context& ctx) {
    writeAll(ctx, windowPictures());
}
static Generator reg("ui_windows", &generate);

} // namespace contentgen::ui
