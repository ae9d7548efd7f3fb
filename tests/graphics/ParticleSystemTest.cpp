// Particle systems and their emitters, with fixed random seeds.
#include "graphics/ParticleSystem.h"
#include "data/GameSettings.h"
#include "graphics/CascadeEmitter.h"
#include "graphics/FrameGrid.h"
#include "graphics/ParticleEmitter_Box.h"
#include "graphics/ParticleEmitter_Frame.h"
#include "graphics/ParticleEmitter_MultiPoint.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/WindowShine.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lv {
namespace {

// A one-row grid of n frames whose u0 is the frame number, so tests can see which
// frame a quad shows. Frame size 10 x 6.
void makeGrid(FrameGrid& grid, uint32_t n, uint32_t rows = 1) {
    grid.frameWidth = 10;
    grid.frameHeight = 6;
    grid.columns = n;
    grid.rows = rows;
    grid.frames.resize(size_t(n) * rows);
    // The number runs on across rows, so row r starts at u0 = r * n. With n = 3 and two rows, row
    // 1 holds frames 3, 4 and 5.
    for (uint32_t i = 0; i < n * rows; ++i)
        grid.frames[i] = {float(i), 0.0f, float(i) + 0.5f, 1.0f, nullptr};
}

TEST(ParticleSystem, EmitFillsQuadsUntilFull) {
    FrameGrid grid;
    makeGrid(grid, 4);
    // The arguments after the grid are the frame rate (20 per second), the row of the grid, the
    // sprite layer and the capacity in particles. The checks below rely on layer 5 and on room for
    // exactly 128.
    ParticleSystem system(grid, 20.0f, 0, 5, 128);
    Particle* first = system.emit(100.0f, 50.0f);
    ASSERT_NE(first, nullptr);
    // The quad is centred on the emitted point: with a 10 x 6 frame, x runs from 100 - 5 = 95 to
    // 105 and y from 50 - 3 = 47 to 53.
    const Vertex* v = system.quad(*first);
    // Sprite order: top-left, bottom-left, top-right, top-right, bottom-left, bottom-right.
    EXPECT_FLOAT_EQ(v[0].x, 95.0f);
    EXPECT_FLOAT_EQ(v[0].y, 47.0f);
    EXPECT_FLOAT_EQ(v[5].x, 105.0f);
    EXPECT_FLOAT_EQ(v[5].y, 53.0f);
    EXPECT_FLOAT_EQ(v[1].y, 53.0f);
    EXPECT_FLOAT_EQ(v[2].x, 105.0f);
    EXPECT_FLOAT_EQ(v[0].z, 0.5f);
    EXPECT_EQ(v[3].colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(v[5].u, 0.5f);

    // Starts at 1 because the particle above already holds one of the 128 places.
    for (int i = 1; i < 128; ++i)
        ASSERT_NE(system.emit(float(i), 0.0f), nullptr);
    // A full system answers null and keeps its count, so callers of emit() must check the pointer
    // before they use it.
    EXPECT_EQ(system.emit(0.0f, 0.0f), nullptr);
    EXPECT_EQ(system.used(), 128u);

    // draw() is handed no renderer, yet its quads turn up in this one, so the renderer must exist
    // and have begun its frame before the call.
    SpriteRenderer sprites;
    sprites.beginFrame();
    system.draw();
    const SpriteLayer& layer = sprites.layer(5);
    // One layer may split its quads over several groups, so the total is summed. It counts quads,
    // not vertices: 128 particles give 128, not 768.
    uint32_t drawn = 0;
    for (uint32_t g = 0; g < layer.groupCount(); ++g)
        drawn += layer.group(g).used;
    EXPECT_EQ(drawn, 128u);
}

TEST(ParticleSystem, LifetimeAndFrameSteps) {
    FrameGrid grid;
    makeGrid(grid, 4);
    ParticleSystem system(grid, 20.0f, 0, 5, 8);
    Particle* p = system.emit(0.0f, 0.0f);
    ASSERT_NE(p, nullptr);
    system.update(0.1f); // two frames on: frame 2
    ASSERT_EQ(system.used(), 1u);
    EXPECT_FLOAT_EQ(system.quad(system.particles()[0])[0].u, 2.0f);
    system.update(0.1f); // 0.2 s = 4 frames: the animation has ended
    EXPECT_EQ(system.used(), 0u);
    EXPECT_TRUE(system.particles().empty());

    system.emit(0.0f, 0.0f);
    // 0.25 s at 20 frames per second is 5 frames, past the end at 4. Removal therefore has to test
    // for "at or beyond the end"; a test for equality would miss this particle.
    system.update(0.25f); // one long step removes it at once
    EXPECT_EQ(system.used(), 0u);
}

TEST(ParticleSystem, RemovalSwapsTheLastParticleIn) {
    FrameGrid grid;
    makeGrid(grid, 4);
    ParticleSystem system(grid, 20.0f, 0, 5, 8);
    system.emit(100.0f, 0.0f); // A
    system.update(0.1f);       // A at frame 2
    system.emit(200.0f, 0.0f); // B
    system.emit(300.0f, 0.0f); // C
    // At 20 frames per second A reaches 2 + 2 = 4 frames and ends, while B and C stand at 2.
    // Filling the gap with the last particle changes the order, so an index into particles() is
    // not a lasting name for a particle.
    system.update(0.1f);       // A ends; C moves into its place with its own time
    ASSERT_EQ(system.used(), 2u);
    // Reading 300 - 5 = 295 through quad() shows that C's vertices are found from its new place
    // too, not just its time.
    EXPECT_FLOAT_EQ(system.quad(system.particles()[0])[0].x, 295.0f);
    EXPECT_FLOAT_EQ(system.particles()[0].time, 2.0f);
    EXPECT_FLOAT_EQ(system.quad(system.particles()[1])[0].x, 195.0f);

    // Owners of the single-picture kind remove particles themselves.
    TextureFrame frame{0.0f, 0.0f, 1.0f, 1.0f, nullptr};
    // This constructor takes one picture and a capacity, with no frame rate that could end a
    // particle. The expected corner x below equals the emitted x, with no half width taken off as
    // in the grid tests.
    ParticleSystem single(frame, 4);
    EXPECT_EQ(single.layerIndex(), 12u);
    single.emit(1.0f, 0.0f);
    single.emit(2.0f, 0.0f);
    single.emit(3.0f, 0.0f);
    single.update(100.0f); // never ends by itself
    EXPECT_EQ(single.used(), 3u);
    single.remove(2); // the last: the others stay
    EXPECT_FLOAT_EQ(single.quad(single.particles()[0])[0].x, 1.0f);
    EXPECT_FLOAT_EQ(single.quad(single.particles()[1])[0].x, 2.0f);
    // After the first removal the places hold 1 and 2, so taking out index 0 leaves the particle
    // emitted at x = 2 in place 0.
    single.remove(0); // the first: the last moves in
    ASSERT_EQ(single.used(), 1u);
    EXPECT_FLOAT_EQ(single.quad(single.particles()[0])[0].x, 2.0f);
}

TEST(ParticleSystem, RowsAndWholeGrid) {
    FrameGrid grid;
    makeGrid(grid, 3, 2);
    ParticleSystem row1(grid, 10.0f, 1, 0, 4);
    EXPECT_EQ(row1.frameCount(), 3u);
    Particle* p = row1.emit(0.0f, 0.0f);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(row1.quad(*p)[0].u, 3.0f); // first frame of row 1
    // Row -1 stands for the whole grid: 3 columns x 2 rows = 6 frames in one animation.
    ParticleSystem all(grid, 10.0f, -1, 0, 4);
    EXPECT_EQ(all.frameCount(), 6u);
}

TEST(ParticleEmitters, BoxEmitsAtItsIntervalInsideTheBox) {
    seedRandom(1234);
    FrameGrid grid;
    // 100 frames at 1 per second let a particle live 100 s, far longer than the 1.2 s simulated,
    // so used() equals the number of particles emitted.
    makeGrid(grid, 100);
    ParticleSystem system(grid, 1.0f, 0, 0, 64);
    // The box is given as left, top, width and height, then the shortest and longest interval in
    // milliseconds. Equal intervals make the timing exact, which leaves just the position to
    // chance.
    system.attach(std::make_unique<ParticleEmitter_Box>(10.0f, 20.0f, 30.0f, 40.0f, 100, 100));
    for (int step = 0; step < 40; ++step)
        system.update(0.03f); // the countdown of 0.1 s runs out every fourth step
    // 40 steps / 4 = 10. The time by which a countdown overshoots (0.12 s against 0.1 s) is
    // dropped at each restart; carrying it over would emit more than 10 in 1.2 s.
    EXPECT_EQ(system.used(), 10u);
    for (const Particle& p : system.particles()) {
        const Vertex* v = system.quad(p);
        // Half the frame size, 5 and 3, turns the top-left corner back into the emitted point,
        // which is what the box limits.
        const float cx = v[0].x + 5.0f, cy = v[0].y + 3.0f;
        EXPECT_GE(cx, 10.0f);
        EXPECT_LT(cx, 40.0f);
        EXPECT_GE(cy, 20.0f);
        EXPECT_LT(cy, 60.0f);
    }
}

TEST(ParticleEmitters, IntervalsStayInRange) {
    seedRandom(3);
    struct Case {
        uint32_t min, max;
        float lo, hi;
    };
    // A reversed pair is read the right way round; the full range does not divide by zero.
    const Case cases[] = {{100, 200, 0.1f, 0.2f},
                          {300, 300, 0.3f, 0.3f},
                          {900, 100, 0.1f, 0.9f},
                          {0, 0xFFFFFFFFu, 0.0f, 4294967.5f}};
    // The bounds are in seconds, the arguments in milliseconds. The largest, 4294967295 ms, is
    // 4294967.295 s; floats of that size are 0.5 apart, hence the bound 4294967.5.
    for (const Case& c : cases) {
        float lowest = c.hi, highest = c.lo;
        for (int i = 0; i < 50; ++i) {
            // The first countdown is drawn in the constructor, so a new emitter per round gives 50
            // independent draws without any update.
            ParticleEmitter_Box e(0.0f, 0.0f, 1.0f, 1.0f, c.min, c.max);
            lowest = std::min(lowest, e.countdown());
            highest = std::max(highest, e.countdown());
        }
        EXPECT_GE(lowest, c.lo - 1e-6f) << c.min << " " << c.max;
        EXPECT_LE(highest, c.hi + 1e-6f) << c.min << " " << c.max;
        // The spread must exceed half the range, for 100 to 200 ms more than 0.05 s. The case with
        // equal bounds is left out because its spread is 0 and the strict comparison would fail.
        if (c.lo < c.hi) { // the whole range is used, not one end of it
            EXPECT_LT(lowest + (c.hi - c.lo) / 2, highest) << c.min << " " << c.max;
        }
    }
}

TEST(ParticleEmitters, SameSeedSameParticles) {
    auto run = [] {
        // Seeding comes before the emitter is built, since its constructor already draws a random
        // number. Seeding later would let the second run start from a different countdown.
        seedRandom(99);
        FrameGrid grid;
        makeGrid(grid, 100);
        ParticleSystem system(grid, 1.0f, 0, 0, 64);
        system.attach(std::make_unique<ParticleEmitter_Box>(0.0f, 0.0f, 100.0f, 100.0f, 10, 90));
        for (int step = 0; step < 50; ++step)
            system.update(0.02f);
        std::vector<float> xs;
        for (const Particle& p : system.particles())
            xs.push_back(system.quad(p)[0].x);
        return xs;
    };
    std::vector<float> a = run();
    // Two empty lists would also compare equal, so this makes sure that there is something to
    // compare.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, run());
}

TEST(ParticleEmitters, MultiPointUsesItsPoints) {
    seedRandom(7);
    FrameGrid grid;
    makeGrid(grid, 100);
    ParticleSystem system(grid, 1.0f, 0, 0, 64);
    system.attach(std::make_unique<ParticleEmitter_MultiPoint>(
        std::vector<ParticleEmitter_MultiPoint::Point>{{10.0f, 10.0f}, {50.0f, 70.0f}}, 1, 1));
    for (int step = 0; step < 30; ++step)
        system.update(0.01f);
    // The interval is 1 ms and a step is 10 ms, yet 30 steps give 30 particles: an emitter adds at
    // most one per update, however much time has passed.
    EXPECT_EQ(system.used(), 30u);
    int seen[2] = {0, 0};
    for (const Particle& p : system.particles()) {
        const float cx = system.quad(p)[0].x + 5.0f;
        // Exact comparison works here because 10 - 5 + 5 and 50 - 5 + 5 have no rounding error in
        // float.
        ASSERT_TRUE(cx == 10.0f || cx == 50.0f) << cx;
        ++seen[cx == 50.0f];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST(ParticleEmitters, FrameBandWeightsAndPoints) {
    // Inner 100 x 50 around (200, 100), band 10 wide left and right, 20 at top and bottom.
    ParticleEmitter_Frame frame(10.0f, 20.0f, 50.0f, 25.0f, 200.0f, 100.0f, 100, 200);
    // G = outer height 90 x 10 = 900, H = inner width 100 x 20 = 2000.
    EXPECT_FLOAT_EQ(frame.p1(), 900.0f / 5800.0f);
    // The limits are running sums over the total 2G + 2H = 5800: left 900, plus top 2000 = 2900,
    // plus right 900 = 3800. The bottom strip takes the rest.
    EXPECT_FLOAT_EQ(frame.p2(), 2900.0f / 5800.0f);
    EXPECT_FLOAT_EQ(frame.p3(), 3800.0f / 5800.0f);
    struct Case {
        float s, f, f2, x, y;
    };
    const Case cases[] = {
        {0.0f, 0.5f, 0.0f, 145.0f, 55.0f},  // left strip, from the outer top
        {0.2f, 0.5f, 0.5f, 200.0f, 65.0f},  // top strip
        {0.6f, 0.5f, 1.0f, 255.0f, 145.0f}, // right strip
        {0.9f, 0.0f, 0.5f, 150.0f, 135.0f}, // bottom strip
    };
    // s picks the strip by those limits, about 0.155, 0.5 and 0.655; f then places x and f2 places
    // y within it. For s = 0.9, f = 0, f2 = 0.5 that gives x = 150 + 0 * 100 = 150 and y = 125 +
    // 0.5 * 20 = 135.
    for (const Case& c : cases) {
        float x, y;
        frame.pointFor(c.s, c.f, c.f2, x, y);
        EXPECT_FLOAT_EQ(x, c.x) << c.s;
        EXPECT_FLOAT_EQ(y, c.y) << c.s;
    }

    seedRandom(5);
    FrameGrid grid;
    makeGrid(grid, 100);
    ParticleSystem system(grid, 1.0f, 0, 0, 200);
    system.attach(std::make_unique<ParticleEmitter_Frame>(10.0f, 20.0f, 50.0f, 25.0f, 200.0f, 100.0f, 1, 1));
    for (int step = 0; step < 200; ++step)
        system.update(0.01f);
    for (const Particle& p : system.particles()) {
        const float cx = system.quad(p)[0].x + 5.0f, cy = system.quad(p)[0].y + 3.0f;
        const bool inOuter = cx >= 140.0f && cx <= 260.0f && cy >= 55.0f && cy <= 145.0f;
        // Strict comparisons leave the inner edge to the band, so a point exactly on x = 150
        // passes.
        const bool inInner = cx > 150.0f && cx < 250.0f && cy > 75.0f && cy < 125.0f;
        EXPECT_TRUE(inOuter && !inInner) << cx << ", " << cy;
    }
}

TEST(ParticleEmitters, CascadeCountsDownAndTints) {
    seedRandom(11);
    const uint32_t colours[10] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005,
                                  0xFF000006, 0xFF000007, 0xFF000008, 0xFF000009, 0xFF00000A};
    FrameGrid grid;
    makeGrid(grid, 100);
    ParticleSystem system(grid, 1.0f, 0, 0, 64);
    // The system takes ownership, and the returned pointer is kept just to read remaining() later.
    // It must not be used after the system is gone.
    auto* cascade = static_cast<CascadeEmitter*>(
        system.attach(std::make_unique<CascadeEmitter>(300.0f, 200.0f, 40.0f, 3, colours, 1, 1)));
    for (int step = 0; step < 20; ++step)
        system.update(0.01f);
    // Twenty steps would be enough for twenty particles; the count of 3 stops the emitter.
    EXPECT_EQ(system.used(), 3u);
    EXPECT_EQ(cascade->remaining(), 0u);
    for (const Particle& p : system.particles()) {
        const Vertex* v = system.quad(p);
        // The ten colours differ in their lowest four bits alone (1 to 10), so masking these
        // accepts any of them, while an untinted white quad would leave 0xFFFFFFF0 and fail.
        EXPECT_EQ(v[0].colour & 0xFFFFFFF0u, 0xFF000000u);
        EXPECT_EQ(v[0].colour, v[5].colour);
        const float dx = v[0].x + 5.0f - 300.0f, dy = v[0].y + 3.0f - 200.0f;
        EXPECT_LE(dx * dx + dy * dy, 40.0f * 40.0f + 0.01f);
    }

    // A count of 0 has to be tested before it is lowered: the counter is unsigned, and 0 - 1 would
    // wrap to a huge number of particles.
    ParticleSystem empty(grid, 1.0f, 0, 0, 8);
    empty.attach(std::make_unique<CascadeEmitter>(0.0f, 0.0f, 10.0f, 0, colours, 1, 1));
    for (int step = 0; step < 20; ++step)
        empty.update(0.01f);
    EXPECT_EQ(empty.used(), 0u);
}

TEST(ParticleWindowShine, PauseRules) {
    GameSettings settings(GameSettings::NoFile{});
    settings.readText(
        u"ShinePause_WSmall = \"500 200\" ShinePause_WTiny = \"0 300\" ShinePause_WBig = \"250.7 900.2\"");
    struct Case {
        WindowSize size;
        uint32_t min, max;
    };
    // "500 200" has its bounds reversed and falls back to 100 to 1000 instead of being swapped,
    // unlike an emitter's intervals. A lower bound of 0 is raised to 1, and fractions are cut off:
    // 250.7 gives 250.
    const Case cases[] = {{WindowSize::Small, 100, 1000},
                          {WindowSize::Tiny, 1, 300},
                          {WindowSize::Big, 250, 900},
                          {WindowSize::Huge, 100, 1000}}; // missing key: (0, 0)
    LogCapture capture;
    for (const Case& c : cases) {
        uint32_t lo, hi;
        windowShinePause(c.size, lo, hi);
        EXPECT_EQ(lo, c.min) << int(c.size);
        EXPECT_EQ(hi, c.max);
    }
    // One line for four sizes: the reversed pair and the zero are corrected without a message.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], u"game.ini - param ShinePause_WHuge not found");
}

TEST(ParticleWindowShine, NeedsTheShiningAnimation) {
    LogCapture capture;
    // The test loads no animation, so the lookup of id 4 finds nothing; callers get null and one
    // log line, and must cope with a window that has no shine.
    EXPECT_EQ(makeWindowShine(4, 400.0f, 300.0f, WindowSize::Medium), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}

} // namespace
} // namespace lv
