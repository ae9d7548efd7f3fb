// The windowed picture at every window size: the back surface follows the client area,
// the picture is letterboxed into it and pointer positions map onto it exactly.
#include "ManagerFixture.h"

#include "graphics/Renderer.h"
#include "graphics/Surface.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

class WindowScaleTest : public ManagerFixture {};

// Where the frame's picture lands in the back surface when it is shown: drawn there
// directly when it is 800 x 600, else drawn at 800 x 600 into the scene picture and scaled
// there in one copy, nearest exactly when the scale is a whole number.
void expectPictureAt(const FakeDeviceBackend& device, Renderer& renderer, const GameManager::Viewport& v) {
    EXPECT_EQ(renderer.present(), DeviceResult::Ok);
    const std::vector<uint32_t> want{uint32_t(v.left), uint32_t(v.top), uint32_t(v.width),
                                     uint32_t(v.height)};
    const Viewport& drawn = device.lastViewport;
    if (v.width == 800 && v.height == 600) {
        EXPECT_EQ(renderer.sceneSurface(), nullptr);
        EXPECT_EQ((std::vector<uint32_t>{drawn.x, drawn.y, drawn.width, drawn.height}), want);
        return;
    }
    ASSERT_NE(renderer.sceneSurface(), nullptr);
    EXPECT_EQ((std::vector<uint32_t>{drawn.x, drawn.y, drawn.width, drawn.height}),
              (std::vector<uint32_t>{0, 0, 800, 600}));
    const Viewport& to = device.lastCopyDestination;
    EXPECT_EQ((std::vector<uint32_t>{to.x, to.y, to.width, to.height}), want);
    EXPECT_EQ(device.lastCopyNearest, v.width % 800 == 0 && v.height % 600 == 0);
}

struct Point {
    int x, y;
};

TEST_F(WindowScaleTest, PointerMapsExactlyAtEveryWindowSize) {
    struct Case {
        int width, height;
        GameManager::Viewport viewport;
        // client point -> virtual point
        std::vector<std::pair<Point, Point>> points;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}, {{{0, 0}, {0, 0}}, {{799, 599}, {799, 599}}, {{400, 300}, {400, 300}}}},
        {1600,
         1200,
         {0, 0, 1600, 1200},
         {{{0, 0}, {0, 0}},
          {{1, 1}, {0, 0}}, // one virtual pixel is 2 x 2 client pixels
          {{2, 3}, {1, 1}},
          {{1599, 1199}, {799, 599}},
          {{800, 600}, {400, 300}},
          {{801, 601}, {400, 300}}}},
        {2400,
         1800,
         {0, 0, 2400, 1800},
         {{{0, 0}, {0, 0}},
          {{2, 2}, {0, 0}},
          {{3, 3}, {1, 1}},
          {{2399, 1799}, {799, 599}},
          {{1200, 900}, {400, 300}}}},
        // Pillarbox: bars of 100 at both sides.
        {1000,
         600,
         {100, 0, 800, 600},
         {{{100, 0}, {0, 0}},
          {{899, 599}, {799, 599}},
          {{500, 300}, {400, 300}},
          {{99, 300}, {-1, 300}}, // the first bar pixel is outside, not column 0
          {{0, 0}, {-100, 0}},
          {{900, 300}, {800, 300}},
          {{999, 599}, {899, 599}}}},
        // Letterbox: bars of 150 above and below.
        {800,
         900,
         {0, 150, 800, 600},
         {{{0, 150}, {0, 0}},
          {{799, 749}, {799, 599}},
          {{400, 450}, {400, 300}},
          {{400, 149}, {400, -1}}, // above the picture counts as outside (the title bar rule)
          {{0, 0}, {0, -150}},
          {{400, 750}, {400, 600}},
          {{799, 899}, {799, 749}}}},
        // Pillarbox at 2x: bars of 200 at both sides.
        {2000,
         1200,
         {200, 0, 1600, 1200},
         {{{200, 0}, {0, 0}},
          {{199, 0}, {-1, 0}},
          {{198, 0}, {-1, 0}},
          {{197, 0}, {-2, 0}},
          {{1799, 1199}, {799, 599}},
          {{1800, 0}, {800, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        manager->events().onWindowSize(c.width, c.height, false);
        Surface* back = manager->services().renderer().backSurface();
        EXPECT_EQ(back->width(), uint32_t(c.width));
        EXPECT_EQ(back->height(), uint32_t(c.height));
        const GameManager::Viewport& v = manager->viewport();
        EXPECT_EQ((std::vector<int>{v.left, v.top, v.width, v.height}),
                  (std::vector<int>{c.viewport.left, c.viewport.top, c.viewport.width, c.viewport.height}));
        for (const auto& [client, expected] : c.points) {
            int vx = 0, vy = 0;
            ASSERT_TRUE(manager->toVirtual(client.x, client.y, vx, vy));
            EXPECT_EQ(vx, expected.x) << "client " << client.x << "," << client.y;
            EXPECT_EQ(vy, expected.y) << "client " << client.x << "," << client.y;
        }
        // The frame loop's pointer goes the same way.
        window.pointerX = c.viewport.left + c.viewport.width / 2;
        window.pointerY = c.viewport.top + c.viewport.height / 2;
        clock.now += 20;
        manager->runFrame();
        EXPECT_EQ(manager->cursor().x(), 400);
        EXPECT_EQ(manager->cursor().y(), 300);
        // The picture goes into the same letterboxed rectangle.
        expectPictureAt(*device, manager->services().renderer(), c.viewport);
    }
}

// Sharp pixels: the largest whole-number scale, centred; the pointer maps through the
// same rectangle, corners and bars included, and the smooth fit comes back when it is off.
TEST_F(WindowScaleTest, SharpPixelsUseWholeScalesAndThePointerFollows) {
    struct Case {
        int width, height;
        GameManager::Viewport sharp, smooth;
        // client point -> virtual point, with sharp pixels on
        std::vector<std::pair<Point, Point>> points;
    } cases[] = {
        {1024,
         768,
         {112, 84, 800, 600},
         {0, 0, 1024, 768},
         {{{112, 84}, {0, 0}},
          {{911, 683}, {799, 599}},
          {{111, 83}, {-1, -1}},
          {{912, 684}, {800, 600}},
          {{512, 384}, {400, 300}}}},
        // 2x would be 1200 rows high: 1x it is.
        {1920,
         1080,
         {560, 240, 800, 600},
         {240, 0, 1440, 1080},
         {{{560, 240}, {0, 0}}, {{1359, 839}, {799, 599}}}},
        {2560,
         1440,
         {480, 120, 1600, 1200},
         {320, 0, 1920, 1440},
         {{{480, 120}, {0, 0}},
          {{481, 121}, {0, 0}},
          {{482, 122}, {1, 1}},
          {{479, 119}, {-1, -1}},
          {{2079, 1319}, {799, 599}},
          {{2080, 1320}, {800, 600}}}},
        {3840,
         2160,
         {720, 180, 2400, 1800},
         {480, 0, 2880, 2160},
         {{{720, 180}, {0, 0}}, {{3119, 1979}, {799, 599}}}},
        // Exactly 2x, and one pixel short of it.
        {1600, 1200, {0, 0, 1600, 1200}, {0, 0, 1600, 1200}, {{{0, 0}, {0, 0}}, {{1599, 1199}, {799, 599}}}},
        {1599,
         1200,
         {399, 300, 800, 600},
         {0, 0, 1599, 1199},
         {{{399, 300}, {0, 0}}, {{1198, 899}, {799, 599}}}},
        {800, 600, {0, 0, 800, 600}, {0, 0, 800, 600}, {{{0, 0}, {0, 0}}, {{799, 599}, {799, 599}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        manager->events().onWindowSize(c.width, c.height, false);
        manager->host().setSharpPixels(true);
        const GameManager::Viewport& v = manager->viewport();
        EXPECT_EQ((std::vector<int>{v.left, v.top, v.width, v.height}),
                  (std::vector<int>{c.sharp.left, c.sharp.top, c.sharp.width, c.sharp.height}));
        EXPECT_TRUE(device->nearestSampling);
        for (const auto& [client, expected] : c.points) {
            int vx = 0, vy = 0;
            ASSERT_TRUE(manager->toVirtual(client.x, client.y, vx, vy));
            EXPECT_EQ(vx, expected.x) << "client " << client.x << "," << client.y;
            EXPECT_EQ(vy, expected.y) << "client " << client.x << "," << client.y;
        }
        window.pointerX = c.sharp.left + c.sharp.width / 2;
        window.pointerY = c.sharp.top + c.sharp.height / 2;
        clock.now += 20;
        manager->runFrame();
        EXPECT_EQ(manager->cursor().x(), 400);
        EXPECT_EQ(manager->cursor().y(), 300);
        expectPictureAt(*device, manager->services().renderer(), c.sharp);

        manager->host().setSharpPixels(false);
        const GameManager::Viewport& w = manager->viewport();
        EXPECT_EQ((std::vector<int>{w.left, w.top, w.width, w.height}),
                  (std::vector<int>{c.smooth.left, c.smooth.top, c.smooth.width, c.smooth.height}));
        EXPECT_FALSE(device->nearestSampling);
        expectPictureAt(*device, manager->services().renderer(), c.smooth);
    }
}

// The option is kept by the renderer, so a resize, a maximise or a display-mode switch
// fits the new size the same way.
TEST_F(WindowScaleTest, SharpPixelsOutlastResizesAndModeSwitches) {
    manager->host().setSharpPixels(true);
    manager->events().onWindowSize(1700, 1300, false);
    EXPECT_EQ(manager->viewport().left, 50);
    EXPECT_EQ(manager->viewport().top, 50);
    EXPECT_EQ(manager->viewport().width, 1600);
    manager->host().switchDisplayMode(true); // the fake desktop is 1920 x 1080
    ASSERT_TRUE(manager->host().isFullscreen());
    const GameManager::Viewport& f = manager->viewport();
    EXPECT_EQ((std::vector<int>{f.left, f.top, f.width, f.height}), (std::vector<int>{560, 240, 800, 600}));
    manager->host().switchDisplayMode(false);
    const GameManager::Viewport& w = manager->viewport();
    EXPECT_EQ((std::vector<int>{w.left, w.top, w.width, w.height}), (std::vector<int>{50, 50, 1600, 1200}));
    EXPECT_TRUE(device->nearestSampling);
}

// A warp lands on a client pixel that maps back to the same virtual pixel, also at
// scales that are not whole numbers.
TEST_F(WindowScaleTest, WarpedPointerReadsBackAsTheSameVirtualPoint) {
    const Point sizes[] = {{800, 600}, {1600, 1200}, {2400, 1800}, {1000, 600},
                           {800, 900}, {1200, 900},  {1000, 750}};
    const Point targets[] = {{0, 0}, {799, 599}, {400, 300}, {1, 1}, {123, 457}, {798, 1}};
    for (const Point& size : sizes) {
        manager->events().onWindowSize(size.x, size.y, false);
        for (const Point& target : targets) {
            manager->host().setCursorPosition(float(target.x), float(target.y));
            int vx = -1, vy = -1;
            ASSERT_TRUE(manager->toVirtual(window.pointerX, window.pointerY, vx, vy));
            EXPECT_EQ(vx, target.x) << size.x << "x" << size.y << " at " << target.x << "," << target.y;
            EXPECT_EQ(vy, target.y) << size.x << "x" << size.y << " at " << target.x << "," << target.y;
        }
    }
}

// In a bar the game cursor would be clipped away, so the system cursor shows there, as
// it does over the title bar.
TEST_F(WindowScaleTest, SystemCursorShowsInTheBars) {
    struct Step {
        int width, height; // the window
        int x, y;          // the pointer, client pixels
        int counter;       // visible while >= 0
    } steps[] = {
        {1000, 600, 500, 300, -1},                          // in the picture
        {1000, 600, 50, 300, 0},                            // left bar
        {1000, 600, 99, 300, 0},                            // the bar's last pixel
        {1000, 600, 100, 300, -1},                          // the picture's first
        {1000, 600, 900, 300, 0},                           // right bar
        {800, 900, 400, 450, -1},  {800, 900, 400, 760, 0}, // bottom bar
        {800, 900, 400, 100, 0},                            // top bar
        {800, 900, 400, 151, -1},
    };
    manager->cursor().show();
    for (const Step& s : steps) {
        manager->events().onWindowSize(s.width, s.height, false);
        window.pointerX = s.x;
        window.pointerY = s.y;
        clock.now += 20;
        manager->runFrame();
        EXPECT_EQ(window.cursorCounter, s.counter)
            << s.width << "x" << s.height << " at " << s.x << "," << s.y;
    }
}

TEST_F(WindowScaleTest, SizesThatAreNoWindowAreIgnored) {
    manager->events().onWindowSize(1600, 1200, false);
    Surface* back = manager->services().renderer().backSurface();
    manager->events().onWindowSize(0, 0, true); // minimised
    manager->events().onWindowSize(1000, 700, true);
    manager->events().onWindowSize(0, 600, false); // an empty client area
    EXPECT_EQ(manager->services().renderer().backSurface(), back);
    EXPECT_EQ(manager->viewport().width, 1600);
    // The same size again keeps the surface.
    manager->events().onWindowSize(1600, 1200, false);
    EXPECT_EQ(manager->services().renderer().backSurface(), back);
}

TEST_F(WindowScaleTest, FullscreenFollowsTheRealWindowThenReturnsToTheResizedOne) {
    manager->events().onWindowSize(1000, 750, false);
    manager->host().switchDisplayMode(true);
    ASSERT_TRUE(manager->host().isFullscreen());
    EXPECT_EQ(manager->services().renderer().backSurface()->width(), 1920u);
    EXPECT_EQ(manager->viewport().left, 240);
    // A window the window system never enlarged (no window manager) keeps the whole
    // picture inside it; once it does grow, the picture grows with it.
    manager->events().onWindowSize(1000, 750, false);
    EXPECT_EQ(manager->services().renderer().backSurface()->width(), 1000u);
    EXPECT_EQ(manager->viewport().width, 1000);
    manager->events().onWindowSize(1920, 1080, false);
    EXPECT_EQ(manager->services().renderer().backSurface()->width(), 1920u);
    EXPECT_EQ(manager->viewport().left, 240);
    manager->host().switchDisplayMode(false);
    ASSERT_FALSE(device->windowRequests.empty());
    const FakeDeviceBackend::WindowRequest& last = device->windowRequests.back();
    EXPECT_FALSE(last.fullscreen);
    EXPECT_EQ(last.width, 1000u);
    EXPECT_EQ(last.height, 750u);
    EXPECT_EQ(manager->services().renderer().backSurface()->width(), 1000u);
    const GameManager::Viewport& v = manager->viewport();
    EXPECT_EQ((std::vector<int>{v.left, v.top, v.width, v.height}), (std::vector<int>{0, 0, 1000, 750}));
}

// A window manager that refuses full screen (or none at all) leaves the window as it was
// while the device reports the desktop: the picture still fits the window whole, and
// pointer positions still land on it, from the first frame on.
TEST_F(WindowScaleTest, RefusedFullscreenKeepsTheWholePictureInTheWindow) {
    struct Case {
        const char* name;
        bool startFullscreen;
    };
    for (const Case c : {Case{"switched by the player", false}, Case{"started fullscreen", true}}) {
        SCOPED_TRACE(c.name);
        manager.reset();
        window.clientWidth = 800;
        window.clientHeight = 600;
        auto backend = std::make_unique<FakeDeviceBackend>();
        device = backend.get();
        manager = std::make_unique<GameManager>(window, clock, ServicesConfig{.device = std::move(backend)});
        const bool fullscreen = fullscreenDefault();
        setFullscreenDefault(c.startFullscreen);
        ASSERT_TRUE(manager->setupRenderer());
        setFullscreenDefault(fullscreen);
        if (!c.startFullscreen)
            manager->host().switchDisplayMode(true);
        ASSERT_TRUE(manager->host().isFullscreen());
        EXPECT_EQ(manager->services().renderer().backSurface()->width(), 1920u) << "what the device reports";

        clock.now += 20;
        manager->runFrame();
        EXPECT_EQ(manager->services().renderer().backSurface()->width(), 800u);
        EXPECT_EQ(manager->services().renderer().backSurface()->height(), 600u);
        const GameManager::Viewport& v = manager->viewport();
        EXPECT_EQ((std::vector<int>{v.left, v.top, v.width, v.height}), (std::vector<int>{0, 0, 800, 600}));
        // The main menu's lower right corner is inside the window and under the pointer.
        window.pointerX = 799;
        window.pointerY = 599;
        clock.now += 20;
        manager->runFrame();
        EXPECT_EQ(manager->cursor().x(), 799);
        EXPECT_EQ(manager->cursor().y(), 599);
        EXPECT_EQ(window.closesPosted, 0);
    }
}

TEST_F(WindowScaleTest, BackSurfaceThatCannotBeMadeKeepsTheOldOne) {
    Surface* back = manager->services().renderer().backSurface();
    device->createNativeResult = DeviceResult::OutOfMemory;
    LogCapture capture;
    manager->events().onWindowSize(1600, 1200, false);
    EXPECT_EQ(manager->services().renderer().backSurface(), back);
    EXPECT_EQ(manager->viewport().width, 800);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0],
              u"Renderer::resizeBackSurface() - failed to create a 1600 x 1200 back surface");
}

} // namespace
} // namespace lv::test
