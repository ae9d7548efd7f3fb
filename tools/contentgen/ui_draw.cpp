/*
 * Draws interface artwork with cairo and turns the finished canvases into checked PNG sheets. The
 * drawing functions work on a context the caller supplies and build larger pieces from smaller
 * ones: a wooden frame, for example, ends with the gold trim and corner studs. Most gradients run
 * light to dark from the upper left, so separate pieces look lit by the same lamp. For output, add
 * puts a canvas in the picture list, the caller paints on it, and writeAll compares the whole list
 * with the frame sizes in the interface ini before it writes the first file. The state kept
 * between calls is a font cache for each thread.
 */
#include "ui_draw.h"

// Sections: colours and shapes; fonts and blur; trims, parchment, medallion and buttons;
// icons (sparkle, lantern, coin, gem, chain); shading and text width; checking and
// writing the sheets; interface keys and blitting.

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace contentgen::ui {

// Takes a colour as 0xRRGGBB and scales each byte to 0..1 for cairo. For 0xa8421c the red byte is
// 168, which gives about 0.659. Bits above the low 24 are dropped, so an alpha byte would have no
// effect.
Rgb hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Moves each channel in a straight line from a to b: t = 0 gives a and t = 1 gives b. t is not
// clamped, so a value outside 0..1 runs past the end colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighten(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
// Shade leans towards the palette's night colour instead of pure black, so darken(c, 1) is night0
// itself.
Rgb darken(Rgb c, double t) {
    return mix(c, hex(pal::night0), t);
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Appends a closed outline to the current path and draws nothing, which lets woodFrame put two
// outlines in one path and fill the ring between them.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap. For a 40 by 10 box,
    // a radius of 8 becomes 5 and the ends turn into half circles.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would join any existing current point to the first arc with a
    // straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The caller owns the returned pattern and has to destroy it, which can be done as soon as the
// last fill or stroke with it is finished. The one alpha applies to every stop, so gradients that
// fade out are built by hand elsewhere.
cairo_pattern_t* linear(double x0, double y0, double x1, double y1,
                        std::initializer_list<std::pair<double, Rgb>> stops, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [t, c] : stops)
        cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, alpha);
    return p;
}

std::string cannotOpenFont(const std::string& file) {
    struct Source {
        const char* file;
        const char* package;
    };
    static constexpr Source kSources[] = {
        {kSans, "fonts-dejavu-core"},
        {kSansBold, "fonts-dejavu-core"},
        {kSerifBold, "fonts-dejavu-core"},
        {kSansCondensedBold, "fonts-dejavu-extra"},
    };
    // The path must equal one of the font constants exactly to earn the package hint; any other
    // path gets the plain message.
    for (const Source& s : kSources)
        if (file == s.file)
            return "cannot open " + file + " (install the Debian package " + s.package + ")";
    return "cannot open " + file;
}

namespace {

// One box pass along rows (dx = 1) or columns of premultiplied ARGB; outside counts as clear.
void boxPass(uint8_t* data, int w, int h, int stride, int r, bool horizontal) {
    const int n = horizontal ? w : h, lines = horizontal ? h : w;
    // Results go back into the same pixels, so each row or column is copied first. The sliding sum
    // later subtracts pixels that have already been overwritten and needs their old values.
    std::vector<uint32_t> line(size_t(n) * 4);
    // The divisor stays at the full window width even at the borders, so shapes fade there. With r
    // = 1, a lone value of 255 inside the line spreads to 85, 85, 85.
    const int div = 2 * r + 1;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> uint8_t* {
            return horizontal ? data + size_t(l) * stride + size_t(i) * 4
                              : data + size_t(i) * stride + size_t(l) * 4;
        };
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c)
                line[size_t(i) * 4 + c] = at(i)[c];
        uint32_t sum[4] = {0, 0, 0, 0};
        // Primes the window for pixel 0, which covers indices 0 to r because everything to the
        // left counts as clear.
        for (int i = 0; i <= r && i < n; ++i)
            for (int c = 0; c < 4; ++c)
                sum[c] += line[size_t(i) * 4 + c];
        for (int i = 0; i < n; ++i) {
            // All four channels share the same window and divisor, and the division rounds down
            // alike, so a colour byte that was at most its alpha stays so and the pixel remains
            // validly premultiplied.
            for (int c = 0; c < 4; ++c)
                at(i)[c] = uint8_t(sum[c] / div);
            // Sliding the window one step adds the pixel entering on the right and removes the one
            // leaving on the left. The cost for each pixel therefore does not grow with the
            // radius.
            int add = i + r + 1, sub = i - r;
            for (int c = 0; c < 4; ++c) {
                if (add < n)
                    sum[c] += line[size_t(add) * 4 + c];
                if (sub >= 0)
                    sum[c] -= line[size_t(sub) * 4 + c];
            }
        }
    }
}

// Faces are keyed by font path alone. Size and rendering options belong to the cairo context, so
// one face serves text of every size.
struct FontCache {
    FT_Library lib = nullptr;
    std::map<std::string, cairo_font_face_t*> faces;
};

cairo_font_face_t* face(const char* file) {
    // FreeType libraries are not shared between threads; each generator thread keeps its own.
    thread_local FontCache cache;
    // The library starts on a thread's first request for a font. FreeType returns zero on success,
    // so any nonzero result is an error.
    if (!cache.lib && FT_Init_FreeType(&cache.lib))
        fail("FreeType failed to start");
    auto it = cache.faces.find(file);
    if (it != cache.faces.end())
        return it->second;
    FT_Face f = nullptr;
    if (FT_New_Face(cache.lib, file, 0, &f))
        fail(cannotOpenFont(file));
    // Cairo does not take over the FreeType face, so f must stay open as long as cf is in use.
    // Closing it here would leave a dead face in the cache.
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(f, 0);
    cache.faces[file] = cf;
    return cf;
}

// Replaces the font, size and font options on the context, and they stay set after the call.
// Hinting is off so that glyph outlines keep their true shape instead of snapping to the pixel
// grid, and grey antialiasing avoids coloured fringes.
void useFont(cairo_t* cr, const char* file, double size) {
    cairo_set_font_face(cr, face(file));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

} // namespace

// Blurs an image surface in place, and the surface must have four bytes per pixel. Three rounds of
// row and column box averages come close to a Gaussian curve at a cost that does not depend on the
// radius.
void blur(cairo_surface_t* s, int radius) {
    if (radius <= 0)
        return;
    // Cairo may hold pending drawing, so it is flushed before the bytes are touched directly. The
    // mark_dirty call at the end tells cairo that they changed.
    cairo_surface_flush(s);
    uint8_t* d = cairo_image_surface_get_data(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    // Each box uses half the requested radius, and three passes add their reach together. A radius
    // of 30 gives r = 15, a window of 31 pixels and a spread of at most 45 pixels on each side.
    // Radii 1 to 3 all end up as r = 1.
    int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(d, w, h, stride, r, true);
        boxPass(d, w, h, stride, r, false);
    }
    cairo_surface_mark_dirty(s);
}

// The callback should only lay down a path, since the colour and the fill are applied here. The
// shape is drawn on a clear temporary surface of width by height, blurred there, then painted onto
// cr with the offset and alpha. Whatever falls outside that surface is lost.
static void paintBlurred(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& shape,
                         Rgb colour, double dx, double dy, int radius, double alpha) {
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* t = cairo_create(tmp);
    shape(t);
    setColor(t, colour);
    cairo_fill(t);
    cairo_destroy(t);
    blur(tmp, radius);
    cairo_save(cr);
    // The temporary surface is a full-size layer in device pixels, so the caller's translation or
    // scale must not move it again. The shape callback therefore needs device coordinates, while a
    // clip set on cr still applies.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, tmp, dx, dy);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(tmp);
}

// Draw the shadow before the object that casts it, because it is painted over whatever is already
// on the context.
void softShadow(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& shape, double dx,
                double dy, int radius, double alpha) {
    paintBlurred(cr, width, height, shape, hex(pal::night0), dx, dy, radius, alpha);
}

// Works like the shadow but without an offset, so the colour spreads evenly around the shape.
void softGlow(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& shape, Rgb colour,
              int radius, double alpha) {
    paintBlurred(cr, width, height, shape, colour, 0, 0, radius, alpha);
}

// The stroke is centred on the rectangle's outline, so half of width falls outside the given box.
// The source and line width remain changed on cr afterwards.
void goldTrim(cairo_t* cr, double x, double y, double w, double h, double radius, double width) {
    cairo_pattern_t* p = linear(x, y, x + w, y + h,
                                {{0, hex(pal::highlight)}, {0.35, hex(pal::gold)}, {1, hex(pal::rimGold1)}});
    roundedRect(cr, x, y, w, h, radius);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

void goldCorner(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Four small petals around a lantern-gold stud.
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // The petals point along the diagonals, at 45, 135, 225 and 315 degrees. Each reaches 0.62
        // s from the centre, well past the stud's radius of 0.32 s, and the stud drawn later
        // covers the point where they meet.
        cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, s * 0.25, -s * 0.2, s * 0.55, -s * 0.12, s * 0.62, 0);
        cairo_curve_to(cr, s * 0.55, s * 0.12, s * 0.25, s * 0.2, 0, 0);
        setColor(cr, hex(pal::rimGold1));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The small inner circle sits up and to the left of the centre, which moves the highlight
    // there and makes the flat disc look domed.
    cairo_pattern_t* p = cairo_pattern_create_radial(-s * 0.12, -s * 0.12, s * 0.02, 0, 0, s * 0.34);
    Rgb a = hex(pal::highlight), b = hex(pal::gold), c = hex(pal::rimGold1);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    cairo_arc(cr, 0, 0, s * 0.32, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    // The path is kept so that the dark outline can follow the same circle.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, darken(hex(pal::wood0), 0.2), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Fills a rounded panel with a radial paper gradient, then adds random fibres and shaded edges.
// The clip set at the start trims every later layer to the panel, so the full paints and stray
// fibre ends need no bounds checks.
void parchment(cairo_t* cr, double x, double y, double w, double h, double radius, uint64_t seed) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    Rgb p0 = hex(pal::parchment0), p1 = hex(pal::parchment1);
    cairo_pattern_t* g = cairo_pattern_create_radial(x + w * 0.38, y + h * 0.32, std::min(w, h) * 0.1,
                                                     x + w * 0.5, y + h * 0.5, std::max(w, h) * 0.75);
    cairo_pattern_add_color_stop_rgb(g, 0, lighten(p0, 0.25).r, lighten(p0, 0.25).g, lighten(p0, 0.25).b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, p0.r, p0.g, p0.b);
    cairo_pattern_add_color_stop_rgb(g, 1, p1.r, p1.g, p1.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Fibres and speckles give the painted paper its tooth.
    Rng rng(seed);
    Rgb fibre = hex(pal::wood2);
    // One fibre for each 180 square units keeps the density equal at any size: a 360 by 200 panel
    // gets 400. Panels smaller than 180 square units get none.
    int fibres = int(w * h / 180);
    cairo_set_line_width(cr, 0.7);
    for (int i = 0; i < fibres; ++i) {
        // The four random values are drawn in the order written: x, y, length, angle. Reordering
        // them would change the texture a given seed produces.
        double fx = x + rng.uniform() * w, fy = y + rng.uniform() * h, len = rng.range(3, 10),
               a = rng.range(-0.4, 0.4);
        cairo_move_to(cr, fx, fy);
        cairo_line_to(cr, fx + std::cos(a) * len, fy + std::sin(a) * len);
        setColor(cr, rng.uniform() < 0.5 ? fibre : hex(pal::highlight), rng.range(0.05, 0.14));
        cairo_stroke(cr);
    }
    // Warm edges and a shade along the top and left where the frame stands above the paper.
    auto edge = [&](double x0, double y0, double x1, double y1, double a) {
        // Past its last stop a linear gradient goes on with that stop's colour, here fully
        // transparent. Painting the whole clip therefore tints only the strip between the two
        // points.
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
        Rgb c = hex(pal::violet0);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    };
    // The top and left strips are 9 units deep and stronger, while the bottom and right strips are
    // 5 units deep at 0.12, which makes the paper look sunk below a frame lit from the upper left.
    edge(x, y, x, y + 9, 0.35);
    edge(x, y, x + 9, y, 0.28);
    edge(x, y + h, x, y + h - 5, 0.12);
    edge(x + w, y, x + w - 5, y, 0.12);
    cairo_restore(cr);
}

namespace {

// Wood grain running along one side of a frame.
void woodGrain(cairo_t* cr, Rng& rng, double gx, double gy, double gw, double gh, bool horizontal) {
    cairo_save(cr);
    cairo_rectangle(cr, gx, gy, gw, gh);
    cairo_clip(cr);
    // Working in across and along lets one loop serve both directions; they are turned back into x
    // and y only when a point is placed.
    double across = horizontal ? gh : gw, along = horizontal ? gw : gh;
    // The line count follows the thickness of the strip: a border of 12 gives int(16.8) + 2 = 18
    // lines. The added 2 keeps some grain on very thin strips.
    int lines = int(across * 1.4) + 2;
    for (int i = 0; i < lines; ++i) {
        double o = rng.uniform() * across, amp = rng.range(0.3, 1.6), ph = rng.uniform() * 6.28,
               f = rng.range(0.01, 0.04);
        cairo_new_path(cr);
        // The slowly waving line is built from straight pieces 4 units long. With f at most 0.04 a
        // full wave takes at least about 157 units, so the pieces look like a smooth curve.
        for (double t = 0; t <= along; t += 4) {
            double off = o + std::sin(t * f + ph) * amp;
            double px = horizontal ? gx + t : gx + off, py = horizontal ? gy + off : gy + t;
            if (t == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        cairo_set_line_width(cr, rng.range(0.5, 1.3));
        setColor(cr, rng.uniform() < 0.6 ? darken(hex(pal::wood0), 0.25) : hex(pal::wood2),
                 rng.range(0.15, 0.35));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Bevel: light on the upper-left edges, shade on the lower right, inside and out.
void frameBevel(cairo_t* cr, double x, double y, double w, double h, double border, double radius,
                double ir) {
    cairo_save(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_pattern_t* bevel = cairo_pattern_create_linear(x, y, x + w, y + h);
    Rgb hi = hex(pal::highlight), lo = darken(hex(pal::wood0), 0.4);
    cairo_pattern_add_color_stop_rgba(bevel, 0, hi.r, hi.g, hi.b, 0.55);
    cairo_pattern_add_color_stop_rgba(bevel, 0.5, hi.r, hi.g, hi.b, 0.05);
    cairo_pattern_add_color_stop_rgba(bevel, 1, lo.r, lo.g, lo.b, 0.7);
    // The path is inset by half of the 1.5 line width, so the outer edge of the stroke meets the
    // frame's outer edge instead of spilling past it.
    roundedRect(cr, x + 0.75, y + 0.75, w - 1.5, h - 1.5, radius);
    cairo_set_source(cr, bevel);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);
    cairo_pattern_t* inner = cairo_pattern_create_linear(x, y, x + w, y + h);
    cairo_pattern_add_color_stop_rgba(inner, 0, lo.r, lo.g, lo.b, 0.8);
    cairo_pattern_add_color_stop_rgba(inner, 0.6, lo.r, lo.g, lo.b, 0.3);
    cairo_pattern_add_color_stop_rgba(inner, 1, hi.r, hi.g, hi.b, 0.45);
    // This path lies 0.75 outside the opening, so the stroke stays on the wood and ends where the
    // opening begins. Its gradient runs dark to light, the reverse of the outer one, because the
    // inner lip faces away from the light at the upper left.
    roundedRect(cr, x + border - 0.75, y + border - 0.75, w - 2 * border + 1.5, h - 2 * border + 1.5, ir);
    cairo_set_source(cr, inner);
    cairo_stroke(cr);
    cairo_pattern_destroy(inner);
    cairo_restore(cr);
}

// Gold brackets hold the corners of the larger frames.
void cornerBrackets(cairo_t* cr, double x, double y, double w, double h, double border) {
    // All bracket sizes scale with the border: a border of 20 gives arms 52 long and 8.4 thick,
    // set in 5.6 from the frame's corner.
    double len = border * 2.6, th = border * 0.42, in = border * 0.28;
    for (int corner = 0; corner < 4; ++corner) {
        // The low bit of corner selects right and the next bit selects bottom. Corner 2 is
        // therefore the lower left, with dx = 1 and dy = -1, and the one bracket shape is mirrored
        // to fit.
        double dx = corner % 2 ? -1 : 1, dy = corner / 2 ? -1 : 1;
        double cx = corner % 2 ? x + w - in : x + in, cy = corner / 2 ? y + h - in : y + in;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, dx, dy);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, len, 0);
        cairo_curve_to(cr, len + th * 0.6, th * 0.5, len, th, len - th * 0.4, th);
        cairo_line_to(cr, th, th);
        cairo_line_to(cr, th, len - th * 0.4);
        cairo_curve_to(cr, th, len, th * 0.5, len + th * 0.6, 0, len);
        cairo_close_path(cr);
        // Restoring here drops the mirroring but keeps the path, because cairo's path is not part
        // of the saved state. The gradient is then set in unmirrored coordinates, so all four
        // brackets are lit from the upper left.
        cairo_restore(cr);
        cairo_pattern_t* p =
            linear(cx - len, cy - len, cx + len, cy + len,
                   {{0, hex(pal::highlight)}, {0.5, hex(pal::gold)}, {1, hex(pal::rimGold1)}});
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, darken(hex(pal::wood0), 0.3), 0.85);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

} // namespace

// Paints only the ring between the outer and inner outlines and leaves the opening untouched. The
// layers go on in a fixed order: body, grain, bevel, inlay, brackets, studs, each covering part of
// the one before.
void woodFrame(cairo_t* cr, double x, double y, double w, double h, double border, double radius,
               uint64_t seed) {
    cairo_save(cr);
    // The opening gets tighter corners than the outside: radius 16 with border 20 gives 16 - 12 =
    // 4. The floor of 2 keeps the corners slightly round on wide borders.
    double ir = std::max(2.0, radius - border * 0.6);
    // The frame body, lit from the upper left.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, x, y, w, h, radius);
    roundedRect(cr, x + border, y + border, w - 2 * border, h - 2 * border, ir);
    cairo_pattern_t* body = linear(x, y, x + w * 0.6, y + h,
                                   {{0, hex(pal::wood2)}, {0.45, hex(pal::wood1)}, {1, hex(pal::wood0)}});
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_clip(cr);
    // Wood grain runs along each side of the frame.
    Rng rng(seed);
    // The top and bottom strips span the full width and the side strips fit between them, so the
    // grain does not cross in the corners. All four share one generator, so their order affects
    // the pattern.
    woodGrain(cr, rng, x, y, w, border, true);
    woodGrain(cr, rng, x, y + h - border, w, border, true);
    woodGrain(cr, rng, x, y + border, border, h - 2 * border, false);
    woodGrain(cr, rng, x + w - border, y + border, border, h - 2 * border, false);
    cairo_restore(cr);
    frameBevel(cr, x, y, w, h, border, radius, ir);
    // A thin gold inlay halfway across the frame.
    double m = border * 0.42;
    goldTrim(cr, x + m, y + m, w - 2 * m, h - 2 * m, std::max(2.0, radius - m), border > 14 ? 1.6 : 1.1);
    // Borders thinner than 12 get the corner studs alone.
    if (border >= 12)
        cornerBrackets(cr, x, y, w, h, border);
    // Studs grow with the border but never use a size below 8: a border of 20 gives 23, and a
    // border of 5 would give 5.75 and is raised to 8. They come last so that they cover the
    // bracket corners and the inlay.
    double cs = std::max(8.0, border * 1.15);
    goldCorner(cr, x + border * 0.45, y + border * 0.45, cs);
    goldCorner(cr, x + w - border * 0.45, y + border * 0.45, cs);
    goldCorner(cr, x + border * 0.45, y + h - border * 0.45, cs);
    goldCorner(cr, x + w - border * 0.45, y + h - border * 0.45, cs);
}

// Draws a pointed lens shape 3 s wide and 1.6 s high with a round gem in the middle. Shapes scale
// with s, while both outlines keep a line width of 1 before any scaling by the caller.
void medallion(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_move_to(cr, -s * 1.5, 0);
    cairo_curve_to(cr, -s * 0.8, -s * 0.35, -s * 0.5, -s * 0.75, 0, -s * 0.8);
    cairo_curve_to(cr, s * 0.5, -s * 0.75, s * 0.8, -s * 0.35, s * 1.5, 0);
    cairo_curve_to(cr, s * 0.8, s * 0.35, s * 0.5, s * 0.75, 0, s * 0.8);
    cairo_curve_to(cr, -s * 0.5, s * 0.75, -s * 0.8, s * 0.35, -s * 1.5, 0);
    cairo_close_path(cr);
    cairo_pattern_t* p =
        linear(-s, -s, s, s, {{0, hex(pal::highlight)}, {0.45, hex(pal::gold)}, {1, hex(pal::rimGold1)}});
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, darken(hex(pal::wood0), 0.3), 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_pattern_t* gem = cairo_pattern_create_radial(-s * 0.15, -s * 0.15, s * 0.05, 0, 0, s * 0.5);
    Rgb a = hex(pal::highlight), b = hex(pal::amber), c = hex(0xa8421c);
    cairo_pattern_add_color_stop_rgb(gem, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(gem, 0.5, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(gem, 1, c.r, c.g, c.b);
    cairo_arc(cr, 0, 0, s * 0.45, 0, 2 * M_PI);
    cairo_set_source(cr, gem);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gem);
    setColor(cr, hex(0x5a2a10), 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// State 1 brightens the button, state 2 darkens it and moves it down, and any other value gives
// the normal look. cool swaps the amber glass for pale blue and leaves the gold bezel alone.
void glassButton(cairo_t* cr, double x, double y, double w, double h, double radius, int state, bool cool) {
    // The shift comes before any geometry is worked out, so bezel, glass, glow and gloss all move
    // together by one unit. A sheet frame needs that much room below the button.
    if (state == 2)
        y += 1;
    Rgb top = cool ? hex(0xdfe6f7) : lighten(hex(pal::gold), 0.25);
    Rgb mid = cool ? hex(0xb3bfdc) : hex(pal::amber);
    Rgb bot = cool ? hex(0x7f8bb0) : hex(pal::ember);
    if (state == 1) {
        top = lighten(top, 0.35);
        mid = lighten(mid, 0.22);
        bot = lighten(bot, 0.15);
    } else if (state == 2) {
        top = darken(top, 0.12);
        mid = darken(mid, 0.18);
        bot = darken(bot, 0.22);
    }
    // Gold bezel.
    roundedRect(cr, x, y, w, h, radius);
    cairo_pattern_t* bez =
        linear(x, y, x + w * 0.3, y + h,
               {{0, hex(pal::highlight)}, {0.4, hex(pal::gold)}, {1, darken(hex(pal::rimGold1), 0.2)}});
    cairo_set_source(cr, bez);
    cairo_fill(cr);
    cairo_pattern_destroy(bez);
    // The bezel is 8 percent of the shorter side with a minimum of 2: a 100 by 40 button gets 3.2,
    // and a 20 by 20 one would get 1.6 and is raised to 2.
    double b = std::max(2.0, std::min(w, h) * 0.08);
    double gx = x + b, gy = y + b, gw = w - 2 * b, gh = h - 2 * b, gr = std::max(1.0, radius - b);
    roundedRect(cr, gx, gy, gw, gh, gr);
    cairo_pattern_t* glass = linear(gx, gy, gx, gy + gh, {{0, top}, {0.5, mid}, {1, bot}});
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    // The lantern glows from inside: a warm core low in the glass.
    cairo_save(cr);
    roundedRect(cr, gx, gy, gw, gh, gr);
    cairo_clip(cr);
    // The glow is centred at 90 percent of the glass height and reaches 0.55 of its width, so on a
    // wide button it extends beyond the glass. The clip cuts it off before it reaches the bezel.
    cairo_pattern_t* core =
        cairo_pattern_create_radial(gx + gw / 2, gy + gh * 0.9, 1, gx + gw / 2, gy + gh * 0.9, gw * 0.55);
    Rgb cc = cool ? hex(0xffffff) : hex(pal::highlight);
    double ca = state == 1 ? 0.7 : state == 2 ? 0.25 : 0.45;
    cairo_pattern_add_color_stop_rgba(core, 0, cc.r, cc.g, cc.b, ca);
    cairo_pattern_add_color_stop_rgba(core, 1, cc.r, cc.g, cc.b, 0);
    cairo_set_source(cr, core);
    cairo_paint(cr);
    cairo_pattern_destroy(core);
    // Gloss on the upper half, strongest at the upper left.
    double ga = state == 2 ? 0.22 : state == 1 ? 0.6 : 0.45;
    roundedRect(cr, gx + 2, gy + 1.5, gw - 4, gh * 0.46, std::max(1.0, gr - 1));
    cairo_pattern_t* gloss = cairo_pattern_create_linear(gx, gy, gx, gy + gh * 0.5);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, ga);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, ga * 0.15);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
    // The half-unit inset puts the one-unit outline wholly inside the glass edge. It starts from
    // bot after the state change, so the rim brightens and darkens with the button.
    roundedRect(cr, gx + 0.5, gy + 0.5, gw - 1, gh - 1, gr);
    setColor(cr, darken(bot, 0.35), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha) {
    // Animated callers shrink the star towards nothing at the ends of its run, so tiny or fully
    // transparent sparkles are skipped here.
    if (r <= 0.2 || alpha <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 0.8);
    Rgb g = hex(pal::gold);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(halo, 0.4, g.r, g.g, g.b, alpha * 0.35);
    cairo_pattern_add_color_stop_rgba(halo, 1, g.r, g.g, g.b, 0);
    cairo_arc(cr, 0, 0, r * 0.8, 0, 2 * M_PI);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_new_path(cr);
    // Both control points of each curve share one spot close to the centre, which pulls the sides
    // inwards and leaves four thin points. A larger k would make the star fatter.
    double k = r * 0.16;
    cairo_move_to(cr, 0, -r);
    cairo_curve_to(cr, k, -k, k, -k, r, 0);
    cairo_curve_to(cr, k, k, k, k, 0, r);
    cairo_curve_to(cr, -k, k, -k, k, -r, 0);
    cairo_curve_to(cr, -k, -k, -k, -k, 0, -r);
    cairo_close_path(cr);
    Rgb hl = hex(pal::highlight);
    cairo_set_source_rgba(cr, hl.r, hl.g, hl.b, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The lantern is drawn in its own units, with the cap from y = 0 and the base ending at y = 46,
// and s scales them all. The hanging ring reaches up to about y = -8, so leave room above top.
void lanternIcon(cairo_t* cr, double cx, double top, double s, double glow) {
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, s, s);
    // The glow is made on its own canvas so that only it gets blurred. The disc has radius 22 and
    // a blur of 30 spreads at most 45, so it ends by 67 from the centre, inside the 100 available.
    Canvas halo(200, 200);
    cairo_arc(halo.cr, 100, 100, 22, 0, 2 * M_PI);
    setColor(halo.cr, hex(pal::amber));
    cairo_fill(halo.cr);
    blur(halo.surface, 30);
    // The offset places the canvas centre at (0, 24), the middle of the lantern body. The glow
    // argument sets its strength as the paint's alpha.
    cairo_set_source_surface(cr, halo.surface, -100, -100 + 24);
    cairo_paint_with_alpha(cr, glow);
    roundedRect(cr, -12, 0, 24, 7, 3);
    setColor(cr, hex(pal::rimGold1));
    cairo_fill(cr);
    cairo_move_to(cr, -13, 7);
    cairo_curve_to(cr, -17, 20, -17, 30, -11, 40);
    cairo_line_to(cr, 11, 40);
    cairo_curve_to(cr, 17, 30, 17, 20, 13, 7);
    cairo_close_path(cr);
    cairo_pattern_t* glass =
        linear(-15, 7, 15, 40, {{0, hex(pal::highlight)}, {0.5, hex(pal::gold)}, {1, hex(pal::ember)}});
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    // The ribs lean inwards on the way down: the outer ones start at 8.4 from the middle and end
    // at 7. All three are collected in one path and stroked together.
    for (double x : {-7.0, 0.0, 7.0}) {
        cairo_move_to(cr, x * 1.2, 7);
        cairo_line_to(cr, x, 40);
    }
    setColor(cr, hex(pal::rimGold1), 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    roundedRect(cr, -14, 39, 28, 7, 3);
    setColor(cr, hex(pal::rimGold1));
    cairo_fill(cr);
    cairo_arc(cr, 0, -3, 4, 0, 2 * M_PI);
    setColor(cr, hex(pal::rimGold1));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void coinIcon(cairo_t* cr, double cx, double cy, double r, double shine) {
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* rim = linear(cx - r, cy - r, cx + r, cy + r,
                                  {{0, hex(pal::highlight)}, {0.4, hex(pal::gold)}, {1, hex(0x8a6420)}});
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * M_PI);
    // The inner disc runs dark to light, opposite to the rim, so the face looks pressed into the
    // coin.
    cairo_pattern_t* face =
        linear(cx - r, cy - r, cx + r, cy + r,
               {{0, hex(pal::rimGold1)}, {0.6, hex(pal::gold)}, {1, hex(pal::highlight)}});
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // An embossed four-point star: the lantern's spark.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The star has its points at s and its notches at k on both axes. For a coin of radius 20
    // these are 10 and 2.2.
    double s = r * 0.5, k = s * 0.22;
    cairo_move_to(cr, 0, -s);
    cairo_line_to(cr, k, -k);
    cairo_line_to(cr, s, 0);
    cairo_line_to(cr, k, k);
    cairo_line_to(cr, 0, s);
    cairo_line_to(cr, -k, k);
    cairo_line_to(cr, -s, 0);
    cairo_line_to(cr, -k, -k);
    cairo_close_path(cr);
    setColor(cr, hex(0x9a6e22), 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
    setColor(cr, hex(0x6a4a18), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // At exactly 0 and 1 no band is drawn, so the first and last steps of an animation can match
    // the resting coin.
    if (shine > 0 && shine < 1) {
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_clip(cr);
        // The band's centre travels from 1.6 r left of the coin to 1.6 r right of it. At shine =
        // 0.5 p is 0 and the band crosses the middle. The clip just above keeps the light on the
        // coin.
        double p = -r * 1.6 + shine * r * 3.2;
        cairo_pattern_t* band =
            cairo_pattern_create_linear(cx + p - r * 0.4, cy - r, cx + p + r * 0.4, cy + r);
        cairo_pattern_add_color_stop_rgba(band, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(band, 0.5, 1, 1, 0.9, 0.75);
        cairo_pattern_add_color_stop_rgba(band, 1, 1, 1, 1, 0);
        cairo_set_source(cr, band);
        cairo_paint(cr);
        cairo_pattern_destroy(band);
    }
    cairo_restore(cr);
}

void gemIcon(cairo_t* cr, int kind, double cx, double cy, double r, double shine) {
    static const uint32_t base[5] = {pal::gold, pal::ruby, pal::sapphire, pal::emerald, 0xcfdcf2};
    // An out-of-range kind uses the nearest entry, so 7 draws the last colour and -1 the first.
    Rgb c = hex(base[std::clamp(kind, 0, 4)]);
    cairo_save(cr);
    // The second save holds only the move to unit coordinates, where the gem spans about -1 to 1.
    // It is undone before the outline is stroked, while the outer save protects the caller's line
    // settings.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r, r);
    // Outline of a brilliant seen from the side: a table, the crown and the pavilion.
    const double pts[5][2] = {{-0.5, -0.72}, {0.5, -0.72}, {0.95, -0.2}, {0, 0.95}, {-0.95, -0.2}};
    auto poly = [&](std::initializer_list<std::pair<double, double>> p) {
        bool first = true;
        for (auto [px, py] : p) {
            if (first)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
            first = false;
        }
        cairo_close_path(cr);
    };
    // The whole silhouette is filled first, so the soft edges where two facets meet show the gem's
    // own colour instead of the background.
    poly({{pts[0][0], pts[0][1]},
          {pts[1][0], pts[1][1]},
          {pts[2][0], pts[2][1]},
          {pts[3][0], pts[3][1]},
          {pts[4][0], pts[4][1]}});
    setColor(cr, c);
    cairo_fill(cr);
    // Facets, lighter where they face the upper left.
    poly({{-0.5, -0.72}, {0.5, -0.72}, {0.3, -0.2}, {-0.3, -0.2}});
    setColor(cr, lighten(c, 0.45));
    cairo_fill(cr);
    poly({{-0.5, -0.72}, {-0.3, -0.2}, {-0.95, -0.2}});
    setColor(cr, lighten(c, 0.3));
    cairo_fill(cr);
    poly({{0.5, -0.72}, {0.95, -0.2}, {0.3, -0.2}});
    setColor(cr, darken(c, 0.1));
    cairo_fill(cr);
    poly({{-0.95, -0.2}, {-0.3, -0.2}, {0, 0.95}});
    setColor(cr, lighten(c, 0.12));
    cairo_fill(cr);
    poly({{0.3, -0.2}, {0.95, -0.2}, {0, 0.95}});
    setColor(cr, darken(c, 0.35));
    cairo_fill(cr);
    poly({{-0.3, -0.2}, {0.3, -0.2}, {0, 0.95}});
    setColor(cr, darken(c, 0.15));
    cairo_fill(cr);
    // The outline is laid down while the unit scale is active and stroked after the restore. The
    // path survives the restore, so the line width below is in the caller's units: 0.9 for r = 10,
    // and 0.8 at the least for small gems.
    poly({{pts[0][0], pts[0][1]},
          {pts[1][0], pts[1][1]},
          {pts[2][0], pts[2][1]},
          {pts[3][0], pts[3][1]},
          {pts[4][0], pts[4][1]}});
    cairo_restore(cr);
    setColor(cr, darken(c, 0.5), 0.85);
    cairo_set_line_width(cr, std::max(0.8, r * 0.09));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The sparkle moves from half a radius left of the centre to half a radius right, and the sine
    // makes it grow and fade. Its size peaks at 0.55 r halfway and falls to nothing at both ends.
    if (shine > 0 && shine < 1)
        sparkle(cr, cx - r * 0.5 + shine * r, cy - r * 0.45, r * 0.55 * std::sin(shine * M_PI), 1.0);
}

void chainIcon(cairo_t* cr, double cx, double cy, double w, double h, double shine) {
    // The beads must fit both ways, so the tighter side decides: for 100 by 50 the choice is
    // between 14 and 16, and r is 14.
    double r = std::min(h * 0.28, w * 0.16);
    double xs[3] = {cx - w * 0.32, cx, cx + w * 0.32};
    double ys[3] = {cy + h * 0.16, cy - h * 0.16, cy + h * 0.16};
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The first pass lays a wide, dim line and the second a thin bright one over it, which reads
    // as a glowing thread. The beads are drawn afterwards and hide its corners.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, xs[0], ys[0]);
        cairo_line_to(cr, xs[1], ys[1]);
        cairo_line_to(cr, xs[2], ys[2]);
        if (pass == 0) {
            setColor(cr, hex(pal::ember), 0.6);
            cairo_set_line_width(cr, r * 0.9);
        } else {
            setColor(cr, hex(pal::highlight));
            cairo_set_line_width(cr, r * 0.35);
        }
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) {
        cairo_pattern_t* p =
            cairo_pattern_create_radial(xs[i] - r * 0.35, ys[i] - r * 0.35, r * 0.1, xs[i], ys[i], r);
        Rgb a = hex(pal::highlight), b = hex(pal::amber), d = hex(0xa8521c);
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 0.45, b.r, b.g, b.b);
        cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
        cairo_arc(cr, xs[i], ys[i], r, 0, 2 * M_PI);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, hex(0x6a3414), 0.8);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    if (shine > 0 && shine < 1) {
        // A spark runs along the links.
        double t = shine * 2, px, py;
        int seg = t < 1 ? 0 : 1;
        double f = t - seg;
        px = xs[seg] + (xs[seg + 1] - xs[seg]) * f;
        py = ys[seg] + (ys[seg + 1] - ys[seg]) * f;
        sparkle(cr, px, py, r * 1.1, 1.0);
    }
    cairo_restore(cr);
}

// Recolours a 32-bit ARGB image surface in place, scaling saturation, brightness and opacity.
// alpha should lie in 0..1, since a larger value can push a channel beyond its 8 bits when the
// pixel is packed again.
void shade(cairo_surface_t* s, double saturation, double brightness, double alpha) {
    cairo_surface_flush(s);
    uint8_t* d = cairo_image_surface_get_data(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    Rgb night = hex(pal::night2);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(d + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t px = row[x];
            double a = (px >> 24) / 255.0;
            // Fully clear pixels have no colour to recover, and the next step would divide by
            // zero.
            if (a <= 0)
                continue;
            // Cairo stores colour already multiplied by alpha, so it is divided out before the
            // colour maths. In 0x80400000 red is 64 and alpha 128, which gives a true red of 0.5.
            double r = ((px >> 16) & 0xFF) / 255.0 / a, g = ((px >> 8) & 0xFF) / 255.0 / a,
                   b = (px & 0xFF) / 255.0 / a;
            // The weights add up to 1, so a grey pixel keeps its value and changing the saturation
            // has no effect on it.
            double l = 0.3 * r + 0.59 * g + 0.11 * b;
            // Saturation 0 leaves only the grey level l and 1 keeps the colour. As brightness
            // drops, up to 0.6 of the night colour is added, so dimmed art turns towards night
            // instead of black; brightness 1 adds none.
            r = (l + (r - l) * saturation) * brightness + night.r * (1 - brightness) * 0.6;
            g = (l + (g - l) * saturation) * brightness + night.g * (1 - brightness) * 0.6;
            b = (l + (b - l) * saturation) * brightness + night.b * (1 - brightness) * 0.6;
            double na = a * alpha;
            // Clamping to 1 before multiplying by the new alpha keeps every colour byte at or
            // below the alpha byte, as premultiplied pixels require. Adding 0.5 rounds to the
            // nearest value.
            auto q = [&](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * na * 255 + 0.5); };
            row[x] = (uint32_t(na * 255 + 0.5) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Leaves the outline of the text on cr as the current path, so the caller can fill it, stroke it
// or do both. The baseline is the y of the letters' feet, not of the top of the text.
void textPath(cairo_t* cr, const std::string& utf8, const char* fontFile, double size, double cx,
              double baseline) {
    useFont(cr, fontFile, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    // Centring uses the advance width, which includes the space around the glyphs, so the visible
    // ink can sit slightly to one side of cx.
    cairo_move_to(cr, cx - e.x_advance / 2, baseline);
    cairo_text_path(cr, utf8.c_str());
}

// Fills with whatever source is set on cr, so choose the colour first.
void drawText(cairo_t* cr, const std::string& utf8, const char* fontFile, double size, double cx,
              double baseline) {
    textPath(cr, utf8, fontFile, size, cx, baseline);
    cairo_fill(cr);
}

// Returns the same advance width that textPath centres by, so a fit test made with it agrees with
// the drawn text. It also leaves the measured font set on cr.
double textWidth(cairo_t* cr, const std::string& utf8, const char* fontFile, double size) {
    useFont(cr, fontFile, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    return e.x_advance;
}

Canvas& add(Pictures& out, const std::string& rel, int width, int height, bool alpha) {
    // The canvas lives on the heap behind its own pointer, so the returned reference stays good
    // when later calls make the list grow and move its entries.
    out.push_back({rel, std::make_unique<Canvas>(width, height), alpha});
    return *out.back().canvas;
}

namespace {

// Sheets whose rows or frames the game reads: the least it needs of each.
struct SheetNeed {
    const char* name;
    // frames counts the whole sheet, not one row, so {3, 3} is met by a single column of three
    // frames.
    int rows, frames;
};
// Names are compared with the file name without its folder and extension. A sheet not listed here
// may have no key, but if it has one its grid is still checked.
const SheetNeed kNeeds[] = {{"button", 3, 3},
                            {"but_big", 3, 3},
                            {"gmenu_buts", 6, 6},
                            {"mmenu_adventure", 3, 3},
                            {"mmenu_options", 3, 3},
                            {"mmenu_quickplay", 3, 3},
                            {"mmenu_exit", 3, 3},
                            {"chplayer_but", 3, 3},
                            {"chplayer_goblet", 3, 3},
                            {"ingame_but", 3, 3},
                            {"checkbox", 1, 2},
                            {"medals", 3, 3},
                            {"small_awards", 6, 6},
                            {"small_awards_shaded", 1, 6},
                            {"longest_line", 1, 1},
                            {"sorter", 1, 2},
                            {"ingame_timer_full", 1, 1},
                            {"interface_shining", 1, 2},
                            {"buy_cooper", 1, 1},
                            {"buy_gold", 1, 1},
                            {"buy_silver", 1, 1}};

constexpr uintmax_t kReaderLimit = 3145728; // the game's start-up file buffer

} // namespace

// Checks every picture before anything is written. The code after each fail call relies on fail
// not returning; the frame size test, for instance, protects the divisions below it.
void checkSheets(const Context& ctx, const Pictures& pictures) {
    auto keys = readInterfaceKeys(ctx);
    for (const Picture& p : pictures) {
        // Cuts the folders and everything from the first dot, so a path ending in /button.png
        // gives button. A path without a slash also works, because npos + 1 wraps round to 0.
        std::string base = p.rel.substr(p.rel.find_last_of('/') + 1);
        base = base.substr(0, base.find('.'));
        auto it = keys.find(base);
        const int w = p.canvas->width, h = p.canvas->height;
        // The limit is on the decoded size at four bytes a pixel, whatever the PNG takes on disk.
        // A 2400 by 2500 sheet is exactly 24,000,000 bytes and passes.
        if (size_t(w) * size_t(h) * 4 > 24u * 1000 * 1000)
            fail(p.rel + " is too large to decode");
        const SheetNeed* need = nullptr;
        for (const SheetNeed& n : kNeeds)
            if (base == n.name)
                need = &n;
        if (it == keys.end()) {
            // Without its key the game loads this sheet as one plain picture (or not at all).
            if (need)
                fail("30-interface.ini: " + base + " needs its frame size");
            continue;
        }
        // Values below 1 are refused because the conversion to int would turn 0.5 into 0, and the
        // remainder test below would then divide by zero.
        if (it->second.size() != 2 || it->second[0] < 1 || it->second[1] < 1)
            fail("30-interface.ini: " + base + " needs a frame width and height");
        int fw = int(it->second[0]), fh = int(it->second[1]);
        if (w % fw || h % fh)
            fail(p.rel + ": " + std::to_string(w) + "x" + std::to_string(h) + " is not a grid of " +
                 std::to_string(fw) + "x" + std::to_string(fh) + " frames");
        // Rows and the total are tested separately: a checkbox sheet of one row needs two columns,
        // while two rows of one column also give its two frames.
        if (need && (h / fh < need->rows || (w / fw) * (h / fh) < need->frames))
            fail(p.rel + ": the game needs " + std::to_string(need->rows) + " rows and " +
                 std::to_string(need->frames) + " frames");
    }
}

// All sheets are checked first, so a bad grid stops the run before any picture of this list is
// written.
void writeAll(const Context& ctx, const Pictures& pictures) {
    checkSheets(ctx, pictures);
    for (const Picture& p : pictures) {
        writePng(ctx, p.rel, p.canvas->surface, p.alpha);
        // The compressed size is known only once the PNG exists, so this check has to follow the
        // write. A file of exactly the limit is refused too.
        if (std::filesystem::file_size(ctx.out / p.rel) >= kReaderLimit)
            fail(p.rel + " is larger than the game's file reader takes");
    }
}

// Reads lines of the form key = numbers into a map. If a key appears twice the later line wins,
// and a value that does not start with a number gives an empty list, which checkSheets rejects for
// a sheet of that name.
std::map<std::string, std::vector<double>> readInterfaceKeys(const Context& ctx) {
    std::map<std::string, std::vector<double>> keys;
    std::istringstream in(readSource(ctx, "gameini/30-interface.ini"));
    std::string line;
    while (std::getline(in, line)) {
        size_t c = line.find("//");
        // Comments are cut before the search for the equals sign, so a commented-out key is
        // skipped. A double slash inside quotes is cut as well.
        if (c != std::string::npos)
            line.resize(c);
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = line.substr(0, eq);
        key.erase(std::remove_if(key.begin(), key.end(), [](unsigned char ch) { return std::isspace(ch); }),
                  key.end());
        std::string value = line.substr(eq + 1);
        // Quotes become spaces so the stream can read the numbers inside them: "64 32" gives 64
        // and 32. Reading stops at the first thing that is not a number, so "64,32" yields only
        // 64.
        std::replace(value.begin(), value.end(), '"', ' ');
        std::istringstream v(value);
        std::vector<double> nums;
        double d;
        while (v >> d)
            nums.push_back(d);
        keys[key] = nums;
    }
    return keys;
}

// The position follows the transform active on dst. The save and restore keep the caller's colour
// or pattern from being replaced by the picture.
void blit(cairo_t* dst, cairo_surface_t* src, double x, double y) {
    cairo_save(dst);
    cairo_set_source_surface(dst, src, x, y);
    cairo_paint(dst);
    cairo_restore(dst);
}

} // namespace contentgen::ui
