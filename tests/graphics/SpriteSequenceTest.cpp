// Sprite geometry, fades and frame sequences.
#include "graphics/AnimatedSprite2D.h"
#include "graphics/FrameGrid.h"
#include "graphics/MultiAnimatedSprite2D.h"
#include "graphics/Renderer.h"
#include "graphics/Sprite2D.h"
#include "graphics/Surface.h"
#include "platform/Log.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lv {
namespace {

// A single-texture grid of columns x rows frames on one surface.
struct Grid {
    // Frames are stored row by row, so column c of row r has index r * columns + c; in a 4 x 2
    // grid, row 1 starts at index 4. Each frame points at this object's own surface, so a copied
    // Grid would hold frames that still refer to the original's.
    Grid(uint32_t columns, uint32_t rows)
        : surface(nullptr, Surface::Kind::Texture, columns * 16, rows * 16, ARGB_8) {
        grid.columns = columns;
        grid.rows = rows;
        grid.frameWidth = grid.frameHeight = 16;
        for (uint32_t r = 0; r < rows; ++r)
            for (uint32_t c = 0; c < columns; ++c)
                grid.frames.push_back(TextureFrame{float(c) / columns, float(r) / rows,
                                                   float(c + 1) / columns, float(r + 1) / rows, &surface});
    }
    // Turns a frame pointer back into its index by subtraction, so f must point into this grid's
    // own frame vector and not be null.
    uint32_t indexOf(const TextureFrame* f) const { return uint32_t(f - grid.frames.data()); }
    Surface surface;
    FrameGrid grid;
};

// Steps by exactly one period at a time, so each step moves one position and the starting frame is
// not in the result. A step for which advance() returns null adds nothing, which leaves the list
// shorter than steps.
std::vector<uint32_t> play(const Grid& g, FrameSequence& seq, int steps) {
    std::vector<uint32_t> out;
    for (int i = 0; i < steps; ++i)
        if (const TextureFrame* f = advance(seq, seq.period))
            out.push_back(g.indexOf(f));
    return out;
}

TEST(SpriteGeometry, VerticesFollowPositionSizeAndFrame) {
    Surface s(nullptr, Surface::Kind::Texture, 64, 32, ARGB_8);
    // Half of a 64 pixel wide surface is 32 pixels, and the full height is 32, so both half sizes
    // are 16. The first corner is then (100 - 16, 50 - 16) = (84, 34).
    Sprite2D sp(TextureFrame{0.0f, 0.0f, 0.5f, 1.0f, &s}, 0, 100.0f, 50.0f);
    EXPECT_FLOAT_EQ(sp.halfWidth(), 16.0f);
    EXPECT_FLOAT_EQ(sp.halfHeight(), 16.0f);
    const Vertex* v = sp.vertices();
    EXPECT_FLOAT_EQ(v[0].x, 84.0f);
    EXPECT_FLOAT_EQ(v[0].y, 34.0f);
    EXPECT_FLOAT_EQ(v[5].x, 116.0f);
    EXPECT_FLOAT_EQ(v[5].u, 0.5f);
    EXPECT_FLOAT_EQ(v[1].v, 1.0f);

    // A quarter turn takes the corner offset (-16, -16) to x = +16, hence 116; turning the other
    // way would leave x at 84.
    sp.rotate(float(M_PI / 2));
    EXPECT_NEAR(sp.vertices()[0].x, 116.0f, 1e-4);
    // Rebuilding works from the centre and half sizes alone, so the rotation is dropped.
    sp.rebuildPositions();
    EXPECT_FLOAT_EQ(sp.vertices()[0].x, 84.0f);
    // Scaling compounds on the current size: 16 * 2 * 2 = 64, which puts the left edge at 100 - 64
    // = 36.
    sp.scale(2.0f);
    sp.scale(2.0f);
    EXPECT_FLOAT_EQ(sp.halfWidth(), 64.0f);
    EXPECT_FLOAT_EQ(sp.vertices()[0].x, 36.0f);
}

TEST(SpriteGeometry, SetFrameKeepsTheSizeOnTheSameSurface) {
    Surface a(nullptr, Surface::Kind::Texture, 64, 64, ARGB_8);
    Surface b(nullptr, Surface::Kind::Texture, 128, 128, ARGB_8);
    Sprite2D sp(TextureFrame{0.0f, 0.0f, 0.25f, 0.25f, &a}, 0, 0.0f, 0.0f);
    // The first frame gave a half width of 0.25 * 64 / 2 = 8. On the same surface only the texture
    // coordinates change, although the new frame covers 64 pixels.
    sp.setFrame(TextureFrame{0.0f, 0.0f, 1.0f, 1.0f, &a});
    EXPECT_FLOAT_EQ(sp.halfWidth(), 8.0f);
    EXPECT_FLOAT_EQ(sp.vertices()[5].u, 1.0f);
    // A different surface makes the sprite take its size from the frame again: 0.5 * 128 / 2 = 32.
    sp.setFrame(TextureFrame{0.0f, 0.0f, 0.5f, 0.5f, &b});
    EXPECT_FLOAT_EQ(sp.halfWidth(), 32.0f);
}

TEST(SpriteGeometry, QuadCornersBecomeVertices) {
    Sprite2D sp(TextureFrame{});
    // Each corner is x, y, u, v. The centre comes out midway between the corners, at (10, 5), and
    // the four corners are spread over six vertices.
    SpriteQuad q{{{0, 0, 0, 0}, {0, 10, 0, 1}, {20, 0, 1, 0}, {20, 10, 1, 1}}};
    sp.setQuad(q);
    EXPECT_FLOAT_EQ(sp.x(), 10.0f);
    EXPECT_FLOAT_EQ(sp.y(), 5.0f);
    EXPECT_FLOAT_EQ(sp.vertices()[4].y, 10.0f);
    EXPECT_FLOAT_EQ(sp.vertices()[3].x, 20.0f);
    EXPECT_FLOAT_EQ(sp.vertices()[5].v, 1.0f);
}

TEST(SpriteFade, StepsAndStops) {
    // One update moves alpha by speed * dt * 255, so 2.0 for 0.1 s adds 51. Reaching 255 or
    // passing 0 clamps alpha and sets the speed to zero, as with 204 + 51 and 20 - 25.5. In the
    // first row the step is only about 0.5: alpha stays at 100 and the fade ends.
    struct Case {
        float speed;
        uint32_t alpha;
        float dt;
        uint32_t expectedAlpha;
        float expectedSpeed;
    } cases[] = {
        {0.02f, 100, 0.1f, 100, 0.0f},  {2.0f, 0, 0.1f, 51, 2.0f},  {2.0f, 204, 0.1f, 255, 0.0f},
        {-1.0f, 200, 0.1f, 175, -1.0f}, {-1.0f, 20, 0.1f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        Sprite2D sp(TextureFrame{}, 0, 0.0f, 0.0f);
        sp.setColour((c.alpha << 24) | 0x123456u);
        sp.setFadeSpeed(c.speed);
        sp.update(c.dt);
        EXPECT_EQ(sp.colour() >> 24, c.expectedAlpha) << c.speed << " " << c.alpha;
        // The vertices carry their own copy of the colour, so a fade has to be written to them as
        // well.
        EXPECT_EQ(sp.vertices()[3].colour, sp.colour());
        EXPECT_FLOAT_EQ(sp.fadeSpeed(), c.expectedSpeed);
    }
}

TEST(FrameSequences, OrdersAndAdvance) {
    Grid g(4, 2);
    FrameSequence loop;
    // Ten frames a second is a period of 0.1 s. An advance of 0.35 s takes three whole periods,
    // from frame 0 to 3, and keeps the remaining 0.05 s for the next call.
    initSequence(g.grid, 0, loop, 10.0f, SequenceOrder::Forward);
    const TextureFrame* f = advance(loop, 0.35f);
    ASSERT_TRUE(f);
    EXPECT_EQ(g.indexOf(f), 3u);
    EXPECT_NEAR(loop.time, 0.05f, 1e-5);

    FrameSequence once;
    initSequence(g.grid, 1, once, 10.0f, SequenceOrder::Forward);
    once.loop = false;
    // Ten periods are far more than the four frames of row 1, so without looping the index rests
    // on the last one, 4 + 3 = 7.
    advance(once, 1.0f);
    EXPECT_EQ(g.indexOf(&once.frameAt(once.index)), 7u);

    FrameSequence reverse;
    // Row -1 takes the whole grid, 4 * 2 = 8 frames. Reverse starts on frame 7, so the first two
    // advances give 6 and 5.
    initSequence(g.grid, -1, reverse, 10.0f, SequenceOrder::Reverse);
    EXPECT_EQ(reverse.count, 8u);
    EXPECT_EQ(play(g, reverse, 2), (std::vector<uint32_t>{6, 5}));

    Grid three(3, 1);
    FrameSequence ping;
    // Three frames there and back are 0, 1, 2, 1, 0, which makes five positions. Both ends of the
    // list are frame 0, so it shows twice in a row when the sequence wraps.
    initSequence(three.grid, 0, ping, 10.0f, SequenceOrder::PingPong);
    EXPECT_EQ(ping.count, 5u);
    EXPECT_EQ(play(three, ping, 7), (std::vector<uint32_t>{1, 2, 1, 0, 0, 1, 2}));

    LogCapture log;
    // The sequence was already set up above, and a second set-up is reported in the log.
    initSequence(g.grid, 0, ping, 10.0f, SequenceOrder::Forward);
    EXPECT_EQ(log.lines().back(), u"unknown frames sequence - multiple initialization");
}

TEST(FrameSequences, FrameLists) {
    Grid g(4, 4); // 16 frames; row 1 leaves 12
    // Numbers in the order are relative to the row's first frame, so 11 in row 1 stays 11. A bad
    // entry is logged and left out while the good ones around it remain, and a range that ends too
    // far, such as 3-14, is dropped whole. With no usable entry the order stays empty and the
    // sequence has four positions.
    struct Case {
        int32_t row;
        const char16_t* list;
        std::vector<int32_t> order;
        uint32_t count;
        std::vector<std::u16string> log;
    } cases[] = {
        {0, u"0-3, 2-0", {0, 1, 2, 3, 2, 1, 0}, 7, {}},
        {0, u"11, 12", {11, 12}, 2, {}},
        {0, u" 5 - 7 ,\t\r\n1", {5, 6, 7, 1}, 4, {}},
        {0,
         u"2, x, 3-",
         {2},
         1,
         {u"anim: unknown or invalid param: x", u"anim: unknown or invalid param: 3-"}},
        {1,
         u"11, 12, 3-14",
         {11},
         1,
         {u"anim: unknown or invalid param: 12", u"anim: unknown or invalid param: 3-14"}},
        {1, u"40", {}, 4, {u"anim: unknown or invalid param: 40"}},
        {0, nullptr, {}, 4, {u"anim: params is NULL"}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        FrameSequence seq;
        initSequenceFromList(g.grid, u"anim", seq, c.row, 10.0f, c.list);
        EXPECT_EQ(seq.order, c.order);
        EXPECT_EQ(seq.count, c.count);
        EXPECT_EQ(log.lines(), c.log);
        // Every position stays inside the grid, whatever the list said.
        for (int i = 0; i < 20; ++i)
            ASSERT_LT(g.indexOf(advance(seq, 0.1f)), 16u);
    }
}

TEST(FrameSequences, AnimatedSpritesApplyTheirFrames) {
    Grid g(4, 2);
    AnimatedSprite2D a(50.0f, 50.0f, 1, 0, g.grid, 10.0f, SequenceOrder::Forward);
    EXPECT_FLOAT_EQ(a.vertices()[0].v, 0.5f);
    // 0.25 s is two whole periods, so the sprite shows column 2 of 4, where u is 0.5.
    a.update(0.25f);
    EXPECT_FLOAT_EQ(a.vertices()[0].u, 0.5f);
    a.setFrameIndex(3);
    EXPECT_FLOAT_EQ(a.vertices()[0].u, 0.75f);

    MultiAnimatedSprite2D m(g.grid.frames[0], 0, 0.0f, 0.0f, 2);
    initSequence(g.grid, 0, m.sequence(0), 10.0f, SequenceOrder::Forward);
    initSequence(g.grid, 1, m.sequence(1), 10.0f, SequenceOrder::Reverse);
    // Switching applies the new sequence's first frame at once, without an update. Reverse on row
    // 1 begins at column 3, so u is 0.75 and v is 0.5.
    m.setSequence(1);
    EXPECT_FLOAT_EQ(m.frame().u0, 0.75f);
    EXPECT_FLOAT_EQ(m.frame().v0, 0.5f);
    m.update(0.1f);
    EXPECT_FLOAT_EQ(m.vertices()[0].u, 0.5f);
    // Restarting also goes back to sequence 0, whose row has v = 0.
    m.restart();
    EXPECT_EQ(m.currentSequence(), 0u);
    EXPECT_FLOAT_EQ(m.vertices()[0].v, 0.0f);
}

} // namespace
} // namespace lv
