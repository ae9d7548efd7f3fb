// lvtool render-ui GAME_FOLDER OUT.png
// The widget gallery drawn through the real sprite pipeline: each 800 x 600 page is one
// frame, and the pages are laid out two by two on one picture.
#include "ToolArgs.h"
#include "ToolCommand.h"

#include "HiddenWindow.h"
#include "app/Services.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/ResourceHandle.h"
#include "graphics/SaveTexture.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/TextureHandle.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "testing/WidgetGallery.h"
#include "ui/GUIWindow.h"
#include "ui/UiResources.h"
#include "ui/mGUIWidgetEventListener.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace lv::tool {
namespace {

// Draws the gallery page by page on a hidden window and joins the pages into one picture. renderUi
// sets up the services, window and renderer, loads the pictures, then renders each page to the
// back surface, which copyPage copies into the page's cell of an offscreen canvas before the next
// page overwrites it. The canvas is saved only when every page was drawn and copied. Pages,
// sprites and device must then be released in that order while the window still exists.
constexpr uint32_t kPageWidth = 800;
constexpr uint32_t kPageHeight = 600;
constexpr uint32_t kColumns = 2;

const char* const kUsage = "usage: lvtool render-ui GAME_FOLDER OUT.png\n";

// Copies the back surface into one cell of the canvas.
bool copyPage(Surface& back, Surface& canvas, uint32_t cellX, uint32_t cellY) {
    // cellX and cellY are pixel offsets of the cell's top left corner, not column and row numbers.
    uint32_t backPitch = 0, canvasPitch = 0;
    const uint8_t* src = back.lockSurface(backPitch, true);
    if (!src)
        return false;
    uint8_t* dst = canvas.lockSurface(canvasPitch);
    if (!dst) {
        // The back surface is already locked here, so it must be unlocked before leaving.
        back.unlockSurface();
        return false;
    }
    // Bytes per pixel, from the canvas: a pitch of 6400 over 1600 pixels gives 4. The same figure
    // sizes the source rows, so both surfaces must share a pixel format, and row padding must stay
    // below one byte per pixel of width.
    const uint32_t bytes = canvasPitch / canvas.width();
    // A larger back surface is cropped so it cannot spill into the next cell; a smaller one leaves
    // the rest of its cell untouched.
    const uint32_t w = std::min(back.width(), kPageWidth), h = std::min(back.height(), kPageHeight);
    // Copied row by row because the pitches differ. For the cell at (800, 600) with 4 bytes per
    // pixel, source row 10 lands on canvas row 610, starting 3200 bytes in.
    for (uint32_t y = 0; y < h; ++y)
        std::memcpy(dst + size_t(cellY + y) * canvasPitch + size_t(cellX) * bytes,
                    src + size_t(y) * backPitch, size_t(w) * bytes);
    canvas.unlockSurface();
    back.unlockSurface();
    return true;
}

int renderUi(const std::vector<std::string>& args) {
    const ToolArgs options("render-ui", args, {});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 2) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    std::error_code ec;
    setGameFolder(std::filesystem::absolute(options.positional()[0], ec));
    const std::u16string out = fromUtf8(std::filesystem::absolute(options.positional()[1], ec).string());
    LogCapture capture;
    // Declared before the window, so on return the window is destroyed first; this is why the
    // device is released by hand further down.
    Services services(systemClock(), ServicesConfig{.scope = ServicesScope::Drawing});
    HiddenWindow window("render-ui", int(kPageWidth), int(kPageHeight));
    if (!window.started())
        return 1;
    // Stays 1 until the picture is saved, so a failed step falls through to the releases and the
    // log output.
    int rc = 1;
    if (window.get()) {
        Renderer& renderer = services.renderer();
        SpriteRenderer& sprites = services.spriteRenderer();
        if (renderer.init(window.get(), false)) {
            GameContentProvider& registry = services.contentProvider();
            // The land's characters need Dwellers.ini, which this tool does not read; only
            // the toolkit's own pictures matter here.
            if (registry.preload())
                registry.loadAll();
            // A missing picture is only reported; it does not change the exit status.
            for (int id : uires::kAll)
                if (const ResourceHandle* h = registry.handle(id); !h || !h->isLoaded())
                    std::fprintf(stderr, "render-ui: resource %d is missing; its widgets are left out\n", id);
            // Declared before the pages, which are built with its address, so that it outlives
            // them.
            mGUIWidgetEventListener listener;
            std::vector<GalleryPage> pages = makeWidgetGallery(&listener);
            settleGallery(pages);
            Surface* back = renderer.backSurface();
            // Rounds up, so an odd last page gets its own row: 5 pages give (5 + 1) / 2 = 3 rows.
            const uint32_t rows = uint32_t(pages.size() + kColumns - 1) / kColumns;
            // Takes the back surface's pixel format because copyPage copies raw bytes. Without a
            // back surface the format is 0, and the loop and the save are skipped.
            Surface canvas(nullptr, Surface::Kind::OffscreenPlain, kPageWidth * kColumns, kPageHeight * rows,
                           back ? back->pixelFormat() : 0);
            bool ok = back != nullptr;
            for (size_t i = 0; ok && i < pages.size(); ++i) {
                ok = renderer.beginScene(true);
                if (!ok)
                    break;
                sprites.beginFrame();
                if (TextureHandle* bg = registry.texture(pages[i].backgroundId); bg && bg->texture())
                    renderer.drawSurface(bg->texture());
                pages[i].update(0.0f);
                // Flushed before the scene ends, so that the page's sprites belong to this frame
                // and are on the back surface when it is copied.
                sprites.flush();
                renderer.endScene(false);
                // Cells fill left to right, then down: page index 3 goes to column 1, row 1, which
                // is pixel (800, 600).
                ok = copyPage(*renderer.backSurface(), canvas, kPageWidth * uint32_t(i % kColumns),
                              kPageHeight * uint32_t(i / kColumns));
            }
            if (ok && SaveTexture(canvas, out)) {
                size_t widgets = 0;
                for (const GalleryPage& p : pages)
                    widgets += p.widgetCount();
                std::printf(
                    "{\"pages\": %zu, \"widgets\": %zu, \"width\": %u, \"height\": %u, \"file\": %s}\n",
                    pages.size(), widgets, canvas.width(), canvas.height(),
                    jsonString(options.positional()[1]).c_str());
                rc = 0;
            }
            // The widgets go first, while the sprites and device they were drawn with still exist.
            pages.clear();
        }
        // The pictures and the device go before their window.
        services.releaseSprites();
        services.releaseSoundAndDevice();
    }
    if (rc != 0)
        for (const std::u16string& line : capture.lines())
            std::fprintf(stderr, "%s\n", toUtf8(line).c_str());
    return rc;
}

ToolCommand renderUiCommand("render-ui", "render-ui GAME_FOLDER OUT.png", renderUi);

} // namespace
} // namespace lv::tool
