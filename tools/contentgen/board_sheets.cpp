// Contact sheets of the board art for the people who judge it, written beside the game
// folder (build/sheets/), never into it: every board picture at its size on a dark tile and
// on a piece of level background, the nine backgrounds, a mock board in play and its level
// preview.
#include "board_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace contentgen {
namespace board {
namespace {

constexpr int kSheetWidth = 1600;

// y is the baseline of the text, not its top, so callers leave about 10 px above it.
void label(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    setColour(cr, pal::warmWhite, 0.9);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Compares the whole relative path and returns the first match. Callers use the result without a
// null check, which relies on fail not returning. The pointer leads into the collection itself, so
// the pictures must outlive it and should not be added to while it is in use.
const Picture* find(const Pictures& all, const std::string& rel) {
    for (const Picture& p : all)
        if (p.rel == rel)
            return &p;
    fail("contact sheet: no picture " + rel);
}

// Draws frame `index` (row-major) of a picture centred at (x, y), scaled by k.
void blitFrame(cairo_t* cr, const Picture& p, int index, double x, double y, double k = 1.0,
               double alpha = 1.0) {
    // A frame size of 0 marks a picture that is a single frame, so the full image is used.
    // Otherwise the columns follow from the width: in a sheet of 12 columns, index 24 is column 0
    // of row 2.
    int fw = p.frameW ? p.frameW : p.image->width, fh = p.frameH ? p.frameH : p.image->height;
    int cols = p.image->width / fw;
    int cx = index % cols, cy = index / cols;
    cairo_save(cr);
    cairo_translate(cr, x - fw * k / 2, y - fh * k / 2);
    cairo_scale(cr, k, k);
    // The clip leaves one frame visible. The whole sheet is then shifted so that this frame lies
    // at the origin, and without the clip its neighbours would be painted as well.
    cairo_rectangle(cr, 0, 0, fw, fh);
    cairo_clip(cr);
    cairo_set_source_surface(cr, p.image->surface, -cx * fw, -cy * fh);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void boardSheet(const Context& sheets, const Pictures& pics, cairo_surface_t* backdrop) {
    // First pass lays the cells out, second draws them onto a canvas of the right height.
    struct Cell {
        // Points into pics, which is const here and outlives the cells. k is the enlargement, and
        // w and h are the space kept free, not the size of the picture.
        const Picture* p;
        int x, y, w, h, k;
    };
    std::vector<Cell> cells;
    int x = 10, y = 10, rowH = 0;
    for (const Picture& p : pics) {
        if (p.jpeg)
            continue;
        // Tiny preview pictures are shown enlarged too, so their pixels can be judged.
        int k = (p.rel.find("gfx/preview/") == 0) ? 4 : 1;
        // A width of at least 120 leaves room for the file name. The height holds both copies, 14
        // px for the label, a 2 px gap and 14 px to spare.
        int w = std::max(p.image->width * k, 120), h = p.image->height * k * 2 + 30;
        // A preview sheet too wide at four times falls back to its own size. Its height was
        // reckoned for the enlarged version, which just leaves more room below.
        if (w > kSheetWidth - 20) {
            k = 1;
            w = p.image->width;
        }
        // Starts a new row when the cell would pass the right margin. The row just finished is as
        // high as its tallest cell.
        if (x + w > kSheetWidth - 10) {
            x = 10;
            y += rowH + 12;
            rowH = 0;
        }
        cells.push_back({&p, x, y, w, h, k});
        x += w + 12;
        rowH = std::max(rowH, h);
    }
    // y is still the top of the last row, so that row's height is added here. With no pictures at
    // all the canvas is 20 px high.
    Canvas sheet(kSheetWidth, y + rowH + 10);
    cairo_t* cr = sheet.cr;
    setColour(cr, hex(0x0c0f1e));
    cairo_paint(cr);
    for (const Cell& c : cells) {
        int iw = c.p->image->width * c.k, ih = c.p->image->height * c.k;
        cairo_rectangle(cr, c.x, c.y + 14, iw, ih);
        setColour(cr, pal::deep);
        cairo_fill(cr);
        // A piece of level background under the second copy; mirrored so any cell finds one.
        cairo_save(cr);
        cairo_rectangle(cr, c.x, c.y + 16 + ih, iw, ih);
        cairo_pattern_t* bg = cairo_pattern_create_for_surface(backdrop);
        cairo_pattern_set_extend(bg, CAIRO_EXTEND_REFLECT);
        cairo_matrix_t m;
        // A pattern matrix maps from the sheet to the backdrop, hence the reversed signs. The top
        // left corner of the second copy always lands on backdrop point (200, 180), so each
        // picture is judged against the same piece of background.
        cairo_matrix_init_translate(&m, 200 - c.x, 180 - (c.y + 16 + ih));
        cairo_pattern_set_matrix(bg, &m);
        cairo_set_source(cr, bg);
        cairo_fill(cr);
        cairo_pattern_destroy(bg);
        cairo_restore(cr);
        // Pass 0 lands on the dark tile and pass 1 on the background, ih + 2 further down.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y + 14 + pass * (ih + 2));
            cairo_scale(cr, c.k, c.k);
            cairo_set_source_surface(cr, c.p->image->surface, 0, 0);
            // The filter belongs to the source pattern, so it has to be set after the source.
            // Nearest keeps the enlarged pixels square instead of blurring them.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        // Keeps what follows the last slash. Without a slash rfind gives npos, and npos + 1 wraps
        // to 0, which keeps the whole name.
        std::string name = c.p->rel.substr(c.p->rel.rfind('/') + 1);
        label(cr, c.x, c.y + 10, name);
    }
    // JPEG keeps this tall sheet quick to write; it is only looked at.
    writeJpeg(sheets, "board.jpg", sheet.surface, 92);
}

void backgroundSheet(const Context& sheets, const Pictures& pics) {
    // Nine cells of 410 x 320 in three rows. A tenth background would fall below the canvas.
    Canvas sheet(3 * 410 + 10, 3 * 320 + 10);
    setColour(sheet.cr, hex(0x0c0f1e));
    cairo_paint(sheet.cr);
    // Counts the JPEG pictures alone, since the position in pics also counts the skipped ones and
    // would leave holes in the grid.
    int i = 0;
    for (const Picture& p : pics) {
        if (!p.jpeg)
            continue;
        double x = 10 + (i % 3) * 410, y = 10 + (i / 3) * 320;
        cairo_save(sheet.cr);
        cairo_translate(sheet.cr, x, y + 14);
        // At half size an 800 x 600 background takes 400 x 300 of its cell, and board x 650 falls
        // on 325, where the thin line is drawn.
        cairo_scale(sheet.cr, 0.5, 0.5);
        cairo_set_source_surface(sheet.cr, p.image->surface, 0, 0);
        cairo_paint(sheet.cr);
        cairo_restore(sheet.cr);
        // The board's right edge: everything left of it must stay calm.
        cairo_rectangle(sheet.cr, x + 325, y + 14, 0.5, 300);
        setColour(sheet.cr, hex(0xffffff), 0.4);
        cairo_fill(sheet.cr);
        label(sheet.cr, x, y + 10, p.rel.substr(p.rel.rfind('/') + 1));
        ++i;
    }
    writePng(sheets, "backgrounds.png", sheet.surface, false);
}

// A board in play: background, spheres with shadows and rims, obstacles, a chain with its
// candidate lines, a hovered, a frozen and a bonus-carrying sphere.
// A sphere of the sample board.
struct SceneBall {
    double x, y;
    int size, colour, rim;
};

// The sample board's obstacles: x, y and kind.
const double kSceneObstacles[][3] = {
    {300, 250, 0}, {380, 330, 1}, {160, 420, 2}, {520, 160, 0}, {470, 470, 1}};

// A picture's path in dir, its name the pattern filled with the size's name.
std::string sizedPath(const std::string& dir, const char* pattern, int size) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, kSizeNames[size]);
    return dir + buf;
}

// Up to 42 spheres of random size, colour and rim, kept apart from each other and from
// the obstacles.
std::vector<SceneBall> scatterBalls() {
    std::vector<SceneBall> balls;
    Rng rng(4242);
    auto free = [&](double x, double y, double r) {
        for (const SceneBall& b : balls)
            if (std::hypot(b.x - x, b.y - y) < r + kRadius[b.size] + 14)
                return false;
        return true;
    };
    for (int tries = 0; balls.size() < 42 && tries < 5000; ++tries) {
        int size = rng.below(3);
        double r = kRadius[size];
        double x = rng.range(30, 620), y = rng.range(30, 570);
        bool clear = free(x, y, r);
        for (auto& o : kSceneObstacles)
            clear = clear && std::hypot(o[0] - x, o[1] - y) > r + 26;
        if (clear)
            balls.push_back({x, y, size, rng.below(kColours), rng.below(3)});
    }
    return balls;
}

// The spheres with their shadows and rims, and the obstacles.
void drawSceneItems(cairo_t* cr, const Pictures& pics, const std::vector<SceneBall>& balls) {
    const std::string el = "gfx/elements/";
    const char* const shifts[kSizes][2] = {{"3", "4"}, {"4", "5"}, {"4", "6"}};
    for (const SceneBall& b : balls)
        blitFrame(cr, *find(pics, sizedPath(el, "spheres_%s_shadow.png", b.size)), 0,
                  b.x + std::atof(shifts[b.size][0]), b.y + std::atof(shifts[b.size][1]));
    for (const SceneBall& b : balls) {
        blitFrame(cr, *find(pics, sizedPath(el, "spheres_%s.png", b.size)), b.colour * kSphereFrames, b.x,
                  b.y);
        if (b.rim < 2)
            blitFrame(cr, *find(pics, sizedPath(el, "rims_%s.png", b.size)),
                      (b.rim == 1 ? 0 : kColours) + b.colour, b.x, b.y);
    }
    blitFrame(cr, *find(pics, el + "obstacle1.png"), 0, kSceneObstacles[0][0], kSceneObstacles[0][1]);
    blitFrame(cr, *find(pics, el + "obstacle2.png"), 2, kSceneObstacles[1][0], kSceneObstacles[1][1]);
    blitFrame(cr, *find(pics, el + "obstacle0.png"), 0, kSceneObstacles[2][0], kSceneObstacles[2][1]);
    blitFrame(cr, *find(pics, el + "obstacle1.png"), 2, kSceneObstacles[3][0], kSceneObstacles[3][1]);
    blitFrame(cr, *find(pics, el + "obstacle2.png"), 0, kSceneObstacles[4][0], kSceneObstacles[4][1]);
}

// A chain line from a to b, the texture repeated along it.
void texturedLine(cairo_t* cr, const Picture& tex, const SceneBall& a, const SceneBall& b, double alpha) {
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    cairo_save(cr);
    cairo_translate(cr, a.x, a.y);
    cairo_rotate(cr, std::atan2(dy, dx));
    cairo_rectangle(cr, 0, -tex.image->height / 2.0, len, tex.image->height);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(tex.image->surface);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, 0, tex.image->height / 2.0);
    cairo_pattern_set_matrix(pat, &m);
    cairo_set_source(cr, pat);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_pattern_destroy(pat);
    cairo_restore(cr);
}

// A chain: the colour with the most spheres, nearest neighbours in turn, with its lines,
// two candidate lines and the marks under the chained spheres.
void drawSceneChain(cairo_t* cr, const Pictures& pics, const std::vector<SceneBall>& balls) {
    const std::string el = "gfx/elements/";
    int counts[kColours] = {};
    for (const SceneBall& b : balls)
        ++counts[b.colour];
    int colour = int(std::max_element(counts, counts + kColours) - counts);
    // Nearest neighbours in turn, as a player would link them.
    std::vector<const SceneBall*> chain;
    for (const SceneBall& b : balls)
        if (b.colour == colour) {
            chain.push_back(&b);
            break;
        }
    while (chain.size() < 4) {
        const SceneBall* best = nullptr;
        for (const SceneBall& b : balls)
            if (b.colour == colour && std::find(chain.begin(), chain.end(), &b) == chain.end() &&
                (!best || std::hypot(b.x - chain.back()->x, b.y - chain.back()->y) <
                              std::hypot(best->x - chain.back()->x, best->y - chain.back()->y)))
                best = &b;
        if (!best)
            break;
        chain.push_back(best);
    }
    for (size_t i = 1; i < chain.size(); ++i)
        texturedLine(cr, *find(pics, el + "line_selected.png"), *chain[i - 1], *chain[i], 1.0);
    int candidates = 0;
    for (const SceneBall& b : balls)
        if (b.colour == colour && std::find(chain.begin(), chain.end(), &b) == chain.end() &&
            candidates < 2) {
            texturedLine(cr, *find(pics, el + "line_variant.png"), *chain.back(), b, candidates ? 0.4 : 1.0);
            ++candidates;
        }
    for (const SceneBall* b : chain)
        blitFrame(cr, *find(pics, sizedPath(el, "selected_%s.png", b->size)), 0, b->x, b->y);
}

// A frozen sphere, a bonus on another, a move-tip mark on a third.
void drawSceneMarks(cairo_t* cr, const Pictures& pics, const std::vector<SceneBall>& balls) {
    const std::string el = "gfx/elements/";
    const SceneBall& frozen = balls[5];
    const Picture& ice = *find(pics, sizedPath(el, "freeze_appear_%s.png", frozen.size));
    blitFrame(cr, ice, ice.image->width / ice.frameW - 1, frozen.x, frozen.y);
    blitFrame(cr, *find(pics, el + "bonuses.png"), 2 * 12, balls[9].x, balls[9].y);
    blitFrame(cr, *find(pics, el + "bonuses.png"), 0, balls[14].x, balls[14].y);
    blitFrame(cr, *find(pics, sizedPath(el, "active_%s.png", balls[20].size)), 0, balls[20].x, balls[20].y,
              1.0, 0.7);
    blitFrame(cr, *find(pics, sizedPath(el, "shine_always_%s.png", balls[3].size)), 4, balls[3].x,
              balls[3].y);
}

// The same board as a 128 x 120 level preview, shown four times enlarged.
void previewSheet(const Context& sheets, const Pictures& pics, cairo_surface_t* backdrop,
                  const std::vector<SceneBall>& balls) {
    Canvas preview(128, 120);
    cairo_t* pc = preview.cr;
    cairo_save(pc);
    cairo_scale(pc, 128.0 / 650.0, 0.2);
    cairo_set_source_surface(pc, backdrop, 0, 0);
    cairo_paint(pc);
    cairo_restore(pc);
    const std::string pv = "gfx/preview/";
    auto at = [](double v, double k) { return std::floor(v * k); };
    for (const SceneBall& b : balls) {
        const Picture& sp = *find(pics, sizedPath(pv, "spheres_%s.png", b.size));
        double x = at(b.x, 0.19692308), y = at(b.y, 0.2);
        blitFrame(pc, sp, b.colour, x, y);
        if (b.rim < 2)
            blitFrame(pc, *find(pics, sizedPath(pv, b.rim == 1 ? "gold_%s.png" : "silver_%s.png", b.size)),
                      b.colour, x, y);
    }
    const SceneBall& frozen = balls[5];
    blitFrame(pc, *find(pics, sizedPath(pv, "freeze_%s.png", frozen.size)), 0, at(frozen.x, 0.19692308),
              at(frozen.y, 0.2));
    blitFrame(pc, *find(pics, pv + "bonuses.png"), 2, balls[9].x * 0.19692308, balls[9].y * 0.2);
    const char* stones[] = {"obstacle1.png", "obstacle2.png", "obstacle0.png", "obstacle1.png",
                            "obstacle2.png"};
    for (int i = 0; i < 5; ++i)
        blitFrame(pc, *find(pics, pv + stones[i]), 0, at(kSceneObstacles[i][0], 0.19692308),
                  at(kSceneObstacles[i][1], 0.2));
    Canvas big(512, 480);
    cairo_scale(big.cr, 4, 4);
    cairo_set_source_surface(big.cr, preview.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(big.cr), CAIRO_FILTER_NEAREST);
    cairo_paint(big.cr);
    writePng(sheets, "board_preview.png", big.surface, false);
}

void sceneSheet(const Context& sheets, const Pictures& pics, cairo_surface_t* backdrop) {
    Canvas scene(800, 600);
    cairo_t* cr = scene.cr;
    cairo_set_source_surface(cr, backdrop, 0, 0);
    cairo_paint(cr);
    const std::vector<SceneBall> balls = scatterBalls();
    drawSceneItems(cr, pics, balls);
    drawSceneChain(cr, pics, balls);
    drawSceneMarks(cr, pics, balls);
    // The panel covers x 637 and beyond in play.
    cairo_rectangle(cr, 637, 0, 163, 600);
    setColour(cr, pal::woodDark, 0.85);
    cairo_fill(cr);
    label(cr, 660, 300, "(panel)");
    writePng(sheets, "board_scene.png", scene.surface, false);
    previewSheet(sheets, pics, backdrop, balls);
}

// Builds the full set in memory and reads nothing from earlier runs, so the sheets show the
// current drawing code. The pictures have to be complete before find is used, and they stay alive
// until the last sheet is written.
void generate(const Context& ctx) {
    Pictures pics;
    buildSpheres(pics);
    buildItems(pics);
    buildEffects(pics);
    buildResources(pics);
    buildPreviews(pics);
    buildBackgrounds(pics);
    Context sheets = ctx;
    // A path with a trailing slash has an empty file name. For build/game/ the first parent_path
    // removes just the slash, and the second then gives build, so the sheets land in build/sheets
    // with or without the slash.
    std::filesystem::path out = ctx.out.lexically_normal();
    if (!out.has_filename())
        out = out.parent_path();
    sheets.out = out.parent_path() / "sheets";
    // The surface still belongs to the picture in pics and is borrowed by the sheets. A missing
    // first background ends in fail.
    cairo_surface_t* backdrop = find(pics, "gfx/backgrounds/background1.jpg")->image->surface;
    boardSheet(sheets, pics, backdrop);
    backgroundSheet(sheets, pics);
    sceneSheet(sheets, pics, backdrop);
}

// Registers the sheets as a generator of their own, separate from those that write the game's
// pictures.
Generator reg("board_sheets", &generate);

} // namespace
} // namespace board
} // namespace contentgen
