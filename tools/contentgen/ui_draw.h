#pragma once
// Drawing helpers shared by the interface pictures: the lantern palette, soft shadows,
// the carved wood frame with its parchment face, the amber glass of buttons, gem and coin
// inlays. Everything draws into a Cairo context; nothing here writes files.
#include "Generator.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace contentgen::ui {

struct Rgb {
    double r, g, b;
};

Rgb hex(uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t); // towards white
Rgb darken(Rgb c, double t);  // towards the night blue, never black

namespace pal {
inline constexpr uint32_t night0 = 0x141a3a, night1 = 0x1f2752, night2 = 0x2c2f6b;
inline constexpr uint32_t violet0 = 0x4a3a7a, violet1 = 0x6b4f9a;
inline constexpr uint32_t gold = 0xffd27a, amber = 0xffb347, ember = 0xff8a3d;
inline constexpr uint32_t highlight = 0xfff3c4;
inline constexpr uint32_t parchment0 = 0xf3e2bd, parchment1 = 0xe3c893;
inline constexpr uint32_t wood0 = 0x6a4326, wood1 = 0x8a5a32, wood2 = 0xb07a45;
inline constexpr uint32_t ink = 0x3a2414;
inline constexpr uint32_t rimGold0 = 0xffd27a, rimGold1 = 0xb7862c;
inline constexpr uint32_t rimSilver0 = 0xf0f4ff, rimSilver1 = 0x8e97ad;
inline constexpr uint32_t ruby = 0xd8343f, sapphire = 0x3d8ee8, emerald = 0x3fae4a, diamond = 0xeef0f6;
} // namespace pal

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
cairo_pattern_t* linear(double x0, double y0, double x1, double y1,
                        std::initializer_list<std::pair<double, Rgb>> stops, double alpha = 1.0);

// Blurs an ARGB32 surface in place (three box passes approximate a Gaussian).
void blur(cairo_surface_t* surface, int radius);

// Paints a soft blue-violet shadow of `shape` (a path builder) offset to the lower right.
void softShadow(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& shape, double dx,
                double dy, int radius, double alpha);
// A warm glow of `shape`, not offset.
void softGlow(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& shape, Rgb colour,
              int radius, double alpha);

// A carved wood frame with lantern-gold corners around a parchment face. `border` is the
// frame width; the face is the rectangle inside it. `seed` varies the wood grain.
void woodFrame(cairo_t* cr, double x, double y, double w, double h, double border, double radius,
               uint64_t seed);
void parchment(cairo_t* cr, double x, double y, double w, double h, double radius, uint64_t seed);
void goldCorner(cairo_t* cr, double cx, double cy, double size);
// The lantern-gold ornament with an amber stone that crowns dialog frames.
void medallion(cairo_t* cr, double cx, double cy, double size);
// A thin engraved gold line around a rectangle.
void goldTrim(cairo_t* cr, double x, double y, double w, double h, double radius, double width);

// Amber lantern glass (state 0 normal, 1 hover brighter, 2 pressed darker and 1 px lower).
// `cool` gives the moonlit silver-blue glass of secondary buttons.
void glassButton(cairo_t* cr, double x, double y, double w, double h, double radius, int state,
                 bool cool = false);

// Icons: a gold coin, a faceted gem of kind 1..4 (ruby, sapphire, emerald, diamond) and a
// three-sphere chain. `shine` in 0..1 moves a highlight across for animations.
void coinIcon(cairo_t* cr, double cx, double cy, double r, double shine);
void gemIcon(cairo_t* cr, int kind, double cx, double cy, double r, double shine);
void chainIcon(cairo_t* cr, double cx, double cy, double w, double h, double shine);
// A hanging lantern about 34 x 46 pixels at scale 1 (top = its ring), with a warm halo.
void lanternIcon(cairo_t* cr, double cx, double top, double scale, double glow);
// A four-point sparkle of the given radius.
void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha);

// Shading of a finished picture: desaturates and darkens it towards the night blue and
// scales its alpha (for locked or not-held looks).
void shade(cairo_surface_t* surface, double saturation, double brightness, double alpha);

// Text with DejaVu through Cairo's FreeType backend (logos and mock captions only).
void drawText(cairo_t* cr, const std::string& utf8, const char* fontFile, double size, double cx,
              double baseline);
double textWidth(cairo_t* cr, const std::string& utf8, const char* fontFile, double size);
void textPath(cairo_t* cr, const std::string& utf8, const char* fontFile, double size, double cx,
              double baseline);

inline constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kSerifBold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
inline constexpr const char* kSansCondensedBold =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";

// Why a font file did not open: the file, and for the files above the Debian package that
// provides it, so that a missing font says what to install.
std::string cannotOpenFont(const std::string& file);

// A finished picture: its path in the game folder, its canvas, and whether it keeps alpha.
struct Picture {
    std::string rel;
    std::unique_ptr<Canvas> canvas;
    bool alpha = true;
};
using Pictures = std::vector<Picture>;

Canvas& add(Pictures& out, const std::string& rel, int width, int height, bool alpha = true);
// Fails when a sheet does not divide into the frames its 30-interface.ini key names, or lacks
// the rows and frames the game reads; writeAll checks before it writes.
void checkSheets(const Context& ctx, const Pictures& pictures);
void writeAll(const Context& ctx, const Pictures& pictures);
// The numbers of every key in content/gameini/30-interface.ini ("12 34" and 5 alike), so
// the font sheets and mock screens use exactly what the game will read.
std::map<std::string, std::vector<double>> readInterfaceKeys(const Context& ctx);

// Copies `src` into `dst` at (x, y), e.g. to place one frame of a sheet.
void blit(cairo_t* dst, cairo_surface_t* src, double x, double y);

} // namespace contentgen::ui
