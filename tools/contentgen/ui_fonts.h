#pragma once
// The bitmap font sheets (16 x 16 glyph cells in code page order) and a small model of how
// the game measures and draws them, used to check the sheets and to letter the mock screens.
#include "ui_draw.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace contentgen::ui {

// Entry k is the character drawn with glyph cell k (Windows-1252 order by default).
using CodePage = std::array<char16_t, 256>;
inline constexpr const char* kLatinCodePage = "codepage/windows-1252.txt";
// `file` under content/ lists the cells that differ from Latin-1.
CodePage readCodePage(const Context& ctx, const std::string& file = kLatinCodePage);

class BitmapFont {
public:
    BitmapFont(std::string name, std::unique_ptr<Canvas> sheet, const CodePage& codePage, int spacing,
               int lineGap, int spaceWidth);
    const std::string& name() const { return name_; }
    const Canvas* sheet() const { return sheet_.get(); }
    int cellWidth() const { return cellW_; }
    int cellHeight() const { return cellH_; }
    double lineHeight() const { return cellH_ + lineGap_; }
    int glyphWidth(int glyph) const { return glyphs_[size_t(glyph)].width; }
    int measure(const std::u16string& text) const;
    // Left edge and top as the game's immediate text drawing places them.
    void draw(cairo_t* cr, const std::u16string& text, double x, double y, Rgb colour) const;
    // Centred on (cx, cy) as the widgets' text meshes are.
    void drawCentred(cairo_t* cr, const std::u16string& text, double cx, double cy, Rgb colour) const;

private:
    struct Glyph {
        int left, width, right;
    };
    int glyphOf(char16_t c) const { return reverse_[c]; }
    void blitGlyph(cairo_t* cr, int glyph, double quadLeft, double top, Rgb colour) const;

    std::string name_;
    std::unique_ptr<Canvas> sheet_;
    std::vector<uint8_t> reverse_; // character -> glyph, 65536 entries
    std::array<Glyph, 256> glyphs_{};
    int cellW_, cellH_, spacing_, lineGap_;
};

struct FontSheets {
    std::vector<std::unique_ptr<BitmapFont>> fonts;
    std::map<std::string, std::vector<double>> keys;
    CodePage codePage{};

    const BitmapFont& font(const std::string& name) const;
    std::vector<const BitmapFont*> all() const;
    Rgb colour(const std::string& fontKey) const; // "InGameFont", "ButtonFont", ...
    // How each sheet looks in use: on the dark screen and on parchment.
    Rgb lightColour(const std::string& sheet) const;
    Rgb darkColour(const std::string& sheet) const;
};

// Renders the four sheets; fails loudly when a glyph does not fit its cell.
FontSheets buildFontSheets(const Context& ctx, const std::string& codePageFile = kLatinCodePage);

} // namespace contentgen::ui
