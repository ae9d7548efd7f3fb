// Glyph metrics measured from a tiny generated font image.
#include "graphics/CodePageTable.h"
#include "graphics/Font.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace lv {
namespace {

// A 128 x 128 ARGB image (8 x 8 cells) with a pitch wider than a row, so that code
// which ignores the pitch measures the wrong pixels.
class FontImage {
public:
    static constexpr uint32_t kSize = 128, kCell = 8, kPitch = kSize * 4 + 36;
    FontImage() : bytes_(kPitch * kSize, 0) {}
    // Sets the alpha of one column of a glyph cell, on one of its rows.
    void ink(int glyph, uint32_t column, uint8_t alpha, uint32_t row = 3) {
        uint32_t x = (glyph & 15) * kCell + column, y = (glyph >> 4) * kCell + row;
        uint8_t* p = &bytes_[y * kPitch + x * 4];
        p[0] = p[1] = p[2] = 0xFF;
        p[3] = alpha;
    }
    FontPixels pixels() const { return {bytes_.data(), int32_t(kPitch), 32, 0xFF000000u, kSize, kSize}; }

private:
    std::vector<uint8_t> bytes_;
};

TEST(FontMetrics, MeasuredFromAlpha) {
    FontImage image;
    for (uint32_t c = 2; c <= 4; ++c)
        image.ink('A', c, 255);
    image.ink('"', 1, 255); // two strokes with a gap: only the first counts
    image.ink('"', 3, 255);
    image.ink('B', 4, 25); // exactly a tenth of 255 (integer division) is not ink
    image.ink('B', 5, 26, 7);
    for (uint32_t c = 5; c < 8; ++c)
        image.ink('R', c, 200); // runs to the cell's edge
    image.ink(32, 3, 255);      // the space is overwritten whatever its cell holds

    Font font(0xFF102030, 1, 1, 8, nullptr, image.pixels());
    EXPECT_EQ(font.cellWidth(), 8u);
    EXPECT_EQ(font.cellHeight(), 8u);
    struct Case {
        uint8_t glyph;
        Glyph expected;
        int advance;
    };
    const Case cases[] = {
        {'A', {2, 3, 3}, 4}, {'"', {1, 1, 6}, 2}, {'B', {5, 1, 2}, 2},
        {'R', {5, 3, 0}, 4}, {'C', {8, 0, 0}, 1}, // empty cell: advances the spacing only
        {32, {0, 7, 1}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.glyph));
        const Glyph& g = font.glyph(c.glyph);
        EXPECT_EQ(g.left, c.expected.left);
        EXPECT_EQ(g.width, c.expected.width);
        EXPECT_EQ(g.right, c.expected.right);
        EXPECT_EQ(font.advance(c.glyph), c.advance);
    }
}

TEST(FontMetrics, ParamsChangeSpacingAndSpace) {
    FontImage image;
    for (uint32_t c = 2; c <= 4; ++c)
        image.ink('A', c, 255);
    Font font(0xFFFFFFFF, 3, 2, 12, nullptr, image.pixels());
    EXPECT_EQ(font.advance('A'), 6);
    EXPECT_EQ(font.advance(' '), 12);
    EXPECT_EQ(font.lineGap(), 2);
}

TEST(FontMetrics, SixteenBitPixels) {
    // ARGB 4444: the mask 0xF000 puts the threshold at 6144, so alpha 2 of 15 is ink and 1 is not.
    // A 256 x 128 image: 16 x 8 cells. Glyph 3 gets ink in its column 2 on pixel row 3.
    std::vector<uint16_t> px(256 * 128, 0x0FFF);
    px[3 * 256 + 3 * 16 + 2] = 0x2FFF;
    px[3 * 256 + 4 * 16 + 2] = 0x1FFF;
    FontPixels pixels{reinterpret_cast<const uint8_t*>(px.data()), 512, 16, 0xF000, 256, 128};
    Font font(0, 1, 1, 8, nullptr, pixels);
    EXPECT_EQ(font.cellWidth(), 16u);
    const Glyph& g = font.glyph(3);
    EXPECT_EQ(g.left, 2);
    EXPECT_EQ(g.width, 1);
    EXPECT_EQ(font.glyph(4).width, 0);
}

TEST(FontMetrics, UnlockableImageGetsUniformMetrics) {
    LogCapture capture;
    FontPixels none{nullptr, 0, 32, 0xFF000000u, 256, 256};
    Font font(0, 1, 1, 8, nullptr, none);
    EXPECT_EQ(font.glyph('A').left, 1);
    EXPECT_EQ(font.glyph('A').width, 14);
    EXPECT_EQ(font.glyph('A').right, 1);
    EXPECT_EQ(font.advance(' '), 8);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], u"Font() - failed to lock font surface");
}

TEST(FontMetrics, MeasureTextThroughTheCodePage) {
    FontImage image;
    for (uint32_t c = 0; c < 5; ++c)
        image.ink('?', c, 255); // what unknown characters draw
    for (uint32_t c = 2; c <= 4; ++c)
        image.ink('A', c, 255);
    Font font(0, 1, 1, 8, nullptr, image.pixels());
    setCodePageTable(CodePageTable());
    EXPECT_EQ(measureText(0, u"A A", font), 4 + 8 + 4);
    EXPECT_EQ(measureText(1, u"A A", font), 4);
    EXPECT_EQ(measureText(0, u"\u20AC", font), 6); // not in the table: the '?' cell
    EXPECT_EQ(measureText(0, u"", font), 0);
}

// The params come from game.ini, where any number can stand.
TEST(FontMetrics, ParamsOutOfRangeAreClampedAndSumsDoNotOverflow) {
    FontImage image;
    for (uint32_t c = 2; c <= 4; ++c)
        image.ink('A', c, 255);
    struct Case {
        int32_t spacing, lineGap, spaceWidth;
        int32_t wantSpacing, wantLineGap, wantSpaceWidth;
        bool logged;
    } cases[] = {
        {1024, -1024, 1024, 1024, -1024, 1024, false},
        {INT32_MAX, INT32_MIN, INT32_MAX, 1024, -1024, 1024, true},
        {INT32_MIN, INT32_MAX, INT32_MIN, -1024, 1024, -1024, true},
        {3, 2, 1025, 3, 2, 1024, true},
    };
    setCodePageTable(CodePageTable());
    for (const Case& c : cases) {
        LogCapture capture;
        Font font(0, c.spacing, c.lineGap, c.spaceWidth, nullptr, image.pixels());
        EXPECT_EQ(font.spacing(), c.wantSpacing);
        EXPECT_EQ(font.lineGap(), c.wantLineGap);
        EXPECT_EQ(font.spaceWidth(), c.wantSpaceWidth);
        EXPECT_EQ(font.advance(' '), c.wantSpaceWidth);
        EXPECT_EQ(font.advance('A'), 3 + c.wantSpacing);
        EXPECT_EQ(capture.lines().size(), c.logged ? 1u : 0u) << c.spacing;
    }

    // Three million widest advances are more than an int holds: the sum stops at its end.
    Font wide(0, 1024, 1, 1024, nullptr, image.pixels());
    const std::u16string spaces(3000000, u' ');
    EXPECT_EQ(measureText(0, spaces, wide), INT32_MAX);
    Font narrow(0, -1024, 1, -1024, nullptr, image.pixels());
    EXPECT_EQ(measureText(0, spaces, narrow), INT32_MIN);
    EXPECT_EQ(measureText(2, spaces, narrow), -2048);
}

// Measuring reads the whole picture; a picture this large would take seconds.
TEST(FontMetrics, OversizedImageIsNotMeasured) {
    LogCapture capture;
    // The pixels are never read: a one-byte buffer stands for a 8192 x 64 picture.
    const uint8_t one = 0xFF;
    FontPixels huge{&one, 0, 32, 0xFF000000u, 8192, 64};
    Font font(0, 1, 1, 8, nullptr, huge);
    EXPECT_EQ(font.cellWidth(), 512u);
    EXPECT_EQ(font.glyph('A').left, 1);
    EXPECT_EQ(font.glyph('A').width, 510);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0],
              u"Font() - font image 8192 by 64 is larger than 4096 by 4096, glyphs are not measured");
}

} // namespace
} // namespace lv
