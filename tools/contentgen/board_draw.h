#pragma once
// Drawing helpers shared by the board pictures, the level backgrounds and their contact
// sheets: the palette, the sphere and rim painters, ice, stones, sparkles and the frame
// grid layout. Everything here is pure drawing; the generators decide what goes where.
#include "Generator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace contentgen {
namespace board {

struct Rgb {
    double r, g, b;
};

Rgb hex(unsigned rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb scale(Rgb c, double k);
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

// The fixed palette of the art direction.
namespace pal {
inline const Rgb night = hex(0x141a3a), deep = hex(0x1f2752), indigo = hex(0x2c2f6b);
inline const Rgb violet = hex(0x4a3a7a), dusk = hex(0x6b4f9a);
inline const Rgb gold = hex(0xffd27a), amber = hex(0xffb347), ember = hex(0xff8a3d);
inline const Rgb warmWhite = hex(0xfff3c4);
inline const Rgb parchment = hex(0xf3e2bd), parchmentDark = hex(0xe3c893);
inline const Rgb woodDark = hex(0x6a4326), wood = hex(0x8a5a32), woodLight = hex(0xb07a45);
inline const Rgb inkBrown = hex(0x3a2414);
inline const Rgb goldRimLight = hex(0xffd27a), goldRimDark = hex(0xb7862c);
inline const Rgb silverRimLight = hex(0xf0f4ff), silverRimDark = hex(0x8e97ad);
} // namespace pal

constexpr int kColours = 7;
Rgb sphereColour(int colour);
Rgb emblemColour(int colour); // a lighter or darker tone of the sphere's own hue

// Sphere sizes: radii are fixed by the rules, frame sides are ours.
constexpr int kSizes = 3;
extern const char* const kSizeNames[kSizes]; // "small", "medium", "big"
extern const double kRadius[kSizes];         // 18.5, 22.5, 27
extern const int kSphereFrame[kSizes];       // sphere and rim frame side
constexpr int kSphereFrames = 16;            // animation frames per colour row

// Unit-space emblem outline (about -1..1) of a sphere colour, filled by the caller.
void emblemPath(cairo_t* cr, int colour);
// Draws the emblem of `colour` centred at (cx, cy), `size` = half height.
void drawEmblem(cairo_t* cr, int colour, double cx, double cy, double size, Rgb fill, double alpha);

// A lit sphere of a colour; phase 0..1 runs the gentle animation loop.
void drawSphere(cairo_t* cr, double cx, double cy, double r, int colour, double phase, bool emblem = true);
// Rim ring around a sphere of radius r; `tint` is the sphere colour (or -1).
double rimWidth(double r);
// The same rim serves every colour: its dark frame, not a tint, sets it apart from the sphere.
void drawRim(cairo_t* cr, double cx, double cy, double r, bool gold);
void drawShadow(cairo_t* cr, double cx, double cy, double r);
// Ice shell over a sphere; coverage 0..1 grows the frost from a few seeds on the edge.
void drawIce(cairo_t* cr, double cx, double cy, double r, double coverage, double alpha = 1.0);
void drawMagicSphere(cairo_t* cr, double cx, double cy, double r);

// Soft round glow and four-pointed sparkle used by every effect.
void glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha);
void sparkle(cairo_t* cr, double x, double y, double size, Rgb c, double alpha, double angle = 0.0);
// An irregular round stone outline (closed path), deterministic for a seed.
void stonePath(cairo_t* cr, double cx, double cy, double r, int corners, uint64_t seed, double roughness);

double clamp01(double v);
double smooth(double t); // smoothstep on 0..1
double easeOut(double t);

// A frame grid drawn frame by frame; `fn` sees the frame's top-left as origin, clipped.
using FrameFn = std::function<void(cairo_t* cr, int column, int row)>;
std::unique_ptr<Canvas> drawSheet(int columns, int rows, int frameW, int frameH, const FrameFn& fn);
std::unique_ptr<Canvas> drawSingle(int w, int h, const std::function<void(cairo_t*)>& fn);

// One file of the pack, kept in memory so the contact sheets can show exactly what ships.
struct Picture {
    std::string rel;               // path in the game folder, '/' separated
    std::unique_ptr<Canvas> image; // straight from Cairo
    std::string key;               // game.ini key holding the frame size, "" for plain textures
    int frameW = 0, frameH = 0;    // frame size as drawn (0: the whole picture)
    bool jpeg = false;
};
using Pictures = std::vector<Picture>;

void addPicture(Pictures& out, std::string rel, std::unique_ptr<Canvas> image, std::string key = {},
                int frameW = 0, int frameH = 0);

// Writes the pictures and checks each frame grid against the key in our game.ini fragment,
// so the art and its keys cannot drift apart; fails on any mismatch or an oversized file.
void writePictures(const Context& ctx, const Pictures& pictures, const std::string& fragment = "20-board.ini",
                   int pngLevel = 9);

// The builders behind the generators (also used by the contact sheets).
void buildSpheres(Pictures& out);     // spheres, shadows, rims, shines, freeze, highlights
void buildItems(Pictures& out);       // obstacles, bonus icons, lines, magic sphere, editor icons
void buildEffects(Pictures& out);     // appear, explode, obstacle, bonus and win effects
void buildResources(Pictures& out);   // coin and gem icons and their effects
void buildPreviews(Pictures& out);    // level preview miniatures
void buildBackgrounds(Pictures& out); // the nine level backgrounds
void paintBackground(cairo_t* cr, int index);

} // namespace board
} // namespace contentgen
