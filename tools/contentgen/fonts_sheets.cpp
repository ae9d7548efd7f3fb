// Font sheets rendered with FreeType from DejaVu, and the code page table that tells the
// game which character each glyph cell holds. The game measures every glyph from the
// alpha channel (a column counts when some pixel is above 10 % alpha) and takes the first
// run of such columns, so every glyph here is white, sits centred in its cell and has no
// empty column inside it.
#include "ui_fonts.h"

#include "text_TitlesSource.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace contentgen::ui {
namespace {

// Above the game's 10 % ink threshold even if a texture keeps only four bits of alpha.
constexpr uint8_t kBridgeAlpha = 48;
// 10 % of 255 is 25.5, so 26 is the first whole value above it. Every ink test here compares with
// >=.
constexpr uint8_t kInkAlpha = 26; // smallest alpha the game counts as ink

// Decides both the blank margin renderGlyph demands around the ink and the layer placeCell puts
// beneath the white glyph; Plain has no such layer.
enum class Look { Plain, Outline, Glow };

struct FontSpec {
    const char* sheet; // image name without extension
    const char* file;
    int pixels;
    int cellW, cellH;
    int baseline; // from the cell top
    int pad;      // room kept around the ink for the outline or glow
    Look look;
};

// The sheet name does more than name the PNG: it also forms the "_params" key and is compared in
// lightColour and darkColour, so a rename must reach all of them. Every sheet is 16 x 16 cells,
// which makes font0 896 x 768 pixels.
const FontSpec kSpecs[] = {
    {"font0", kSansBold, 34, 56, 48, 36, 3, Look::Outline},
    {"font1", kSansCondensedBold, 15, 26, 24, 18, 3, Look::Plain},
    {"font1_glow", kSansCondensedBold, 15, 26, 24, 18, 3, Look::Glow},
    {"font2", kSans, 11, 16, 16, 12, 1, Look::Plain},
};

std::string hex16(char16_t ch) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", unsigned(ch));
    return buf;
}

struct Cell {
    std::vector<float> alpha; // cellW x cellH
};

// Returns the glyph's coverage placed in its cell, or fails when it cannot fit.
Cell renderGlyph(FT_Face face, const FontSpec& s, char16_t ch) {
    Cell cell{std::vector<float>(size_t(s.cellW) * s.cellH, 0.f)};
    // Controls, the space, DEL and the no-break space get a blank cell. Codes 0x80 to 0x9F are
    // blank only when the face lacks them; any other missing character is an error.
    if (ch < 33 || ch == 0x7F || ch == 0xA0 || (ch >= 0x80 && ch < 0xA0 && FT_Get_Char_Index(face, ch) == 0))
        return cell;
    if (FT_Get_Char_Index(face, ch) == 0)
        fail(std::string(s.sheet) + ": DejaVu has no glyph for U+" + hex16(ch));
    if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT))
        fail(std::string(s.sheet) + ": cannot render U+" + hex16(ch));
    const FT_Bitmap& bm = face->glyph->bitmap;
    // bitmap_top counts upwards from the baseline while rows count downwards: with baseline 36 and
    // bitmap_top 25 the first row lands on row 11.
    int top = s.baseline - face->glyph->bitmap_top;
    // Trim empty columns so the ink always starts at `pad`.
    int first = int(bm.width), last = -1;
    for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x)
            if (bm.buffer[y * bm.pitch + x]) {
                first = std::min(first, int(x));
                last = std::max(last, int(x));
            }
    // A glyph without ink leaves its cell blank here; buildFontSheets rejects that later if the
    // character is printable.
    if (last < 0)
        return cell;
    int inkW = last - first + 1;
    int margin = s.look == Look::Plain ? 0 : s.pad;
    // The margin is needed on both sides: in font0 ink may be at most 56 - 2 * 3 = 50 pixels wide,
    // while Plain glyphs may fill the whole cell.
    if (inkW + 2 * margin > s.cellW)
        fail(std::string(s.sheet) + ": U+" + hex16(ch) + " is " + std::to_string(inkW) +
             " px wide, too wide for its cell");
    // Ink centred in its cell: text meshes are centred on their cells' extent, so equal
    // blanks on both sides keep centred captions centred on their ink.
    int x0 = (s.cellW - inkW) / 2;
    for (unsigned y = 0; y < bm.rows; ++y) {
        int cy = top + int(y);
        for (int x = first; x <= last; ++x) {
            uint8_t v = bm.buffer[y * bm.pitch + x];
            if (!v)
                continue;
            // The glow may fade against the cell's top and bottom; ink and outlines may not.
            int vmargin = s.look == Look::Outline ? margin : s.look == Look::Glow ? 1 : 0;
            if (cy < vmargin || cy >= s.cellH - vmargin)
                fail(std::string(s.sheet) + ": U+" + hex16(ch) + " leaves its cell vertically");
            // Subtracting first drops the bitmap's empty left columns, so the leftmost inked
            // column lands exactly on x0.
            cell.alpha[size_t(cy) * s.cellW + size_t(x0 + x - first)] = v / 255.f;
        }
    }
    return cell;
}

// Grows coverage by `r` pixels (for the outline) with a soft edge.
std::vector<float> dilate(const std::vector<float>& a, int w, int h, double r) {
    std::vector<float> out(a.size(), 0.f);
    int R = int(std::ceil(r));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -R; dy <= R; ++dy)
                for (int dx = -R; dx <= R; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                        continue;
                    double d = std::sqrt(double(dx * dx + dy * dy));
                    // Weight is 1 up to r - 0.5 and falls to 0 at r + 0.5. With r = 2.2 a pixel 2
                    // away still gets 0.7 and one 3 away gets nothing, so the outline fits inside
                    // font0's pad of 3.
                    float k = float(std::clamp(r + 0.5 - d, 0.0, 1.0));
                    best = std::max(best, a[size_t(sy) * w + sx] * k);
                }
            out[size_t(y) * w + x] = best;
        }
    return out;
}

// Box blur in two passes, rows into tmp and then columns into out, which costs far less than a
// full square per pixel.
std::vector<float> soften(const std::vector<float>& a, int w, int h, int r) {
    std::vector<float> tmp(a.size()), out(a.size());
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<float>& src = pass == 0 ? a : tmp;
        std::vector<float>& dst = pass == 0 ? tmp : out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                int n = 0;
                for (int d = -r; d <= r; ++d) {
                    int sx = pass == 0 ? x + d : x, sy = pass == 0 ? y : y + d;
                    // Samples beyond the edge count in the divisor but add nothing, so the glow
                    // fades towards the cell border as if everything outside were transparent.
                    ++n;
                    if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                        sum += src[size_t(sy) * w + sx];
                }
                dst[size_t(y) * w + x] = sum / float(n);
            }
    }
    return out;
}

// Writes one finished cell into the sheet (premultiplied ARGB) and closes inner gaps.
void placeCell(Canvas& sheet, const FontSpec& s, int glyph, const Cell& cell) {
    const int w = s.cellW, h = s.cellH;
    std::vector<float> fill = cell.alpha, under(fill.size(), 0.f);
    Rgb underColour{1, 1, 1};
    if (s.look == Look::Outline) {
        // The layer beneath is built from the glyph's own coverage, so it always follows its
        // shape. The glow spreads by 1 pixel and then blurs by 2, which matches its horizontal pad
        // of 3.
        under = dilate(fill, w, h, 2.2);
        underColour = hex(0x2a1a3a);
    } else if (s.look == Look::Glow) {
        under = soften(dilate(fill, w, h, 1.0), w, h, 2);
        // The blur thins the glow out, so it is strengthened again and capped at full alpha.
        for (float& v : under)
            v = std::min(1.f, v * 1.4f);
        underColour = hex(pal::gold);
    }
    std::vector<uint32_t> px(size_t(w) * h, 0);
    for (size_t i = 0; i < px.size(); ++i) {
        // The white glyph lies over the coloured layer, which shows only where the glyph lets it
        // through: fa = 0.5 over a full layer gives ua = 0.5 and a total alpha of 1.
        double fa = fill[i], ua = under[i] * (1 - fa), a = fa + ua;
        if (a <= 0)
            continue;
        double r = fa + underColour.r * ua, g = fa + underColour.g * ua,
               b = fa + underColour.b * ua; // premultiplied
        auto q = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
        px[i] = (q(a) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
    }
    // The game stops measuring at the first column without ink: bridge gaps (quotes, the
    // ellipsis) with one faint pixel on the glyph's middle row.
    int firstCol = -1, lastCol = -1, top = h, bottom = -1;
    auto colInk = [&](int x) {
        for (int y = 0; y < h; ++y)
            if ((px[size_t(y) * w + x] >> 24) >= kInkAlpha)
                return true;
        return false;
    };
    // Measured on the finished pixels, so a gap already covered by outline or glow needs no
    // bridge.
    for (int x = 0; x < w; ++x)
        if (colInk(x)) {
            if (firstCol < 0)
                firstCol = x;
            lastCol = x;
            for (int y = 0; y < h; ++y)
                if ((px[size_t(y) * w + x] >> 24) >= kInkAlpha) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        }
    // A blank cell leaves firstCol at -1 and skips the loop. Every gap column gets its pixel on
    // the same row; for ink on rows 10 to 16 that is row 13.
    for (int x = firstCol + 1; firstCol >= 0 && x < lastCol; ++x)
        if (!colInk(x)) {
            size_t i = size_t((top + bottom) / 2) * w + x;
            // In premultiplied form white has every channel equal to its alpha.
            px[i] = (uint32_t(kBridgeAlpha) << 24) | (uint32_t(kBridgeAlpha) << 16) |
                    (uint32_t(kBridgeAlpha) << 8) | kBridgeAlpha;
        }
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards;
    // otherwise later drawing may work from stale contents.
    cairo_surface_flush(sheet.surface);
    uint8_t* data = cairo_image_surface_get_data(sheet.surface);
    int stride = cairo_image_surface_get_stride(sheet.surface);
    // The low four bits give the column and the high four the row: glyph 87 (0x57) is in column 7
    // of row 5.
    int ox = (glyph & 15) * w, oy = (glyph >> 4) * h;
    for (int y = 0; y < h; ++y)
        std::copy(&px[size_t(y) * w], &px[size_t(y) * w] + w,
                  reinterpret_cast<uint32_t*>(data + size_t(oy + y) * stride) + ox);
    cairo_surface_mark_dirty(sheet.surface);
}

// Width of the first inked run of a cell, measured as the game measures it.
int inkWidth(const Canvas& sheet, int cellW, int cellH, int glyph) {
    cairo_surface_flush(sheet.surface);
    const uint8_t* data = cairo_image_surface_get_data(sheet.surface);
    int stride = cairo_image_surface_get_stride(sheet.surface);
    int ox = (glyph & 15) * cellW, oy = (glyph >> 4) * cellH;
    auto inked = [&](int col) {
        for (int y = 0; y < cellH; ++y)
            if ((reinterpret_cast<const uint32_t*>(data + size_t(oy + y) * stride)[ox + col] >> 24) >=
                kInkAlpha)
                return true;
        return false;
    };
    int col = 0;
    // A blank cell runs to the end here and yields width 0. For the rest, the run covers the whole
    // glyph because placeCell has bridged its gaps.
    while (col < cellW && !inked(col))
        ++col;
    int w = 0;
    while (col + w < cellW && inked(col + w))
        ++w;
    return w;
}

// The game sizes multi-line text boxes as characters x the width of glyph 87. When the code
// page gives that cell no printable character, it holds a faint hairline exactly as wide as
// an average character of running text, so such boxes fit the text they hold.
void drawBoxSizer(Canvas& sheet, const FontSpec& s, const CodePage& cp, int spacing, int spaceWidth) {
    constexpr int kSizer = 87;
    char16_t owner = cp[kSizer];
    if (owner >= 0x20 && !(owner >= 0x7F && owner < 0xA0))
        return;
    const std::u16string sample =
        u"Link three or more spheres of one colour into a chain. Golden and silver rims "
        u"vanish when their sphere joins a chain; clear them all before the time runs out!";
    // Characters outside the page fall back to cell 48, as in BitmapFont's reverse table. If two
    // cells hold the same character, the higher one wins.
    std::vector<int> cellOf(65536, 48);
    for (int k = 0; k < 256; ++k)
        cellOf[cp[size_t(k)]] = k;
    double total = 0;
    // spaceWidth is already a full advance, whereas an ink width still needs the spacing added.
    for (char16_t c : sample)
        total += c == u' ' ? spaceWidth : inkWidth(sheet, s.cellW, s.cellH, cellOf[c]) + spacing;
    int width = int(std::lround(total / double(sample.size())));
    // Whole-pixel coordinates matter: a rectangle between pixels would be antialiased, and its
    // split alpha could drop below the ink threshold.
    int ox = (kSizer & 15) * s.cellW + (s.cellW - width) / 2, oy = (kSizer >> 4) * s.cellH + s.baseline;
    cairo_rectangle(sheet.cr, ox, oy, width, 1);
    cairo_set_source_rgba(sheet.cr, 1, 1, 1, kBridgeAlpha / 255.0);
    cairo_fill(sheet.cr);
    cairo_surface_flush(sheet.surface);
}

std::unique_ptr<Canvas> renderSheet(const FontSpec& s, const CodePage& cp, int spacing, int spaceWidth) {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib))
        fail("FreeType failed to start");
    if (FT_New_Face(lib, s.file, 0, &face))
        fail(cannotOpenFont(s.file));
    // A width of 0 tells FreeType to use the same value as the height.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(s.pixels));
    auto sheet = std::make_unique<Canvas>(s.cellW * 16, s.cellH * 16);
    for (int k = 0; k < 256; ++k)
        placeCell(*sheet, s, k, renderGlyph(face, s, cp[size_t(k)]));
    // The face belongs to the library, so it is released first.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    // Must come after all the cells are placed, because it measures the sample text's glyphs on
    // the finished sheet.
    drawBoxSizer(*sheet, s, cp, spacing, spaceWidth);
    return sheet;
}

// The order is spacing, line gap, space width. Fractions are cut off, not rounded.
std::vector<int> params(const std::map<std::string, std::vector<double>>& keys, const std::string& key) {
    auto it = keys.find(key);
    if (it == keys.end() || it->second.size() != 3)
        fail("30-interface.ini: " + key + " needs three numbers");
    return {int(it->second[0]), int(it->second[1]), int(it->second[2])};
}

} // namespace

CodePage readCodePage(const Context& ctx, const std::string& file) {
    CodePage cp;
    // Each cell starts out holding its own number, so the file lists only the cells that differ.
    for (int k = 0; k < 256; ++k)
        cp[size_t(k)] = char16_t(k);
    std::istringstream in(readSource(ctx, file));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        unsigned glyph = 0, ch = 0;
        // Both numbers are hexadecimal, cell first: "57 17D" puts U+017D into cell 87. Text after
        // the second number is ignored, a later line for the same cell wins, and the range checks
        // keep the index below within the table.
        if (std::sscanf(line.c_str(), "%x %x", &glyph, &ch) != 2 || glyph > 255 || ch > 0xFFFF)
            fail(file + ": bad line '" + line + "'");
        cp[glyph] = char16_t(ch);
    }
    return cp;
}

BitmapFont::BitmapFont(std::string name, std::unique_ptr<Canvas> sheet, const CodePage& codePage, int spacing,
                       int lineGap, int spaceWidth)
    : name_(std::move(name)), sheet_(std::move(sheet)), reverse_(65536, 48), spacing_(spacing),
      lineGap_(lineGap) {
    // Cell size comes from the sheet itself, which must therefore be exactly 16 cells wide and
    // high.
    cellW_ = sheet_->width / 16;
    cellH_ = sheet_->height / 16;
    for (int k = 0; k < 256; ++k)
        reverse_[codePage[size_t(k)]] = uint8_t(k);
    cairo_surface_flush(sheet_->surface);
    const uint8_t* data = cairo_image_surface_get_data(sheet_->surface);
    int stride = cairo_image_surface_get_stride(sheet_->surface);
    for (int g = 0; g < 256; ++g) {
        int ox = (g & 15) * cellW_, oy = (g >> 4) * cellH_;
        auto inked = [&](int col) {
            for (int y = 0; y < cellH_; ++y) {
                uint32_t px = reinterpret_cast<const uint32_t*>(data + size_t(oy + y) * stride)[ox + col];
                if ((px >> 24) >= kInkAlpha)
                    return true;
            }
            return false;
        };
        int col = 0;
        while (col < cellW_ && !inked(col))
            ++col;
        // Blank on the left, ink width and blank on the right, together always one cell width: 10
        // pixels of ink centred in a 26 pixel cell give 8, 10, 8. A blank cell counts as all left
        // blank.
        Glyph gl{cellW_, 0, 0};
        if (col < cellW_) {
            int w = 0;
            while (col + w < cellW_ && inked(col + w))
                ++w;
            gl = {col, w, cellW_ - col - w};
        }
        glyphs_[size_t(g)] = gl;
    }
    // The space has no ink to measure, so its numbers are set to make width plus spacing come to
    // exactly spaceWidth, both in measure and in the pen steps of the draw methods.
    glyphs_[32] = {0, spaceWidth - spacing_, spacing_ + cellW_ - spaceWidth};
}

// Spacing is added after every character, the last one included, so the result is one spacing
// wider than the ink's end.
int BitmapFont::measure(const std::u16string& text) const {
    int total = 0;
    for (char16_t c : text)
        total += glyphs_[glyphOf(c)].width + spacing_;
    return total;
}

void BitmapFont::blitGlyph(cairo_t* cr, int g, double quadLeft, double top, Rgb colour) const {
    // The vertex colour multiplies the texel; with white glyphs that is a tinted mask.
    cairo_save(cr);
    // Without the clip the neighbouring cells of the sheet would be painted too, since the whole
    // sheet is the source.
    cairo_rectangle(cr, quadLeft, top, cellW_, cellH_);
    cairo_clip(cr);
    cairo_push_group(cr);
    cairo_set_source_surface(cr, sheet_->surface, quadLeft - (g & 15) * cellW_, top - (g >> 4) * cellH_);
    cairo_paint(cr);
    // Where the group is transparent, MULTIPLY leaves the plain source colour, so the result is
    // opaque across the whole cell. The DEST_IN step below cuts it back to the glyph's alpha.
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_paint(cr);
    cairo_pattern_t* tinted = cairo_pop_group(cr);
    cairo_push_group(cr);
    cairo_set_source(cr, tinted);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(cr, sheet_->surface, quadLeft - (g & 15) * cellW_, top - (g >> 4) * cellH_);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // cairo_pop_group hands its pattern to the caller, so it has to be destroyed here.
    cairo_pattern_destroy(tinted);
    cairo_restore(cr);
}

void BitmapFont::draw(cairo_t* cr, const std::u16string& text, double x, double y, Rgb colour) const {
    double pen = x + (cellW_ >> 2);
    for (char16_t c : text) {
        int g = glyphOf(c);
        const Glyph& gl = glyphs_[size_t(g)];
        // Only the drawn position is rounded down; the pen keeps its fraction so errors do not add
        // up. The extra half for odd cell widths puts the quad's left edge back on a whole pixel.
        double centre = std::floor(pen - gl.left) + (cellW_ % 2 ? 0.5 : 0);
        blitGlyph(cr, g, centre - cellW_ / 2.0, y, colour);
        // The blanks cancel out, so the pen really moves by ink width plus spacing.
        pen = (pen - gl.left) + cellW_ + spacing_ - gl.right;
    }
}

void BitmapFont::drawCentred(cairo_t* cr, const std::u16string& text, double cx, double cy,
                             Rgb colour) const {
    // front() and back() below need at least one quad.
    if (text.empty())
        return;
    std::vector<std::pair<int, double>> quads;
    double pen = cellW_ / 2;
    for (char16_t c : text) {
        int g = glyphOf(c);
        const Glyph& gl = glyphs_[size_t(g)];
        quads.push_back({g, std::floor(pen - gl.left) - cellW_ / 2.0});
        pen = (pen - gl.left) + cellW_ + spacing_ - gl.right;
    }
    // Runs from the first cell's left edge to the last cell's right edge, blanks included. It is
    // known only after the layout, hence the separate drawing pass.
    double width = std::floor(quads.back().second + cellW_ - quads.front().second);
    double shift = std::floor(width / 2);
    double top = std::floor(-double(cellH_ >> 1));
    for (const auto& [g, left] : quads)
        blitGlyph(cr, g, left - shift + cx, top + cy, colour);
}

const BitmapFont& FontSheets::font(const std::string& name) const {
    for (const auto& f : fonts)
        if (f->name() == name)
            return *f;
    fail("no font sheet " + name);
}

// The pointers are borrowed from this object and must not outlive it.
std::vector<const BitmapFont*> FontSheets::all() const {
    std::vector<const BitmapFont*> out;
    for (const auto& f : fonts)
        out.push_back(f.get());
    return out;
}

Rgb FontSheets::colour(const std::string& fontKey) const {
    auto it = keys.find(fontKey);
    if (it == keys.end() || it->second.size() != 3)
        fail("30-interface.ini: font colour " + fontKey + " needs three numbers");
    // The settings hold channels from 0 to 255, while Rgb uses 0 to 1.
    return {it->second[0] / 255, it->second[1] / 255, it->second[2] / 255};
}

// The outlined and glowing sheets get the same colour here as in darkColour; only the plain ones
// differ between the two.
Rgb FontSheets::lightColour(const std::string& sheet) const {
    if (sheet == "font0")
        return colour("InGameFontBig");
    if (sheet == "font1_glow")
        return colour("GlowFont");
    return hex(pal::highlight);
}

Rgb FontSheets::darkColour(const std::string& sheet) const {
    if (sheet == "font0")
        return colour("InGameFontBig");
    if (sheet == "font1_glow")
        return colour("GlowFont");
    if (sheet == "font2")
        return colour("EditorGUIFont");
    return colour("BuildMenuTextFont");
}

FontSheets buildFontSheets(const Context& ctx, const std::string& codePageFile) {
    FontSheets out;
    out.keys = readInterfaceKeys(ctx);
    out.codePage = readCodePage(ctx, codePageFile);
    for (const FontSpec& s : kSpecs) {
        // The space width is already needed while rendering, for the box sizer; the line gap only
        // goes to the BitmapFont.
        std::vector<int> p = params(out.keys, std::string(s.sheet) + "_params");
        out.fonts.push_back(std::make_unique<BitmapFont>(s.sheet, renderSheet(s, out.codePage, p[0], p[2]),
                                                         out.codePage, p[0], p[1], p[2]));
    }
    // Every printable character of the code page must come out with ink in every sheet.
    for (const auto& f : out.fonts)
        for (int k = 33; k < 256; ++k) {
            char16_t c = out.codePage[size_t(k)];
            bool printable = c > 0x20 && c != 0x7F && c != 0xA0 && !(c >= 0x80 && c < 0xA0);
            if (printable && f->glyphWidth(k) == 0)
                fail(f->name() + ": glyph cell " + std::to_string(k) + " is empty");
        }
    return out;
}

namespace {

// Every character of the text sources must have a glyph: a missing one would be drawn as
// glyph 48 (a "0") in the middle of a sentence.
std::vector<bool> drawableCharacters(const FontSheets& sheets) {
    // One sheet can speak for all: they share the code page, and buildFontSheets has checked
    // printable characters in each.
    const BitmapFont& font = sheets.font("font1");
    std::vector<bool> drawable(65536, false);
    for (int k = 0; k < 256; ++k)
        if (font.glyphWidth(k) > 0 || sheets.codePage[size_t(k)] == u' ')
            drawable[sheets.codePage[size_t(k)]] = true;
    return drawable;
}

void checkCoverage(const Context& ctx, const std::string& rel, const std::vector<bool>& drawable) {
    std::string text = readSource(ctx, rel);
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        unsigned char b = text[i];
        uint32_t c = b;
        // The lead byte tells the length of the UTF-8 sequence, and the mask keeps its payload
        // bits. For C3 A9 the length is 2, the lead gives 3, and 3 * 64 + 0x29 is U+00E9.
        size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        if (len > 1) {
            c = b & (0xFF >> (len + 1));
            for (size_t k = 1; k < len && i + k < text.size(); ++k)
                c = (c << 6) | (uint8_t(text[i + k]) & 0x3F);
        }
        i += len;
        if (c == '\n')
            ++line;
        if (c == 0xFEFF || c == '\r' || c == '\n' || c == '\t')
            continue;
        // The range test must come first, because the table has only 65536 entries. Larger
        // characters are reported as U+FFFD since hex16 takes 16 bits.
        if (c > 0xFFFF || !drawable[c])
            fail("content/" + rel + ":" + std::to_string(line) + ": U+" +
                 hex16(char16_t(c > 0xFFFF ? 0xFFFD : c)) + " has no glyph in the fonts");
    }
}

void checkTextCoverage(const Context& ctx, const FontSheets& sheets) {
    std::filesystem::path dir = ctx.content / "text";
    // A content folder without texts is accepted and simply skips the check.
    if (!std::filesystem::is_directory(dir))
        return;
    const std::vector<bool> drawable = drawableCharacters(sheets);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        checkCoverage(ctx, std::filesystem::relative(entry.path(), ctx.content).generic_string(), drawable);
    }
}

void writeSheets(const Context& ctx, const FontSheets& sheets, const std::string& fontFolder,
                 const std::string& tableFolder) {
    for (const BitmapFont* f : sheets.all())
        writePng(ctx, fontFolder + f->name() + ".png", f->sheet()->surface, true);
    std::vector<uint8_t> table;
    for (char16_t c : sheets.codePage) {
        // Two bytes per cell in cell order, low byte first: U+20AC is stored as AC 20, and the
        // whole table takes 512 bytes.
        table.push_back(uint8_t(c & 0xFF));
        table.push_back(uint8_t(c >> 8));
    }
    writeBytes(ctx, tableFolder + "CodePageTable", table);
}

void generate(const Context& ctx) {
    FontSheets sheets = buildFontSheets(ctx);
    // Runs before anything is written, so an uncovered character stops the run ahead of the main
    // sheets.
    checkTextCoverage(ctx, sheets);
    writeSheets(ctx, sheets, "gfx/interface/", "system/");
    // Each other language's texts against its own page: the pack's sheets when it has them.
    for (const LanguagePack& pack : kLanguagePacks) {
        if (pack.code == std::string("en") || !std::filesystem::exists(ctx.content / titlesSourceOf(pack)))
            continue;
        if (!pack.ownFonts) {
            checkCoverage(ctx, titlesSourceOf(pack), drawableCharacters(sheets));
            continue;
        }
        // A pack with its own fonts gets a complete second set, checked against its own page and
        // written with its table into the pack's folder.
        FontSheets own = buildFontSheets(ctx, pack.codePage);
        checkCoverage(ctx, titlesSourceOf(pack), drawableCharacters(own));
        writeSheets(ctx, own, packFolderOf(pack), packFolderOf(pack));
    }
}

Generator reg("fonts", &generate);

} // namespace
} // namespace contentgen::ui
