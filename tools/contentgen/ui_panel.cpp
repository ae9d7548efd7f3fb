// The level screen's right-hand panel (x 637 to 800), its timer tube and the loading bar.
// The panel is drawn around fixed places of the level screen: the timer between y 54 and
// 240 at x 730, the time text at (729, 272), the resource rows from y 306 every 24 pixels
// with their icons at x 693, the rim counters at y 469 and 515, the "Menu" button at 573.
#include "ui_art.h"

#include <cmath>

namespace contentgen::ui {
namespace {

constexpr double kPanelLeft = 637; // screen x of the picture's left edge
constexpr double kTubeX = 730 - kPanelLeft, kTubeTop = 54, kTubeBottom = 240, kTubeHalf = 18;

void plate(cairo_t* cr, double x, double y, double w, double h, uint64_t seed) {
    parchment(cr, x, y, w, h, 6, seed);
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 6);
    setColor(cr, hex(pal::wood0), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    goldTrim(cr, x - 2, y - 2, w + 4, h + 4, 8, 1.2);
}

void ring(cairo_t* cr, double cx, double cy, double r, uint32_t c0, uint32_t c1) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.6, 0, 2 * M_PI);
    cairo_pattern_t* p = linear(cx - r, cy - r, cx + r, cy + r, {{0, hex(c0)}, {1, hex(c1)}});
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, darken(hex(c1), 0.4), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    sparkle(cr, cx - r * 0.45, cy - r * 0.55, r * 0.45, 0.9);
}

// Body: painted dusk-blue boards inside a wood frame, a pillar along the board's edge.
void panelBody(cairo_t* cr, double W, double H) {
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_pattern_t* body =
        linear(0, 0, W * 0.4, H, {{0, hex(pal::violet0)}, {0.4, hex(pal::night2)}, {1, hex(pal::night1)}});
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    Rng rng(4242);
    for (int i = 0; i < 60; ++i) {
        double x = rng.range(18, W - 6), y = rng.range(4, H - 4);
        cairo_arc(cr, x, y, rng.range(0.4, 1.2), 0, 2 * M_PI);
        setColor(cr, hex(pal::gold), rng.range(0.08, 0.3));
        cairo_fill(cr);
    }
    woodFrame(cr, 13, 0, W - 13, H, 7, 4, 4301);
    // The pillar along the board's edge.
    cairo_rectangle(cr, 0, 0, 15, H);
    cairo_pattern_t* pillar =
        linear(0, 0, 15, 0, {{0, hex(pal::wood0)}, {0.35, hex(pal::wood2)}, {1, hex(pal::wood0)}});
    cairo_set_source(cr, pillar);
    cairo_fill(cr);
    cairo_pattern_destroy(pillar);
    cairo_move_to(cr, 7.5, 0);
    cairo_line_to(cr, 7.5, H);
    setColor(cr, hex(pal::gold), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (double y = 20; y < H; y += 56)
        goldCorner(cr, 7.5, y, 11);
}

// The timer: a brass holder around the glass tube; the tube's sand pictures cover it.
void panelTimer(cairo_t* cr, double W, double H) {
    double tx = kTubeX;
    softShadow(
        cr, int(W), int(H),
        [&](cairo_t* t) { roundedRect(t, tx - 24, kTubeTop - 14, 48, kTubeBottom - kTubeTop + 28, 10); }, 2,
        3, 5, 0.6);
    roundedRect(cr, tx - 24, kTubeTop - 14, 48, kTubeBottom - kTubeTop + 28, 10);
    cairo_pattern_t* brass = linear(
        tx - 24, 0, tx + 24, 0,
        {{0, hex(pal::rimGold1)}, {0.3, hex(pal::gold)}, {0.7, hex(pal::rimGold1)}, {1, hex(0x6a4a18)}});
    cairo_set_source(cr, brass);
    cairo_fill(cr);
    cairo_pattern_destroy(brass);
    roundedRect(cr, tx - kTubeHalf - 2, kTubeTop - 2, 2 * kTubeHalf + 4, kTubeBottom - kTubeTop + 4, 8);
    setColor(cr, hex(pal::night0));
    cairo_fill(cr);
    for (double cy : {kTubeTop - 8, kTubeBottom + 8}) {
        roundedRect(cr, tx - 22, cy - 5, 44, 10, 4);
        cairo_pattern_t* cap = linear(
            0, cy - 5, 0, cy + 5, {{0, hex(pal::highlight)}, {0.5, hex(pal::gold)}, {1, hex(pal::rimGold1)}});
        cairo_set_source(cr, cap);
        cairo_fill(cr);
        cairo_pattern_destroy(cap);
    }
}

// The clock's plate, the resource counters (a gold coin and the four gems as inlays beside
// their numbers) and the rims still to clear (a gold and a silver ring).
void panelCounters(cairo_t* cr) {
    plate(cr, 729 - kPanelLeft - 44, 258, 88, 28, 4310);

    // Resource counters: a gold coin and the four gems as inlays beside their numbers.
    plate(cr, 674 - kPanelLeft, 292, 120, 126, 4320);
    for (int i = 0; i < 5; ++i) {
        double cy = 306 + 24 * i, cx = 693 - kPanelLeft;
        cairo_arc(cr, cx, cy, 10.5, 0, 2 * M_PI);
        setColor(cr, hex(pal::parchment1));
        cairo_fill_preserve(cr);
        setColor(cr, hex(pal::wood1), 0.6);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (i == 0)
            coinIcon(cr, cx, cy, 8.5, 0);
        else
            gemIcon(cr, i, cx, cy + 0.5, 8.5, 0);
        if (i < 4) {
            cairo_move_to(cr, cx + 14, cy + 12.5);
            cairo_line_to(cr, 790 - kPanelLeft, cy + 12.5);
            setColor(cr, hex(pal::wood2), 0.35);
            cairo_stroke(cr);
        }
    }

    // Rims still to clear: a gold and a silver ring.
    plate(cr, 674 - kPanelLeft, 446, 120, 92, 4330);
    ring(cr, 708 - kPanelLeft, 469, 11, pal::rimGold0, pal::rimGold1);
    ring(cr, 708 - kPanelLeft, 515, 11, pal::rimSilver0, pal::rimSilver1);
    cairo_move_to(cr, 690 - kPanelLeft, 492.5);
    cairo_line_to(cr, 786 - kPanelLeft, 492.5);
    setColor(cr, hex(pal::wood2), 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A lantern crest at the top; the "Menu" button rests on a ledge at the bottom.
void panelCrestAndShelf(cairo_t* cr, double W, double H) {
    double lx = 729 - kPanelLeft;
    softGlow(
        cr, int(W), int(H), [&](cairo_t* t) { cairo_arc(t, lx, 22, 13, 0, 2 * M_PI); }, hex(pal::amber), 10,
        0.8);
    roundedRect(cr, lx - 7, 13, 14, 19, 4);
    cairo_pattern_t* glass = linear(lx - 7, 13, lx + 7, 32,
                                    {{0, hex(pal::highlight)}, {0.5, hex(pal::gold)}, {1, hex(pal::ember)}});
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    roundedRect(cr, lx - 9, 9, 18, 5, 2);
    roundedRect(cr, lx - 9, 31, 18, 5, 2);
    setColor(cr, hex(pal::rimGold1));
    cairo_fill(cr);
    // A carved shelf under the button.
    softShadow(
        cr, int(W), int(H), [&](cairo_t* t) { roundedRect(t, 664 - kPanelLeft, 549, 132, 48, 9); }, 1, 2, 4,
        0.5);
    woodFrame(cr, 664 - kPanelLeft, 549, 132, 48, 5, 9, 4340);
    roundedRect(cr, 669 - kPanelLeft, 554, 122, 38, 6);
    cairo_pattern_t* well = linear(0, 554, 0, 592, {{0, hex(pal::night0)}, {1, hex(pal::violet0)}});
    cairo_set_source(cr, well);
    cairo_fill(cr);
    cairo_pattern_destroy(well);
}

// Gold hairlines tie the plates together.
void panelHairlines(cairo_t* cr, double W) {
    for (double y : {252.0, 290.0, 440.0, 544.0}) {
        cairo_move_to(cr, 22, y + 0.5);
        cairo_line_to(cr, W - 10, y + 0.5);
    }
    setColor(cr, hex(pal::gold), 0.28);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void drawPanel(Canvas& c) {
    cairo_t* cr = c.cr;
    const double W = c.width, H = c.height;
    panelBody(cr, W, H);
    panelTimer(cr, W, H);
    panelCounters(cr);
    panelCrestAndShelf(cr, W, H);
    panelHairlines(cr, W);
}

void drawTube(cairo_t* cr, double w, double h, bool full, int frame, int frames) {
    double x = 2, y = 0, tw = w - 4, th = h;
    cairo_save(cr);
    roundedRect(cr, x, y, tw, th, 7);
    cairo_clip(cr);
    if (full) {
        cairo_pattern_t* p = linear(
            x, 0, x + tw, 0,
            {{0, hex(pal::ember)}, {0.3, hex(pal::gold)}, {0.55, hex(pal::highlight)}, {1, hex(pal::amber)}});
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        // Motes of lantern light twinkle and sway a little; frame `frames` equals frame 0,
        // so the help page's hourglass loops without a jump.
        Rng rng(777);
        double t = double(frame) / frames;
        for (int i = 0; i < 26; ++i) {
            double bx = rng.range(x + 5, x + tw - 5), by = rng.range(3, th - 3), r = rng.range(0.8, 2.0),
                   ph = rng.uniform(), a = rng.range(0.45, 0.9);
            double k = std::sin((t + ph) * 2 * M_PI);
            cairo_arc(cr, bx + 1.2 * k, by - 1.5 * std::cos((t + ph) * 2 * M_PI), r, 0, 2 * M_PI);
            setColor(cr, {1, 1, 0.95}, a * (0.55 + 0.45 * k));
            cairo_fill(cr);
        }
    } else {
        cairo_pattern_t* p =
            linear(x, 0, x + tw, 0, {{0, hex(pal::night1)}, {0.4, hex(pal::night2)}, {1, hex(pal::night0)}});
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    // Glass reflections, the same on both pictures so they join where they meet.
    cairo_rectangle(cr, x + 5, 0, 4, th);
    setColor(cr, {1, 1, 1}, full ? 0.35 : 0.18);
    cairo_fill(cr);
    cairo_rectangle(cr, x + tw - 8, 0, 2, th);
    setColor(cr, {1, 1, 1}, full ? 0.2 : 0.1);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, th);
    cairo_move_to(cr, x + tw - 0.5, 0);
    cairo_line_to(cr, x + tw - 0.5, th);
    setColor(cr, hex(pal::rimGold1), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

} // namespace

Pictures panelPictures() {
    Pictures out;
    drawPanel(add(out, "gfx/interface/ingame_border.png", 163, 600));
    const int tw = 36, th = 186, frames = 8;
    {
        Canvas& c = add(out, "gfx/interface/ingame_timer_empty.png", tw, th);
        drawTube(c.cr, tw, th, false, 0, 1);
    }
    {
        Canvas& c = add(out, "gfx/interface/ingame_timer_full.png", tw * frames, th);
        for (int f = 0; f < frames; ++f) {
            cairo_save(c.cr);
            cairo_translate(c.cr, f * tw, 0);
            drawTube(c.cr, tw, th, true, f, frames);
            cairo_restore(c.cr);
        }
    }
    {
        // The low-time alert: an ember glow around the tube that the panel blinks.
        Canvas& c = add(out, "gfx/interface/ingame_timer_alert.png", 76, 224);
        auto shape = [](cairo_t* t) { roundedRect(t, 14, 12, 48, 200, 12); };
        Canvas glow(76, 224);
        shape(glow.cr);
        setColor(glow.cr, hex(0xff4a2a));
        cairo_set_line_width(glow.cr, 9);
        cairo_stroke(glow.cr);
        blur(glow.surface, 10);
        blit(c.cr, glow.surface, 0, 0);
        shape(c.cr);
        setColor(c.cr, hex(pal::ember), 0.9);
        cairo_set_line_width(c.cr, 2.5);
        cairo_stroke(c.cr);
    }
    {
        Canvas& c = add(out, "gfx/interface/loading_base.png", 440, 40);
        softShadow(
            c.cr, 440, 40, [](cairo_t* t) { roundedRect(t, 2, 2, 434, 34, 12); }, 2, 2, 4, 0.6);
        woodFrame(c.cr, 2, 2, 434, 34, 7, 12, 5001);
        roundedRect(c.cr, 9, 9, 420, 20, 6);
        cairo_pattern_t* p = linear(0, 9, 0, 29, {{0, hex(pal::night0)}, {1, hex(pal::violet0)}});
        cairo_set_source(c.cr, p);
        cairo_fill(c.cr);
        cairo_pattern_destroy(p);
    }
    {
        Canvas& c = add(out, "gfx/interface/loading_bar.png", 416, 18);
        roundedRect(c.cr, 0, 0, 416, 18, 6);
        cairo_pattern_t* p =
            linear(0, 0, 0, 18, {{0, hex(pal::highlight)}, {0.45, hex(pal::gold)}, {1, hex(pal::ember)}});
        cairo_set_source(c.cr, p);
        cairo_fill(c.cr);
        cairo_pattern_destroy(p);
        roundedRect(c.cr, 3, 2, 410, 6, 3);
        setColor(c.cr, {1, 1, 1}, 0.45);
        cairo_fill(c.cr);
        for (int i = 0; i < 26; ++i) {
            double x = 8 + i * 16;
            sparkle(c.cr, x, 12, 2.2, 0.5);
        }
    }
    return out;
}

static void generate(const Context& ctx) {
    writeAll(ctx, panelPictures());
}
static Generator reg("ui_panel", &generate);

} // namespace contentgen::ui
