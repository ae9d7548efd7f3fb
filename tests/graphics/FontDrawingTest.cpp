// Text geometry: immediate and batched drawing, prepared meshes and fixed buffers.
#include "graphics/CodePageTable.h"
#include "graphics/Font.h"
#include "graphics/PixelFormat.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/TextMesh.h"
#include "graphics/TextOutput.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lv {
namespace {

// A 128 x 128 font texture (8 x 8 cells): 'A' inked in columns 2..4, '0' and '?' in 0..4.
class FontDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        setCodePageTable(CodePageTable());
        texture_ = renderer_.createBlankTexture(128, 128, ARGB_8);
        ASSERT_NE(texture_, nullptr);
        uint32_t pitch = 0;
        uint8_t* bits = texture_->lockSurface(pitch);
        ASSERT_NE(bits, nullptr);
        auto ink = [&](int glyph, uint32_t column) {
            uint32_t x = (glyph & 15) * 8 + column, y = (glyph >> 4) * 8 + 4;
            bits[y * pitch + x * 4 + 3] = 0xFF;
        };
        for (uint32_t c = 2; c <= 4; ++c)
            ink('A', c);
        for (uint32_t c = 0; c <= 4; ++c) {
            ink('0', c);
            ink('?', c);
        }
        texture_->unlockSurface();
        font_ = std::make_unique<Font>(0xFF112233, 1, 1, 8, texture_.get());
        backend_->reset();
    }
    const std::vector<Vertex>& drawn() const { return backend_->drawnVertices; }

    // The renderer owns this object and deletes it; the raw pointer is only for looking at what
    // was recorded. It must stay declared before renderer_, whose initializer uses it.
    FakeDeviceBackend* backend_ = new FakeDeviceBackend;
    Renderer renderer_{std::unique_ptr<DeviceBackend>(backend_)};
    std::unique_ptr<Surface> texture_;
    std::unique_ptr<Font> font_;
};

TEST_F(FontDrawing, MetricsFromTheTexture) {
    // The advance is the inked width plus the spacing of 1: 3 + 1 for 'A', 5 + 1 for '0'. The
    // space has no ink and takes the width of 8 given to the constructor.
    EXPECT_EQ(font_->glyph('A').left, 2);
    EXPECT_EQ(font_->advance('A'), 4);
    EXPECT_EQ(font_->advance(' '), 8);
    EXPECT_EQ(font_->advance('0'), 6);
}

TEST_F(FontDrawing, ImmediateTextIsOneDrawOfCellQuads) {
    drawText(*font_, nullptr, 100.0f, 50.0f, u"A\u20AC");
    ASSERT_EQ(drawn().size(), 12u);
    EXPECT_EQ(backend_->count(FakeDeviceBackend::Call::Draw), 1);
    // Pen at 100 + 8/4; the cell's centre at floor(pen - left) = 100.
    const Vertex* a = &drawn()[0];
    EXPECT_FLOAT_EQ(a[0].x, 96.0f);
    EXPECT_FLOAT_EQ(a[0].y, 50.0f);
    EXPECT_FLOAT_EQ(a[1].y, 58.0f);
    EXPECT_FLOAT_EQ(a[5].x, 104.0f);
    EXPECT_FLOAT_EQ(a[0].u, 1.0f / 16.0f); // glyph 65: column 1, row 4
    EXPECT_FLOAT_EQ(a[0].v, 4.0f / 16.0f);
    EXPECT_FLOAT_EQ(a[2].u, 2.0f / 16.0f);
    EXPECT_FLOAT_EQ(a[2].v, 5.0f / 16.0f);
    EXPECT_EQ(a[0].colour, 0xFF112233u);
    EXPECT_FLOAT_EQ(a[0].z, 0.0f);
    // The euro sign is not in the identity table: the '?' cell (column 15, row 3), whose
    // pen starts at (102 - 2) + 8 + 1 - 3 = 106 and whose left blank is 0.
    const Vertex* e = &drawn()[6];
    EXPECT_FLOAT_EQ(e[0].x, 102.0f);
    EXPECT_FLOAT_EQ(e[0].u, 15.0f / 16.0f);
    EXPECT_FLOAT_EQ(e[0].v, 3.0f / 16.0f);
}

TEST_F(FontDrawing, BatchedTextGoesToTheLayer) {
    SpriteRenderer sprites(&renderer_);
    sprites.beginFrame();
    drawTextFormat(*font_, &sprites.layer(7), 0.0f, 0.0f, u"%d", 1234);
    ASSERT_EQ(sprites.layer(7).groupCount(), 1u);
    // The group counts glyphs here, not vertices: 1234 formats to four digits, and one shared
    // texture keeps them in one group.
    EXPECT_EQ(sprites.layer(7).group(0).used, 4u);
    EXPECT_EQ(sprites.layer(7).group(0).texture, texture_.get());
    EXPECT_TRUE(drawn().empty());
}

TEST_F(FontDrawing, ScaledTextUsesItsColour) {
    drawTextScaled(0x80FFFFFF, *font_, nullptr, 2.0f, 10.0f, 20.5f, u"%s", u"A");
    ASSERT_EQ(drawn().size(), 6u);
    // Centre floor(2 x (0 - 2) + 10 + 2) = 8, 16 wide, 16 high from floor(20.5).
    EXPECT_FLOAT_EQ(drawn()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(drawn()[5].x, 16.0f);
    EXPECT_FLOAT_EQ(drawn()[0].y, 20.0f);
    EXPECT_FLOAT_EQ(drawn()[1].y, 36.0f);
    EXPECT_EQ(drawn()[0].colour, 0x80FFFFFFu);
}

TEST_F(FontDrawing, FixedBuffersRefuseWhatDoesNotFit) {
    Vertex buffer[12];
    uint32_t used = 0;
    float width = 0.0f;
    // The capacity is in vertices: three glyphs need 18 and are refused, two need exactly 12 and
    // fit.
    EXPECT_FALSE(buildTextInto(12, *font_, buffer, u"AAA", 0, used, width));
    ASSERT_TRUE(buildTextInto(12, *font_, buffer, u"AA", 0, used, width));
    EXPECT_EQ(used, 12u);
    EXPECT_FLOAT_EQ(width, 8.0f); // two advances of 4
    // Centres at floor(0 - 2) = -2 and floor(4 - 2) = 2, then shifted left by 4.
    EXPECT_FLOAT_EQ(buffer[0].x, -10.0f);
    EXPECT_FLOAT_EQ(buffer[6].x, -6.0f);
    EXPECT_FLOAT_EQ(buffer[0].y, -4.0f);
    EXPECT_FLOAT_EQ(buffer[1].y, 4.0f);
}

// A name is kept as the characters typed. Typed under a Cyrillic page and shown under a
// Latin one, each of its letters shows the '?' cell; under its own page, its own cells.
TEST_F(FontDrawing, TextOutsideThePageDrawsTheReplacementCell) {
    const std::u16string name = u"\u042E\u043B\u044F"; // three Cyrillic letters
    auto cellOf = [](const Vertex* quad) {
        return int(std::lround(quad[0].v * 16.0f)) * 16 + int(std::lround(quad[0].u * 16.0f));
    };
    auto meshCells = [&] {
        TextMesh mesh;
        mesh.setText(*font_, name);
        std::vector<int> cells;
        for (uint32_t q = 0; q < mesh.vertexCount() / 6; ++q)
            cells.push_back(cellOf(&mesh.vertices()[q * 6]));
        return cells;
    };
    auto drawnCells = [&] {
        backend_->reset();
        drawText(*font_, nullptr, 10.0f, 10.0f, name);
        std::vector<int> cells;
        for (size_t q = 0; q < drawn().size() / 6; ++q)
            cells.push_back(cellOf(&drawn()[q * 6]));
        return cells;
    };
    std::vector<uint8_t> cyrillic(512);
    for (int k = 0; k < 256; ++k)
        cyrillic[2 * k] = uint8_t(k);
    for (auto [cell, c] : {std::pair<int, char16_t>{0xDE, u'\u042E'}, {0xEB, u'\u043B'}, {0xFF, u'\u044F'}}) {
        cyrillic[2 * cell] = uint8_t(c & 0xFF);
        cyrillic[2 * cell + 1] = uint8_t(c >> 8);
    }
    CodePageTable ru;
    ASSERT_TRUE(ru.loadBytes(cyrillic.data(), cyrillic.size()));
    setCodePageTable(ru);
    EXPECT_EQ(meshCells(), (std::vector<int>{0xDE, 0xEB, 0xFF}));
    EXPECT_EQ(drawnCells(), (std::vector<int>{0xDE, 0xEB, 0xFF}));

    setCodePageTable(CodePageTable());
    EXPECT_EQ(meshCells(), (std::vector<int>{'?', '?', '?'}));
    EXPECT_EQ(drawnCells(), (std::vector<int>{'?', '?', '?'}));
    // Measured as the mark it shows: three advances of the '?' cell.
    EXPECT_EQ(measureText(0, name, *font_), 3 * font_->advance('?'));
}

TEST_F(FontDrawing, TextMeshIsCentredAndFades) {
    TextMesh mesh;
    mesh.setText(*font_, u"AA");
    ASSERT_EQ(mesh.vertexCount(), 12u);
    // Cells at -2..6 and 2..10: extent 12, shifted by 6.
    EXPECT_FLOAT_EQ(mesh.width(), 12.0f);
    EXPECT_FLOAT_EQ(mesh.vertices()[0].x, -8.0f);
    EXPECT_FLOAT_EQ(mesh.vertices()[11].x, 4.0f);
    mesh.move(100.0f, 10.0f);
    EXPECT_FLOAT_EQ(mesh.vertices()[0].x, 92.0f);
    EXPECT_FLOAT_EQ(mesh.vertices()[0].y, 6.0f);

    mesh.setAlpha(0.5f);
    // Half of 255 is 127.5, cut down to 0x7F. Vertex 7 belongs to the second glyph, so the fade is
    // seen to reach past the first.
    EXPECT_EQ(mesh.vertices()[7].colour, 0x7F112233u);
    mesh.draw();
    EXPECT_EQ(drawn().size(), 12u);

    backend_->reset();
    mesh.setAlpha(0.0f);
    mesh.draw(); // fully transparent: not drawn at all
    EXPECT_TRUE(drawn().empty());

    mesh.setText(*font_, u"");
    EXPECT_EQ(mesh.vertexCount(), 0u);
    // Full alpha again, so that the empty draw below can only come from the lack of vertices.
    mesh.setAlpha(1.0f);
    mesh.draw();
    EXPECT_TRUE(drawn().empty());
}

} // namespace
} // namespace lv
