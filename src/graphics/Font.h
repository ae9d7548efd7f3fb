#pragma once
// A bitmap font: 256 glyph cells in a 16 x 16 grid of one texture. Glyph widths are
// not stored anywhere; they are measured from the image's alpha channel when the font
// is built.
#include <cstdint>
#include <string_view>

namespace lv {

class Surface;

struct Glyph {
    int32_t left;
    int32_t width;
    int32_t right;
};

// Locked pixels of a font image, as the measuring reads them.
struct FontPixels {
    const uint8_t* bits;
    int32_t pitch;
    uint32_t bitCount;  // 8, 16, 24 or 32
    uint32_t alphaMask; // of a pixel read with bitCount bits
    uint32_t width;
    uint32_t height;
};

class Font {
public:
    static constexpr int32_t kDefaultSpacing = 1;
    static constexpr int32_t kDefaultLineGap = 1;
    static constexpr int32_t kDefaultSpaceWidth = 8;
    // Spacing, line gap and space width come from game.ini and are held to this many
    // pixels either way, so that no sum of advances can overflow.
    static constexpr int32_t kMaxParam = 1024;
    // Wider or taller images are not measured (every glyph gets uniform metrics): the
    // measuring reads the whole picture pixel by pixel.
    static constexpr uint32_t kMaxImageSide = 4096;

    // Locks the texture and measures every glyph; a texture that cannot be locked gives
    // uniform metrics and one log line.
    Font(uint32_t colour, int32_t spacing, int32_t lineGap, int32_t spaceWidth, Surface* texture);
    // Measures from pixels already at hand (the texture is kept for drawing only).
    Font(uint32_t colour, int32_t spacing, int32_t lineGap, int32_t spaceWidth, Surface* texture,
         const FontPixels& pixels);

    Surface* texture() const { return texture_; }
    uint32_t colour() const { return colour_; }
    void setColour(uint32_t colour) { colour_ = colour; }
    const Glyph& glyph(uint8_t g) const { return glyphs_[g]; }
    uint32_t cellWidth() const { return cellWidth_; }
    uint32_t cellHeight() const { return cellHeight_; }
    int32_t spacing() const { return spacing_; }
    int32_t lineGap() const { return lineGap_; }
    int32_t spaceWidth() const { return spaceWidth_; }
    // width + spacing.
    int32_t advance(uint8_t g) const {
        return int32_t(cellWidth_) - glyphs_[g].left - glyphs_[g].right + spacing_;
    }

    // The inked extent of every cell: the first run of columns with a pixel above a
    // tenth of full alpha.
    static void measureGlyphs(const FontPixels& pixels, uint32_t cellWidth, uint32_t cellHeight,
                              Glyph* glyphs);

private:
    // False (and one log line) for an image too large to measure.
    static bool measurable(uint32_t width, uint32_t height);
    void finish(int32_t spacing, int32_t lineGap, int32_t spaceWidth);
    void setUniform();

    Surface* texture_;
    uint32_t colour_;
    Glyph glyphs_[256];
    uint32_t cellWidth_ = 0;
    uint32_t cellHeight_ = 0;
    int32_t spacing_ = kDefaultSpacing;
    int32_t lineGap_ = kDefaultLineGap;
    int32_t spaceWidth_ = kDefaultSpaceWidth;
};

// Sum of the advances of the first count characters (0 = the whole string), each
// character mapped through the code page table; held within the range of int.
int measureText(uint32_t count, std::u16string_view text, const Font& font);

} // namespace lv
