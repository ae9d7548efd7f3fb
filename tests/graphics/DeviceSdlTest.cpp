// The real device: pixels read back from the back surface and from a render target.
// The GL tests run on the off-screen driver; the software renderer (the only one under
// the dummy driver) gets the same scene as a smoke test with a tolerance.
#include "data/FileStream.h"
#include "graphics/FileImage.h"
#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"
#include "graphics/Renderer.h"
#include "graphics/SaveTexture.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace lv {
namespace {

// Channels are signed ints, not bytes, so that a failed read can be marked with -1 and differences
// can go below zero before abs().
struct Rgb {
    int r, g, b;
};

// Owns SDL, a hidden window, the renderer and the test's textures for the length of one test.
// Setup stops at the first failure instead of throwing, so a test looks at window first (null
// means the video driver is absent, and the GL tests skip) and then at ready (false with a window
// is a real failure). The destructor shuts SDL down, so two of these must not be alive at once.
class SdlDevice {
public:
    SdlDevice(const char* videoDriver, const char* renderDriver, int w, int h, bool fullscreen) {
        // ctest sets the dummy driver for every test; these pick their own before SDL starts.
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
        // An early return leaves window and renderer null and ready false, a state the destructor
        // copes with, since resetting an empty unique_ptr does nothing.
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
        window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (!window)
            return;
        renderer = std::make_unique<Renderer>(createSdlDeviceBackend(renderDriver));
        sprites = std::make_unique<SpriteRenderer>(renderer.get());
        ready = renderer->init(window, fullscreen);
    }
    // Teardown runs against the order of construction: the sprite renderer holds a raw pointer to
    // the renderer, the textures were made by it, and it was initialised on the window. Surfaces a
    // test holds in its own locals must be declared after the SdlDevice, so that they are
    // destroyed before this runs.
    ~SdlDevice() {
        sprites.reset();
        textures.clear();
        renderer.reset();
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Makes a texture of one colour, given as 0xAARRGGBB. The pointer is borrowed: textures keeps
    // ownership, and it stays valid as more are added because the vector moves the unique_ptrs,
    // not the surfaces.
    Surface* solid(uint32_t w, uint32_t h, uint32_t argb) {
        textures.push_back(renderer->createBlankTexture(w, h, ARGB_8));
        Surface* s = textures.back().get();
        renderer->fillSurface(s, argb);
        return s;
    }

    // Reads one pixel through a lock and drops its alpha. The surface must have four bytes per
    // pixel, and x and y are not checked against its size. Reads in these tests pass true to
    // lockSurface; writes leave the argument out.
    Rgb pixel(Surface& s, uint32_t x, uint32_t y) {
        uint32_t pitch = 0;
        uint8_t* bits = s.lockSurface(pitch, true);
        // No real channel is -1, so at tolerance 0 a failed lock cannot match an expected colour.
        if (!bits)
            return {-1, -1, -1};
        uint32_t v = 0;
        // Rows are stepped by the pitch the lock reports, which may be larger than width * 4. The
        // row offset is widened to size_t first, and memcpy avoids reading through a pointer that
        // may not be aligned for uint32_t.
        std::memcpy(&v, bits + size_t(y) * pitch + x * 4, 4);
        s.unlockSurface();
        return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)};
    }
    // The picture as the window shows it.
    Rgb pixel(uint32_t x, uint32_t y) { return pixel(*renderer->finishedPicture(), x, y); }

    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SpriteRenderer> sprites;
    std::vector<std::unique_ptr<Surface>> textures;
    bool ready = false;
};

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance) {
    // The tolerance is inclusive and applies to each channel by itself: at 1, 127 to 129 all match
    // 128, but a single channel that is 2 off fails the colour.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

struct DriverCase {
    const char* video;
    const char* render;
    // The largest difference allowed per channel, in steps of 0..255, to absorb rounding that
    // differs between renderers.
    int tolerance;
};

// Empty on purpose: the device needs the parameter and a window size that differs by test, so each
// body builds its own SdlDevice.
class DeviceSdl : public ::testing::TestWithParam<DriverCase> {};

// Modulation, blending, untextured quads, and a quad that must go through geometry
// (rotated by a full turn) next to one the software path copies.
TEST_P(DeviceSdl, ModulateAndBlend) {
    const DriverCase c = GetParam();
    SdlDevice d(c.video, c.render, 800, 600, false);
    if (!d.window)
        GTEST_SKIP() << "no " << c.video << " video driver";
    ASSERT_TRUE(d.ready);
    Surface* orange = d.solid(16, 16, 0xFFFF8040u);
    Surface* white = d.solid(16, 16, 0xFFFFFFFFu);
    Surface* clear = d.solid(16, 16, 0x00FFFFFFu);
    ASSERT_TRUE(d.renderer->beginScene(true));
    // Sprites are submitted between beginFrame() and flush(), and flush() comes before endScene(),
    // so the quads are drawn while the scene is still open.
    d.sprites->beginFrame();
    Sprite2D grey(TextureFrame{0, 0, 1, 1, orange}, 1, 100.0f, 100.0f);
    grey.setColour(0xFF808080u);
    grey.submit();
    Sprite2D half(TextureFrame{0, 0, 1, 1, white}, 1, 300.0f, 100.0f);
    // Half-transparent red on a white texture, so the texture adds nothing and the result depends
    // on the blend alone.
    half.setColour(0x80FF0000u);
    half.submit();
    Sprite2D plain(TextureFrame{}, 1, 500.0f, 100.0f);
    // There is no texture to take a size from, so it is set here. These are half extents: the quad
    // spans 492 to 508 across.
    plain.setHalfSize(8.0f, 8.0f);
    plain.setColour(0xFF00FF00u);
    plain.submit();
    // White texels with zero alpha: if alpha were ignored, this would show as a white square.
    Sprite2D hole(TextureFrame{0, 0, 1, 1, clear}, 1, 700.0f, 100.0f);
    hole.submit();
    Sprite2D turned(TextureFrame{0, 0, 1, 1, orange}, 2, 100.0f, 300.0f);
    turned.setColour(0xFF808080u);
    turned.scale(2.0f);
    turned.rotate(6.2831853f);
    turned.submit();
    d.sprites->flush();
    d.renderer->endScene(true);

    const int t = c.tolerance;
    // Texture times colour over 255: 0xFF * 0x80 gives 128, 0x80 * 0x80 gives 64 and 0x40 * 0x80
    // gives 32.
    EXPECT_TRUE(near(d.pixel(100, 100), {128, 64, 32}, t));
    // Alpha 0x80 is about 0.502, laid over the clear colour (33, 33, 220): red is 128 + 16 = 144,
    // green 16 and blue about 110. Blending rounds once more than plain modulation, hence the
    // extra step of tolerance.
    EXPECT_TRUE(near(d.pixel(300, 100), {144, 16, 110}, t + 1));
    EXPECT_TRUE(near(d.pixel(500, 100), {0, 255, 0}, t));
    EXPECT_TRUE(near(d.pixel(700, 100), {0x21, 0x21, 0xDC}, t));
    EXPECT_TRUE(near(d.pixel(100, 300), {128, 64, 32}, t));
    // No quad covers this point, so it shows the clear colour itself, which must be exact under
    // either renderer.
    EXPECT_TRUE(near(d.pixel(50, 50), {0x21, 0x21, 0xDC}, 0));
    // The last frame can be shown again without drawing it.
    EXPECT_EQ(d.renderer->present(), DeviceResult::Ok);
}

// Sharp pixels at 2x: a two-texel picture stretched to 16 x 8 device pixels keeps its
// halves pure up to the seam, by the copy path and through geometry (a quad turned a full
// circle); the smooth fit blends across the seam.
TEST_P(DeviceSdl, SharpPixelsSampleNearest) {
    const DriverCase c = GetParam();
    SdlDevice d(c.video, c.render, 1600, 1200, false);
    if (!d.window)
        GTEST_SKIP() << "no " << c.video << " video driver";
    ASSERT_TRUE(d.ready);
    d.textures.push_back(d.renderer->createBlankTexture(2, 1, ARGB_8));
    Surface* halves = d.textures.back().get();
    uint32_t pitch = 0;
    // The surface is one row high, so both texels can be copied in one go without using the pitch.
    uint8_t* bits = halves->lockSurface(pitch);
    const uint32_t colours[2] = {0xFFFF0000u, 0xFF0000FFu};
    std::memcpy(bits, colours, sizeof colours);
    halves->unlockSurface();
    // The lambda returns void because ASSERT_TRUE needs that. A failed assertion leaves only the
    // lambda, and the test goes on to its pixel checks.
    auto draw = [&] {
        ASSERT_TRUE(d.renderer->beginScene(true));
        d.sprites->beginFrame();
        Sprite2D plain(TextureFrame{0, 0, 1, 1, halves}, 1, 100.0f, 100.0f);
        plain.setHalfSize(4.0f, 2.0f);
        plain.submit();
        Sprite2D turned(TextureFrame{0, 0, 1, 1, halves}, 1, 100.0f, 200.0f);
        turned.setHalfSize(4.0f, 2.0f);
        turned.rotate(6.2831853f);
        turned.submit();
        d.sprites->flush();
        d.renderer->endScene(true);
    };
    d.renderer->setSharpPixels(true);
    // The window is twice the logical 800 x 600 and has the same shape, so the viewport fills its
    // width and one logical unit is exactly two pixels. The coordinates below depend on that.
    ASSERT_EQ(d.renderer->viewport().width, 1600u);
    draw();
    // Logical x 96..104 is device x 192..208, the seam at 200.
    for (const uint32_t y : {200u, 400u}) {
        // Row 200 is the centre of the plain quad (logical y 100) and row 400 that of the turned
        // one (logical y 200). The trace tells which path failed.
        SCOPED_TRACE(y);
        // The outer samples sit one pixel inside the quad's edges, while 199 and 200 are the last
        // pixel before the seam and the first after it.
        EXPECT_TRUE(near(d.pixel(193, y), {255, 0, 0}, 0));
        EXPECT_TRUE(near(d.pixel(199, y), {255, 0, 0}, 0));
        EXPECT_TRUE(near(d.pixel(200, y), {0, 0, 255}, 0));
        EXPECT_TRUE(near(d.pixel(206, y), {0, 0, 255}, 0));
    }
    // Drawn once at 800 x 600 and scaled in one copy: every window pixel is its scene pixel.
    Surface* scene = d.renderer->sceneSurface();
    // Asserted, not just expected, because the loop below dereferences it.
    ASSERT_NE(scene, nullptr);
    for (uint32_t y = 396; y < 404; ++y)
        for (uint32_t x = 188; x < 212; ++x) {
            // Integer division sends each 2 x 2 block of window pixels to one scene pixel: x 188
            // and 189 both give 94. The ranges take in the whole turned quad, rows 396 to 403,
            // with four pixels of background on its left and right.
            const Rgb want = d.pixel(*scene, x / 2, y / 2);
            ASSERT_TRUE(near(d.pixel(x, y), want, 0)) << x << "," << y;
        }
    d.renderer->setSharpPixels(false);
    draw();
    // The same pixel was pure red with sharp pixels on. Only the presence of some blue and the
    // loss of some red are checked, as the exact mix is left to the renderer.
    const Rgb seam = d.pixel(199, 200);
    EXPECT_GT(seam.b, 0) << "the smooth fit blends the copy path";
    EXPECT_LT(seam.r, 255);
}

// The last argument names each case after its render driver, giving test names that end in /opengl
// and /software. GoogleTest wants these to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drivers, DeviceSdl,
                         ::testing::Values(DriverCase{"offscreen", "opengl", 1},
                                           DriverCase{"dummy", "software", 2}),
                         [](const auto& info) { return std::string(info.param.render); });

TEST(DeviceSdlGl, LetterboxedFullscreenClearsOnlyTheViewport) {
    SdlDevice d("offscreen", "opengl", 1920, 1080, true);
    if (!d.window)
        GTEST_SKIP() << "no offscreen video driver";
    ASSERT_TRUE(d.ready);
    EXPECT_EQ(d.renderer->backSurface()->width(), 1920u);
    // A 4:3 picture 1080 high is 1440 wide, which leaves (1920 - 1440) / 2 = 240 for each bar.
    EXPECT_EQ(d.renderer->viewport().x, 240u);
    EXPECT_EQ(d.renderer->viewport().width, 1440u);
    Surface* red = d.solid(10, 10, 0xFFFF0000u);
    ASSERT_TRUE(d.renderer->beginScene(true));
    d.renderer->drawSurface(red); // logical (0, 0)-(10, 10) = pixels 240..258
    d.renderer->endScene(true);
    EXPECT_TRUE(near(d.pixel(100, 540), {0, 0, 0}, 0));
    // The picture covers columns 240 to 1679, so 1679 and 1680 lie on either side of its right
    // edge.
    EXPECT_TRUE(near(d.pixel(241, 540), {0x21, 0x21, 0xDC}, 0));
    EXPECT_TRUE(near(d.pixel(1679, 540), {0x21, 0x21, 0xDC}, 0));
    EXPECT_TRUE(near(d.pixel(1680, 540), {0, 0, 0}, 0));
    // The scale is 1440 / 800 = 1.8, so the 10-unit square is 18 pixels wide: 245 is inside it and
    // 262 just past its end at 258.
    EXPECT_TRUE(near(d.pixel(245, 5), {255, 0, 0}, 0));
    EXPECT_TRUE(near(d.pixel(262, 5), {0x21, 0x21, 0xDC}, 0));
}

TEST(DeviceSdlGl, RenderToTextureThenSaveAndReadBack) {
    SdlDevice d("offscreen", "opengl", 800, 600, false);
    if (!d.window)
        GTEST_SKIP() << "no offscreen video driver";
    ASSERT_TRUE(d.ready);
    Surface* blue = d.solid(8, 8, 0xFF2040E0u);
    auto target = d.renderer->createRenderTargetTexture();
    ASSERT_TRUE(target);
    // The target is set before beginScene(), and endScene() comes before switching back to
    // nullptr. The scene calls take false here, where the window's frames pass true.
    ASSERT_TRUE(d.renderer->setRenderTarget(target.get()));
    ASSERT_TRUE(d.renderer->beginScene(false));
    d.renderer->setFrameSize();
    // The projection is 128 x 120 units. The two quads, each 64 wide and 120 high, meet at x = 64
    // and cover it completely.
    d.renderer->setProjectionSize(128, 120);
    d.sprites->beginFrame();
    Sprite2D left(TextureFrame{}, 0, 32.0f, 60.0f);
    left.setHalfSize(32.0f, 60.0f);
    left.setColour(0xFFFF0000u);
    left.submit();
    Sprite2D right(TextureFrame{0, 0, 1, 1, blue}, 0, 96.0f, 60.0f);
    right.setHalfSize(32.0f, 60.0f);
    right.submit();
    d.sprites->flush();
    d.renderer->endScene(false);
    ASSERT_TRUE(d.renderer->setRenderTarget(nullptr));
    d.renderer->restoreView();

    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    const auto dir = std::filesystem::temp_directory_path() / ("lv_rtt_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::u16string path = fromUtf8((dir / "level001.png").string());
    ASSERT_TRUE(SaveTexture(*target, path));
    ImageArena arena(ImageArena::kSingleCapacity);
    auto loaded = loadTexture(path, arena, *d.renderer);
    // The pixels are already in memory, so the directory can go before the checks, and a failed
    // one leaves no files behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->imageWidth(), 128u);
    EXPECT_EQ(loaded->imageHeight(), 120u);
    EXPECT_EQ(loaded->pixelFormat(), uint32_t(RGB_x8));
    EXPECT_TRUE(near(d.pixel(*loaded, 10, 60), {255, 0, 0}, 0));
    // The last pixel of the picture: a target that was cropped or shifted by one would show here.
    EXPECT_TRUE(near(d.pixel(*loaded, 127, 119), {0x20, 0x40, 0xE0}, 0));
    // The preview did not touch the back surface.
    EXPECT_TRUE(near(d.pixel(400, 300), {0, 0, 0}, 0));
}

TEST(DeviceSdlGl, DeviceResetEventRunsTheRestoreOrder) {
    SdlDevice d("offscreen", "opengl", 800, 600, false);
    if (!d.window)
        GTEST_SKIP() << "no offscreen video driver";
    ASSERT_TRUE(d.ready);
    Surface* green = d.solid(8, 8, 0xFF00FF00u);
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&e);
    // The capture starts before the frame that notices the event, so that the first line it holds
    // is the first one the recovery logs.
    LogCapture log;
    // The pushed event is picked up here: the frame is refused and the device marked lost. From
    // then on the order is restoreSurfaces(), restoreSurface() for each texture, a refill of its
    // pixels, and setDeviceLost(false) before the next scene.
    EXPECT_FALSE(d.renderer->beginScene(true));
    EXPECT_TRUE(d.renderer->deviceLost());
    ASSERT_TRUE(d.renderer->restoreSurfaces());
    EXPECT_EQ(d.renderer->restoreSurface(green, u"green"), SurfaceRestore::Restored);
    d.renderer->fillSurface(green, 0xFF00FF00u); // what the registry's refill does
    d.renderer->setDeviceLost(false);
    ASSERT_TRUE(d.renderer->beginScene(true));
    d.renderer->drawSurface(green);
    d.renderer->endScene(true);
    EXPECT_TRUE(near(d.pixel(4, 4), {0, 255, 0}, 0));
    EXPECT_EQ(log.lines().front(), u"PrimarySurface restored");
}

// The software renderer's fast paths (plain copies, rotated copies, tints baked after a
// few frames) must give the pixels the GL renderer gives for the same quads.
std::vector<Rgb> drawFastPathScene(const char* video, const char* render, int frames,
                                   std::vector<Rgb>* first) {
    // Returns the colours at the points after the last frame, and through first (which may be
    // null) those after frame one. An empty result means the device could not be set up or a frame
    // was refused; the device is gone by the time the caller gets the result.
    SdlDevice d(video, render, 800, 600, false);
    if (!d.ready)
        return {};
    d.textures.push_back(d.renderer->createBlankTexture(32, 32, ARGB_8));
    Surface* quads = d.textures.back().get();
    uint32_t pitch = 0;
    uint8_t* bits = quads->lockSurface(pitch);
    const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            std::memcpy(bits + y * pitch + x * 4, &colours[(x / 16) + 2 * (y / 16)], 4);
    quads->unlockSurface();
    // As a picture from a file: its tints are baked from the device's copy alone.
    quads->setReleaseAfterUpload(true);
    Surface* white = d.solid(16, 16, 0xFFFFFFFFu);
    // The last two lie on a long thin turned quad, a quarter from either end, below its middle.
    const float lc = std::cos(0.4f), ls = std::sin(0.4f);
    // Turns a position on the line into window pixels: along units from the centre (500, 200) and
    // 1.5 units below the middle, rotated by 0.4. For 50 this gives (545, 221), in the yellow
    // quarter; for -50 it gives (453, 182), in the blue one.
    auto onLine = [&](float along) {
        return std::pair<int, int>{int(std::lround(500.0f + along * lc - 1.5f * ls)),
                                   int(std::lround(200.0f + along * ls + 1.5f * lc))};
    };
    // The order matters, since the caller checks some results by index: 0 and 1 are the tinted
    // quad, 2 the shadow, 3 and 4 the turned quad, 5 the big one, 6 and 7 the line.
    const std::pair<int, int> points[] = {{92, 92},   {108, 108}, {200, 100}, {306, 322},
                                          {294, 278}, {400, 400}, onLine(50), onLine(-50)};
    std::vector<Rgb> out;
    for (int f = 0; f < frames; ++f) {
        if (!d.renderer->beginScene(true))
            return {};
        d.sprites->beginFrame();
        Sprite2D tinted(TextureFrame{0, 0, 1, 1, quads}, 1, 100.0f, 100.0f);
        tinted.setColour(0xFF80FF80u);
        tinted.submit();
        Sprite2D shadow(TextureFrame{0, 0, 1, 1, white}, 1, 200.0f, 100.0f);
        shadow.setColour(0x80000000u);
        shadow.submit();
        Sprite2D turned(TextureFrame{0, 0, 1, 1, quads}, 2, 300.0f, 300.0f);
        turned.scale(2.0f);
        // A sixth of pi, 30 degrees. Turned back by that, the point (306, 322) is about 16 right
        // of and 16 below the centre of a quad with half size 32: the middle of the yellow
        // quarter.
        turned.rotate(0.5235988f);
        turned.submit();
        Sprite2D big(TextureFrame{0, 0, 1, 1, quads}, 2, 400.0f, 400.0f);
        big.setHalfSize(40.0f, 40.0f);
        big.setColour(0xC0FFFFFFu);
        big.submit();
        Sprite2D line(TextureFrame{0, 0, 1, 1, quads}, 3, 500.0f, 200.0f);
        line.setHalfSize(100.0f, 3.0f);
        line.rotate(0.4f);
        line.submit();
        d.sprites->flush();
        d.renderer->endScene(true);
        // Checked after each frame, so it also covers the later ones, where the tints may have
        // been baked.
        if (quads->shadowBytes() != 0)
            ADD_FAILURE() << "the picture's CPU copy outlived its upload";
        // Taken before later frames can switch to a baked tint, so the caller can compare the two
        // ways of drawing.
        if (f == 0 && first)
            for (auto [x, y] : points)
                first->push_back(d.pixel(uint32_t(x), uint32_t(y)));
    }
    for (auto [x, y] : points)
        out.push_back(d.pixel(uint32_t(x), uint32_t(y)));
    return out;
}

TEST(DeviceSdlSoftware, FastPathsGiveTheSamePixelsAsGeometry) {
    // The GL run needs one frame and may come back empty where the driver is absent; its
    // comparison is then left out. The software run must succeed, and draws five frames to get
    // past the point where tints are baked.
    std::vector<Rgb> gl = drawFastPathScene("offscreen", "opengl", 1, nullptr);
    std::vector<Rgb> firstFrame;
    std::vector<Rgb> software = drawFastPathScene("dummy", "software", 5, &firstFrame);
    ASSERT_FALSE(software.empty());
    // Both lists are read with the same index below, so their lengths must agree first.
    ASSERT_EQ(firstFrame.size(), software.size());
    for (size_t i = 0; i < software.size(); ++i) {
        EXPECT_TRUE(near(software[i], firstFrame[i], 1)) << "point " << i << ": baked tint differs";
        if (!gl.empty()) {
            EXPECT_TRUE(near(software[i], gl[i], 3)) << "point " << i << ": software differs from GL";
        }
    }
    EXPECT_TRUE(near(software[3], {0xFF, 0xFF, 0x00}, 0)); // the rotated quad's bottom-right quarter
    EXPECT_TRUE(near(software[6], {0xFF, 0xFF, 0x00}, 0)); // the thin quad, cut into pieces
    EXPECT_TRUE(near(software[7], {0x00, 0x00, 0xFF}, 0));
}

// A picture decoded from a file is held by the device alone once uploaded; after a device
// reset it is decoded again into the same surface, as the content's restore does.
TEST(DeviceSdlSoftware, DecodedPicturesAreHeldOnceAndRefilledAfterAReset) {
    SdlDevice d("dummy", "software", 800, 600, false);
    ASSERT_TRUE(d.ready);
    const auto dir = std::filesystem::temp_directory_path() / ("lv_once_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::u16string path = fromUtf8((dir / "tile.png").string());
    // Made with a null renderer: it only serves as pixels in memory for writing the file.
    Surface source(nullptr, Surface::Kind::Texture, 8, 8, ARGB_8);
    uint32_t pitch = 0;
    uint8_t* bits = source.lockSurface(pitch);
    for (uint32_t i = 0; i < 64; ++i)
        std::memcpy(bits + (i / 8) * pitch + (i % 8) * 4, "\x20\xC0\x10\xFF", 4);
    source.unlockSurface();
    ASSERT_TRUE(SaveTexture(source, path));
    ImageArena arena(ImageArena::kSingleCapacity);
    std::unique_ptr<Surface> decoded = loadTexture(path, arena, *d.renderer);
    ASSERT_TRUE(decoded);
    Surface* own = d.solid(8, 8, 0xFF0000FFu);

    // Uses EXPECT_TRUE because the lambda returns a colour, and the ASSERT macros work only in
    // functions returning void.
    auto drawAndRead = [&](Surface* s) {
        EXPECT_TRUE(d.renderer->beginScene(true));
        d.renderer->drawSurface(s);
        d.renderer->endScene(true);
        return d.pixel(4, 4);
    };
    d.renderer->uploadPending();
    EXPECT_EQ(decoded->shadowBytes(), 0u);
    EXPECT_EQ(own->shadowBytes(), 8u * 8u * 4u); // the program's own pictures keep theirs
    // With the CPU copy released there is nothing to lock, so callers must be ready for null from
    // such a picture.
    EXPECT_EQ(decoded->lockSurface(pitch, true), nullptr);
    EXPECT_TRUE(near(drawAndRead(decoded.get()), {0x10, 0xC0, 0x20}, 0));

    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&e);
    EXPECT_FALSE(d.renderer->beginScene(true));
    ASSERT_TRUE(d.renderer->restoreSurfaces());
    EXPECT_EQ(d.renderer->restoreSurface(decoded.get(), u"tile"), SurfaceRestore::Restored);
    std::string bytes;
    {
        // The inner block closes the stream before the bytes are used. The limit of 1u << 20 is 1
        // MiB, far more than an 8 x 8 tile needs.
        FileStream in(path, FileStream::ModeRead);
        ASSERT_TRUE(readAllBytes(in, 1u << 20, bytes, u"test"));
    }
    // Points into bytes without copying, so bytes must stay alive and unchanged until decoding is
    // done.
    FileImage file{reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), 0};
    // The arena already served the first load; it is reset so that the second decode starts with
    // its full capacity.
    arena.reset();
    ASSERT_TRUE(decodeIntoTexture(file, arena, *decoded));
    d.renderer->setDeviceLost(false);
    EXPECT_TRUE(near(drawAndRead(decoded.get()), {0x10, 0xC0, 0x20}, 0));
    // The refilled picture went to the device while being drawn, with no call to uploadPending()
    // here, and its CPU copy was released again.
    EXPECT_EQ(decoded->shadowBytes(), 0u);
    std::filesystem::remove_all(dir);
}

TEST(DeviceSdlGl, TexturesMadeOnALoadingThreadReachTheDeviceFromTheMainThread) {
    SdlDevice d("offscreen", "opengl", 800, 600, false);
    if (!d.window)
        GTEST_SKIP() << "no offscreen video driver";
    ASSERT_TRUE(d.ready);
    const auto dir = std::filesystem::temp_directory_path() / ("lv_load_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::u16string path = fromUtf8((dir / "tile.png").string());
    Surface source(nullptr, Surface::Kind::Texture, 8, 8, ARGB_8);
    uint32_t pitch = 0;
    uint8_t* bits = source.lockSurface(pitch);
    for (uint32_t i = 0; i < 64; ++i)
        std::memcpy(bits + (i / 8) * pitch + (i % 8) * 4, "\x20\xC0\x10\xFF", 4);
    source.unlockSurface();
    ASSERT_TRUE(SaveTexture(source, path));

    std::unique_ptr<Surface> decoded;
    std::thread loader([&] {
        ImageArena arena(ImageArena::kSingleCapacity);
        decoded = loadTexture(path, arena, *d.renderer);
        // Created and destroyed on the loader without ever being uploaded, which must work without
        // the device's thread.
        auto scratch = d.renderer->createBlankTexture(4, 4, ARGB_8);
    });
    // The join is what makes it legal to read decoded here, as nothing else synchronises the two
    // threads.
    loader.join();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->native(), nullptr); // nothing reached the device from the loader
    d.renderer->uploadPending();
    EXPECT_NE(decoded->native(), nullptr);
    ASSERT_TRUE(d.renderer->beginScene(true));
    d.renderer->drawSurface(decoded.get());
    d.renderer->endScene(true);
    EXPECT_TRUE(near(d.pixel(4, 4), {0x10, 0xC0, 0x20}, 0));
    // Released on another thread: its device texture goes at the next frame, on this one.
    std::thread([&] { decoded.reset(); }).join();
    // A whole frame has to run after that release, since this is where the leftover device texture
    // is dealt with.
    ASSERT_TRUE(d.renderer->beginScene(true));
    d.renderer->endScene(true);
}

TEST(DeviceSdlGl, PixelsWrittenIntoATargetGoBackToTheDevice) {
    SdlDevice d("offscreen", "opengl", 800, 600, false);
    if (!d.window)
        GTEST_SKIP() << "no offscreen video driver";
    ASSERT_TRUE(d.ready);
    Surface* back = d.renderer->backSurface();
    uint32_t pitch = 0;
    uint8_t* bits = back->lockSurface(pitch);
    ASSERT_TRUE(bits);
    const uint32_t grey = 0xFFE0E0E0u;
    // The lock is held for writing, so the pixel has to survive unlockSurface(); the read below
    // takes a fresh lock instead of reusing this pointer.
    std::memcpy(bits + 10 * pitch + 700 * 4, &grey, 4);
    back->unlockSurface();
    EXPECT_TRUE(near(d.pixel(700, 10), {0xE0, 0xE0, 0xE0}, 0));
}

TEST(DeviceSdlGl, ModeSwitchesKeepTexturesAndRebuildTheBackSurface) {
    SdlDevice d("offscreen", "opengl", 800, 600, false);
    if (!d.window)
        GTEST_SKIP() << "no offscreen video driver";
    ASSERT_TRUE(d.ready);
    Surface* red = d.solid(8, 8, 0xFFFF0000u);
    ASSERT_TRUE(d.renderer->beginScene(true));
    d.renderer->drawSurface(red);
    d.renderer->endScene(true);
    // Kept only to compare addresses after the switches; it is not dereferenced.
    void* textureBefore = red->native();

    ASSERT_TRUE(d.renderer->switchToFullscreen(d.window));
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    EXPECT_EQ(d.renderer->backSurface()->width(), uint32_t(mode.w));
    const Viewport vp = d.renderer->viewport();
    // Tests for 4:3 by cross-multiplying, which avoids rounding: 1440 x 1080 gives 4320 on both
    // sides.
    EXPECT_EQ(vp.width * 3, vp.height * 4);
    EXPECT_FALSE(d.renderer->beginScene(true)); // the frame loop restores first
    ASSERT_TRUE(d.renderer->restoreSurfaces());
    d.renderer->setDeviceLost(false);

    ASSERT_TRUE(d.renderer->switchToWindowed(d.window));
    d.renderer->setDeviceLost(false);
    EXPECT_EQ(d.renderer->backSurface()->width(), 800u);
    ASSERT_TRUE(d.renderer->beginScene(true));
    d.renderer->drawSurface(red);
    d.renderer->endScene(true);
    EXPECT_EQ(red->native(), textureBefore); // the device itself was never re-created
    // The texture was filled once, before both switches, and not refilled, so red here shows that
    // its contents survived along with its handle.
    EXPECT_TRUE(near(d.pixel(4, 4), {255, 0, 0}, 0));
    EXPECT_TRUE(near(d.pixel(400, 300), {0x21, 0x21, 0xDC}, 0));
}

} // namespace
} // namespace lv

namespace lv {
namespace {

// A resized window gets a back surface of its new size, letterboxed, with the last
// picture carried over (a paused game draws none of its own) and black bars.
TEST(DeviceSdlGl, ResizedBackSurfaceKeepsThePictureLetterboxed) {
    SdlDevice d("offscreen", "opengl", 800, 600, false);
    if (!d.window)
        GTEST_SKIP() << "no offscreen video driver";
    ASSERT_TRUE(d.ready);
    ASSERT_TRUE(d.renderer->beginScene(true));
    // An empty scene still leaves the clear colour in the back surface, which is the picture the
    // resize has to carry over.
    d.renderer->endScene(true);
    // At height 600 a 4:3 picture is 800 wide, so the bars take (1000 - 800) / 2 = 100 columns
    // each and the picture runs from 100 to 899. The three checks that follow come before any new
    // scene, so they see only what the resize itself copied.
    ASSERT_TRUE(d.renderer->resizeBackSurface(1000, 600));
    EXPECT_EQ(d.renderer->backSurface()->width(), 1000u);
    EXPECT_TRUE(near(d.pixel(50, 300), {0, 0, 0}, 0));           // left bar
    EXPECT_TRUE(near(d.pixel(500, 300), {0x21, 0x21, 0xDC}, 0)); // the old picture
    EXPECT_TRUE(near(d.pixel(950, 300), {0, 0, 0}, 0));          // right bar
    // The next frame clears only the picture; the bars stay black.
    ASSERT_TRUE(d.renderer->beginScene(true));
    d.renderer->endScene(true);
    // These four samples sit on both sides of each edge, near the top on the left and on the last
    // row on the right, so a viewport one pixel off would fail.
    EXPECT_TRUE(near(d.pixel(99, 10), {0, 0, 0}, 0));
    EXPECT_TRUE(near(d.pixel(100, 10), {0x21, 0x21, 0xDC}, 0));
    EXPECT_TRUE(near(d.pixel(899, 599), {0x21, 0x21, 0xDC}, 0));
    EXPECT_TRUE(near(d.pixel(900, 599), {0, 0, 0}, 0));
}

} // namespace
} // namespace lv
