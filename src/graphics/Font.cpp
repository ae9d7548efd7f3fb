/*
 * Measures the inked columns of 256 glyph cells from an image's alpha and turns them into advances
 * for text measuring. Both constructors take a sixteenth of the image as the cell size, choose
 * measured or uniform metrics, and end in finish. That call has to come last, because it replaces
 * the space's metrics whichever branch filled the table. measureText then adds up Font::advance
 * over a string.
 */
#include "graphics/Font.h"

#include "graphics/CodePageTable.h"
#include "graphics/PixelFormat.h"
#include "graphics/Surface.h"
#include "platform/Log.h"

#include <algorithm>
#include <climits>

namespace lv {
namespace {

// Assembles the bytes in little-endian order whatever the host, so the format's masks fit the
// result. A bit count other than 8, 16 or 24 reads four bytes.
uint32_t readPixel(const uint8_t* p, uint32_t bitCount) {
    switch (bitCount) {
    case 8:
        return p[0];
    case 16:
        return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    case 24:
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    default:
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
}

} // namespace

void Font::measureGlyphs(const FontPixels& px, uint32_t cellW, uint32_t cellH, Glyph* glyphs) {
    // Held at one byte or more; a step of 0 would make every column read the same pixel.
    const uint32_t bytesPerPixel = px.bitCount / 8 ? px.bitCount / 8 : 1;
    // The comparison is made in place, without shifting alpha down. With mask 0xFF000000 the
    // threshold is 0x19800000, so alpha 25 is blank and 26 is ink. A zero mask makes every cell
    // blank.
    const uint32_t threshold = px.alphaMask / 10;
    auto inked = [&](uint32_t x, uint32_t y0) {
        for (uint32_t y = y0; y < y0 + cellH; ++y) {
            // The signed cast keeps the row offset right for a negative pitch.
            const uint8_t* row = px.bits + ptrdiff_t(y) * px.pitch;
            if ((readPixel(row + x * bytesPerPixel, px.bitCount) & px.alphaMask) > threshold)
                return true;
        }
        return false;
    };
    // The cell index is the glyph number: glyph 65 lies in row 4, column 1.
    for (uint32_t row = 0; row < 16; ++row) {
        for (uint32_t col = 0; col < 16; ++col) {
            Glyph& g = glyphs[16 * row + col];
            const uint32_t x0 = col * cellW, y0 = row * cellH;
            uint32_t c = 0;
            while (c < cellW && !inked(x0 + c, y0))
                ++c;
            // A blank cell puts its whole width into left, so its advance comes down to the
            // spacing alone.
            if (c == cellW) {
                g = {int32_t(cellW), 0, 0};
                continue;
            }
            // Only the first inked run counts: a glyph with a gap measures its first stroke.
            uint32_t w = 0;
            while (c + w < cellW && inked(x0 + c + w, y0))
                ++w;
            // The three values add up to the cell width. In a 16-pixel cell with ink in columns 3
            // to 8 this gives {3, 6, 7}, and advance returns 16 - 3 - 7 + spacing.
            g = {int32_t(c), int32_t(w), int32_t(cellW - c - w)};
        }
    }
}

Font::Font(uint32_t colour, int32_t spacing, int32_t lineGap, int32_t spaceWidth, Surface* texture,
           const FontPixels& pixels)
    : texture_(texture), colour_(colour) {
    cellWidth_ = pixels.width >> 4;
    cellHeight_ = pixels.height >> 4;
    // The size is tested before the pixels are touched, so an oversized image is not scanned.
    if (!measurable(pixels.width, pixels.height))
        setUniform();
    else if (pixels.bits)
        measureGlyphs(pixels, cellWidth_, cellHeight_, glyphs_);
    else {
        logLine(u"Font() - failed to lock font surface");
        setUniform();
    }
    finish(spacing, lineGap, spaceWidth);
}

// A null texture gives zero cell sizes, skips the size check and ends in the uniform branch.
Font::Font(uint32_t colour, int32_t spacing, int32_t lineGap, int32_t spaceWidth, Surface* texture)
    : texture_(texture), colour_(colour) {
    cellWidth_ = texture ? texture->imageWidth() >> 4 : 0;
    cellHeight_ = texture ? texture->imageHeight() >> 4 : 0;
    if (texture && !measurable(texture->imageWidth(), texture->imageHeight())) {
        setUniform();
        finish(spacing, lineGap, spaceWidth);
        return;
    }
    PixelFormatDesc desc{};
    uint32_t pitch = 0;
    // Read-only: measuring must not mark the texture for another upload.
    uint8_t* bits = texture && makePixelFormat(texture->pixelFormat(), desc)
                        ? texture->lockSurface(pitch, true)
                        : nullptr;
    if (bits) {
        FontPixels pixels{bits,           int32_t(pitch),        desc.bitCount,
                          desc.alphaMask, texture->imageWidth(), texture->imageHeight()};
        measureGlyphs(pixels, cellWidth_, cellHeight_, glyphs_);
        texture->unlockSurface();
    } else {
        logLine(u"Font() - failed to lock font surface");
        setUniform();
    }
    finish(spacing, lineGap, spaceWidth);
}

bool Font::measurable(uint32_t width, uint32_t height) {
    if (width <= kMaxImageSide && height <= kMaxImageSide)
        return true;
    logFormat(u"Font() - font image %u by %u is larger than %u by %u, glyphs are not measured", width, height,
              kMaxImageSide, kMaxImageSide);
    return false;
}

void Font::setUniform() {
    for (Glyph& g : glyphs_)
        g = {1, int32_t(cellWidth_) - 2, 1};
}

void Font::finish(int32_t spacing, int32_t lineGap, int32_t spaceWidth) {
    auto held = [](int32_t v) { return std::clamp(v, -kMaxParam, kMaxParam); };
    if (held(spacing) != spacing || held(lineGap) != lineGap || held(spaceWidth) != spaceWidth)
        logFormat(u"Font() - params %d %d %d are out of range -%d..%d, clamped", spacing, lineGap, spaceWidth,
                  kMaxParam, kMaxParam);
    spacing_ = held(spacing);
    lineGap_ = held(lineGap);
    spaceWidth_ = held(spaceWidth);
    // The space record below must use the clamped values, because advance adds the clamped
    // spacing_. With cell width 16, spacing 1 and space width 8 it is {0, 7, 9}, and 16 - 0 - 9 +
    // 1 gives 8.
    spacing = spacing_;
    spaceWidth = spaceWidth_;
    // The space advances exactly spaceWidth pixels.
    glyphs_[32] = {0, spaceWidth - spacing, spacing + int32_t(cellWidth_) - spaceWidth};
}

int measureText(uint32_t count, std::u16string_view text, const Font& font) {
    const size_t n = count == 0 || count > text.size() ? text.size() : count;
    const CodePageTable& table = codePageTable();
    // Summed in 64 bits and clamped once at the end, so a long string cannot wrap on the way.
    int64_t total = 0;
    for (size_t i = 0; i < n; ++i)
        total += font.advance(table.glyphOf(text[i]));
    return int(std::clamp<int64_t>(total, INT_MIN, INT_MAX));
}

} // namespace lv
