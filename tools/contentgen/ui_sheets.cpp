// Contact sheets of the interface art, written beside the game folder (build/sheets/)
// so that the pictures can be judged as the player will see them. Not part of the game.
#include "ui_art.h"
#include "ui_fonts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace contentgen::ui {
namespace {

// Builds the interface pictures in memory and lays them out twice: as labelled contact sheets and
// as mock screens of 800 by 600. generate drives the work: it runs the picture builders group by
// group, writes a sheet for each group, gathers the pictures into one collection, and then passes
// that collection and the font sheets to the mock screens. The mocks look pictures up by the end
// of their path and place them by their centres, partly from fixed coordinates and partly from the
// interface keys. Output goes through a copy of the context whose folder is "sheets" next to the
// original one, while keys and fonts are still read with the original context.
Context sheetContext(const Context& ctx) {
    Context s = ctx;
    s.out = ctx.out.parent_path() / "sheets";
    return s;
}

// The clip cuts the last column and row of cells when the area is not a multiple of 8. A width of
// 20 gives cells at 0, 8 and 16, and the third shows only 4 pixels.
void checker(cairo_t* cr, double x, double y, double w, double h, bool dark) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Rgb a = dark ? hex(pal::night1) : hex(pal::parchment0),
        b = dark ? hex(pal::night2) : hex(pal::parchment1);
    for (double yy = y; yy < y + h; yy += 8)
        for (double xx = x; xx < x + w; xx += 8) {
            // Cells are counted from the area's own corner, so the top left cell has the same
            // shade wherever the area lies on the sheet.
            bool odd = (int((xx - x) / 8) + int((yy - y) / 8)) % 2;
            setColor(cr, odd ? a : b);
            cairo_rectangle(cr, xx, yy, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Works in two passes, because the sheet's height is known only once the last picture has its
// place. The first pass fills rows from left to right and the second draws. The slots point into
// pics, which must stay unchanged until the function returns.
void contactSheet(const Context& out, const std::string& name, const Pictures& pics, int width) {
    struct Slot {
        const Picture* p;
        double x, y;
    };
    std::vector<Slot> slots;
    double x = 10, y = 10, rowH = 0;
    for (const Picture& p : pics) {
        // The extra 16 pixels are the strip for the label under the picture.
        double w = p.canvas->width, h = p.canvas->height + 16;
        // With a width of 1600 and pictures 200 wide, x runs 10, 224, 438 and so on up to 1294.
        // The eighth would start at 1508 and end past the edge, so it opens a new row and seven
        // stay in the first.
        if (x + w + 10 > width) {
            x = 10;
            y += rowH + 12;
            rowH = 0;
        }
        slots.push_back({&p, x, y});
        // A narrow picture still takes 120 pixels, which leaves room for its label.
        x += std::max(w, 120.0) + 14;
        rowH = std::max(rowH, h);
    }
    // The loop adds a row's height only when the next row begins, so the last row is added here.
    // An empty collection gives a sheet 30 pixels high.
    Canvas sheet(width, int(y + rowH + 20));
    setColor(sheet.cr, hex(0x303030));
    cairo_paint(sheet.cr);
    bool dark = true;
    for (const Slot& s : slots) {
        int w = s.p->canvas->width, h = s.p->canvas->height;
        checker(sheet.cr, s.x, s.y, w, h, dark);
        // Neighbours alternate between the dark and the light ground, so soft edges and shadows
        // can be seen against both over the whole sheet.
        dark = !dark;
        blit(sheet.cr, s.p->canvas->surface, s.x, s.y);
        setColor(sheet.cr, {1, 1, 1});
        // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole path
        // becomes the label.
        std::string label = s.p->rel.substr(s.p->rel.find_last_of('/') + 1);
        drawText(sheet.cr, label, kSans, 11, s.x + std::max(w, 120) / 2.0, s.y + h + 12);
    }
    // JPEG: the sheets are only for looking at, and squeezing them into PNG costs seconds.
    writeJpeg(out, name, sheet.surface, 92);
}

// Matches the end of the path, so callers can leave out the folder. The first match wins:
// "lock.png" would also accept a path ending in "clock.png" if that came earlier. The size test
// comes first because the subtraction would wrap around for a path shorter than the name.
const Picture& find(const Pictures& all, const std::string& file) {
    for (const Picture& p : all)
        if (p.rel.size() >= file.size() && p.rel.compare(p.rel.size() - file.size(), file.size(), file) == 0)
            return p;
    // Nothing is returned after this call, so the function relies on fail not coming back.
    fail("mock: no picture " + file);
}

// Draws frame `index` of a sheet with the given frame size centred at (cx, cy).
void sprite(cairo_t* cr, const Picture& p, int fw, int fh, int index, double cx, double cy) {
    // Frames are numbered row by row. In a sheet 192 wide with frames of 24 by 24 there are 8
    // columns, so index 10 is column 2 of row 1, at (48, 24). The sheet must be at least one frame
    // wide, or cols is 0 and the divisions below fail.
    int cols = p.canvas->width / fw;
    double sx = (index % cols) * fw, sy = (index / cols) * fh;
    // Rounding down keeps the picture on whole pixels, so that cairo does not smear it by
    // resampling. A button 120 wide centred at 730.5 starts at 670, not 670.5.
    double x = std::floor(cx - fw / 2.0), y = std::floor(cy - fh / 2.0);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, fw, fh);
    cairo_clip(cr);
    // The sheet is shifted until the wanted frame lies under the clip, and the clip hides the
    // frames around it.
    cairo_set_source_surface(cr, p.canvas->surface, x - sx, y - sy);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Treats the whole picture as a single frame, so there is one column and index 0 covers it.
void sprite(cairo_t* cr, const Picture& p, double cx, double cy) {
    sprite(cr, p, p.canvas->width, p.canvas->height, 0, cx, cy);
}

void mockBackground(cairo_t* cr) {
    cairo_pattern_t* sky =
        linear(0, 0, 0, 600, {{0, hex(pal::night0)}, {0.55, hex(pal::night2)}, {1, hex(pal::violet0)}});
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context keeps its own reference to the source pattern, so the one held here can be
    // released at once.
    cairo_pattern_destroy(sky);
    // A fixed seed keeps the lights in the same places from run to run, so two runs can be
    // compared by eye.
    Rng rng(31337);
    softGlow(
        cr, 800, 600,
        [&](cairo_t* t) {
            for (int i = 0; i < 40; ++i) {
                // Without a new sub-path cairo_arc would draw a line from the end of the previous
                // circle to the start of this one.
                cairo_new_sub_path(t);
                cairo_arc(t, rng.range(0, 800), rng.range(380, 600), 3, 0, 2 * M_PI);
            }
        },
        hex(pal::amber), 6, 0.8);
}

// Greedy wrap at `n` characters, as the game's line wrapping does for plain words.
std::vector<std::u16string> wrap(const std::u16string& text, size_t n) {
    std::vector<std::u16string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        // The break leaves its space at the head of the rest, so blanks are skipped before a line
        // is measured.
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
        size_t end = std::min(text.size(), pos + n + 1);
        if (end < text.size()) {
            size_t space = text.rfind(u' ', end);
            // rfind may return a space that belongs to an earlier line. Only one beyond pos
            // counts; otherwise the word is longer than the window and is cut at end, which also
            // keeps the loop moving forward.
            if (space != std::u16string::npos && space > pos)
                end = space;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return lines;
}

// The mock screens: the interface pictures put together as the game shows them, placed
// by the interface keys, for judging the sheets by eye.
class MockScreens {
public:
    // The context for output, the pictures and the fonts are held by reference and must outlive
    // this object. The keys are read once here and kept as its own copy.
    MockScreens(const Context& ctx, const Context& out, const Pictures& all, const FontSheets& fonts)
        : out(out), all(all), fonts(fonts), keys(readInterfaceKeys(ctx)), body(fonts.font("font1")),
          big(fonts.font("font0")) {}
    // The level screen with the panel, the timer at 60 %, a question box and the cursor.
    void level();
    // The main menu corner, the main menu buttons and the options dialog.
    void menus();
    // Quick play: six slots, the records panel and the buttons.
    void quickPlay();

private:
    // Checks for two values, so callers can use [0] and [1] without a test of their own. A missing
    // or shorter key ends in fail.
    std::vector<double> key(const std::string& k) const {
        auto it = keys.find(k);
        if (it == keys.end() || it->second.size() < 2)
            fail("mock: key " + k + " missing");
        return it->second;
    }
    void levelPanel(Canvas& c);
    void questionBox(Canvas& c);
    void tutorialHint(Canvas& c);
    void chainCursor(Canvas& c);
    void mainMenu(Canvas& c);
    void optionsDialog(Canvas& c);
    void windowShine(Canvas& c);

    const Context& out;
    const Pictures& all;
    const FontSheets& fonts;
    std::map<std::string, std::vector<double>> keys;
    const BitmapFont& body;
    const BitmapFont& big;
};

// Later calls paint over earlier ones, so the background comes first and the cursor last.
void MockScreens::level() {
    Canvas c(800, 600);
    mockBackground(c.cr);
    levelPanel(c);
    questionBox(c);
    tutorialHint(c);
    chainCursor(c);
    writePng(out, "mock_level.png", c.surface, false);
}

// Spheres for the board, the panel with the timer at 60 %, the counts and the menu button.
void MockScreens::levelPanel(Canvas& c) {
    for (int i = 0; i < 30; ++i) {
        // Each sphere has a generator seeded by its own number, so changing the count leaves the
        // other spheres where they are.
        Rng rng(i + 1);
        double x = rng.range(40, 610), y = rng.range(40, 560);
        gemIcon(c.cr, 1 + i % 4, x, y, 18, 0);
    }
    sprite(c.cr, find(all, "ingame_border.png"), 718.5, 300);
    double frac = 0.6;
    const Picture& empty = find(all, "ingame_timer_empty.png");
    const Picture& full = find(all, "ingame_timer_full.png");
    // The timer picture is 186 high and centred at 147, so it spans 54 to 240. At 0.6 the split is
    // 54 + 186 * 0.4 = 128.4: the empty picture shows above that line and the full one below it.
    double split = 54 + 186 * (1 - frac);
    cairo_save(c.cr);
    cairo_rectangle(c.cr, 700, 54, 60, split - 54);
    cairo_clip(c.cr);
    sprite(c.cr, empty, 730, 147);
    // The first clip has to be undone here. A second cairo_clip only narrows the current one, and
    // the two areas do not overlap, so the full part would vanish.
    cairo_restore(c.cr);
    cairo_save(c.cr);
    cairo_rectangle(c.cr, 700, split, 60, 240 - split);
    cairo_clip(c.cr);
    sprite(c.cr, full, 36, 186, 3, 730, 147);
    cairo_restore(c.cr);
    sprite(c.cr, find(all, "ingame_timer_alert.png"), 730.5 + key("Timer_Alert_Shift")[0],
           147 + key("Timer_Alert_Shift")[1]);
    Rgb panelInk = fonts.colour("InGameFont");
    body.drawCentred(c.cr, u"3:07", 729, 272, panelInk);
    // Only the first value is needed, so key() with its demand for two is not used. For a missing
    // key operator[] adds an empty vector and at(0) throws. This lookup can change the map, which
    // is why keys is not const.
    double tx = keys["LevelResourceTable_TextXOffset"].at(0),
           ty = keys["LevelResourceTable_TextYOffset"].at(0);
    const char16_t* amounts[5] = {u"1250", u"12", u"7", u"3", u"1"};
    for (int i = 0; i < 5; ++i)
        body.draw(c.cr, amounts[i], 693 + tx, 294 + ty + 24 * i, panelInk);
    body.draw(c.cr, u"14", 733, 457, panelInk);
    body.draw(c.cr, u"6", 733, 503, panelInk);
    const Picture& but = find(all, "ingame_but.png");
    auto cap = key("ingameButCaptionOffset");
    sprite(c.cr, but, 120, 40, 0, 730.5, 573.5);
    // The caption offset counts from the button's centre, so both calls must use the same centre.
    body.drawCentred(c.cr, u"Menu", 730.5 + cap[0], 573.5 + cap[1], fonts.colour("ButtonFont"));
}

// A question box, and a popup over the board.
void MockScreens::questionBox(Canvas& c) {
    const Picture& small = find(all, "window_small.png");
    // The window sits at the centre of the screen, and the button keys below are offsets from that
    // same point. Moving the window means changing 400 and 300 in those lines too.
    sprite(c.cr, small, 400, 300);
    body.drawCentred(c.cr, u"Do you really want to", 400, 268, fonts.colour("BuildMenuTextFont"));
    body.drawCentred(c.cr, u"restart this level? Ça va,", 400, 268 + body.lineHeight(),
                     fonts.colour("BuildMenuTextFont"));
    body.drawCentred(c.cr, u"Zoë — déjà vu!", 400, 268 + 2 * body.lineHeight(),
                     fonts.colour("BuildMenuTextFont"));
    const Picture& button = find(all, "button.png");
    auto bc = key("ButtonCaptionOffset");
    auto b1 = key("WindowSmallButton2_1"), b2 = key("WindowSmallButton2_2");
    sprite(c.cr, button, 130, 40, 0, 400 + b1[0], 300 + b1[1]);
    // The two buttons use frames 0 and 1 of the sheet, so both can be compared side by side.
    sprite(c.cr, button, 130, 40, 1, 400 + b2[0], 300 + b2[1]);
    body.drawCentred(c.cr, u"Yes", 400 + b1[0] + bc[0], 300 + b1[1] + bc[1], fonts.colour("ButtonFont"));
    body.drawCentred(c.cr, u"No", 400 + b2[0] + bc[0], 300 + b2[1] + bc[1], fonts.colour("ButtonFont"));
    big.drawCentred(c.cr, u"+25 Gold!", 300, 120, fonts.colour("InGameFontBig"));
}

// A tutorial hint right and below its target, wrapped in the tiny window.
void MockScreens::tutorialHint(Canvas& c) {
    Rgb panelInk = fonts.colour("InGameFont");
    auto off = key("TutorialArrowOffset");
    const Picture& tiny = find(all, "window_tiny.png");
    // hw and hh are half of the 35 pixel arrow frame. The arrow's centre is 27.5 right of tx, so
    // it covers about tx + 10 to tx + 45, and the window's picture starts at tx + 55. That leaves
    // 10 pixels on either side of the arrow, and the same holds downwards.
    double tx = 40 + off[0], ty = 40 + off[1], hw = 17.5, hh = 17.5;
    double ww = tiny.canvas->width / 2.0, wh = tiny.canvas->height / 2.0;
    sprite(c.cr, find(all, "tutorial_arrow.png"), 35, 35, 1, tx + hw + 10, ty + hh + 10);
    double wx = tx + 2 * hw + 20 + ww, wy = ty + 2 * hh + 20 + wh;
    sprite(c.cr, tiny, wx, wy);
    auto lines = wrap(u"Click three spheres of one colour to link them.", 15);
    // Centres the block of lines on wy. The text wraps to four lines, so the first one lies two
    // line heights above wy, less half a cell.
    double y0 = wy - lines.size() * body.lineHeight() / 2 + body.cellHeight() / 2;
    for (size_t i = 0; i < lines.size(); ++i)
        body.drawCentred(c.cr, lines[i], wx, y0 + i * body.lineHeight(), panelInk);
}

// The cursor with the chain length on its tag.
void MockScreens::chainCursor(Canvas& c) {
    Rgb panelInk = fonts.colour("InGameFont");
    auto co = key("cursorOffset"), to = key("cursorTextOffset");
    const Picture& cur = find(all, "cursor.png");
    double px = 240, py = 430;
    // sprite wants a centre, so half the picture is added back. The effect is that the picture's
    // top left corner lands at (px, py) minus the offset, which puts the pixel named by
    // cursorOffset on (px, py).
    sprite(c.cr, cur, px + cur.canvas->width / 2.0 - co[0], py + cur.canvas->height / 2.0 - co[1]);
    // draw does not centre, so half the measured width and half the cell height are taken off by
    // hand.
    body.draw(c.cr, u"12", px + to[0] - body.measure(u"12") / 2, py + to[1] - body.cellHeight() / 2,
              panelInk);
}

void MockScreens::menus() {
    Canvas c(800, 600);
    mockBackground(c.cr);
    mainMenu(c);
    // The same canvas is written twice. This has to happen before the dialog is painted over it,
    // or the picture of the plain main menu would be lost.
    writePng(out, "mock_mainmenu.png", c.surface, false);
    optionsDialog(c);
    writePng(out, "mock_menu.png", c.surface, false);
}

void MockScreens::mainMenu(Canvas& c) {
    Rgb btn = fonts.colour("ButtonFont"), text = fonts.colour("BuildMenuTextFont");
    sprite(c.cr, find(all, "chplayer_border_goblet.png"), 634.5, 46);
    sprite(c.cr, find(all, "chplayer_goblet.png"), 56, 54, 0, 510, 62);
    sprite(c.cr, find(all, "chplayer_but.png"), 170, 34, 1, 662.5, 62.5);
    body.drawCentred(c.cr, u"Change player", 662.5 - 1, 62.5 + 1, btn);
    body.drawCentred(c.cr, u"Welcome, Amélie!", 638, 25, text);
    sprite(c.cr, find(all, "mmenu_border.png"), 648, 538);
    // One row per button: the sheet, the size of a frame, the centre on the screen, the caption
    // and the key that holds the caption's offset from that centre.
    struct B {
        const char* file;
        int w, h;
        double x, y;
        const char16_t* caption;
        const char* offs;
    };
    const B bs[4] = {
        {"mmenu_adventure.png", 190, 34, 693.5, 502.5, u"Adventure", "mmenu_adventure_captionOffs"},
        {"mmenu_quickplay.png", 178, 32, 649, 537, u"Quick play", "mmenu_quickplay_captionOffs"},
        {"mmenu_options.png", 124, 30, 586.5, 572.5, u"Options", "mmenu_options_captionOffs"},
        {"mmenu_exit.png", 124, 30, 723, 571.5, u"Exit", "mmenu_exit_captionOffs"}};
    for (const B& b : bs) {
        auto o = key(b.offs);
        sprite(c.cr, find(all, b.file), b.w, b.h, 0, b.x, b.y);
        body.drawCentred(c.cr, b.caption, b.x + o[0], b.y + o[1], btn);
    }
}

// The options dialog over the main menu.
void MockScreens::optionsDialog(Canvas& c) {
    Rgb btn = fonts.colour("ButtonFont"), text = fonts.colour("BuildMenuTextFont");
    const Picture& med = find(all, "window_medium.png");
    sprite(c.cr, med, 400, 300);
    // Window pictures carry a margin of kWindowMargin around the frame for the shadow. Taking it
    // off twice gives the frame's own height, so top is the upper edge of the wood and not of the
    // picture.
    double top = 300 - (med.canvas->height - 2 * kWindowMargin) / 2.0;
    body.drawCentred(c.cr, u"Options", 400, top + 39, text);
    // Drawn before the controls, so that sparkles never cover a checkbox, a slider or a button.
    windowShine(c);
    const Picture& cb = find(all, "checkbox.png");
    auto cbo = key("CheckboxCaptionOffset");
    auto fb = key("FullscreenBox"), qb = key("QuickCursorBox");
    sprite(c.cr, cb, 32, 32, 1, 400 + fb[0], 300 + fb[1]);
    sprite(c.cr, cb, 32, 32, 0, 400 + qb[0], 300 + qb[1]);
    body.drawCentred(c.cr, u"Full screen", 400 + fb[0] + cbo[0], 300 + fb[1] + cbo[1], text);
    body.drawCentred(c.cr, u"Quick cursor", 400 + qb[0] + cbo[0], 300 + qb[1] + cbo[1], text);
    auto so = key("SliderCaptionOffset"), border = key("SliderPathBorder");
    const Picture& path = find(all, "slider_path.png");
    const Picture& knob = find(all, "slider.png");
    const char16_t* sliders[2] = {u"Music volume", u"Sound volume"};
    const char* skeys[2] = {"MusicBar", "SoundBar"};
    for (int i = 0; i < 2; ++i) {
        auto p = key(skeys[i]);
        double cx = 400 + p[0], cy = 300 + p[1];
        sprite(c.cr, path, cx, cy);
        // Rounded down just as sprite does it, so the knob is measured from the edge where the
        // path is really drawn.
        double left = std::floor(cx - path.canvas->width / 2.0);
        // The borders are the parts at both ends that the knob's centre does not enter. For a path
        // 200 wide with borders of 10 the travel is 180, and the music knob at 0.8 stands at left
        // + 10 + 144.
        double travel = path.canvas->width - border[0] - border[1];
        sprite(c.cr, knob, left + border[0] + (i ? 0.3 : 0.8) * travel, cy);
        body.drawCentred(c.cr, sliders[i], cx + so[0], cy + so[1], text);
    }
    auto m1 = key("WindowMediumButton2_1"), m2 = key("WindowMediumButton2_2"),
         bc = key("ButtonCaptionOffset");
    const Picture& button = find(all, "button.png");
    sprite(c.cr, button, 130, 40, 0, 400 + m1[0], 300 + m1[1]);
    sprite(c.cr, button, 130, 40, 2, 400 + m2[0], 300 + m2[1]);
    body.drawCentred(c.cr, u"Close", 400 + m1[0] + bc[0], 300 + m1[1] + bc[1], btn);
    // This button shows frame 2, and its caption is set one pixel lower than the offset alone
    // would put it.
    body.drawCentred(c.cr, u"Credits", 400 + m2[0] + bc[0], 300 + m2[1] + bc[1] + 1, btn);
}

// The Medium shine: sparkles at random points of the band, as the frame emitter places them.
void MockScreens::windowShine(Canvas& c) {
    auto inner = key("MediumWindowShineInnerBorder"), outer = key("MediumWindowShineOuterBorder");
    // The keys hold half extents from the window's centre, so their differences are the thickness
    // of the band: bx at the sides, by at the top and bottom.
    double bx = outer[0] - inner[0], by = outer[1] - inner[1];
    double il = 400 - inner[0], it = 300 - inner[1], ir = 400 + inner[0], ib = 300 + inner[1];
    // The side strips take the full outer height, while the top and bottom strips span only the
    // inner width. The corners thus belong to the sides and are not counted twice.
    double ot = it - by, oh = 2 * outer[1], iw = ir - il;
    // Each strip is chosen in proportion to its area, which spreads the sparkles evenly. With an
    // inner border of (100, 50) and an outer one of (110, 60), G is 1200 and H is 2000, so the
    // limits are 0.1875, 0.5 and 0.6875, and the bottom strip gets the remaining 0.3125. The band
    // must have some area, since the sum is a divisor.
    double G = oh * bx, H = iw * by, p1 = G / (2 * (G + H)), p2 = p1 + H / (2 * (G + H)), p3 = p2 + p1;
    const Picture& shine = find(all, "interface_shining.png");
    Rng rng(5150);
    for (int i = 0; i < 40; ++i) {
        // All three numbers are drawn before the strip is chosen, so a sparkle uses up the same
        // draws whichever branch it takes.
        double sp = rng.uniform(), f = rng.uniform(), f2 = rng.uniform(), x, y;
        if (sp < p1) {
            x = il - bx * f;
            y = ot + f2 * oh;
        } else if (sp < p2) {
            x = il + f * iw;
            y = it - by * f2;
        } else if (sp < p3) {
            x = ir + f * bx;
            y = ot + f2 * oh;
        } else {
            x = il + f * iw;
            y = ib + f2 * by;
        }
        sprite(c.cr, shine, 24, 24, rng.below(8), x, y);
    }
}

void MockScreens::quickPlay() {
    Canvas c(800, 600);
    mockBackground(c.cr);
    Rgb btn = fonts.colour("ButtonFont"), text = fonts.colour("BuildMenuTextFont");
    sprite(c.cr, find(all, "page_counter.png"), 400, 42);
    body.drawCentred(c.cr, u"Page 2/16", 400, 42, text);
    sprite(c.cr, find(all, "window_medium.png"), 400, 296);
    body.drawCentred(c.cr, u"Level 8", 400, 105, text);
    body.drawCentred(c.cr, u"Best time", 400, 132, text);
    const Picture& medals = find(all, "medals.png");
    for (int i = 0; i < 3; ++i) {
        // The medals lie in runs of 16 frames, so the index is the kind times 16 plus a frame
        // within the run. The three lines show 39, 23 and 7, the last kind first.
        sprite(c.cr, medals, 32, 32, (2 - i) * 16 + 7, 330, 160 + 31 * i);
        body.drawCentred(c.cr, u"2:05 by Nadia", 410, 160 + 31 * i, text);
    }
    const double sx[6] = {108, 108, 108, 692, 692, 692}, sy[6] = {141, 296, 451, 141, 296, 451};
    const Picture& awards = find(all, "small_awards.png");
    const Picture& shaded = find(all, "small_awards_shaded.png");
    for (int s = 0; s < 6; ++s) {
        sprite(c.cr, find(all, "window_tiny.png"), sx[s], sy[s]);
        // The preview area is centred 12 left of the slot's centre, which leaves the right side
        // for the column of awards. The lock further down uses the same shift.
        cairo_rectangle(c.cr, sx[s] - 12 - 64, sy[s] - 60, 128, 120);
        // The gradient is given in screen coordinates, so it has to be made anew for each slot's
        // height.
        cairo_pattern_t* pv =
            linear(0, sy[s] - 60, 0, sy[s] + 60, {{0, hex(pal::night2)}, {1, hex(pal::violet1)}});
        cairo_set_source(c.cr, pv);
        cairo_fill(c.cr);
        cairo_pattern_destroy(pv);
        for (int k = 0; k < 6; ++k) {
            // Six icons 21 apart run from 52.5 above the centre to 52.5 below it.
            double ay = sy[s] - 52.5 + 21 * k;
            // Two of the six awards are lit in each slot, and which two changes with s: 0 and 3 in
            // slot 0, 2 and 5 in slot 1. The lit sheet has 16 frames per award, the shaded one a
            // single frame, hence the two ways to form the index.
            if ((k + s) % 3 == 0)
                sprite(c.cr, awards, 20, 20, k * 16 + 8, sx[s] + 68.5, ay);
            else
                sprite(c.cr, shaded, 20, 20, k, sx[s] + 68.5, ay);
        }
        if (s % 2)
            sprite(c.cr, medals, 32, 32, 2 * 16, sx[s] - 58, sy[s] - 38.5);
        if (s >= 4)
            sprite(c.cr, find(all, "lock.png"), sx[s] - 12, sy[s]);
    }
    // Shares the centre of slot 1. It is painted after the slots so that the ring lies on top of
    // the frame.
    sprite(c.cr, find(all, "window_tiny_glow.png"), sx[1], sy[1]);
    struct Q {
        const char* key;
        const char* file;
        int w, h, row;
        const char16_t* caption;
    };
    const Q qs[4] = {{"quickplay_btnMainMenu", "gmenu_buts.png", 114, 40, 3, u"Main menu"},
                     {"quickplay_btnPrevious", "but_big.png", 140, 46, 0, u"Previous"},
                     {"quickplay_btnNext", "but_big.png", 140, 46, 1, u"Next"},
                     {"quickplay_btnPlay", "gmenu_buts.png", 114, 40, 0, u"Play"}};
    for (const Q& q : qs) {
        // Unlike the dialog keys, these hold positions on the screen, not offsets from a window's
        // centre. The caption's key is the button's key with "_captionOffs" added, so the two have
        // to be named alike.
        auto p = key(q.key), o = key(std::string(q.key) + "_captionOffs");
        sprite(c.cr, find(all, q.file), q.w, q.h, q.row, p[0], p[1]);
        body.drawCentred(c.cr, q.caption, p[0] + o[0], p[1] + o[1], btn);
    }
    writePng(out, "mock_quickplay.png", c.surface, false);
}

void mockScreens(const Context& ctx, const Context& out, const Pictures& all, const FontSheets& fonts) {
    MockScreens mock(ctx, out, all, fonts);
    mock.level();
    mock.menus();
    mock.quickPlay();
}

// A multi-line text box placed like the help pages': centre x, top y, `chars` wide.
double textBox(cairo_t* cr, const BitmapFont& f, const std::u16string& text, size_t chars, double cx,
               double top, Rgb colour) {
    // The box is centred on cx but its lines start at a common left edge. Its width is reckoned as
    // chars times the width of one glyph, not measured from the text.
    double left = cx - chars * f.glyphWidth(87) / 2.0;
    double y = top;
    for (const std::u16string& line : wrap(text, chars)) {
        f.draw(cr, line, left, y, colour);
        y += f.lineHeight();
    }
    // The height just below the last line, so that a caller can stack the next box there. Empty
    // text gives back top unchanged.
    return y;
}

void mockHelpAndLoading(const Context& out, const Pictures& all, const FontSheets& fonts) {
    const BitmapFont& body = fonts.font("font1");
    Rgb text = fonts.colour("BuildMenuTextFont"), btn = fonts.colour("ButtonFont");
    {
        Canvas c(800, 600);
        mockBackground(c.cr);
        sprite(c.cr, find(all, "window_huge.png"), 400, 300);
        body.drawCentred(c.cr, u"Help", 400, 60, btn);
        body.drawCentred(c.cr, u"3/5", 705, 60, btn);
        const char16_t* tips[6] = {u"Long chains bring gems: five spheres give a ruby, seven a sapphire.",
                                   u"A frozen sphere cannot join a chain until a chain nearby thaws it.",
                                   u"Obstacles crack when a chain passes close; some need several hits.",
                                   u"Bonuses fire when their sphere joins a chain. Try to catch them early!",
                                   u"Plan your lines: a chain may not cross itself or any other line.",
                                   u"When time runs low, the hourglass glows red. Hurry up!"};
        // The next free height in each column. Tips go left and right in turn, and each column
        // grows by its own text, so a long tip pushes down only those below it.
        double top[2] = {85, 85};
        for (int i = 0; i < 6; ++i) {
            int col = i % 2;
            // The number is made by counting up from the character '1', which works for single
            // digits only, so for at most nine tips.
            std::u16string t = std::u16string(1, char16_t(u'1' + i)) + u". " + tips[i];
            top[col] = textBox(c.cr, body, t, 34, col ? 585 : 225, top[col], text) + 5;
        }
        const Picture& button = find(all, "button.png");
        const char16_t* caps[3] = {u"Back", u"Close", u"Next"};
        const double bx[3] = {265, 400, 535};
        for (int i = 0; i < 3; ++i) {
            sprite(c.cr, button, 130, 40, i == 1 ? 1 : 0, bx[i], 530);
            body.drawCentred(c.cr, caps[i], bx[i], 531, btn);
        }
        sprite(c.cr, find(all, "ingame_timer_full.png"), 36, 186, 2, 450, 400);
        textBox(c.cr, body, u"The hourglass shows the time left to clear every rim.", 27, 620, 360, text);
        writePng(out, "mock_help.png", c.surface, false);
    }
    {
        Canvas c(800, 600);
        mockBackground(c.cr);
        sprite(c.cr, find(all, "GameLogo.png"), 400, 254);
        sprite(c.cr, find(all, "loading_base.png"), 400, 486);
        const Picture& bar = find(all, "loading_bar.png");
        // The clip below cuts the bar at frac of its width, and 1.0 shows it whole. left is
        // rounded down as in sprite, so the clip begins exactly at the bar's edge.
        double frac = 1.0, w = bar.canvas->width, left = std::floor(400 - w / 2);
        cairo_save(c.cr);
        cairo_rectangle(c.cr, left, 0, w * frac, 600);
        cairo_clip(c.cr);
        sprite(c.cr, bar, 400, 486);
        cairo_restore(c.cr);
        // The text is drawn into a group at full strength and then laid down as a whole at
        // 125/255, about 49 %. Fading each glyph by itself would let overlapping parts show
        // through more strongly.
        cairo_push_group(c.cr);
        fonts.font("font1").drawCentred(c.cr, u"Click anywhere to continue", 400, 486,
                                        fonts.colour("InGameFont"));
        cairo_pop_group_to_source(c.cr);
        cairo_paint_with_alpha(c.cr, 125 / 255.0);
        writePng(out, "mock_loading.png", c.surface, false);
    }
}

// Each font gets a band of three sample lines, in its light colour on a dark ground at the left
// and its dark colour on parchment at the right. The canvas has a fixed height of 760, and a font
// takes three line heights plus 22 of it, so more or larger fonts need a taller one.
void fontSheet(const Context& out, const FontSheets& fonts) {
    const char16_t* pangram = u"Zwölf Boxkämpfer jagen Viktor quer über den Sylter Deich.";
    const char16_t* pangram2 = u"Portez ce vieux whisky au juge blond qui fume — 1234567890 € “ok” ½ ©";
    const char16_t* ascii = u"The quick brown fox jumps over the lazy dog! ÆØÅ æøå ÑÇ ñç ß Œœ ‰ ¿¡ #$%&@";
    Canvas c(1400, 760);
    setColor(c.cr, hex(0x303030));
    cairo_paint(c.cr);
    double y = 10;
    for (const BitmapFont* f : fonts.all()) {
        double h = f->lineHeight() * 3 + 16;
        for (int dark = 0; dark < 2; ++dark) {
            double x0 = dark ? 0 : 700;
            cairo_rectangle(c.cr, x0, y, 700, h);
            if (dark)
                setColor(c.cr, hex(pal::night1));
            else
                setColor(c.cr, hex(pal::parchment0));
            cairo_fill(c.cr);
            Rgb col = dark ? fonts.lightColour(f->name()) : fonts.darkColour(f->name());
            cairo_save(c.cr);
            // The samples can be wider than their half. The left half is drawn second, so without
            // this clip its text would run across the finished right one.
            cairo_rectangle(c.cr, x0, y, 700, h);
            cairo_clip(c.cr);
            f->draw(c.cr, pangram, x0 + 24, y + 4, col);
            f->draw(c.cr, pangram2, x0 + 24, y + 4 + f->lineHeight(), col);
            f->draw(c.cr, ascii, x0 + 24, y + 4 + 2 * f->lineHeight(), col);
            cairo_restore(c.cr);
        }
        y += h + 6;
    }
    writePng(out, "fonts.png", c.surface, false);
    for (const BitmapFont* f : fonts.all()) {
        Canvas g(f->sheet()->width, f->sheet()->height);
        // The glyph sheet is shown over the checker so that its transparent parts can be told from
        // drawn ones.
        checker(g.cr, 0, 0, g.width, g.height, true);
        blit(g.cr, f->sheet()->surface, 0, 0);
        writePng(out, std::string("glyphs_") + f->name() + ".png", g.surface, false);
    }
}

void generate(const Context& ctx) {
    Context out = sheetContext(ctx);
    Pictures all;
    struct Group {
        const char* name;
        Pictures (*build)();
    };
    // The builders are called directly, so the sheets show what the code draws now and not picture
    // files left by an earlier run.
    const Group groups[] = {{"cursors", &cursorPictures}, {"windows", &windowPictures},
                            {"buttons", &buttonPictures}, {"panel", &panelPictures},
                            {"awards", &awardPictures},   {"logos", &logoPictures}};
    for (const Group& g : groups) {
        Pictures part = g.build();
        // The group's sheet must be written before the loop below, which moves the pictures out of
        // part.
        contactSheet(out, std::string("interface_") + g.name + ".jpg", part, 1600);
        for (Picture& p : part)
            all.push_back(std::move(p));
    }
    // From here on the collection must stay as it is, because find hands out references into it.
    contactSheet(out, "interface.jpg", all, 1700);
    FontSheets fonts = buildFontSheets(ctx);
    fontSheet(out, fonts);
    mockScreens(ctx, out, all, fonts);
    mockHelpAndLoading(out, all, fonts);
}

// Nothing calls generate by name; constructing this object at start-up passes it on together with
// the name "ui_sheets".
static Generator reg("ui_sheets", &generate);

} // namespace
} // namespace contentgen::ui
