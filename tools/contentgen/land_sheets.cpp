// Contact sheets of the land for the people who judge it (build/sheets/, beside the game
// folder): the land empty, with every basic structure and with every upgrade, composited in
// the game's depth order, one with the walkable roads drawn over it, and every land
// animation frame by frame.
#include "land_cast.h"
#include "land_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace contentgen::land {
namespace {

using board::Picture;
using board::Pictures;

// Matches a full path or a bare file name; the first hit wins. The slash and the extension in the
// search keep a short name from matching the end of a longer one. The result refers into the list,
// so the list must stay alive and must not grow while it is used.
const Picture& find(const Pictures& all, const std::string& name) {
    for (const Picture& p : all)
        if (p.rel == name || p.rel.find("/" + name + ".png") != std::string::npos)
            return p;
    fail("land sheet: no picture " + name);
}

// One picture to place on the land. It doesn't own pic, which points into the picture list. Items
// with a greater depth are drawn later and so lie in front.
struct Item {
    int depth;
    const Picture* pic;
    int frame;
    double x, y; // top-left
};

void blitFrame(cairo_t* cr, const Picture& p, int frame, double x, double y) {
    // A frame size of 0 means the picture is a single image, so the whole of it counts as the
    // frame.
    int fw = p.frameW ? p.frameW : p.image->width, fh = p.frameH ? p.frameH : p.image->height;
    int cols = p.image->width / fw;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, fw, fh);
    cairo_clip(cr);
    // The sheet is shifted so that the wanted frame falls on (x, y), and the clip hides its
    // neighbours. In the caravel's sheet, 1360 pixels wide with frames of 170 by 135, frame 8 is
    // column 0 of row 1, so the sheet moves up by 135.
    cairo_set_source_surface(cr, p.image->surface, x - (frame % cols) * fw, y - (frame / cols) * fh);
    cairo_paint(cr);
    cairo_restore(cr);
}

void centred(std::vector<Item>& items, const Pictures& all, const char* name, int frame, double cx, double cy,
             int depth) {
    const Picture& p = find(all, name);
    // Uses the frame size directly, so it only suits pictures that have one; with a size of 0 the
    // corner would land on the centre point.
    items.push_back({depth, &p, frame, cx - p.frameW / 2.0, cy - p.frameH / 2.0});
}

void addHider(std::vector<Item>& items, const Pictures& all, int i) {
    items.push_back({kHiders[i].depth, &find(all, kHiders[i].name), 0, kHiders[i].pos.x, kHiders[i].pos.y});
}

// The ten structures of a stage: basic (1) or upgraded (2); some upgrades keep their
// basic picture under them.
void addStructures(std::vector<Item>& items, const Pictures& all, int stage) {
    for (int site = 0; site < 10; ++site) {
        const Site& s = kSites[site];
        const bool up = stage == 2;
        char name[64];
        std::snprintf(name, sizeof name, "%02d%s-%s", site + 1, up ? "a" : "", up ? s.upgrade : s.basic);
        if (site == 4 && up) {
            // Frame 8 is the first of the sheet's second row, where the caravel has just begun to
            // turn. Its place is given here as fixed numbers instead of being taken from the site
            // table.
            items.push_back({s.upgradeDepth, &find(all, name), 8, 637, 255});
            continue;
        }
        // The upgraded mine is its basic picture plus the door sheet, each with its own depth so
        // that other items can sort between them. Frame 6 shows the gate half open.
        if (site == 6 && up) {
            std::snprintf(name, sizeof name, "%02d-%s", site + 1, s.basic);
            items.push_back({s.basicDepth, &find(all, name), 0, s.basicPos.x, s.basicPos.y});
            items.push_back({s.upgradeDepth, &find(all, "07a-Door"), 6, s.upgradePos.x, s.upgradePos.y});
            continue;
        }
        // These upgrades are additions, so the basic picture is placed as well, at its own
        // position and depth. Sites 1, 2 and 7 fall through with the upgrade alone.
        if (up && (site == 0 || site == 3 || site == 5 || site == 8 || site == 9)) {
            char basic[64];
            std::snprintf(basic, sizeof basic, "%02d-%s", site + 1, s.basic);
            items.push_back({s.basicDepth, &find(all, basic), 0, s.basicPos.x, s.basicPos.y});
        }
        const Pt p = up ? s.upgradePos : s.basicPos;
        items.push_back({up ? s.upgradeDepth : s.basicDepth, &find(all, name), 0, p.x, p.y});
    }
}

// The pictures of a stage's land: water, overlays, structures and animated pieces.
std::vector<Item> landItems(const Pictures& all, int stage) {
    std::vector<Item> items;
    addHider(items, all, 0);
    // The centres match the frames cut in buildLandPainting; the waterfall's is 218 + 14 = 232.
    // Among the waters the depths put the ocean at the back and the fall in front of its pool.
    centred(items, all, "ocean", 0, 691.5, 270, -4);
    centred(items, all, "water_fall", 0, 232, 246.5, -1);
    centred(items, all, "waterfall_lake", 0, 224, 191.5, -2);
    centred(items, all, "river_lake", 0, 260.5, 430.5, -3);
    for (int i : {3, 4, 5, 10})
        addHider(items, all, i);
    if (stage == 0) {
        addHider(items, all, 1);
        addHider(items, all, 2);
    }
    if (stage >= 1) {
        addStructures(items, all, stage);
        addHider(items, all, 11);
        addHider(items, all, 12);
        if (stage == 1) {
            addHider(items, all, 13);
            addHider(items, all, 14);
            centred(items, all, "flag", 0, 637.5, 418.5, 5);
        } else {
            for (int i : {6, 7, 8, 9, 15})
                addHider(items, all, i);
            // Two flags fly on the upgraded land, shown at frames 2 and 5 so that they don't wave
            // in step.
            centred(items, all, "flag", 2, 643.5, 308.5, 421);
            centred(items, all, "flag", 5, 642.5, 376.5, 421);
        }
        centred(items, all, "sunflowers", 5, 277, 548, 535);
        centred(items, all, "MineWheel", 0, 362, 92, 1);
    }
    return items;
}

// A character at a place of its route (depth = the feet's y).
struct Who {
    int kind;
    const char* anim;
    int row, frame;
    Pt feet;
};

// The characters of a stage: only the upgraded land has them.
std::vector<Who> landCharacters(int stage) {
    std::vector<Who> who;
    if (stage == 2)
        who = {{0, "Walk", 6, 2, {236, 472}}, {10, "Walk", 6, 5, {262, 470}}, {1, "Stay", 0, 0, {372, 443}},
               {2, "Walk", 2, 3, {500, 452}}, {3, "Dance", 0, 2, {400, 332}}, {5, "Stay", 1, 0, {486, 318}},
               {6, "Walk", 0, 1, {420, 216}}, {7, "Sit", 0, 0, {110, 396}},   {8, "Cast", 0, 8, {326, 244}},
               {9, "Stay", 0, 0, {664, 204}}, {11, "Walk", 2, 1, {300, 512}}, {12, "Walk", 5, 3, {52, 428}},
               {13, "Walk", 1, 2, {512, 296}}};
    return who;
}

void drawWho(cairo_t* cr, const Who& w) {
    const KindDecl& k = cast()[size_t(w.kind)];
    cairo_save(cr);
    // The feet point lies on the frame's vertical centre line, kFootMargin above its bottom edge,
    // so the frame's corner is worked back from there.
    cairo_translate(cr, w.feet.x - k.frameW / 2.0, w.feet.y - (k.frameH - kFootMargin));
    drawDweller(cr, w.kind, w.anim, w.row, w.frame);
    cairo_restore(cr);
}

// The roads as the routes walk them (bridges red), and the structures' sites.
void drawRoadsAndSites(cairo_t* cr) {
    for (const Road& r : roads()) {
        // Reads the first point unconditionally, so a road needs at least one. The loop then draws
        // to that point again, which adds nothing visible.
        cairo_move_to(cr, r.pts[0].x, r.pts[0].y);
        for (const Pt& p : r.pts)
            cairo_line_to(cr, p.x, p.y);
        setColour(cr, r.bridge ? hex(0xff4040) : hex(0x40ffff), 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    for (const Site& s : kSites)
        for (const Rect& r : {s.basicRect, s.upgradeRect}) {
            // The half pixel puts a line of width 1 in the middle of a pixel row, so it stays
            // sharp instead of smearing over two.
            cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left, r.bottom - r.top);
            setColour(cr, &r == &s.basicRect ? hex(0xffff40) : hex(0xff40ff), 0.5);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
}

void compose(const Context& ctx, const Pictures& all, int stage, const std::string& file, bool withRoads) {
    std::vector<Item> items = landItems(all, stage);
    std::vector<Who> who = landCharacters(stage);
    // The sort must be stable: items of equal depth, such as the two flags at 421, keep the order
    // in which landItems added them. The characters can use a plain sort because their feet all
    // have different y values.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::sort(who.begin(), who.end(), [](const Who& a, const Who& b) { return a.feet.y < b.feet.y; });
    Canvas c(800, 600);
    size_t next = 0;
    for (const Item& it : items) {
        // Merges two sorted lists. A character is drawn just before the first item deeper than its
        // feet: one standing at y 472 comes after the flags at 421 and before the sunflowers at
        // 535. At equal values the item goes first and the character stands in front.
        while (next < who.size() && who[next].feet.y < it.depth)
            drawWho(c.cr, who[next++]);
        blitFrame(c.cr, *it.pic, it.frame, it.x, it.y);
    }
    // Characters standing lower than the deepest item are still waiting here and go in front of
    // everything.
    for (; next < who.size(); ++next)
        drawWho(c.cr, who[next]);
    if (withRoads)
        drawRoadsAndSites(c.cr);
    cairo_surface_flush(c.surface);
    cairo_surface_write_to_png(c.surface, (ctx.out / file).c_str());
}

void effectsSheet(const Context& ctx, const Pictures& all, const std::string& file) {
    std::vector<const Picture*> pics;
    for (const Picture& p : all)
        if (p.frameW && p.image->width <= 1400)
            pics.push_back(&p);
    int y = 10, x = 10, rowH = 0;
    const int W = 1500;
    std::vector<std::pair<const Picture*, std::pair<int, int>>> placed;
    for (const Picture* p : pics) {
        int w = std::min(p->image->width, W - 20), h = p->image->height;
        // Fills rows from left to right. After a sheet 1360 wide, x is 1386, so one of 960 would
        // pass 1490 and starts a new row. The extra 24 pixels below a row hold the names, written
        // 12 below each sheet.
        if (x + w > W - 10) {
            x = 10;
            y += rowH + 24;
            rowH = 0;
        }
        placed.push_back({p, {x, y}});
        x += w + 16;
        rowH = std::max(rowH, h);
    }
    // The height is known only once all sheets have been placed, which is why placing and drawing
    // are two passes.
    Canvas c(W, y + rowH + 30);
    setColour(c.cr, hex(0x2a2f55));
    cairo_paint(c.cr);
    for (auto& [p, at] : placed) {
        cairo_set_source_surface(c.cr, p->image->surface, at.first, at.second);
        cairo_paint(c.cr);
        // Frame grid.
        for (int fx = 0; fx <= p->image->width; fx += p->frameW)
            for (int fy = 0; fy < p->image->height; fy += p->frameH) {
                cairo_rectangle(c.cr, at.first + fx + 0.5, at.second + fy + 0.5, p->frameW, p->frameH);
                setColour(c.cr, hex(0xffffff), 0.15);
                cairo_set_line_width(c.cr, 1);
                cairo_stroke(c.cr);
            }
        cairo_move_to(c.cr, at.first, at.second + p->image->height + 12);
        cairo_select_font_face(c.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(c.cr, 10);
        setColour(c.cr, hex(0xfff3c4));
        std::string name = p->rel.substr(p->rel.rfind('/') + 1);
        cairo_show_text(c.cr, name.c_str());
    }
    cairo_surface_flush(c.surface);
    cairo_surface_write_to_png(c.surface, (ctx.out / file).c_str());
}

void dialogSheet(const Context& ctx, const Pictures& all, const std::string& file) {
    // Cells are the 216 by 156 view plus a gap of 10. Five by four holds the twenty views; they
    // follow the order of building, so basic ones fill the upper two rows and upgrades the lower
    // two.
    Canvas c(5 * 226 + 10, 4 * 166 + 10);
    setColour(c.cr, hex(0x2a2f55));
    cairo_paint(c.cr);
    int i = 0;
    for (const Picture& p : all)
        if (p.rel.find("gfx/interface/s") == 0) {
            cairo_set_source_surface(c.cr, p.image->surface, 10 + (i % 5) * 226, 10 + (i / 5) * 166);
            cairo_paint(c.cr);
            ++i;
        }
    cairo_surface_flush(c.surface);
    cairo_surface_write_to_png(c.surface, (ctx.out / file).c_str());
}

void generate(const Context& ctx) {
    // All three builders must finish before any sheet is composed, as the items point into this
    // list and adding to it could move the pictures.
    Pictures all;
    buildLandPainting(all);
    buildLandStructures(all);
    buildLandEffects(all);
    Context sheets = ctx;
    std::filesystem::path out = ctx.out;
    // A path ending in a slash has an empty last part, and its parent is only the same path
    // without the slash. Stripping it first makes both build/game and build/game/ lead to
    // build/sheets.
    if (out.filename().empty())
        out = out.parent_path();
    sheets.out = out.parent_path() / "sheets";
    // Writing a PNG doesn't create folders, so the folder has to exist before the first sheet is
    // saved.
    std::filesystem::create_directories(sheets.out);
    compose(sheets, all, 0, "land_empty.png", false);
    compose(sheets, all, 1, "land_basic.png", false);
    compose(sheets, all, 2, "land_upgraded.png", false);
    compose(sheets, all, 1, "land_roads.png", true);
    effectsSheet(sheets, all, "land_animations.png");
    dialogSheet(sheets, all, "land_dialog.png");
}

Generator reg("land_sheets", &generate);

} // namespace
} // namespace contentgen::land
