#pragma once
// Drawing shared by the land generators: the base painting, the twenty structures drawn in
// land coordinates, and small painters (trees, roofs, lanterns) they all use. Pictures are
// the board's Picture records, checked against content/gameini/50-land.ini.
#include "board_draw.h"
#include "land_geography.h"

#include <string>

namespace contentgen::land {

using board::hex;
using board::mix;
using board::Rgb;
using board::setColour;

constexpr double kPi = 3.14159265358979323846;
inline constexpr const char* kFragment = "50-land.ini";

// Land palette: the dusk palette of the art direction plus the valley's greens and stone.
namespace lp {
inline const Rgb grassDark = hex(0x24403f), grass = hex(0x355a45), grassLight = hex(0x5f8a52);
inline const Rgb moss = hex(0x7a9a4a), sand = hex(0xc9a46a), sandDark = hex(0x8f6d47);
inline const Rgb stone = hex(0x7d7896), stoneDark = hex(0x4a4670), stoneLight = hex(0xb3abc6);
inline const Rgb water = hex(0x2a4f8a), waterDeep = hex(0x1c3166), waterLight = hex(0x6fa3d8);
inline const Rgb roof = hex(0xb0483a), roofDark = hex(0x6e2a32), plaster = hex(0xe8d3a8);
} // namespace lp

// The whole base painting (800 x 600), water included, no structures.
void paintLand(cairo_t* cr);
// Draws a structure (site, upgrade) in land coordinates.
void drawStructure(cairo_t* cr, int site, bool upgrade);
// The size of a structure's land picture (from its position to past its rectangle).
void structureSize(int site, bool upgrade, int& w, int& h);
// Draws an overlay picture's content in land coordinates.
void drawHider(cairo_t* cr, int index);
void hiderSize(int index, int& w, int& h);
// A ship centred at (x, y) with its bow to the left: the galley, or the caravel when `big`.
void drawShip(cairo_t* cr, double x, double y, double phase, bool big);

// Small painters.
void tree(cairo_t* cr, double x, double y, double size, uint64_t seed, double light = 1.0);
void pine(cairo_t* cr, double x, double y, double size, uint64_t seed);
void lantern(cairo_t* cr, double x, double y, double size, double glow = 1.0);
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.4);
void house(cairo_t* cr, double x, double y, double w, double h, double roofH, Rgb wall, Rgb roof, bool lit,
           uint64_t seed);
void rockPath(cairo_t* cr, double cx, double cy, double rx, double ry, uint64_t seed);
void waterSurface(cairo_t* cr, double x0, double y0, double x1, double y1, double phase, uint64_t seed,
                  double strength = 1.0);
void riverPath(cairo_t* cr, const std::vector<Pt>& pts);
void seaPath(cairo_t* cr);
void lakePath(cairo_t* cr, double grow = 0);

// Pictures of the land generators.
void buildLandPainting(board::Pictures& out);   // 00-Underground, water animations, overlays
void buildLandStructures(board::Pictures& out); // twenty land pictures, dialog pictures, pieces
void buildLandEffects(board::Pictures& out);    // ambience, casts, fireworks, rocket

} // namespace contentgen::land
