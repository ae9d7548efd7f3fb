// Which software path each kind of quad takes. A wrong answer either draws the wrong
// texels (a copy where geometry was needed) or throws away the fast path.
#include "graphics/sdl/QuadClassifier.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace lv {
namespace {

using Quad = std::array<Vertex, 6>;

struct Corner {
    float x, y, u, v;
};

// Corners in the order top-left, top-right, bottom-left, bottom-right of the texture
// rectangle; triangles (0, 1, 2) and (2, 1, 3), as the sprite batcher writes them.
Quad quad(const Corner (&c)[4], uint32_t colour = 0xFFFFFFFFu) {
    auto vx = [&](int i) { return Vertex{c[i].x, c[i].y, 0.5f, colour, c[i].u, c[i].v}; };
    return {vx(0), vx(1), vx(2), vx(2), vx(1), vx(3)};
}

// An upright w x h quad at (x, y) showing texels (u0, v0)-(u1, v1) of a 64 x 64 texture.
Quad upright(float x, float y, float w, float h, float u0 = 0, float v0 = 0, float u1 = 32, float v1 = 32) {
    return quad({{x, y, u0 / 64, v0 / 64},
                 {x + w, y, u1 / 64, v0 / 64},
                 {x, y + h, u0 / 64, v1 / 64},
                 {x + w, y + h, u1 / 64, v1 / 64}});
}

// A w x h quad centred on (cx, cy), turned by degrees, showing texels 0..32 of 64.
Quad turned(float cx, float cy, float w, float h, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    auto at = [&](float dx, float dy, float u, float v) {
        return Corner{cx + dx * c - dy * s, cy + dx * s + dy * c, u, v};
    };
    return quad({at(-w / 2, -h / 2, 0, 0), at(w / 2, -h / 2, 0.5f, 0), at(-w / 2, h / 2, 0, 0.5f),
                 at(w / 2, h / 2, 0.5f, 0.5f)});
}

TEST(QuadClassifier, PicksThePathForEachKindOfQuad) {
    Quad twoColours = upright(10, 10, 32, 32);
    twoColours[5].colour = 0xFF00FF00u;
    Quad sameHalfTwice = upright(10, 10, 32, 32);
    sameHalfTwice[3] = sameHalfTwice[0];
    sameHalfTwice[4] = sameHalfTwice[1];
    sameHalfTwice[5] = sameHalfTwice[2];
    const Quad mirroredTurn = [] {
        Quad q = turned(100, 100, 40, 20, 30);
        for (Vertex& v : q)
            v.u = 0.5f - v.u;
        return q;
    }();

    struct Case {
        const char* what;
        Quad quad;
        bool textured;
        QuadPath path;
    };
    const Case cases[] = {
        {"upright, whole texels", upright(10, 20, 32, 32), true, QuadPath::Copy},
        {"upright, scaled", upright(10, 20, 64, 16), true, QuadPath::Copy},
        {"mirrored left to right", upright(10, 20, 32, 32, 32, 0, 0, 32), true, QuadPath::Copy},
        {"mirrored top to bottom", upright(10, 20, 32, 32, 0, 32, 32, 0), true, QuadPath::Copy},
        {"untextured upright", upright(10, 20, 32, 32), false, QuadPath::Fill},
        {"edges between texels", upright(10, 20, 32, 32, 0.5f, 0, 32, 32), true, QuadPath::Geometry},
        {"beyond the texture", upright(10, 20, 32, 32, 0, 0, 96, 32), true, QuadPath::Geometry},
        {"two colours", twoColours, true, QuadPath::Geometry},
        {"one half drawn twice", sameHalfTwice, true, QuadPath::Geometry},
        {"turned 30 degrees", turned(100, 100, 40, 20, 30), true, QuadPath::RotatedCopy},
        {"turned 90 degrees", turned(100, 100, 40, 20, 90), true, QuadPath::RotatedCopy},
        {"turned and mirrored", mirroredTurn, true, QuadPath::Geometry},
        {"untextured, turned", turned(100, 100, 40, 20, 30), false, QuadPath::Geometry},
        {"a long thin line", turned(100, 100, 300, 6, 20), true, QuadPath::LineQuads},
        {"an untextured thin line", turned(100, 100, 300, 6, 20), false, QuadPath::LineQuads},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(classifyQuad(c.quad.data(), c.textured, 64, 64).path, c.path);
    }
}

TEST(QuadClassifier, CopiesNameTheirTexelsAndPlace) {
    const QuadClass plain = classifyQuad(upright(10, 20, 64, 16, 8, 16, 40, 32).data(), true, 64, 64);
    ASSERT_EQ(plain.path, QuadPath::Copy);
    EXPECT_EQ(plain.srcX, 8);
    EXPECT_EQ(plain.srcY, 16);
    EXPECT_EQ(plain.srcW, 32);
    EXPECT_EQ(plain.srcH, 16);
    EXPECT_FLOAT_EQ(plain.dstX, 10);
    EXPECT_FLOAT_EQ(plain.dstY, 20);
    EXPECT_FLOAT_EQ(plain.dstW, 64);
    EXPECT_FLOAT_EQ(plain.dstH, 16);
    EXPECT_FALSE(plain.flipHorizontal || plain.flipVertical);

    const QuadClass mirrored = classifyQuad(upright(0, 0, 32, 32, 32, 0, 0, 32).data(), true, 64, 64);
    EXPECT_TRUE(mirrored.flipHorizontal);
    EXPECT_FALSE(mirrored.flipVertical);
    EXPECT_EQ(mirrored.srcX, 0);
    EXPECT_EQ(mirrored.srcW, 32);

    const QuadClass rotated = classifyQuad(turned(100, 100, 40, 20, 30).data(), true, 64, 64);
    ASSERT_EQ(rotated.path, QuadPath::RotatedCopy);
    EXPECT_NEAR(rotated.angleDegrees, 30.0, 0.01);
    EXPECT_NEAR(rotated.dstX, 80.0f, 0.01f); // centred on (100, 100) before turning
    EXPECT_NEAR(rotated.dstY, 90.0f, 0.01f);
    EXPECT_NEAR(rotated.dstW, 40.0f, 0.01f);
    EXPECT_NEAR(rotated.dstH, 20.0f, 0.01f);
}

TEST(QuadClassifier, LinePiecesCoverTheQuadWithTheSameTexels) {
    const QuadClass line = classifyQuad(turned(100, 100, 300, 6, 20).data(), true, 64, 64);
    ASSERT_EQ(line.path, QuadPath::LineQuads);
    std::vector<Vertex> out;
    appendLineQuads(line.corners, out);
    // Pieces about as long as the line is wide: 300 / 6, rounded up.
    ASSERT_EQ(out.size() % 6, 0u);
    EXPECT_GE(out.size() / 6, 50u);
    EXPECT_LE(out.size() / 6, 51u);
    float area = 0.0f;
    for (size_t i = 0; i < out.size(); i += 3) {
        const Vertex &a = out[i], &b = out[i + 1], &c = out[i + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(out[i + k].u, 0.0f);
            EXPECT_LE(out[i + k].u, 0.5f);
        }
    }
    EXPECT_NEAR(area, 300.0f * 6.0f, 1.0f);
    // The first piece starts at the quad's texture origin, the last ends at its far corner.
    EXPECT_FLOAT_EQ(out.front().u, 0.0f);
    EXPECT_FLOAT_EQ(out.back().u, 0.5f);
    EXPECT_FLOAT_EQ(out.back().v, 0.5f);
}

} // namespace
} // namespace lv
