// Buttons and small controls. Button sheets are one column of frames: rows 0 normal,
// 1 hover, 2 pressed (gmenu_buts holds a second, moonlit set in rows 3 to 5).
#include "ui_art.h"

#include <cmath>

namespace contentgen::ui {
namespace {

// Draws the button sheets and small controls in memory with cairo and hands them back as one set
// of pictures, which the generator at the end writes to disk. Each sheet stacks its frames from
// top to bottom, and the row number decides the state that picks colours, shadow, glow and a
// one-pixel shift when pressed. Drawing order matters throughout: shadow and glow go down first
// and the solid shape covers their middle. The helpers keep nothing between calls, so the pictures
// do not depend on each other.
void buttonFrame(cairo_t* cr, double ox, double oy, double fw, double fh, int state, bool cool,
                 double radius) {
    // The glass is smaller than its frame to leave room for shadow and glow. A 130 by 40 frame
    // gets a body of 126 by 35.5, with 2.5 pixels free on the right and 3.5 below.
    double x = ox + 1.5, y = oy + 1, w = fw - 4, h = fh - 4.5;
    // The shadow gets a canvas of exactly one frame, so its blur is cut off at the frame edge and
    // cannot bleed into the neighbouring rows. The shape is therefore given relative to ox and oy,
    // and blit moves it into place.
    Canvas shadow{int(fw), int(fh)};
    softShadow(
        shadow.cr, int(fw), int(fh), [&](cairo_t* t) { roundedRect(t, x - ox, y - oy, w, h, radius); },
        state == 2 ? 0.5 : 1.5, state == 2 ? 1.5 : 2.5, 3, 0.55);
    blit(cr, shadow.surface, ox, oy);
    if (state == 1) {
        Canvas glow{int(fw), int(fh)};
        softGlow(
            glow.cr, int(fw), int(fh), [&](cairo_t* t) { roundedRect(t, x - ox, y - oy, w, h, radius); },
            hex(pal::gold), 4, 0.8);
        blit(cr, glow.surface, ox, oy);
    }
    glassButton(cr, x, y, w, h, radius, state, cool);
}

// Sheets of `rows` button frames; `draw` adds the ornaments of a frame in its state.
Canvas& buttonSheet(Pictures& out, const std::string& name, int fw, int fh, bool twoSets = false,
                    double radius = -1,
                    const std::function<void(cairo_t*, double, double, int)>& ornament = nullptr) {
    int rows = twoSets ? 6 : 3;
    Canvas& c = add(out, "gfx/interface/" + name + ".png", fw, fh * rows);
    // A negative radius means a default taken from the body height that buttonFrame uses: for fh =
    // 40 that is 35.5 * 0.42, about 14.9.
    double r = radius < 0 ? (fh - 4.5) * 0.42 : radius;
    for (int row = 0; row < rows; ++row) {
        // With two sets, rows 3 to 5 repeat states 0 to 2 and differ only in the cool flag: row 4
        // is the hover frame of the second set.
        int state = row % 3;
        buttonFrame(c.cr, 0, row * fh, fw, fh, state, row >= 3, r);
        // The ornament is drawn over the finished glass. Its y is already one pixel lower in the
        // pressed frame, so an ornament must not add that shift itself.
        if (ornament)
            ornament(c.cr, 0, row * fh + (state == 2 ? 1 : 0), state);
    }
    return c;
}

void star(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Ten corners, 36 degrees apart, alternate between the full radius and 0.45 of it, which makes
    // five points. The start at -90 degrees puts the first point at the top, since y grows
    // downwards.
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, std::cos(a) * rr, std::sin(a) * rr);
        else
            cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
    }
    cairo_close_path(cr);
    setColor(cr, c, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void goblet(cairo_t* cr, double cx, double top, double scale, int state) {
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, scale, scale);
    Rgb hi = hex(pal::highlight), g = hex(pal::gold), d = hex(pal::rimGold1);
    if (state == 1) {
        hi = lighten(hi, 0.3);
        g = lighten(g, 0.25);
        d = lighten(d, 0.2);
    } else if (state == 2) {
        hi = darken(hi, 0.1);
        g = darken(g, 0.2);
        d = darken(d, 0.25);
    }
    // Fills and outlines the current path, then clears it, so each part must build its path right
    // before the call. x0 and x1 set where the highlight starts and the dark end lies. The line
    // width is divided by scale because the context is scaled, which keeps the outline one pixel
    // wide at any size.
    auto gold = [&](double x0, double x1) {
        cairo_pattern_t* p = linear(x0, 0, x1, 0, {{0, hi}, {0.35, g}, {1, d}});
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, hex(0x6a4a18), 0.85);
        cairo_set_line_width(cr, 1.0 / scale);
        cairo_stroke(cr);
    };
    // Cup with two handles, stem and foot.
    cairo_move_to(cr, -15, 4);
    cairo_line_to(cr, 15, 4);
    cairo_curve_to(cr, 15, 18, 8, 24, 3, 25);
    cairo_line_to(cr, -3, 25);
    cairo_curve_to(cr, -8, 24, -15, 18, -15, 4);
    cairo_close_path(cr);
    gold(-15, 15);
    // Each handle is two circles around one centre, and the even-odd rule leaves the inner one
    // open as a hole. The gradient runs from 10 to 22 times side, so both handles are brightest
    // next to the cup. The winding rule is put back for the parts that follow.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_arc(cr, side * 16, 11, 5.5, 0, 2 * M_PI);
        cairo_arc_negative(cr, side * 16, 11, 3, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        gold(side * 10, side * 22);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    cairo_rectangle(cr, -2.5, 25, 5, 7);
    gold(-3, 3);
    cairo_move_to(cr, -10, 38);
    cairo_curve_to(cr, -10, 33, -4, 32, 0, 32);
    cairo_curve_to(cr, 4, 32, 10, 33, 10, 38);
    cairo_close_path(cr);
    gold(-10, 10);
    // A lantern-light gem on the cup.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 12, 4, 0, 2 * M_PI);
    setColor(cr, state == 1 ? hex(0xff5a4a) : hex(pal::ruby));
    cairo_fill(cr);
    cairo_arc(cr, -1.2, 10.8, 1.3, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

// High-score goblet: no glass, just the gold cup that glows under the pointer.
void gobletPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/chplayer_goblet.png", 56, 54 * 3);
    for (int row = 0; row < 3; ++row) {
        // The pressed goblet sits one pixel lower, as the ornaments in buttonSheet do. Shadow and
        // glow are drawn straight onto the whole sheet here, so their shapes carry oy and the
        // sizes passed are those of the sheet.
        double oy = row * 54 + (row == 2 ? 1 : 0);
        if (row == 1)
            softGlow(
                c.cr, 56, 54 * 3, [&](cairo_t* t) { cairo_arc(t, 28, oy + 25, 17, 0, 2 * M_PI); },
                hex(pal::gold), 10, 1.0);
        softShadow(
            c.cr, 56, 54 * 3,
            [&](cairo_t* t) {
                // Two plain rectangles stand in for cup and foot; once blurred, the exact outline
                // no longer matters.
                cairo_rectangle(t, 14, oy + 10, 28, 22);
                cairo_rectangle(t, 19, oy + 40, 18, 6);
            },
            2, 2, 4, 0.4);
        goblet(c.cr, 28, oy + 5, 1.0, row);
    }
}

// The check box, unchecked and checked with a glowing tick.
void checkboxPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/checkbox.png", 64, 32);
    for (int f = 0; f < 2; ++f) {
        double ox = f * 32;
        softShadow(
            c.cr, 64, 32, [&](cairo_t* t) { roundedRect(t, ox + 3, 3, 25, 25, 5); }, 1.5, 2, 3, 0.5);
        // The parchment covers ox + 6 to ox + 25 and the frame's outer edge runs from ox + 3 to ox
        // + 28. The frame has to come second so that it lies over the parchment's border.
        parchment(c.cr, ox + 6, 6, 19, 19, 2, 301 + f);
        woodFrame(c.cr, ox + 3, 3, 25, 25, 4.5, 5, 311);
        if (f == 1) {
            auto tick = [&](cairo_t* t) {
                cairo_move_to(t, ox + 8.5, 15.5);
                cairo_line_to(t, ox + 14, 21.5);
                cairo_line_to(t, ox + 25, 7);
            };
            // The glow needs its own canvas because blur works on a whole surface; on the sheet
            // itself it would smear the box as well. Both canvases have the same size, so the tick
            // uses the same coordinates on each.
            Canvas glow(64, 32);
            tick(glow.cr);
            setColor(glow.cr, hex(pal::amber));
            cairo_set_line_width(glow.cr, 6);
            cairo_stroke(glow.cr);
            blur(glow.surface, 4);
            blit(c.cr, glow.surface, 0, 0);
            tick(c.cr);
            cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
            setColor(c.cr, hex(0x8a3a10));
            // The same path is stroked twice: 4.2 wide in dark brown, then 2.2 wide in gold, which
            // leaves a dark edge of one pixel on either side. The first stroke must preserve the
            // path for the second.
            cairo_set_line_width(c.cr, 4.2);
            cairo_stroke_preserve(c.cr);
            cairo_pattern_t* p =
                linear(ox + 8, 6, ox + 25, 22, {{0, hex(pal::highlight)}, {1, hex(pal::amber)}});
            cairo_set_source(c.cr, p);
            cairo_set_line_width(c.cr, 2.2);
            cairo_stroke(c.cr);
            cairo_pattern_destroy(p);
        }
    }
}

// The slider's knob.
void sliderPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/slider.png", 24, 32);
    softShadow(
        c.cr, 24, 32, [](cairo_t* t) { roundedRect(t, 3, 2, 17, 26, 6); }, 1.5, 2, 3, 0.55);
    roundedRect(c.cr, 3, 2, 17, 26, 6);
    cairo_pattern_t* p =
        linear(3, 2, 20, 28, {{0, hex(pal::highlight)}, {0.45, hex(pal::gold)}, {1, hex(pal::rimGold1)}});
    cairo_set_source(c.cr, p);
    cairo_fill_preserve(c.cr);
    // cairo_set_source holds its own reference to the pattern, so ours can be released as soon as
    // it is set.
    cairo_pattern_destroy(p);
    setColor(c.cr, hex(0x6a4a18));
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
    // The half pixel centres each one-pixel line on a pixel row, so it stays crisp instead of
    // spreading over two. All three grip lines go into one path and share a single stroke.
    for (double gy : {10.0, 15.0, 20.0}) {
        cairo_move_to(c.cr, 7.5, gy + 0.5);
        cairo_line_to(c.cr, 15.5, gy + 0.5);
    }
    setColor(c.cr, hex(0x8a6420), 0.7);
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
}

// The slider's wooden path, its groove and gold marks.
void sliderPathPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/slider_path.png", 280, 18);
    roundedRect(c.cr, 1, 2, 278, 14, 7);
    cairo_pattern_t* p = linear(0, 2, 0, 16, {{0, hex(pal::wood0)}, {1, hex(pal::wood2)}});
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
    roundedRect(c.cr, 8, 6, 264, 6, 3);
    cairo_pattern_t* groove = linear(0, 6, 0, 12, {{0, hex(pal::night0)}, {1, hex(pal::violet0)}});
    cairo_set_source(c.cr, groove);
    cairo_fill(c.cr);
    cairo_pattern_destroy(groove);
    goldTrim(c.cr, 1.5, 2.5, 277, 13, 6.5, 1);
    // The marks run from 12 to 268, equally far from both ends of the 280-pixel path. Every fourth
    // one is larger: those at 12, 140 and 268, the two ends and the middle. Changing the width
    // means changing the start and the step too.
    for (int i = 0; i <= 8; ++i) {
        double x = 12 + i * 32.0;
        cairo_arc(c.cr, x, 9, i % 4 == 0 ? 1.6 : 1.0, 0, 2 * M_PI);
        setColor(c.cr, hex(pal::gold), 0.8);
        cairo_fill(c.cr);
    }
}

// Sort buttons: frame 0 neutral, frame 1 the ascending arrow (turned for descending).
void sorterPicture(Pictures& out) {
    Canvas& c = add(out, "gfx/interface/sorter.png", 40, 20);
    // Neutral: a small up and a small down arrow, the usual mark of a column that sorts.
    for (int down = 0; down < 2; ++down) {
        // The two arrows mirror each other about y = 10, the middle of the frame, with three
        // pixels between their bases. Both stay in one path, so the fill and outline below treat
        // them together.
        const double tip = down ? 17.5 : 2.5, base = down ? 11.5 : 8.5;
        cairo_move_to(c.cr, 10, tip);
        cairo_line_to(c.cr, 15, base);
        cairo_line_to(c.cr, 5, base);
        cairo_close_path(c.cr);
    }
    setColor(c.cr, hex(pal::rimGold1), 0.95);
    cairo_fill_preserve(c.cr);
    setColor(c.cr, hex(0x7a3a10), 0.8);
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
    // Frame 1 starts at x = 20, so its arrow is centred on 30. The glow shape is slightly larger
    // than the arrow and must be drawn before it.
    softGlow(
        c.cr, 40, 20,
        [](cairo_t* t) {
            cairo_move_to(t, 30, 3);
            cairo_line_to(t, 37, 15);
            cairo_line_to(t, 23, 15);
            cairo_close_path(t);
        },
        hex(pal::amber), 4, 0.8);
    cairo_move_to(c.cr, 30, 3.5);
    cairo_line_to(c.cr, 36.5, 15);
    cairo_line_to(c.cr, 23.5, 15);
    cairo_close_path(c.cr);
    cairo_pattern_t* p =
        linear(24, 3, 36, 15, {{0, hex(pal::highlight)}, {0.5, hex(pal::gold)}, {1, hex(pal::ember)}});
    cairo_set_source(c.cr, p);
    cairo_fill_preserve(c.cr);
    cairo_pattern_destroy(p);
    setColor(c.cr, hex(0x7a3a10));
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
}

} // namespace

Pictures buttonPictures() {
    Pictures out;
    buttonSheet(out, "button", 130, 40);
    buttonSheet(out, "but_big", 140, 46);
    buttonSheet(out, "but_small", 90, 32);
    buttonSheet(out, "ingame_but", 120, 40);
    buttonSheet(out, "gmenu_buts", 114, 40, true);
    buttonSheet(out, "chplayer_but", 170, 34);
    buttonSheet(out, "but_question", 36, 36, false, 15, [](cairo_t* cr, double x, double y, int) {
        setColor(cr, hex(pal::ink));
        drawText(cr, "?", kSansBold, 20, x + 17, y + 24.5);
    });
    // The main menu: the adventure button carries lantern stars, the others stay plain.
    auto stars = [](double w) {
        // w is captured by value because the returned lambda outlives the call to stars. It must
        // equal the sheet width: for 190 the stars stand at 15 and 171 from the left edge.
        return [w](cairo_t* cr, double x, double y, int state) {
            Rgb c = state == 1 ? hex(pal::highlight) : hex(0x9a5a1c);
            star(cr, x + 15, y + 15, 6, c, 0.9);
            star(cr, x + w - 19, y + 15, 6, c, 0.9);
        };
    };
    buttonSheet(out, "mmenu_adventure", 190, 34, false, -1, stars(190));
    buttonSheet(out, "mmenu_quickplay", 178, 32);
    buttonSheet(out, "mmenu_options", 124, 30);
    buttonSheet(out, "mmenu_exit", 124, 30);

    gobletPicture(out);
    checkboxPicture(out);
    sliderPicture(out);
    sliderPathPicture(out);
    sorterPicture(out);
    return out;
}

// Both generate and reg are static, so other generator sources in this namespace can use the same
// two names without a clash at link time.
static void generate(const Context& ctx) {
    writeAll(ctx, buttonPictures());
}
static Generator reg("ui_buttons", &generate);

} // namespace contentgen::ui
