// The twenty structures and the sixteen overlays, drawn in land coordinates so that each
// picture lands on the painting where the geography table puts its site. Houses and towers
// stand beside the roads, never on them; the overlays repeat the parts of the painting or
// of a structure that a character walking behind them must not cover.
//
// Sections: drawing helpers; bridges, village, market, fort, castle and forest; ships;
// lake, mine, gold pot, sky castle, mage house, dragon rock; the structure and overlay
// tables (sizes and drawing by site).
#include "land_draw.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace contentgen::land {

using board::addStop;
using board::glow;
using board::sparkle;
using board::pal::amber;
using board::pal::gold;
using board::pal::warmWhite;
namespace bp = board::pal;

namespace {

// Fills the current path with a straight blend from a at (x0, y0) to b at (x1, y1); a cairo
// gradient repeats its end colour beyond either point. Callers that shade a round or upright thing
// from left to right pass 0 for both y values, so the blend changes along x alone. With preserve
// the path survives the fill, and a call to outline can then stroke the same shape.
void fillGrad(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb a, Rgb b, bool preserve = false) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStop(p, 0, a);
    addStop(p, 1, b);
    cairo_set_source(cr, p);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    // The context keeps its own reference to the pattern, so the one taken at creation has to be
    // dropped here or it would leak on each fill.
    cairo_pattern_destroy(p);
}

// Strokes whatever path the caller has built and uses it up, so the next shape starts from an
// empty path. Colour and line width stay set on the context afterwards; a caller that strokes for
// itself has to set its own, as the deck of the wooden bridge does.
void outline(cairo_t* cr, Rgb c, double w = 1.2, double a = 0.8) {
    setColour(cr, c, a);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// A round stone tower: (x, base) = bottom centre.
void tower(cairo_t* cr, double x, double base, double w, double h, Rgb roofC, bool lit, double roofH = -1) {
    // A negative roofH asks for the default of 1.1 times the width, so a tower 20 wide gets a roof
    // 22 high.
    if (roofH < 0)
        roofH = w * 1.1;
    softShadow(cr, x + w * 0.5, base, w * 0.8, w * 0.25, 0.5);
    cairo_rectangle(cr, x - w / 2, base - h, w, h);
    fillGrad(cr, x - w / 2, 0, x + w / 2, 0, mix(lp::stoneLight, gold, 0.2), lp::stoneDark);
    cairo_save(cr);
    // With y growing downwards, the arc from 0 to pi bulges below base, giving the tower a round
    // foot that reaches w / 2 lower. A tower 34 wide with its base at 400 therefore covers down to
    // 417, which matters when something else is drawn near its foot.
    cairo_arc(cr, x, base, w / 2, 0, kPi);
    cairo_line_to(cr, x - w / 2, base - 1);
    fillGrad(cr, x - w / 2, 0, x + w / 2, 0, mix(lp::stoneLight, gold, 0.2), lp::stoneDark);
    cairo_restore(cr);
    // The first course lies 6 below the wall top and the loop stops short of base, so the rounded
    // foot stays free of lines.
    for (double y = base - h + 6; y < base; y += 6) { // stone courses
        cairo_move_to(cr, x - w / 2, y);
        cairo_line_to(cr, x + w / 2, y);
        outline(cr, lp::stoneDark, 0.6, 0.35);
    }
    if (lit) {
        // The window runs from 0.7 h to 0.5 h above the base, so the glow at 0.6 h sits on its
        // middle. Change the three factors together.
        cairo_rectangle(cr, x - w * 0.12, base - h * 0.7, w * 0.24, h * 0.2);
        setColour(cr, gold);
        cairo_fill(cr);
        glow(cr, x, base - h * 0.6, w * 0.6, amber, 0.4);
    }
    // The eaves stand out 3 beyond the wall on both sides. The roof goes on last so that it covers
    // the top edge of the wall.
    cairo_move_to(cr, x - w / 2 - 3, base - h);
    cairo_line_to(cr, x, base - h - roofH);
    cairo_line_to(cr, x + w / 2 + 3, base - h);
    cairo_close_path(cr);
    fillGrad(cr, x - w / 2, 0, x + w / 2, 0, mix(roofC, gold, 0.35), mix(roofC, bp::deep, 0.35));
}

// Joins the points with straight lines, raised by lift, which is subtracted because y grows
// downwards. There must be at least one point, as the first is read without a test.
void rail(cairo_t* cr, const std::vector<Pt>& pts, double lift, Rgb c, double w) {
    cairo_move_to(cr, pts[0].x, pts[0].y - lift);
    for (size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y - lift);
    outline(cr, c, w, 1);
}

// The dark base of the wooden deck follows this polyline, while its planks, posts and rails, and
// the whole stone bridge, use fixed numbers. If the road moves, those numbers have to move with
// it.
const std::vector<Pt>& bridgeDeck() {
    return road("bridge").pts;
}

// With frontOnly the posts, deck and back rail are skipped and just the front rail is drawn. The
// structure and its overlay run the same lines for that rail, so the overlay falls exactly on the
// picture beneath it.
void woodenBridge(cairo_t* cr, bool frontOnly) {
    const auto& deck = bridgeDeck();
    if (!frontOnly) {
        // Posts in the water and the back rail.
        for (double x : {336.0, 372.0, 404.0}) {
            // The posts follow the slope of the bridge: x = 336 gives y = 443.6 and x = 404 gives
            // 435.44. They are drawn before the deck so that its wide stroke hides their upper
            // ends.
            double y = 446 - (x - 316) * 0.12;
            cairo_rectangle(cr, x - 2, y - 4, 4, 22);
            setColour(cr, bp::woodDark);
            cairo_fill(cr);
        }
        // Butt caps end the 15-wide stroke exactly at the two points set 4 beyond the deck. Round
        // or square caps would add another 7.5 at both ends. The cap style stays set for the
        // strokes that follow.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_move_to(cr, deck[0].x - 4, deck[0].y);
        for (const Pt& p : deck)
            cairo_line_to(cr, p.x, p.y);
        cairo_line_to(cr, deck.back().x + 4, deck.back().y);
        cairo_set_line_width(cr, 15);
        setColour(cr, bp::woodDark);
        cairo_stroke(cr);
        // t runs along the bridge from the left bank to the right; t = 0.5 puts a plank at (372,
        // 444.5). The sine varies the share of gold between 0 and 0.4, so neighbouring planks
        // differ in tone without any random numbers.
        for (double t = 0; t <= 1.0; t += 1.0 / 26) { // planks
            double x = 314 + 116 * t, y = 452 - 15 * t;
            cairo_move_to(cr, x + 1.5, y - 6);
            cairo_line_to(cr, x - 1, y + 6);
            outline(cr, mix(bp::woodLight, gold, 0.2 + 0.2 * std::sin(t * 40)), 3.2, 1);
        }
        rail(cr, {{312, 444}, {372, 436}, {432, 430}}, 10, bp::woodDark, 2.2);
        for (double x = 314; x <= 432; x += 20) {
            // The slope 0.117 is the fall of 14 over 120 between the ends of the back rail, (312,
            // 444) and (432, 430). The posts are 10 high to match the lift given to the rail
            // above.
            double y = 444 - (x - 312) * 0.117;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - 10);
            outline(cr, bp::woodDark, 2, 1);
        }
    }
    // The front rail, drawn over a character on the deck.
    const double y0 = 460, y1 = 446;
    // Steps of 16 from 318 land exactly on 430, which gives eight posts with feet going from y =
    // 460 to y = 446. The handrail at 11 above that line crosses them just under their tops at 12.
    for (double x = 318; x <= 430; x += 16) {
        double y = y0 + (y1 - y0) * (x - 318) / 112;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 12);
        outline(cr, bp::woodDark, 2.4, 1);
    }
    cairo_move_to(cr, 316, y0 - 11);
    cairo_line_to(cr, 430, y1 - 11);
    outline(cr, mix(bp::wood, gold, 0.2), 2.6, 1);
}

// Works like the wooden bridge: frontOnly leaves just the front parapet, which both the full
// picture and the overlay draw from the same points. The arch, deck and back parapet must come
// before it, since each part covers some of the one behind.
void stoneBridge(cairo_t* cr, bool frontOnly) {
    if (!frontOnly) {
        // Arch under the deck, shadow in the water.
        cairo_move_to(cr, 318, 468);
        cairo_curve_to(cr, 336, 444, 396, 436, 420, 452);
        cairo_line_to(cr, 420, 436);
        cairo_line_to(cr, 318, 448);
        cairo_close_path(cr);
        fillGrad(cr, 318, 440, 420, 470, lp::stone, lp::stoneDark);
        // This smaller arch is laid over the stone one and darkens it to make the opening. At 0.8
        // opacity some of the stone still shows through.
        cairo_move_to(cr, 346, 462);
        cairo_curve_to(cr, 356, 448, 386, 444, 398, 452);
        cairo_line_to(cr, 398, 462);
        cairo_close_path(cr);
        setColour(cr, bp::deep, 0.8);
        cairo_fill(cr);
        // Deck of flagstones.
        cairo_move_to(cr, 312, 444);
        cairo_line_to(cr, 432, 430);
        cairo_line_to(cr, 432, 446);
        cairo_line_to(cr, 312, 460);
        cairo_close_path(cr);
        fillGrad(cr, 312, 430, 432, 460, mix(lp::stoneLight, gold, 0.25), lp::stone);
        for (double x = 318; x < 430; x += 12) {
            // This line gives the back edge of the deck. The deck is 16 deep, so joints from y + 1
            // to y + 15 stay inside it at both edges.
            double y = 444 - (x - 312) * 0.117;
            cairo_move_to(cr, x, y + 1);
            cairo_line_to(cr, x - 1, y + 15);
            outline(cr, lp::stoneDark, 0.8, 0.5);
        }
        // Back parapet with a lantern at each end.
        cairo_move_to(cr, 312, 444);
        cairo_line_to(cr, 432, 430);
        cairo_line_to(cr, 432, 421);
        cairo_line_to(cr, 312, 435);
        cairo_close_path(cr);
        fillGrad(cr, 312, 420, 432, 444, lp::stoneLight, lp::stone);
        lantern(cr, 318, 388, 1.0);
        lantern(cr, 420, 378, 1.0);
        for (double x : {318.0, 420.0}) {
            // The posts start 4 below the y of their lanterns, at 392 for 388 and at 382 for 378.
            // The test x < 400 just tells the left post from the right one, so it has to be
            // revised if either is moved.
            cairo_rectangle(cr, x - 3, x < 400 ? 392 : 382, 6, 46);
            fillGrad(cr, x - 3, 0, x + 3, 0, lp::stoneLight, lp::stoneDark);
        }
    }
    // Front parapet.
    cairo_move_to(cr, 312, 460);
    cairo_line_to(cr, 432, 446);
    cairo_line_to(cr, 432, 437);
    cairo_line_to(cr, 312, 451);
    cairo_close_path(cr);
    // The path is kept after the fill because the outline on the next line strokes the same
    // parapet.
    fillGrad(cr, 312, 437, 432, 460, mix(lp::stoneLight, gold, 0.2), lp::stoneDark, true);
    outline(cr, lp::stoneDark, 1, 0.8);
    for (double x = 330; x < 430; x += 18) {
        // This is the top edge of the front parapet, sloping from 451 to 437. It is 9 high, so the
        // joints reach its lower edge and no further.
        double y = 451 - (x - 312) * 0.117;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 9);
        outline(cr, lp::stoneDark, 0.8, 0.6);
    }
}

// One function draws both levels of the site. The fence, well, first four houses and one lantern
// are common to both, and market adds three houses, the stalls, the bunting and two more lanterns.
void village(cairo_t* cr, bool market) {
    // Low fences round the sunflower field.
    for (double x = 226; x < 334; x += 9) {
        cairo_move_to(cr, x, 574);
        cairo_line_to(cr, x, 566);
        outline(cr, bp::woodDark, 1.4, 0.9);
    }
    // A well on the green inside the lane.
    softShadow(cr, 272, 494, 12, 4);
    cairo_arc(cr, 268, 490, 8, 0, 2 * kPi);
    fillGrad(cr, 260, 482, 276, 498, lp::stoneLight, lp::stoneDark);
    cairo_arc(cr, 268, 489, 5, 0, 2 * kPi);
    setColour(cr, lp::waterDeep);
    cairo_fill(cr);
    cairo_move_to(cr, 260, 490);
    cairo_line_to(cr, 268, 476);
    cairo_line_to(cr, 276, 490);
    outline(cr, bp::woodDark, 1.6, 1);
    struct H {
        double x, y, w, h, r;
        Rgb wall, roof;
    };
    std::vector<H> houses = {
        {150, 508, 30, 22, 16, lp::plaster, lp::roof},
        {178, 548, 32, 22, 17, hex(0xd9c29a), hex(0x9a5a3a)},
        {144, 574, 26, 18, 14, lp::plaster, hex(0x7a4a8a)},
        {296, 500, 22, 16, 12, hex(0xe0c8a0), lp::roof},
    };
    if (market) {
        houses.push_back({86, 488, 30, 24, 18, hex(0xe8d0a8), hex(0x3d6a8a)});
        houses.push_back({104, 540, 30, 22, 16, lp::plaster, hex(0x9a3a4a)});
        houses.push_back({236, 500, 22, 16, 12, hex(0xe8d0a8), hex(0x3d6a8a)});
    }
    // Houses are painted from the top of the picture down, so a nearer house covers the one behind
    // it. The list can be written in any order.
    std::sort(houses.begin(), houses.end(), [](const H& a, const H& b) { return a.y < b.y; });
    // Seeds are handed out in the sorted order, from 50 for the village and from 70 for the
    // market. Adding a house or changing its y can therefore pass different seeds to the houses
    // painted after it. The two levels do not share seeds.
    uint64_t seed = market ? 70 : 50;
    for (const H& h : houses)
        house(cr, h.x, h.y, h.w, h.h, h.r, h.wall, h.roof, true, seed++);
    lantern(cr, 212, 530, 1.0);
    if (market) {
        // Stalls along the shore road with striped awnings.
        for (int i = 0; i < 3; ++i) {
            double x = 140 + i * 34, y = 498 + (i % 2) * 6;
            softShadow(cr, x + 12, y + 2, 16, 4);
            cairo_rectangle(cr, x, y - 12, 24, 12);
            setColour(cr, bp::wood);
            cairo_fill(cr);
            // Four slanted stripes, each 7 wide, meet edge to edge. At the counter they span x - 2
            // to x + 26, which overhangs the 24-wide stall by 2 on both sides. Odd stripes are
            // white; the others are blue on the middle stall and red on the outer two.
            for (int s = 0; s < 4; ++s) {
                cairo_move_to(cr, x - 2 + s * 7, y - 12);
                cairo_line_to(cr, x + 1 + s * 7, y - 20);
                cairo_line_to(cr, x + 8 + s * 7, y - 20);
                cairo_line_to(cr, x + 5 + s * 7, y - 12);
                cairo_close_path(cr);
                setColour(cr, s % 2 ? warmWhite : (i == 1 ? hex(0x3d8ee8) : hex(0xd8343f)));
                cairo_fill(cr);
            }
            for (int k = 0; k < 4; ++k) { // goods
                cairo_arc(cr, x + 4 + k * 5.5, y - 13, 2, 0, 2 * kPi);
                // The colour is picked by k, so the number of goods must not exceed the four
                // entries of the array.
                setColour(cr, std::array<Rgb, 4>{gold, hex(0xff8a3d), hex(0x3fae4a), hex(0xd8343f)}[k]);
                cairo_fill(cr);
            }
        }
        // Bunting over the square.
        cairo_move_to(cr, 90, 470);
        cairo_curve_to(cr, 150, 486, 220, 486, 300, 452);
        outline(cr, bp::inkBrown, 0.8, 0.8);
        for (int k = 0; k < 14; ++k) {
            // The flags follow a formula of their own, not the curve that draws the string. Both
            // start at (90, 470) and end at (300, 452), and near the middle they stay a few units
            // apart: t = 0.5 gives y = 483.5, where the string is at 479.75. If the bunting is
            // moved, change both.
            double t = k / 13.0, x = 90 + 210 * t, y = 470 + 40 * t * (1 - t) * 1.8 - 18 * t * t;
            cairo_move_to(cr, x - 3, y);
            cairo_line_to(cr, x + 3, y);
            cairo_line_to(cr, x, y + 6);
            cairo_close_path(cr);
            setColour(cr, std::array<Rgb, 3>{gold, hex(0xd8343f), hex(0x3d8ee8)}[k % 3]);
            cairo_fill(cr);
        }
        lantern(cr, 96, 560, 1.0);
        lantern(cr, 250, 575, 0.9);
    }
}

void marketFront(cairo_t* cr) {
    // Barrels and crates in front of the stalls (overlay).
    for (int i = 0; i < 4; ++i) {
        // y is the foot of the barrel, alternating between 560 and 554 so that the row looks
        // uneven. The dark band is drawn at half its height of 12.
        double x = 142 + i * 22, y = 560 - (i % 2) * 6;
        softShadow(cr, x + 6, y, 9, 3);
        cairo_rectangle(cr, x, y - 12, 13, 12);
        fillGrad(cr, x, 0, x + 13, 0, mix(bp::woodLight, gold, 0.2), bp::woodDark);
        cairo_move_to(cr, x, y - 6);
        cairo_line_to(cr, x + 13, y - 6);
        outline(cr, bp::inkBrown, 1, 0.7);
    }
}

void fort(cairo_t* cr) {
    // Palisade on the hill above the bay, a watchtower with the flag, the gate on the road.
    softShadow(cr, 626, 500, 70, 14, 0.45);
    // This dark ground goes down before the stakes. They are 5 wide and stand 6 apart, so it shows
    // through the gap of 1 between them.
    cairo_move_to(cr, 566, 492);
    cairo_line_to(cr, 682, 500);
    cairo_line_to(cr, 684, 440);
    cairo_line_to(cr, 570, 436);
    cairo_close_path(cr);
    setColour(cr, mix(lp::grassDark, bp::inkBrown, 0.3));
    cairo_fill(cr);
    for (double x = 566; x <= 684; x += 6) { // stakes
        // The sine moves the tips up to 4 above or below 430. The feet follow the sloping ground:
        // the first stake ends at y = 492 and the last, at x = 680, at about 500.
        double top = 430 + 4 * std::sin(x * 0.9), base = 492 + (x - 566) * 0.07;
        cairo_move_to(cr, x, base);
        cairo_line_to(cr, x, top + 4);
        cairo_line_to(cr, x + 2.5, top);
        cairo_line_to(cr, x + 5, top + 4);
        cairo_line_to(cr, x + 5, base);
        cairo_close_path(cr);
        fillGrad(cr, x, 0, x + 5, 0, mix(bp::woodLight, gold, 0.25), bp::woodDark);
    }
    // Gate.
    cairo_rectangle(cr, 574, 450, 18, 24);
    setColour(cr, bp::inkBrown);
    cairo_fill(cr);
    glow(cr, 583, 462, 10, amber, 0.5);
    // Watchtower.
    cairo_rectangle(cr, 626, 440, 22, 38);
    fillGrad(cr, 626, 0, 648, 0, bp::woodLight, bp::woodDark);
    // The roof reaches down to 444 and the tower body starts at 440, so it must be drawn after the
    // body to hide its top edge.
    cairo_move_to(cr, 620, 444);
    cairo_line_to(cr, 637, 428);
    cairo_line_to(cr, 654, 444);
    cairo_close_path(cr);
    fillGrad(cr, 620, 428, 654, 444, mix(lp::roof, gold, 0.3), lp::roofDark);
    cairo_rectangle(cr, 632, 450, 10, 8);
    setColour(cr, gold);
    cairo_fill(cr);
    glow(cr, 637, 436, 14, amber, 0.4);
    lantern(cr, 566, 444, 0.9);
}

void castle(cairo_t* cr) {
    softShadow(cr, 626, 496, 80, 16, 0.5);
    // Curtain wall.
    cairo_move_to(cr, 556, 490);
    cairo_line_to(cr, 698, 498);
    cairo_line_to(cr, 698, 420);
    cairo_line_to(cr, 560, 414);
    cairo_close_path(cr);
    fillGrad(cr, 556, 414, 698, 498, mix(lp::stoneLight, gold, 0.25), lp::stoneDark);
    for (double x = 560; x < 698; x += 10) { // crenels
        // The slope 0.043 follows the top of the wall, which falls 6 over the 138 from x = 560 to
        // x = 698. Blocks 6 wide every 10 leave gaps of 4. The stone courses below fall by the
        // same 6.
        double y = 414 + (x - 560) * 0.043;
        cairo_rectangle(cr, x, y - 7, 6, 7);
        setColour(cr, mix(lp::stoneLight, gold, 0.2));
        cairo_fill(cr);
    }
    for (double y = 424; y < 490; y += 8) {
        cairo_move_to(cr, 560, y);
        cairo_line_to(cr, 698, y + 6);
        outline(cr, lp::stoneDark, 0.6, 0.3);
    }
    // Gate with portcullis and a warm hall behind.
    cairo_move_to(cr, 566, 492);
    cairo_line_to(cr, 566, 462);
    // From pi to 2 pi the arc passes over the top, from (566, 462) through (578, 450) to (590,
    // 462). It starts where the left jamb ends, so the outline has no step.
    cairo_arc(cr, 578, 462, 12, kPi, 2 * kPi);
    cairo_line_to(cr, 590, 493);
    cairo_close_path(cr);
    setColour(cr, hex(0x4a2a1a));
    cairo_fill(cr);
    glow(cr, 578, 476, 16, amber, 0.6);
    // The bars have to follow the glow, or its light would wash over them and they would no longer
    // stand out dark.
    for (double x = 569; x < 590; x += 4) {
        cairo_move_to(cr, x, 452);
        cairo_line_to(cr, x, 492);
        outline(cr, bp::inkBrown, 0.9, 0.9);
    }
    // Keep and towers.
    tower(cr, 643, 400, 34, 50, hex(0x3d5a9a), true, 30);
    tower(cr, 690, 470, 22, 64, hex(0x3d5a9a), true);
    tower(cr, 560, 476, 20, 58, hex(0x3d5a9a), true);
    tower(cr, 642, 452, 26, 44, hex(0x3d5a9a), true, 20);
    for (int i = 0; i < 6; ++i)
        glow(cr, 600 + i * 16, 446 + i, 5, gold, 0.5);
}

void forestTree(cairo_t* cr, double x, double y, double s, uint64_t seed) {
    (seed % 3 == 0) ? pine(cr, x, y, s * 0.9, seed) : tree(cr, x, y, s, seed);
}

// Trees of the forest, by their foot points; the overlays redraw the ones in front.
struct FT {
    double x, y, s;
};
const std::vector<FT>& forestTrees() {
    static const std::vector<FT> t = {{470, 262, 22}, {500, 256, 20}, {452, 276, 18}, {528, 282, 20},
                                      {486, 296, 16}, {400, 282, 20}, {344, 300, 22}, {360, 340, 20},
                                      {392, 362, 18}, {470, 350, 22}, {506, 342, 18}, {452, 300, 14},
                                      {338, 364, 18}, {418, 300, 14}, {476, 228, 16}, {520, 236, 14}};
    return t;
}

void forest(cairo_t* cr, int only) { // only: 0 all, 1 close overlay, 2 far overlay
    // This is a copy, since the sort below must not touch the shared constant list.
    auto trees = forestTrees();
    std::sort(trees.begin(), trees.end(), [](const FT& a, const FT& b) { return a.y < b.y; });
    uint64_t seed = 900;
    for (const FT& t : trees) {
        // The seed advances before any tree is skipped, so a tree has the same seed in all three
        // modes. The tree at (500, 256) is third from the top and gets 903, a multiple of 3, so
        // both the forest and the far overlay draw it as a pine.
        ++seed;
        // The two groups are picked by position alone. Close takes in the trees at (360, 340),
        // (392, 362) and (338, 364); far takes in those at (470, 262), (500, 256), (476, 228) and
        // (520, 236). Moving a tree across these limits changes which overlay covers a character.
        bool close = t.x < 400 && t.y > 330, far = t.x > 468 && t.y < 276;
        if (only == 1 && !close)
            continue;
        if (only == 2 && !far)
            continue;
        // Trees on a road or within 10 of the forest road are left out. The test applies in every
        // mode, so an overlay cannot show a tree that the structure itself has dropped.
        if (onRoad({t.x, t.y}) || distanceToPolyline({t.x, t.y}, road("forestRoad").pts) < 10)
            continue;
        forestTree(cr, t.x, t.y, t.s, seed);
    }
    if (only == 0) {
        // Mushrooms and glow-moss on the forest floor.
        Rng rng(31);
        for (int i = 0; i < 26; ++i) {
            double x = rng.range(360, 520), y = rng.range(250, 368);
            if (onRoad({x, y}))
                continue;
            glow(cr, x, y, 5, hex(0x9fe0a0), 0.35);
            cairo_arc(cr, x, y, 1.3, 0, 2 * kPi);
            setColour(cr, rng.uniform() < 0.5 ? hex(0xd8343f) : warmWhite, 0.9);
            cairo_fill(cr);
        }
    }
}

void bigTree(cairo_t* cr, int part) { // part 0 tree, 1 root overlay
    // The overlay has three root strokes of its own, 4, 3 and 2 wide, and returns before the trunk
    // and crown. They are not part of the trunk outline below, so moving the trunk means moving
    // them too.
    if (part == 1) {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 452 + i * 8, 306);
            cairo_curve_to(cr, 458 + i * 10, 308, 462 + i * 12, 310, 470 + i * 14, 312);
            outline(cr, mix(bp::woodDark, bp::inkBrown, 0.3), 4 - i, 1);
        }
        return;
    }
    softShadow(cr, 460, 312, 60, 14, 0.5);
    // Trunk with roots.
    cairo_move_to(cr, 418, 314);
    cairo_curve_to(cr, 430, 300, 426, 270, 428, 236);
    cairo_line_to(cr, 452, 236);
    cairo_curve_to(cr, 452, 270, 452, 300, 470, 314);
    cairo_close_path(cr);
    fillGrad(cr, 418, 0, 470, 0, mix(bp::woodLight, gold, 0.3), bp::woodDark);
    cairo_arc(cr, 440, 284, 6, 0, 2 * kPi); // a lit doorway in the trunk
    setColour(cr, gold);
    cairo_fill(cr);
    glow(cr, 440, 286, 16, amber, 0.6);
    // Crown of many lobes.
    Rng rng(12);
    for (int i = 0; i < 30; ++i) {
        double a = rng.range(0, 2 * kPi), d = rng.range(0, 1);
        // d scales the distance from the middle, so the lobe centres stay inside an ellipse of 56
        // by 28 around (436, 232). The lobes themselves reach up to 22 further out.
        double x = 436 + std::cos(a) * 56 * d, y = 232 + std::sin(a) * 28 * d, r = rng.range(14, 22);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.5, 1, x, y, r);
        // Lobes towards the upper left count as better lit and take more gold. At (380, 232) lit
        // is 0.78 and the share of gold 0.434; at (492, 232) they are 0.22 and 0.266. The clamp
        // keeps the share within 0 to 0.6 if the crown is made larger.
        double lit = 0.5 - (x - 436) / 200 - (y - 232) / 100;
        addStop(p, 0, mix(lp::moss, gold, std::clamp(0.2 + lit * 0.3, 0.0, 0.6)));
        addStop(p, 1, mix(hex(0x2f5a3a), bp::deep, 0.3));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // The lanterns go on using the generator of the crown, so a different number of lobes also
    // moves them.
    for (int i = 0; i < 14; ++i) // lanterns hung in the crown
        lantern(cr, rng.range(392, 486), rng.range(214, 262), 0.7);
}

} // namespace

// phase counts whole cycles: bobbing, oars and sails all use the sine of phase times 2 pi, so 1
// gives the same picture as 0 and a series of frames closes smoothly. drawStructure uses phase 0
// for the still picture.
void drawShip(cairo_t* cr, double x, double y, double phase, bool big) {
    // Hull centred at (x, y) on the water, bow to the left.
    double bob = std::sin(phase * 2 * kPi) * 1.5;
    y += bob;
    // L is roughly half the length of the hull, which runs from x - L to x + 0.9 L, or from x - 70
    // to x + 63 for the big ship. Lights, masts, stern lantern and wake are placed by it.
    double L = big ? 70 : 48;
    glow(cr, x, y + 6, L * 0.9, bp::deep, 0.35);
    cairo_move_to(cr, x - L, y - 6);
    cairo_curve_to(cr, x - L * 0.7, y + 10, x + L * 0.7, y + 10, x + L * 0.9, y - 8);
    cairo_line_to(cr, x + L * 0.6, y - 4);
    cairo_line_to(cr, x - L * 0.8, y - 4);
    cairo_close_path(cr);
    fillGrad(cr, x, y - 8, x, y + 10, mix(bp::woodLight, gold, 0.3), bp::woodDark);
    for (int i = 0; i < (big ? 5 : 0); ++i) {
        glow(cr, x - L * 0.5 + i * L * 0.25, y - 1, 3, gold, 0.8);
    }
    if (!big) {
        for (int i = 0; i < 6; ++i) { // oars, rowing
            // The blade end swings up to 5 to either side while the upper end stays put. The added
            // i * 0.2 makes each oar trail its neighbour slightly, so the stroke ripples along the
            // hull.
            double ox = x - 30 + i * 11, sw = std::sin(phase * 2 * kPi + i * 0.2) * 5;
            cairo_move_to(cr, ox, y);
            cairo_line_to(cr, ox + sw, y + 14);
            outline(cr, bp::woodDark, 1.4, 1);
        }
    }
    // Mast(s) and sails.
    int masts = big ? 3 : 1;
    for (int m = 0; m < masts; ++m) {
        // On the big ship the masts stand at x - 35, x and x + 35, and the outer two are 12
        // shorter than the middle one. The small ship's single mast has m = 0, so the 12 applies
        // to it as well and its top is at y - 44.
        double mx = x + (masts == 1 ? 0 : (m - 1) * L * 0.5), top = y - (big ? 78 : 56) + (m != 1 ? 12 : 0);
        cairo_move_to(cr, mx, y - 4);
        cairo_line_to(cr, mx, top);
        outline(cr, bp::woodDark, 2, 1);
        double sw = big ? 34 : 34, sh = big ? 24 : 30, billow = std::sin(phase * 2 * kPi) * 2;
        for (int s = 0; s < (big ? 2 : 1); ++s) {
            // Sails hang from 6 below the mast top, with 4 between one and the next. On the big
            // ship's middle mast they cover y - 72 to y - 48 and y - 44 to y - 20.
            double st = top + 6 + s * (sh + 4);
            cairo_move_to(cr, mx - sw / 2, st);
            cairo_line_to(cr, mx + sw / 2, st);
            // Both side edges bow to the right, and billow moves them by up to 2 more or less in
            // time with the bobbing, so the sail swells and slackens without changing its corners.
            cairo_curve_to(cr, mx + sw / 2 + 4 + billow, st + sh / 2, mx + sw / 2 + 2, st + sh, mx + sw / 2,
                           st + sh);
            cairo_line_to(cr, mx - sw / 2, st + sh);
            cairo_curve_to(cr, mx - sw / 2 + 2 + billow, st + sh / 2, mx - sw / 2 + 2, st, mx - sw / 2, st);
            cairo_close_path(cr);
            fillGrad(cr, mx - sw / 2, st, mx + sw / 2, st + sh, big ? warmWhite : hex(0xd86a4a),
                     big ? mix(bp::parchmentDark, bp::dusk, 0.3) : hex(0x8a3a3a));
            if (big && s == 0) {
                cairo_arc(cr, mx, st + sh / 2, 5, 0, 2 * kPi);
                setColour(cr, hex(0xd8343f), 0.8);
                cairo_fill(cr);
            }
        }
        cairo_move_to(cr, mx, top);
        cairo_line_to(cr, mx + 10, top + 3);
        cairo_line_to(cr, mx, top + 6);
        setColour(cr, m == 1 || !big ? gold : hex(0x3d8ee8));
        cairo_fill(cr);
    }
    glow(cr, x + L * 0.8, y - 12, 8, amber, 0.7); // stern lantern
    // Wake.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, x - L * 0.9 - i * 4, y + 6 + i * 2);
        cairo_line_to(cr, x - L * 0.6 + i * 6, y + 7 + i * 2);
        outline(cr, warmWhite, 1, 0.35 - i * 0.1);
    }
}

namespace {

void lake(cairo_t* cr) {
    // Jetty, boat, reeds and the fisher's hut on the west shore.
    house(cr, 36, 372, 24, 18, 14, hex(0xc8b08a), hex(0x5a6a8a), true, 404);
    const auto& jetty = road("jetty").pts;
    // The first pass lays a dark stroke 10 wide and the second a light one 7 wide over it, leaving
    // a dark edge of 1.5 on both sides. The drawing starts near the second point of the road, so
    // the jetty road needs at least two points.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, jetty[1].x - 2, jetty[1].y + 6);
        for (size_t i = 1; i < jetty.size(); ++i)
            cairo_line_to(cr, jetty[i].x, jetty[i].y);
        outline(cr, pass ? mix(bp::woodLight, gold, 0.2) : bp::woodDark, pass ? 7 : 10, 1);
    }
    for (double x = 66; x < 110; x += 9) {
        double y = 404 - (x - 64) * 0.174;
        cairo_move_to(cr, x, y + 3);
        cairo_line_to(cr, x, y + 10);
        outline(cr, bp::woodDark, 1.5, 1);
    }
    // Rowing boat.
    cairo_move_to(cr, 150, 404);
    cairo_curve_to(cr, 156, 414, 186, 414, 192, 404);
    cairo_close_path(cr);
    fillGrad(cr, 150, 404, 192, 414, bp::woodLight, bp::woodDark);
    glow(cr, 171, 412, 24, bp::deep, 0.25);
    Rng rng(17);
    for (int i = 0; i < 40; ++i) { // reeds along the shore
        // With y downwards, angles from 0.2 to 2.9 lie along the lower shore of the lake's
        // ellipse, running from right to left. The reeds stand slightly inside the rim, by 4
        // across and 2 down.
        double a = rng.range(0.2, 2.9), x = kLakeCentre.x + std::cos(a) * (kLakeRx - 4),
               y = kLakeCentre.y + std::sin(a) * (kLakeRy - 2);
        // Reeds right of x = 200 are dropped, so fewer than 40 may appear. They are dropped before
        // their height and colour are drawn from rng, so a new limit also rearranges the reeds
        // that remain.
        if (x > 200)
            continue;
        double h = rng.range(8, 16);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x, y - h / 2, x + 2, y - h, x + 3, y - h);
        outline(cr, mix(lp::moss, hex(0x2f5a3a), rng.uniform()), 1.2, 0.9);
        if (rng.uniform() < 0.3) {
            cairo_rectangle(cr, x + 1.5, y - h - 2, 2.5, 5);
            setColour(cr, bp::woodDark);
            cairo_fill(cr);
        }
    }
    lantern(cr, 112, 378, 0.9);
}

void lily(cairo_t* cr) {
    Rng rng(21);
    const Pt pads[] = {{110, 372}, {150, 364}, {196, 376}, {130, 396}, {176, 402}, {222, 392}, {100, 404}};
    for (const Pt& p : pads) {
        double r = rng.range(9, 14);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        // The squash to half height applies while the path is built and is undone before the fill.
        // The path keeps its flat shape, and the gradient points can be given in plain land
        // coordinates.
        cairo_scale(cr, 1, 0.5);
        cairo_move_to(cr, 0, 0);
        // Starting at the centre and stopping the arc 0.4 radians short of a full turn leaves the
        // notch of a lily leaf.
        cairo_arc(cr, 0, 0, r, 0.3, 2 * kPi - 0.1);
        cairo_close_path(cr);
        cairo_restore(cr);
        fillGrad(cr, p.x - r, p.y - r, p.x + r, p.y + r, mix(lp::moss, gold, 0.3), hex(0x2f5a3a));
        // Flower with a lantern glow.
        glow(cr, p.x, p.y - 3, 12, hex(0xf7a6c8), 0.4);
        for (int k = 0; k < 6; ++k) {
            double a = k * kPi / 3;
            cairo_save(cr);
            // Transforms act on a point in reverse order: the circle is first flattened, which
            // brings its centre from 4 to 1.8 away, then turned by a multiple of 60 degrees, then
            // moved to the flower. Scaling before rotating would squash all the petals in the same
            // direction.
            cairo_translate(cr, p.x, p.y - 3);
            cairo_rotate(cr, a);
            cairo_scale(cr, 1, 0.45);
            cairo_arc(cr, 0, -4, 3.5, 0, 2 * kPi);
            cairo_restore(cr);
            setColour(cr, mix(hex(0xf7a6c8), warmWhite, 0.4));
            cairo_fill(cr);
        }
        cairo_arc(cr, p.x, p.y - 3, 1.8, 0, 2 * kPi);
        setColour(cr, gold);
        cairo_fill(cr);
    }
}

void mine(cairo_t* cr) {
    // The entrance in the hill with timber frame and rails to the ore heap.
    softShadow(cr, 412, 148, 40, 10, 0.5);
    cairo_move_to(cr, 384, 146);
    cairo_curve_to(cr, 384, 100, 440, 100, 440, 146);
    cairo_close_path(cr);
    setColour(cr, hex(0x1a1530));
    cairo_fill(cr);
    glow(cr, 412, 134, 16, amber, 0.45);
    // Both rails sit in one path; the second move_to starts a separate line, so a single stroke
    // draws them without joining them.
    cairo_move_to(cr, 404, 150);
    cairo_line_to(cr, 398, 170);
    cairo_move_to(cr, 420, 150);
    cairo_line_to(cr, 426, 170);
    outline(cr, lp::stoneDark, 1.5, 1);
    // Ore heap with gems (the sparkles sit on it).
    cairo_move_to(cr, 344, 66);
    cairo_curve_to(cr, 352, 30, 384, 26, 392, 66);
    cairo_close_path(cr);
    fillGrad(cr, 344, 30, 392, 66, lp::stone, lp::stoneDark);
    Rng rng(61);
    for (int i = 0; i < 16; ++i) {
        double x = rng.range(352, 386), y = rng.range(40, 64);
        cairo_arc(cr, x, y, 1.6, 0, 2 * kPi);
        setColour(cr, std::array<Rgb, 4>{hex(0xd8343f), hex(0x3d8ee8), hex(0x3fae4a), gold}[i % 4]);
        cairo_fill(cr);
    }
    // Cart on the rails.
    cairo_rectangle(cr, 440, 150, 18, 10);
    fillGrad(cr, 440, 150, 458, 160, bp::woodLight, bp::woodDark);
    // The second arc adds a straight line from the first wheel, but that line encloses no area, so
    // one fill paints just the two discs. A stroke would show it.
    cairo_arc(cr, 444, 162, 2.5, 0, 2 * kPi);
    cairo_arc(cr, 454, 162, 2.5, 0, 2 * kPi);
    setColour(cr, bp::inkBrown);
    cairo_fill(cr);
    // Headframe of the wheel beside the entrance.
    cairo_move_to(cr, 350, 150);
    cairo_line_to(cr, 362, 96);
    cairo_line_to(cr, 374, 150);
    outline(cr, bp::woodDark, 3, 1);
    lantern(cr, 446, 100, 0.9);
}

void mineFront(cairo_t* cr) {
    // The timbers framing the mine entrance (overlay).
    cairo_move_to(cr, 382, 140);
    cairo_line_to(cr, 382, 100);
    cairo_line_to(cr, 442, 100);
    cairo_line_to(cr, 442, 140);
    outline(cr, mix(bp::woodLight, gold, 0.2), 5, 1);
    cairo_move_to(cr, 378, 100);
    cairo_line_to(cr, 446, 100);
    outline(cr, bp::woodDark, 4, 1);
}

void goldPot(cairo_t* cr) {
    // Rainbow falling into a pot of gold.
    const Rgb bands[] = {hex(0xd8343f), hex(0xff8a3d), hex(0xffd23f),
                         hex(0x3fae4a), hex(0x3d8ee8), hex(0x7a3fc8)};
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 150, 232);
        cairo_scale(cr, 1, 1.1);
        // The radius falls by 4 per band, from 64 to 44, matching the line width so that the bands
        // meet at the sides. Their left ends lie between x = 86 and x = 106 at y = 232, and the
        // pot is drawn afterwards to hide them.
        cairo_arc(cr, 0, 0, 64 - i * 4, kPi * 1.0, kPi * 1.95);
        // Restoring before the stroke keeps the pen round; otherwise the stretch of 1.1 would also
        // thicken the lines.
        cairo_restore(cr);
        setColour(cr, bands[i], 0.55);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    glow(cr, 102, 226, 26, gold, 0.5);
    softShadow(cr, 106, 244, 18, 5);
    cairo_move_to(cr, 86, 222);
    cairo_curve_to(cr, 82, 246, 118, 246, 114, 222);
    cairo_close_path(cr);
    fillGrad(cr, 86, 222, 114, 246, hex(0x4a4670), hex(0x1f2752));
    cairo_save(cr);
    cairo_translate(cr, 100, 222);
    cairo_scale(cr, 15, 5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, gold);
    cairo_fill(cr);
    Rng rng(81);
    for (int i = 0; i < 18; ++i) {
        cairo_arc(cr, rng.range(88, 112), rng.range(216, 226), 2.2, 0, 2 * kPi);
        setColour(cr, mix(gold, amber, rng.uniform()));
        // The circle is kept so that outline can draw the rim of the same coin.
        cairo_fill_preserve(cr);
        outline(cr, hex(0xb7862c), 0.6, 0.8);
    }
    for (int i = 0; i < 5; ++i) { // spilled coins
        cairo_save(cr);
        cairo_translate(cr, rng.range(70, 130), rng.range(244, 260));
        cairo_scale(cr, 1, 0.5);
        cairo_arc(cr, 0, 0, 3, 0, 2 * kPi);
        cairo_restore(cr);
        setColour(cr, gold);
        cairo_fill(cr);
    }
}

void skyCastle(cairo_t* cr) {
    // A cloud island carrying white towers over the gold pot's hill.
    glow(cr, 126, 250, 70, hex(0xb9a2ff), 0.25);
    Rng rng(91);
    // Later puffs cover earlier ones, and the towers follow the whole cloud so that they appear to
    // stand on it.
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(62, 190), y = rng.range(238, 262), r = rng.range(12, 20);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.6, 1, x, y, r);
        addStop(p, 0, warmWhite);
        addStop(p, 1, mix(bp::dusk, hex(0xf7a6c8), 0.4));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    tower(cr, 96, 240, 18, 58, hex(0x7a3fc8), true);
    tower(cr, 158, 240, 18, 52, hex(0x7a3fc8), true);
    tower(cr, 126, 236, 28, 78, hex(0x3d8ee8), true);
    // The hall is drawn after the three towers so that it passes in front of their lower walls and
    // ties them together.
    cairo_rectangle(cr, 100, 214, 52, 24);
    fillGrad(cr, 100, 214, 152, 238, warmWhite, hex(0xb3abc6));
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, 106 + i * 12, 220, 5, 8);
        setColour(cr, gold);
        cairo_fill(cr);
    }
    glow(cr, 126, 226, 40, gold, 0.3);
    for (int i = 0; i < 8; ++i)
        sparkle(cr, rng.range(60, 196), rng.range(130, 270), rng.range(3, 6), warmWhite, 0.8);
}

void mageHouse(cairo_t* cr, bool towers) {
    softShadow(cr, 328, 236, 30, 7, 0.5);
    // A crooked tower house with a pointed hat roof and starry flag.
    cairo_move_to(cr, 302, 238);
    cairo_line_to(cr, 306, 178);
    cairo_line_to(cr, 348, 176);
    cairo_line_to(cr, 352, 238);
    cairo_close_path(cr);
    fillGrad(cr, 302, 176, 352, 238, mix(lp::plaster, gold, 0.2), mix(hex(0x8e7aa8), bp::deep, 0.3));
    cairo_move_to(cr, 296, 180);
    cairo_curve_to(cr, 318, 170, 322, 150, 336, 140);
    cairo_curve_to(cr, 336, 152, 342, 168, 356, 178);
    cairo_close_path(cr);
    fillGrad(cr, 296, 140, 356, 180, hex(0x6b4f9a), hex(0x2c2f6b));
    for (int i = 0; i < 5; ++i)
        sparkle(cr, 312 + i * 8, 172 - (i % 2) * 8, 2.5, gold, 0.9);
    cairo_rectangle(cr, 320, 214, 12, 24);
    setColour(cr, hex(0x3a2414));
    cairo_fill(cr);
    glow(cr, 326, 226, 10, amber, 0.5);
    cairo_arc(cr, 316, 196, 5, 0, 2 * kPi);
    cairo_arc(cr, 340, 198, 4, 0, 2 * kPi);
    setColour(cr, hex(0x9fe0ff));
    cairo_fill(cr);
    glow(cr, 316, 196, 12, hex(0x9fe0ff), 0.5);
    // The upgrade keeps the whole basic house and sets a tower over each of its sides.
    if (towers) {
        tower(cr, 292, 236, 16, 90, hex(0x7a3fc8), true, 26);
        tower(cr, 352, 236, 14, 104, hex(0x3d3f9a), true, 28);
        for (double x : {292.0, 352.0}) {
            // These are the tips of the two roofs: 236 - 90 - 26 = 120 on the left and 236 - 104 -
            // 28 = 104 on the right. A change to the base, height or roof of either tower must be
            // carried over here, or the light will float off the tip.
            double top = x < 300 ? 120 : 104;
            glow(cr, x, top, 16, hex(0x9fe0ff), 0.5);
            sparkle(cr, x, top - 4, 6, warmWhite, 0.9);
        }
    }
}

void balcony(cairo_t* cr) {
    // The towers' balcony railing (overlay): a charactor at the door passes under it.
    cairo_move_to(cr, 322, 196);
    // The handrail sags from y = 196 at both ends to 202 at x = 340, while the bars all run from
    // 192 to 198.
    cairo_curve_to(cr, 330, 204, 350, 204, 358, 196);
    outline(cr, mix(bp::woodLight, gold, 0.3), 3, 1);
    for (double x = 326; x < 356; x += 5) {
        cairo_move_to(cr, x, 198);
        cairo_line_to(cr, x, 192);
        outline(cr, bp::woodDark, 1.2, 1);
    }
}

void dragonRock(cairo_t* cr, bool cave) {
    // A great rock shaped like a sleeping dragon's head over the bay; its cave mouth
    // looks inland. The cave holds the treasure when it opens.
    cairo_move_to(cr, 576, 270);
    cairo_curve_to(cr, 566, 200, 586, 110, 640, 70);
    cairo_curve_to(cr, 690, 44, 742, 52, 754, 104);
    cairo_curve_to(cr, 762, 170, 732, 236, 680, 270);
    cairo_close_path(cr);
    fillGrad(cr, 580, 60, 760, 270, mix(lp::stoneLight, amber, 0.3), mix(lp::stoneDark, bp::night, 0.4));
    // Horns and ridges.
    for (int i = 0; i < 5; ++i) {
        // The middle horn sits highest, at y = 62, with 68 beside it and 74 at the outer ends. The
        // tips also lose 2 of height with each step to the right.
        double x = 650 + i * 20, y = 62 + std::abs(i - 2) * 6;
        cairo_move_to(cr, x - 8, y + 10);
        cairo_line_to(cr, x + 2, y - 16 + i * 2);
        cairo_line_to(cr, x + 8, y + 10);
        cairo_close_path(cr);
        fillGrad(cr, x - 8, y - 16, x + 8, y + 10, lp::stoneLight, lp::stoneDark);
    }
    Rng rng(71);
    for (int i = 0; i < 18; ++i) {
        double x = rng.range(590, 740), y = rng.range(90, 260);
        // The shape seeds 700 to 717 are fixed and separate from rng, which supplies position and
        // size. Drawn at 0.3 opacity, the patches read as mottling on the rock.
        rockPath(cr, x, y, rng.range(6, 14), rng.range(3, 7), 700 + i);
        setColour(cr, mix(lp::stoneLight, bp::dusk, rng.uniform()), 0.3);
        cairo_fill(cr);
    }
    // The cave.
    cairo_move_to(cr, 640, 178);
    cairo_curve_to(cr, 634, 118, 706, 104, 706, 176);
    cairo_close_path(cr);
    // The mouth is filled in both states and just its colour differs. The light, treasure,
    // lanterns and gold sill are painted over it when cave is set.
    setColour(cr, cave ? hex(0x3a2414) : hex(0x141a3a));
    cairo_fill(cr);
    if (cave) {
        glow(cr, 672, 150, 44, amber, 0.8);
        glow(cr, 672, 156, 20, gold, 0.8);
        for (int i = 0; i < 30; ++i) {
            cairo_arc(cr, rng.range(650, 696), rng.range(150, 172), 2, 0, 2 * kPi);
            setColour(
                cr, std::array<Rgb, 5>{gold, hex(0xd8343f), hex(0x3d8ee8), hex(0x3fae4a), warmWhite}[i % 5]);
            cairo_fill(cr);
        }
        for (double x = 592; x < 760; x += 36) // lanterns along the ridge
            lantern(cr, x, 250 - std::abs(x - 670) * 0.9, 1.0);
        cairo_move_to(cr, 642, 178);
        cairo_line_to(cr, 706, 176);
        outline(cr, gold, 2, 0.8);
    }
    // Eye of the rock glints.
    glow(cr, 726, 100, 8, bp::ember, cave ? 0.9 : 0.4);
    // The ledge the dragon stands on.
    cairo_move_to(cr, 626, 198);
    // The lower edge repeats the upper one 8 further down, which gives the ledge an even
    // thickness. It is drawn in both states, in front of the rock.
    cairo_curve_to(cr, 650, 214, 690, 212, 704, 198);
    cairo_line_to(cr, 704, 206);
    cairo_curve_to(cr, 680, 222, 646, 220, 626, 206);
    cairo_close_path(cr);
    setColour(cr, mix(lp::stoneLight, gold, 0.2), 0.8);
    cairo_fill(cr);
}

void dragonBoulder(cairo_t* cr) {
    // The boulder sealing the cave until it opens (overlay).
    rockPath(cr, 672, 150, 34, 28, 777);
    // The path is kept for the outline that follows. The boulder's centre at (672, 150) is also
    // that of the cave's large glow, so the two have to be moved together.
    fillGrad(cr, 640, 120, 706, 180, mix(lp::stoneLight, amber, 0.2), lp::stoneDark, true);
    outline(cr, mix(lp::stoneDark, bp::night, 0.4), 1.5, 0.9);
    cairo_move_to(cr, 654, 140);
    cairo_curve_to(cr, 664, 150, 676, 146, 690, 160);
    outline(cr, lp::stoneDark, 1, 0.6);
}

} // namespace

// Gives the size of the picture for a site and level, measured from its top left position to 6
// beyond the right and bottom of its rectangle. site indexes the table unchecked and must be
// valid.
void structureSize(int site, bool upgrade, int& w, int& h) {
    const Site& s = kSites[site];
    const Pt p = upgrade ? s.upgradePos : s.basicPos;
    const Rect r = upgrade ? s.upgradeRect : s.basicRect;
    // The far edge is cut off at the 800 by 600 land. With a position of x = 700, a right edge of
    // 750 gives a width of 56, while 798 would reach 804 and is held to 800, giving 100.
    w = std::min(800, r.right + 6) - int(p.x);
    h = std::min(600, r.bottom + 6) - int(p.y);
}

// All the drawing here is in land coordinates, while structureSize measures from the site's
// position. To draw into a picture of that size, the caller has to shift the context by that
// position first.
void drawStructure(cairo_t* cr, int site, bool up) {
    switch (site) {
    case 0:
        village(cr, up);
        break;
    case 1:
        up ? stoneBridge(cr, false) : woodenBridge(cr, false);
        break;
    case 2:
        up ? castle(cr) : fort(cr);
        break;
    case 3:
        up ? bigTree(cr, 0) : forest(cr, 0);
        break;
    case 4:
        // The two levels differ in place as well as in kind: the small ship lies at (736, 300) and
        // the big one at (716, 340).
        drawShip(cr, up ? 716 : 736, up ? 340 : 300, 0, up);
        break;
    case 5:
        up ? lily(cr) : lake(cr);
        break;
    case 6:
        // Both levels of this site get the same picture, as up is not used.
        mine(cr); // the door is an animation of its own
        break;
    case 7:
        up ? skyCastle(cr) : goldPot(cr);
        break;
    case 8:
        mageHouse(cr, up);
        break;
    default:
        dragonRock(cr, up);
        break;
    }
}

void hiderSize(int index, int& w, int& h) {
    // The rows are matched by index to the cases of drawHider, so a new or enlarged overlay needs
    // its size changed here. The mine timbers at index 5, for instance, span x 378 to 446, which
    // is 68 of the 80 allowed. index must lie between 0 and 15.
    static const int sizes[16][2] = {{800, 600}, {64, 42},  {36, 52}, {100, 66},  {44, 24}, {80, 56},
                                     {42, 30},   {110, 40}, {56, 16}, {116, 116}, {34, 40}, {84, 70},
                                     {80, 52},   {118, 50}, {90, 90}, {56, 26}};
    w = sizes[index][0];
    h = sizes[index][1];
}

namespace {

// Strawberry patch on the empty forest site.
void strawberryPatch(cairo_t* cr) {
    Rng rng(5);
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(294, 344), y = rng.range(228, 256);
        // Each bush is followed at once by its berry, so a later bush may cover part of an earlier
        // berry and the patch looks dense.
        cairo_arc(cr, x, y, rng.range(4, 7), 0, 2 * kPi);
        setColour(cr, mix(hex(0x2f5a3a), lp::moss, rng.uniform()));
        cairo_fill(cr);
        cairo_arc(cr, x + 2, y + 1, 1.6, 0, 2 * kPi);
        setColour(cr, hex(0xd8343f));
        cairo_fill(cr);
    }
}

// Reeds at the waterfall's foot before the lake is laid out.
void waterfallReeds(cairo_t* cr) {
    Rng rng(6);
    for (int i = 0; i < 16; ++i) {
        double x = rng.range(222, 252), y = rng.range(318, 346), hgt = rng.range(10, 20);
        cairo_move_to(cr, x, y);
        // The stem rises straight and then bends 4 to the right at its tip, the same way for all
        // the reeds.
        cairo_curve_to(cr, x, y - hgt / 2, x + 2, y - hgt, x + 4, y - hgt);
        outline(cr, mix(lp::moss, hex(0x2f5a3a), rng.uniform()), 1.4, 1);
    }
}

// Dock posts and rope in front of the jetty.
void dockPosts(cairo_t* cr) {
    for (double x = 604; x < 664; x += 14) {
        double y = 306 + (x - 600) * 0.1;
        cairo_rectangle(cr, x - 2, y - 4, 4, 16);
        fillGrad(cr, x - 2, 0, x + 2, 0, bp::woodLight, bp::woodDark);
    }
    // The rope follows the posts so that it passes in front of them. It falls from 306 to 312,
    // close to the slope of 0.1 used for the posts.
    cairo_move_to(cr, 600, 306);
    cairo_curve_to(cr, 620, 312, 640, 314, 662, 312);
    outline(cr, bp::parchmentDark, 1, 0.8);
}

// An old stump beside the forest road.
void oldStump(cairo_t* cr) {
    softShadow(cr, 368, 386, 14, 3);
    cairo_rectangle(cr, 356, 370, 20, 16);
    fillGrad(cr, 356, 0, 376, 0, bp::woodLight, bp::woodDark);
    cairo_save(cr);
    cairo_translate(cr, 366, 370);
    // A unit circle scaled to 10 by 3.5 gives the cut top, as wide as the trunk of 20 and centred
    // on its upper edge. It is drawn last to cover that edge.
    cairo_scale(cr, 10, 3.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, bp::parchmentDark);
    cairo_fill(cr);
    glow(cr, 360, 362, 4, hex(0x9fe0a0), 0.5);
}

// Blossoming bushes sown by the great tree, at the hill path.
void blossomBushes(cairo_t* cr) {
    Rng rng(9);
    for (int i = 0; i < 9; ++i) {
        double x = rng.range(98, 142), y = rng.range(284, 298);
        cairo_arc(cr, x, y, rng.range(4, 7), 0, 2 * kPi);
        setColour(cr, mix(hex(0x2f5a3a), lp::moss, rng.uniform()));
        cairo_fill(cr);
        cairo_arc(cr, x + 1, y - 2, 1.5, 0, 2 * kPi);
        setColour(cr, hex(0xf7a6c8));
        cairo_fill(cr);
    }
}

} // namespace

// Overlays use land coordinates as the structures do. Several are partial modes of a structure's
// own function, so they stay aligned when that function changes. Index 0 and any unlisted index
// draw nothing.
void drawHider(cairo_t* cr, int index) {
    switch (index) {
    case 1:
        strawberryPatch(cr);
        break;
    case 2:
        waterfallReeds(cr);
        break;
    case 3:
        dockPosts(cr);
        break;
    case 4: // boulder by the fort road
        rockPath(cr, 538, 500, 18, 9, 44);
        // The gradient spans 18 to either side of the boulder's centre at x = 538, so it must be
        // shifted along with the rock.
        fillGrad(cr, 520, 490, 556, 510, lp::stoneLight, lp::stoneDark);
        break;
    case 5:
        mineFront(cr);
        break;
    case 6:
        balcony(cr);
        break;
    case 7:
        marketFront(cr);
        break;
    case 8:
        bigTree(cr, 1);
        break;
    case 9:
        stoneBridge(cr, true);
        break;
    case 10:
        oldStump(cr);
        break;
    case 11:
        // Modes 1 and 2 rely on forest giving each tree the same seed as in mode 0; just the trees
        // that must hide a character are drawn again.
        forest(cr, 1);
        break;
    case 12:
        forest(cr, 2);
        break;
    case 13:
        woodenBridge(cr, true);
        break;
    case 14:
        dragonBoulder(cr);
        break;
    case 15:
        blossomBushes(cr);
        break;
    default:
        break;
    }
}

} // namespace contentgen::land
