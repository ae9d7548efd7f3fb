// The renderer's logic over the fault-injecting fake device: log lines, frame results,
// lost-surface recovery and surface sizes.
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace lv {
namespace {

// A renderer initialised over the fake device. A test makes its LogCapture before this to see the
// lines of init, or after it to leave them out.
struct Device {
    explicit Device(bool fullscreen = false, bool pow2 = false) {
        auto b = std::make_unique<FakeDeviceBackend>();
        fake = b.get();
        renderer = std::make_unique<Renderer>(std::move(b), pow2);
        ok = renderer->init(nullptr, fullscreen);
        // Drops the calls recorded during init, so that the counts in the tests start from zero.
        fake->reset();
    }
    // Not owned: the renderer holds the backend, so this pointer is good only as long as the
    // renderer lives.
    FakeDeviceBackend* fake;
    std::unique_ptr<Renderer> renderer;
    bool ok;
};

// Looks for a whole line, in any position. The lines are fetched once so that both iterators
// belong to the same container.
bool hasLine(const LogCapture& log, const std::u16string& line) {
    auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(DeviceRenderer, InitLogsEachStepAndClearsTheBackSurface) {
    LogCapture log;
    auto b = std::make_unique<FakeDeviceBackend>();
    // Taken before the move, after which the unique_ptr is empty.
    FakeDeviceBackend* fake = b.get();
    Renderer r(std::move(b));
    ASSERT_TRUE(r.init(nullptr, false));
    EXPECT_TRUE(hasLine(log, u"Renderer: CreateDevice - OK"));
    EXPECT_TRUE(hasLine(log, u"Renderer: CreateSurface(Backsurface) - OK"));
    EXPECT_TRUE(hasLine(log, u"Renderer: SetViewport - OK"));
    EXPECT_TRUE(hasLine(log, u"DeviceCaps: Support of non power of two textures"));
    EXPECT_TRUE(hasLine(log, u"Renderer: supported pixel formats: ARGB_8: 1, ARGB_4: 0, ARGB_1555: 0, "
                             u"RGB_565: 1, RGB_x8: 1"));
    EXPECT_EQ(log.lines().back(), u"Renderer: Successfully initialized!");
    EXPECT_EQ(r.clearColour(), 0x002121DCu);
    // Here the calls of init are not reset, so this one fill is the clearing of the back surface.
    EXPECT_EQ(fake->count(FakeDeviceBackend::Call::Fill), 1);
    EXPECT_EQ(r.backSurface()->pixelFormat(), uint32_t(RGB_x8));
}

TEST(DeviceRenderer, FailedDeviceCreationFailsInit) {
    LogCapture log;
    auto b = std::make_unique<FakeDeviceBackend>();
    b->createDeviceResult = DeviceResult::Failed;
    Renderer r(std::move(b));
    EXPECT_FALSE(r.init(nullptr, false));
    // The failure is the last line: init stops at the step that failed and does not report
    // success.
    EXPECT_EQ(log.lines().back(), u"Renderer: FAILED(CreateDevice)");
}

TEST(DeviceRenderer, LetterboxKeepsFourByThree) {
    // A window size and the view expected in it. For 1920 x 1080 the height decides: 1080 * 4 / 3
    // = 1440, leaving 240 on each side. For 1280 x 1024 the width does: 1280 * 3 / 4 = 960,
    // leaving 32 above and below.
    struct Case {
        uint32_t w, h, x, y, vw, vh;
    } cases[] = {
        {1920, 1080, 240, 0, 1440, 1080},
        {1280, 1024, 0, 32, 1280, 960},
        {800, 600, 0, 0, 800, 600},
        {1600, 1200, 0, 0, 1600, 1200},
    };
    for (const Case& c : cases) {
        const Viewport vp = Renderer::letterbox(c.w, c.h);
        EXPECT_EQ(vp.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(vp.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(vp.width, c.vw) << c.w << "x" << c.h;
        EXPECT_EQ(vp.height, c.vh) << c.w << "x" << c.h;
    }
}

// Both fits for the same sizes: the smooth one fills a side, the whole-scale one keeps
// every logical pixel a square of n x n and falls back to the smooth fit below 800 x 600.
TEST(DeviceRenderer, LetterboxAtWholeScales) {
    // The whole scale is the smaller of w / 800 and h / 600, rounded down: 2560 x 1440 gives 3 and
    // 2, so 1600 x 1200 with bars of 480 and 120. At 801 x 601 the odd pixel halves to a bar of 0.
    // At 799 x 700 the width is too small, so the smooth fit applies: 799 * 3 / 4 rounds down to
    // 599.
    struct Case {
        uint32_t w, h;
        bool whole;
        uint32_t x, y, vw, vh;
    } cases[] = {
        {1024, 768, false, 0, 0, 1024, 768},      {1024, 768, true, 112, 84, 800, 600},
        {1920, 1080, false, 240, 0, 1440, 1080},  {1920, 1080, true, 560, 240, 800, 600},
        {1920, 1200, true, 160, 0, 1600, 1200},   {2560, 1440, true, 480, 120, 1600, 1200},
        {3840, 2160, true, 720, 180, 2400, 1800}, {800, 600, true, 0, 0, 800, 600},
        {801, 601, true, 0, 0, 800, 600},         {1000, 700, true, 100, 50, 800, 600},
        {640, 480, true, 0, 0, 640, 480},         {799, 700, true, 0, 50, 799, 599},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << (c.whole ? " whole" : " smooth"));
        const Viewport vp = Renderer::letterbox(c.w, c.h, c.whole);
        // Compared as one list so that a failure prints all four numbers together.
        EXPECT_EQ((std::vector<uint32_t>{vp.x, vp.y, vp.width, vp.height}),
                  (std::vector<uint32_t>{c.x, c.y, c.vw, c.vh}));
    }
}

// Turning sharp pixels on or off changes the view at once, tells the device how to
// sample, and clears the old picture's bars; a device made later starts sampling nearest.
TEST(DeviceRenderer, SharpPixelsSetTheViewAndTheSampling) {
    Device d;
    ASSERT_TRUE(d.ok);
    // 1000 x 750 is exactly 4:3, so the smooth view fills it, while the whole scale is 1 and
    // leaves bars of 100 and 75.
    ASSERT_TRUE(d.renderer->resizeBackSurface(1000, 750));
    d.fake->reset();
    d.renderer->setSharpPixels(true);
    EXPECT_TRUE(d.fake->nearestSampling);
    EXPECT_EQ(d.renderer->viewport().x, 100u);
    EXPECT_EQ(d.renderer->viewport().width, 800u);
    EXPECT_EQ(d.fake->lastViewport.x, 100u);
    EXPECT_EQ(d.fake->lastViewport.y, 75u);
    EXPECT_EQ(d.fake->lastViewport.height, 600u);
    EXPECT_EQ(d.renderer->sceneSurface(), nullptr) << "1:1 draws straight into the back surface";
    EXPECT_EQ(d.fake->count(FakeDeviceBackend::Call::Fill), 1);
    d.renderer->setSharpPixels(false);
    EXPECT_FALSE(d.fake->nearestSampling);
    EXPECT_EQ(d.renderer->viewport().width, 1000u);
    // Scaled: drawn at 800 x 600 into the scene picture (a new one, cleared), then the back's bars.
    ASSERT_NE(d.renderer->sceneSurface(), nullptr);
    EXPECT_EQ(d.fake->lastViewport.x, 0u);
    EXPECT_EQ(d.fake->lastViewport.width, 800u);
    // The count runs on from the first switch: its one fill, then one for the new scene picture
    // and one for the bars.
    EXPECT_EQ(d.fake->count(FakeDeviceBackend::Call::Fill), 3);

    // The second half sets sharp pixels before init, when there is no device yet. The setting has
    // to be kept and applied once the device exists: 1700 x 1300 allows a scale of 2, so 1600 wide
    // with bars of 50.
    auto b = std::make_unique<FakeDeviceBackend>();
    FakeDeviceBackend* fake = b.get();
    b->windowedWidth = 1700;
    b->windowedHeight = 1300;
    Renderer r(std::move(b));
    r.setSharpPixels(true);
    ASSERT_TRUE(r.init(nullptr, false));
    EXPECT_TRUE(fake->nearestSampling);
    EXPECT_EQ(r.viewport().x, 50u);
    EXPECT_EQ(r.viewport().width, 1600u);
}

TEST(DeviceRenderer, ModeSwitchesRebuildTheBackSurfaceAndMarkTheDeviceLost) {
    LogCapture log;
    Device d;
    ASSERT_TRUE(d.renderer->switchToFullscreen(nullptr));
    // The fake's screen is 1920 x 1080, so the fullscreen view has the same 240 bars as in the
    // letterbox table.
    EXPECT_EQ(d.renderer->backSurface()->width(), 1920u);
    EXPECT_EQ(d.renderer->viewport().x, 240u);
    EXPECT_EQ(d.renderer->viewport().width, 1440u);
    // A switch marks the device as lost even though all surfaces are intact, which sends the frame
    // loop through its recovery before it draws again.
    EXPECT_TRUE(d.renderer->deviceLost());
    EXPECT_TRUE(hasLine(log, u"Successfully switched to fullscreen mode"));
    // Nothing was lost, so recovery is free and the frame loop can go on.
    EXPECT_TRUE(d.renderer->restoreSurfaces());
    d.renderer->setDeviceLost(false);
    ASSERT_TRUE(d.renderer->switchToWindowed(nullptr));
    EXPECT_EQ(d.renderer->backSurface()->width(), 800u);
    EXPECT_EQ(d.renderer->viewport().x, 0u);
    EXPECT_TRUE(hasLine(log, u"Successfully switched to windowed mode"));

    // A refused switch returns false and ends the log with the reason.
    d.fake->fullscreenResult = DeviceResult::Failed;
    EXPECT_FALSE(d.renderer->switchToFullscreen(nullptr));
    EXPECT_EQ(log.lines().back(), u"Renderer: FAILED(SetCooperativeLevel - FULLSCREEN|EXCLUSIVE)");
}

// The back surface follows the window; fullscreen returns to the size the window had,
// and after a fullscreen start the window keeps the size it chose itself (0 x 0).
TEST(DeviceRenderer, WindowedSizeFollowsResizesAndSurvivesFullscreen) {
    // How the renderer starts, an optional resize, and the window size it must ask for when it
    // goes back to windowed.
    struct Case {
        bool startFullscreen;
        uint32_t resizeTo; // a 4:3 width to resize to first; 0 = no resize
        uint32_t askedWidth, askedHeight;
    } cases[] = {
        {false, 1600, 1600, 1200},
        {false, 0, 800, 600},
        {true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startFullscreen << " " << c.resizeTo);
        Device d(c.startFullscreen);
        ASSERT_TRUE(d.ok);
        // A fullscreen start has had no window yet, so there is neither a size to resize nor one
        // to remember, and the request goes out as 0 x 0.
        if (!c.startFullscreen) {
            if (c.resizeTo) {
                ASSERT_TRUE(d.renderer->resizeBackSurface(c.resizeTo, c.resizeTo * 3 / 4));
            }
            ASSERT_TRUE(d.renderer->switchToFullscreen(nullptr));
        }
        ASSERT_TRUE(d.renderer->switchToWindowed(nullptr));
        // A run that began windowed has one more request behind it than one that began fullscreen.
        // The last request is the one made by the switch back.
        ASSERT_EQ(d.fake->windowRequests.size(), c.startFullscreen ? 1u : 2u);
        EXPECT_EQ(d.fake->windowRequests.back().width, c.askedWidth);
        EXPECT_EQ(d.fake->windowRequests.back().height, c.askedHeight);
    }
    // A pillarboxed window keeps its bars after a resize.
    Device d;
    // Wider than 4:3: the height of 600 decides, giving a view 800 wide with 100 on each side.
    ASSERT_TRUE(d.renderer->resizeBackSurface(1000, 600));
    EXPECT_EQ(d.renderer->backSurface()->width(), 1000u);
    EXPECT_EQ(d.renderer->viewport().x, 100u);
    EXPECT_EQ(d.fake->lastViewport.x, 100u);
    EXPECT_EQ(d.fake->lastViewport.width, 800u);
    EXPECT_FALSE(d.renderer->deviceLost()); // the pictures are untouched
    // The last picture moves into the new letterbox.
    EXPECT_EQ(d.fake->count(FakeDeviceBackend::Call::Copy), 1);
    // The picture was 800 wide before and still is, so it is moved by 100 and not scaled.
    EXPECT_EQ(d.fake->lastCopySource.width, 800u);
    EXPECT_EQ(d.fake->lastCopyDestination.x, 100u);
    EXPECT_EQ(d.fake->lastCopyDestination.width, 800u);
}

// Both directions share one routine; each keeps its own log lines, and only the
// fullscreen switch reports the viewport.
TEST(DeviceRenderer, ModeSwitchLogLinesPerDirection) {
    // One direction, whether the device refuses it, and the full list of lines it must log.
    struct Case {
        bool fullscreen;
        bool fails;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {true,
         false,
         {u"Renderer: SetCooperativeLevel(Fullscreen) - OK", u"Renderer: SetViewport - OK",
          u"Successfully switched to fullscreen mode"}},
        {false,
         false,
         {u"Renderer: SetCooperativeLevel(Normal) - OK", u"Successfully switched to windowed mode"}},
        {true, true, {u"Renderer: FAILED(SetCooperativeLevel - FULLSCREEN|EXCLUSIVE)"}},
        {false, true, {u"Renderer: FAILED(SetCooperativeLevel - NORMAL)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fullscreen << c.fails);
        Device d;
        // Despite its name, this result is used for both directions: the windowed failure row
        // depends on it too.
        d.fake->fullscreenResult = c.fails ? DeviceResult::Failed : DeviceResult::Ok;
        // Begins after the device is up, because the lines are compared as a whole list and those
        // from init would not match.
        LogCapture log;
        // The windowed rows switch from windowed to windowed; the routine still runs in full and
        // logs its lines.
        const bool ok =
            c.fullscreen ? d.renderer->switchToFullscreen(nullptr) : d.renderer->switchToWindowed(nullptr);
        EXPECT_EQ(ok, !c.fails);
        EXPECT_EQ(log.lines(), c.lines);
    }
}

TEST(DeviceRenderer, TextureSizesFollowThePowerOfTwoRule) {
    // With the rule on, sizes go up to the next power of two: 100 to 128 and 60 to 64. The picture
    // then ends at 100 / 128 = 0.78125 and 60 / 64 = 0.9375 of the texture; with the rule off it
    // fills it.
    for (bool pow2 : {true, false}) {
        Device d(false, pow2);
        auto t = d.renderer->createBlankTexture(100, 60, ARGB_8);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), pow2 ? 128u : 100u);
        EXPECT_EQ(t->height(), pow2 ? 64u : 60u);
        EXPECT_FLOAT_EQ(t->uMax(), pow2 ? 0.78125f : 1.0f);
        EXPECT_FLOAT_EQ(t->vMax(), pow2 ? 0.9375f : 1.0f);
        auto target = d.renderer->createRenderTargetTexture();
        ASSERT_TRUE(target);
        EXPECT_EQ(target->height(), pow2 ? 128u : 120u);
        // The surface grows to 128 under the rule, but the image in it stays 120 high, so code
        // that uses the picture has to go by imageHeight().
        EXPECT_EQ(target->imageHeight(), 120u);
    }
}

TEST(DeviceRenderer, PixelFormatTable) {
    LogCapture log;
    PixelFormatDesc desc;
    // Both 3 and 0 are refused, but only 0 writes a log line.
    EXPECT_FALSE(makePixelFormat(3, desc));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(makePixelFormat(0, desc));
    EXPECT_EQ(log.lines().back(), u"Renderer::makePixelFormat() - unknown pixel format");
    // Every known index has to survive the trip into a description and back.
    for (uint32_t index : {1u, 2u, 4u, 8u, 16u}) {
        ASSERT_TRUE(makePixelFormat(index, desc));
        EXPECT_EQ(pixelFormatIndex(desc), index);
    }
    ASSERT_TRUE(makePixelFormat(RGB_565, desc));
    // One changed bit in the green mask is enough: the lookup wants an exact match and answers 0,
    // not the nearest format.
    desc.greenMask = 0x07C0;
    EXPECT_EQ(pixelFormatIndex(desc), 0u);

    Device d;
    EXPECT_FALSE(d.renderer->createBlankTexture(16, 16, ARGB_4)); // not offered by this device
    EXPECT_EQ(log.lines().back(),
              u" - createBlankTexture() - can't find suitable pixel format or invalid texture params");
}

TEST(DeviceRenderer, RedundantTextureBindsAreSkippedUntilTheNextFrame) {
    Device d;
    auto t = d.renderer->createBlankTexture(8, 8, ARGB_8);
    ASSERT_TRUE(d.renderer->beginScene(true));
    // Cleared after the scene has begun, so only the binds below are counted.
    d.renderer->statistics() = {};
    d.renderer->setTexture(t.get());
    // The same texture is already bound, so this call does not reach the device: one change and
    // one upload for two calls.
    d.renderer->setTexture(t.get());
    EXPECT_EQ(d.renderer->statistics().textureChanges, 1);
    EXPECT_EQ(d.fake->count(FakeDeviceBackend::Call::Upload), 1);
    d.renderer->endScene(true);
    ASSERT_TRUE(d.renderer->beginScene(true));
    d.renderer->setTexture(t.get());
    // The statistics run on across frames. The new frame forgets what was bound, so the same
    // texture counts as a second change.
    EXPECT_EQ(d.renderer->statistics().textureChanges, 2);
    // Already on the device and unchanged: no second upload.
    EXPECT_EQ(d.fake->count(FakeDeviceBackend::Call::Upload), 1);
}

// While the loader runs, only pictures it finished go to the device; the one it is still
// filling, and the program's own textures, wait for the bulk upload.
TEST(DeviceRenderer, UploadDuringLoadingTakesOnlyFinishedPictures) {
    Device d;
    ASSERT_TRUE(d.ok);
    auto finished = d.renderer->createBlankTexture(8, 8, ARGB_8);
    auto filling = d.renderer->createBlankTexture(8, 8, ARGB_8);
    auto own = d.renderer->createBlankTexture(8, 8, ARGB_8);
    // This flag is what marks a picture as finished by the loader. The other two do not have it
    // and so must stay off the device for now.
    finished->setReleaseAfterUpload(true);
    d.renderer->uploadDecoded();
    EXPECT_NE(finished->native(), nullptr);
    EXPECT_FALSE(finished->isDirty());
    EXPECT_EQ(filling->native(), nullptr);
    EXPECT_EQ(own->native(), nullptr);
    EXPECT_EQ(d.fake->count(FakeDeviceBackend::Call::Upload), 1);
    // A device without pixels of its own keeps the CPU copy.
    EXPECT_EQ(finished->shadowBytes(), 8u * 8u * 4u);
    d.renderer->uploadPending();
    EXPECT_NE(filling->native(), nullptr);
    EXPECT_NE(own->native(), nullptr);
    // The bulk upload adds the two that waited; the finished one is not dirty any more and does
    // not go up again.
    EXPECT_EQ(d.fake->count(FakeDeviceBackend::Call::Upload), 3);
}

TEST(DeviceRenderer, LostPresentIsSilentAndTheNextFrameIsSkipped) {
    Device d;
    LogCapture log;
    ASSERT_TRUE(d.renderer->beginScene(true));
    // Queued for the present that endScene() makes.
    d.fake->presentResults.push_back(DeviceResult::SurfaceLost);
    d.renderer->endScene(true);
    // Losing the surface is an ordinary event, so it raises the flag for the frame loop but leaves
    // no line in the log.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(d.renderer->deviceLost());
    // Resets only the fake. The lost mark is kept in the renderer, so the next beginScene() still
    // refuses, and does so before any clear.
    d.fake->reset();
    EXPECT_FALSE(d.renderer->beginScene(true));
    EXPECT_EQ(d.fake->count(FakeDeviceBackend::Call::Clear), 0);
}

// The frame's clear is left out only when its first draw provably hides all of it: one
// quad of a texture without alpha, at full vertex alpha, over the whole view.
TEST(DeviceRenderer, ClearIsSkippedOnlyUnderAnOpaqueFullScreenFirstDraw) {
    using Kind = FakeDeviceBackend::Call::Kind;
    // Builds a rectangle from two triangles that share the diagonal from left top to right bottom,
    // with one colour at all corners.
    const auto rect = [](float l, float t, float r, float b, uint32_t colour) {
        const Vertex lt{l, t, 0.5f, colour, 0, 0}, lb{l, b, 0.5f, colour, 0, 1};
        const Vertex rb{r, b, 0.5f, colour, 1, 1}, rt{r, t, 0.5f, colour, 1, 0};
        return std::vector<Vertex>{lt, lb, rb, lt, rb, rt};
    };
    const std::vector<Vertex> full = rect(0, 0, 800, 600, 0xFFFFFFFFu);
    // The second triangle becomes left top, right top, left bottom. All four corners still occur
    // and the two areas still add up to 800 * 600, so neither bounds nor area would show that the
    // right side has a hole.
    std::vector<Vertex> gap = full;
    // Both triangles leave out corners of one edge: a wedge along it stays uncovered.
    gap[4] = full[5];
    gap[5] = full[1];
    // Swapping two corners gives the second triangle as right top, right bottom, left top: the
    // same area in another order, which must still count as covering.
    std::vector<Vertex> fan = full;
    std::swap(fan[3], fan[5]);
    // The first draw of a frame and whether the clear must still happen. The format, the opaque
    // mark, the texture, the vertex alpha and the covered area each appear in a row where they
    // alone decide.
    struct Case {
        const char* what;
        uint32_t format;
        bool opaque;
        bool textured;
        std::vector<Vertex> quad;
        bool cleared;
    } cases[] = {
        {"opaque picture over the view", RGB_x8, false, true, full, false},
        {"opaque picture beyond the view", RGB_565, false, true, rect(-4, -3, 810, 605, 0xFFFFFFFFu), false},
        {"tinted, still opaque", RGB_x8, false, true, rect(0, 0, 800, 600, 0xFF808040u), false},
        {"triangles in another order", RGB_x8, false, true, fan, false},
        {"picture with alpha", ARGB_8, false, true, full, true},
        {"picture with alpha, all of it full", ARGB_8, true, true, full, false},
        {"translucent vertices", RGB_x8, false, true, rect(0, 0, 800, 600, 0xFEFFFFFFu), true},
        {"a column short", RGB_x8, false, true, rect(1, 0, 800, 600, 0xFFFFFFFFu), true},
        {"a row short", RGB_x8, false, true, rect(0, 0, 800, 599.5f, 0xFFFFFFFFu), true},
        {"untextured", RGB_x8, false, false, full, true},
        {"triangles leaving a gap", RGB_x8, false, true, gap, true},
    };
    for (const Case& c : cases) {
        Device d;
        auto t = d.renderer->createBlankTexture(8, 8, c.format);
        // Lets a texture in a format with alpha count as opaque. The two ARGB_8 rows differ only
        // in this.
        t->setOpaque(c.opaque);
        ASSERT_TRUE(d.renderer->beginScene(true)) << c.what;
        // beginScene() only notes that a clear is due. It is held back until the first draw shows
        // whether it is needed.
        EXPECT_EQ(d.fake->count(Kind::Clear), 0) << c.what;
        d.renderer->setTexture(c.textured ? t.get() : nullptr);
        d.renderer->drawTriangles(c.quad.data(), uint32_t(c.quad.size()));
        // A second draw of the same quad: the decision belongs to the first one alone, so no clear
        // may come now, as it would wipe out the picture.
        d.renderer->drawTriangles(c.quad.data(), uint32_t(c.quad.size()));
        d.renderer->endScene(true);
        EXPECT_EQ(d.fake->count(Kind::Clear), c.cleared ? 1 : 0) << c.what;
        // A clear that is done comes before everything drawn.
        std::vector<Kind> order;
        // Other calls, such as uploads, are left out so that only the order of clears and draws is
        // compared.
        for (const auto& call : d.fake->calls)
            if (call.kind == Kind::Clear || call.kind == Kind::Draw)
                order.push_back(call.kind);
        if (c.cleared) {
            EXPECT_EQ(order, (std::vector<Kind>{Kind::Clear, Kind::Draw, Kind::Draw})) << c.what;
        }
    }
}

// Whatever touches the target before the first draw gets the frame's clear first.
TEST(DeviceRenderer, PendingClearIsDoneBeforeTheTargetIsTouched) {
    using Kind = FakeDeviceBackend::Call::Kind;
    // An action that touches the target without drawing, and the device call it must lead to right
    // after the clear.
    struct Case {
        const char* what;
        void (*touch)(Renderer&);
        Kind next;
    } cases[] = {
        {"nothing drawn", [](Renderer& r) { r.endScene(true); }, Kind::EndScene},
        {"another target", [](Renderer& r) { r.setRenderTarget(r.backSurface()); }, Kind::SetTarget},
        {"preview view", [](Renderer& r) { r.setFrameSize(); }, Kind::SetView},
        {"read back",
         [](Renderer& r) {
             uint32_t pitch = 0;
             // Unlocks only what was really locked.
             if (r.backSurface()->lockSurface(pitch, true))
                 r.backSurface()->unlockSurface();
         },
         Kind::ReadBack},
    };
    for (const Case& c : cases) {
        Device d;
        ASSERT_TRUE(d.renderer->beginScene(true)) << c.what;
        // Leaves out what beginScene() did itself, so the clear has to be the very first call in
        // the list.
        d.fake->calls.clear();
        c.touch(*d.renderer);
        ASSERT_GE(d.fake->calls.size(), 2u) << c.what;
        EXPECT_EQ(d.fake->calls[0].kind, Kind::Clear) << c.what;
        EXPECT_EQ(d.fake->calls[1].kind, c.next) << c.what;
        // Once done, the clear is no longer pending and does not come a second time.
        EXPECT_EQ(d.fake->count(Kind::Clear), 1) << c.what;
    }
}

TEST(DeviceRenderer, BeginSceneResults) {
    using R = std::vector<DeviceResult>;
    // The results the device gives to successive begin and end calls, and what the renderer makes
    // of them. An open scene is ended and begun again once; if that works, the frame goes on
    // without a log line. A lost surface gives false, also silently.
    struct Case {
        const char* what;
        R begin, end;
        bool result;
        std::u16string line;
    } cases[] = {
        {"scene in scene, recovered", {DeviceResult::SceneInScene, DeviceResult::Ok}, {}, true, u""},
        {"scene in scene, end fails",
         {DeviceResult::SceneInScene},
         {DeviceResult::Failed},
         false,
         u"BeginScene() returned SCENE_IN_SCENE but EndScene failed, hr=0x80004005"},
        {"scene in scene twice",
         {DeviceResult::SceneInScene, DeviceResult::Failed},
         {},
         false,
         u"BeginScene() returned SCENE_IN_SCENE, EndScene succeeded, second BeginScene returned "
         u"hr=0x80004005"},
        {"other failure", {DeviceResult::OutOfMemory}, {}, false, u"BeginScene() failed - 0x8007000e"},
        {"lost", {DeviceResult::SurfaceLost}, {}, false, u""},
    };
    for (const Case& c : cases) {
        Device d;
        LogCapture log;
        // Each call takes the next result from its queue. When the queue is empty the call
        // succeeds, as the first row shows with its empty list for the end.
        d.fake->beginSceneResults.assign(c.begin.begin(), c.begin.end());
        d.fake->endSceneResults.assign(c.end.begin(), c.end.end());
        EXPECT_EQ(d.renderer->beginScene(true), c.result) << c.what;
        if (c.line.empty()) {
            EXPECT_TRUE(log.lines().empty()) << c.what;
        } else
            EXPECT_EQ(log.lines().back(), c.line) << c.what;
    }
}

TEST(DeviceRenderer, RestoreResults) {
    // Recreating is tried only after a wrong mode. The last row shows it: recreating would work
    // there, yet another kind of failure ends in Failed at once. A surface that is not lost
    // returns early without a log line.
    struct Case {
        bool lost;
        DeviceResult restore, recreate;
        SurfaceRestore result;
        std::u16string line;
    } cases[] = {
        {false, DeviceResult::Ok, DeviceResult::Ok, SurfaceRestore::NotLost, u""},
        {true, DeviceResult::Ok, DeviceResult::Ok, SurfaceRestore::Restored, u"Tex restored"},
        {true, DeviceResult::WrongMode, DeviceResult::Ok, SurfaceRestore::Recreated,
         u"Tex successfully recreated"},
        {true, DeviceResult::WrongMode, DeviceResult::Failed, SurfaceRestore::Failed,
         u"Tex - Restore() returns DDERR_WRONGMODE, recreate returns 0x80004005"},
        {true, DeviceResult::Failed, DeviceResult::Ok, SurfaceRestore::Failed,
         u"'Tex' - Restore() returns 0x80004005"},
    };
    for (const Case& c : cases) {
        Device d;
        LogCapture log;
        auto t = d.renderer->createBlankTexture(4, 4, ARGB_8);
        // Set by hand, so that a single surface can be lost without a device event.
        t->setLostFlag(c.lost);
        d.fake->restoreResult = c.restore;
        d.fake->recreateResult = c.recreate;
        EXPECT_EQ(d.renderer->restoreSurface(t.get(), u"Tex"), c.result);
        if (c.line.empty()) {
            EXPECT_TRUE(log.lines().empty());
        } else
            EXPECT_EQ(log.lines().back(), c.line);
    }
}

TEST(DeviceRenderer, DeviceResetLosesEverySurfaceUntilRestored) {
    Device d;
    LogCapture log;
    auto t = d.renderer->createBlankTexture(4, 4, ARGB_8);
    // beginScene() picks the event up, marks the surfaces and gives up the frame. The event is
    // used up by that: the later beginScene() succeeds without it being cleared here.
    d.fake->pendingEvents = DeviceEventDeviceReset;
    EXPECT_FALSE(d.renderer->beginScene(true));
    EXPECT_TRUE(d.renderer->deviceLost());
    EXPECT_TRUE(t->isLostFlag());
    ASSERT_TRUE(d.renderer->restoreSurfaces());
    auto lines = log.lines();
    // Exactly three lines, in this order: the renderer restores its own surfaces and does not
    // mention the texture.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"PrimarySurface restored");
    EXPECT_EQ(lines[1], u"Backsurface restored");
    EXPECT_EQ(lines[2], u"ZBuffer restored");
    // The back surface was cleared after coming back.
    EXPECT_EQ(d.fake->count(FakeDeviceBackend::Call::Fill), 1);
    // Textures are the registry's to restore; they stay lost until then.
    EXPECT_EQ(d.renderer->restoreSurface(t.get(), u"tex"), SurfaceRestore::Restored);
    // The mark is taken off only now that the surfaces are back; a frame begun before that would
    // be refused.
    d.renderer->setDeviceLost(false);
    EXPECT_TRUE(d.renderer->beginScene(true));

    d.renderer->endScene(true);
    d.fake->pendingEvents = DeviceEventTargetsReset;
    // With the restore failing as well, restoreSurfaces() reports false, so the caller knows it
    // cannot draw yet.
    d.fake->restoreResult = DeviceResult::Failed;
    EXPECT_FALSE(d.renderer->beginScene(true));
    EXPECT_FALSE(d.renderer->restoreSurfaces());
    EXPECT_FALSE(t->isLostFlag()); // a target reset leaves textures alone
}

TEST(DeviceRenderer, PreviewRenderingSetsAndRestoresTheView) {
    LogCapture log;
    Device d;
    auto target = d.renderer->createRenderTargetTexture();
    ASSERT_TRUE(d.renderer->setRenderTarget(target.get()));
    // The view and projection are set after the target, so that they apply to the small surface:
    // 128 x 120 instead of 800 x 600.
    d.renderer->setFrameSize();
    d.renderer->setProjectionSize(128, 120);
    EXPECT_EQ(d.fake->lastViewport.width, 128u);
    EXPECT_EQ(d.fake->lastProjection[0], 128.0f);
    // Null stands for the normal target. restoreView() after it brings back the 800 x 600 view and
    // projection for the frame.
    ASSERT_TRUE(d.renderer->setRenderTarget(nullptr));
    d.renderer->restoreView();
    EXPECT_EQ(d.fake->lastViewport.width, 800u);
    EXPECT_EQ(d.fake->lastProjection[1], 600.0f);

    auto texture = d.renderer->createBlankTexture(8, 8, ARGB_8);
    // An ordinary texture was not made to be drawn into, so it is refused with false and a log
    // line.
    EXPECT_FALSE(d.renderer->setRenderTarget(texture.get()));
    EXPECT_EQ(log.lines().back(), u"Renderer::setRenderTarget() - invalid arg (surface ptr == 0)");
}

TEST(DeviceRenderer, DrawFailuresAreLoggedAndCounted) {
    LogCapture log;
    Device d;
    ASSERT_TRUE(d.renderer->beginScene(true));
    d.renderer->statistics() = {};
    auto t = d.renderer->createBlankTexture(32, 16, ARGB_8);
    // Makes the next draw fail. The failure is logged but not returned, and the draw still enters
    // the statistics as one call with two triangles.
    d.fake->drawResults.push_back(DeviceResult::Failed);
    d.renderer->drawFrame(TextureFrame{0.0f, 0.0f, 0.5f, 1.0f, t.get()}, 100.0f, 50.0f);
    EXPECT_EQ(log.lines().back(), u"drawTriangles failed - 0x80004005");
    EXPECT_EQ(d.renderer->statistics().drawCalls, 1);
    EXPECT_EQ(d.renderer->statistics().triangles, 2);
    // Half of a 32-texel-wide surface: an 16 x 16 quad around the centre.
    const Vertex& lt = d.fake->drawnVertices[0];
    // The corners come as left top, left bottom, right bottom, so index 2 is the one opposite the
    // first. Half of 16 either way from 100, 50 gives 92 to 108 across and starts at 42 down.
    const Vertex& rb = d.fake->drawnVertices[2];
    EXPECT_FLOAT_EQ(lt.x, 92.0f);
    EXPECT_FLOAT_EQ(lt.y, 42.0f);
    EXPECT_FLOAT_EQ(rb.x, 108.0f);
    EXPECT_FLOAT_EQ(rb.v, 1.0f);
}

TEST(DeviceRenderer, SecondRendererKeepsTheFirstRegistered) {
    LogCapture log;
    Device first;
    // A second renderer may be built while the first lives, but it only logs the complaint:
    // instance() goes on returning the first.
    Renderer second(std::make_unique<FakeDeviceBackend>());
    EXPECT_EQ(Renderer::instance(), first.renderer.get());
    EXPECT_EQ(log.lines().back(), u"!!! - Singleton, construction second time");
}

} // namespace
} // namespace lv
