// lvtool screenshot OUT.png [--driver NAME]: draws a test frame (sprites over a
// gradient) through the real device and writes it as PNG, to check the device on a
// machine without looking at a window.
#include "ToolArgs.h"
#include "ToolCommand.h"

#include "HiddenWindow.h"
#include "graphics/Renderer.h"
#include "graphics/ScreenCapture.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "platform/Log.h"
#include "platform/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace lv::tool {
namespace {

// Draws one fixed 800 x 600 frame in a hidden window and saves it as a PNG. The command fills two
// textures pixel by pixel and passes them to the frame function, which queues sprites and flushes
// them while the scene is open; the picture is saved only after that succeeds. Wrong arguments
// give exit code 2, failures of the window, device, drawing or saving give 1, and a written file
// gives 0.
void fillGradient(Surface& s) {
    uint32_t pitch = 0;
    uint8_t* bits = s.lockSurface(pitch);
    if (!bits)
        return;
    for (uint32_t y = 0; y < s.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bits + size_t(y) * pitch);
        for (uint32_t x = 0; x < s.width(); ++x)
            row[x] = 0xFF000000u | (uint32_t(40 + y * 120 / s.height()) << 16) |
                     (uint32_t(60 + x * 100 / s.width()) << 8) | uint32_t(140 - y * 80 / s.height());
    }
    s.unlockSurface();
}

// A shaded disc with a soft edge, like the board's spheres.
void fillSphere(Surface& s) {
    uint32_t pitch = 0;
    uint8_t* bits = s.lockSurface(pitch);
    if (!bits)
        return;
    const float r = float(s.width()) * 0.5f;
    for (uint32_t y = 0; y < s.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bits + size_t(y) * pitch);
        for (uint32_t x = 0; x < s.width(); ++x) {
            // Measured from the pixel's centre and scaled so the rim lies at distance 1: on the 64
            // pixel texture x = 0 gives -0.984 and x = 63 gives 0.984. Both axes use the radius
            // taken from the width, so the surface has to be square.
            const float dx = (float(x) + 0.5f - r) / r, dy = (float(y) + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // (1 - d) * r is the distance to the rim in pixels, so alpha fades over the last pixel
            // only. Half a pixel inside the rim gives 0.5, stored as 127.
            const float a = std::fmin(1.0f, std::fmax(0.0f, (1.0f - d) * r));
            const float light =
                std::fmax(0.0f, 1.0f - std::sqrt((dx + 0.4f) * (dx + 0.4f) + (dy + 0.4f) * (dy + 0.4f)));
            // The light peaks up and to the left of the centre, at (-0.4, -0.4), and falls to zero
            // one radius away, so v runs from 90 to 255. The middle of the disc gets about 161.
            const uint32_t v = uint32_t(90 + 165 * light);
            row[x] = (uint32_t(a * 255) << 24) | (v << 16) | (v << 8) | v;
        }
    }
    s.unlockSurface();
}

} // namespace

// The test frame: a gradient, a ring of tinted spheres, a rotated and a faded one.
bool renderTestFrame(Renderer& renderer, SpriteRenderer& sprites, Surface& background, Surface& sphere) {
    if (!renderer.beginScene(true))
        return false;
    sprites.beginFrame();
    renderer.drawSurface(&background);
    const uint32_t tints[6] = {0xFFFF4040u, 0xFF40FF40u, 0xFF4040FFu, 0xFFFFFF40u, 0xFFFF40FFu, 0xFF40FFFFu};
    const TextureFrame frame{0.0f, 0.0f, 1.0f, 1.0f, &sphere};
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees round (400, 300): i = 3 lands at (400, 500). The six tints go round
        // twice, so opposite spheres share a colour.
        const float a = float(i) * 6.2831853f / 12.0f;
        Sprite2D s(frame, 5, 400.0f + 200.0f * std::cos(a), 300.0f + 200.0f * std::sin(a));
        s.setColour(tints[i % 6]);
        s.submit();
    }
    Sprite2D big(frame, 6, 400.0f, 300.0f);
    big.scale(2.0f);
    big.rotate(0.5f);
    big.submit();
    // Chain lines between neighbours: long thin turned quads.
    for (int i = 0; i < 4; ++i) {
        const float a0 = float(i) * 6.2831853f / 12.0f, a1 = float(i + 1) * 6.2831853f / 12.0f;
        const float x0 = 400.0f + 200.0f * std::cos(a0), y0 = 300.0f + 200.0f * std::sin(a0);
        const float x1 = 400.0f + 200.0f * std::cos(a1), y1 = 300.0f + 200.0f * std::sin(a1);
        // Takes only the middle fifth of the sphere texture, where alpha is full, so the soft rim
        // never shows in a line.
        Sprite2D line(TextureFrame{0.4f, 0.4f, 0.6f, 0.6f, &sphere}, 4, (x0 + x1) / 2, (y0 + y1) / 2);
        // Half the distance on each side of the midpoint makes the quad end at both sphere
        // centres. Neighbours are about 103.5 pixels apart, so the half length is about 51.8.
        line.setHalfSize(std::hypot(x1 - x0, y1 - y0) / 2, 3.0f);
        line.setColour(0xFFFFE080u);
        line.rotate(std::atan2(y1 - y0, x1 - x0));
        line.submit();
    }
    Sprite2D faded(frame, 7, 700.0f, 80.0f);
    faded.setColour(0x80FFFFFFu);
    faded.submit();
    // Has to follow the last submit and come before endScene, while the scene is still open.
    sprites.flush();
    renderer.endScene(true);
    return true;
}

namespace {

int screenshot(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: lvtool screenshot OUT.png [--driver NAME]\n");
        return 2;
    }
    const ToolArgs options("screenshot", args, {{"--driver", true}});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 1) {
        std::fprintf(stderr, "usage: lvtool screenshot OUT.png [--driver NAME]\n");
        return 2;
    }
    const std::string driverName = options.value("--driver");
    // Without --driver the backend gets a null pointer, not an empty string. Otherwise the pointer
    // refers into driverName, which must stay alive and unchanged while it is used.
    const char* driver = driverName.empty() ? nullptr : driverName.c_str();
    LogCapture capture;
    HiddenWindow window("screenshot", 800, 600);
    if (!window.started())
        return 1;
    // Starts as failure, so each step that falls through below reports 1 without setting it.
    int rc = 1;
    if (window.get()) {
        Renderer renderer(createSdlDeviceBackend(driver));
        SpriteRenderer sprites(&renderer);
        if (renderer.init(window.get(), false)) {
            // Same size as the window, which the fixed coordinates in renderTestFrame also assume.
            auto background = renderer.createBlankTexture(800, 600, RGB_x8);
            auto sphere = renderer.createBlankTexture(64, 64, ARGB_8);
            if (background && sphere) {
                fillGradient(*background);
                fillSphere(*sphere);
                const std::u16string out =
                    fromUtf8(std::filesystem::absolute(options.positional()[0]).string());
                if (renderTestFrame(renderer, sprites, *background, *sphere) &&
                    saveScreenshot(renderer, out)) {
                    std::printf("%s (%s)\n", options.positional()[0].c_str(),
                                renderer.caps().driverName.c_str());
                    rc = 0;
                }
            }
        }
        // Reached whether or not init succeeded, and after both textures have gone out of scope.
        renderer.shutdown();
    }
    if (rc != 0)
        for (const std::u16string& line : capture.lines())
            std::fprintf(stderr, "%s\n", toUtf8(line).c_str());
    return rc;
}

const ToolCommand kScreenshot("screenshot", "screenshot OUT.png [--driver NAME]", screenshot);

} // namespace
} // namespace lv::tool
