// A menu screen of 40 widgets (buttons, check boxes, sliders, a list, an edit box, a
// table, labels, pictures, a counter) drawn through the sprite pipeline onto a device
// that records nothing, against the same frame with no widgets: the difference is what
// the widgets cost per frame. The pointer sweeps over the screen every frame.
#include "app/Services.h"
#include "data/GameSettings.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "testing/FakeDeviceBackend.h"
#include "testing/WidgetGallery.h"
#include "ui/GUIWindow.h"
#include "ui/mGUIWidgetEventListener.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace lv;

// The game folder for this run, set before anything reads it.
std::filesystem::path gameRoot() {
    const char* folder = std::getenv("LV_GAME_FOLDER");
    const std::filesystem::path root = folder ? folder : LV_GAME_DIR;
    setGameFolder(root);
    return root;
}

std::unique_ptr<DeviceBackend> quietDevice() {
    auto device = std::make_unique<FakeDeviceBackend>();
    device->recording = false;
    return device;
}

struct UiBench {
    UiBench()
        : root(gameRoot()),
          built(systemClock(), ServicesConfig{.scope = ServicesScope::Drawing, .device = quietDevice()}),
          renderer(&built.renderer()), sprites(&built.spriteRenderer()), registry(&built.contentProvider()) {
        renderer->init(nullptr, false);
        ok = std::filesystem::exists(root / "gfx" / "interface") && registry->preload();
        if (ok)
            registry->loadAll();
    }
    std::filesystem::path root;
    LogCapture quiet;
    lv::Services built;
    Renderer* renderer;
    SpriteRenderer* sprites;
    GameContentProvider* registry;
    bool ok = false;
};

UiBench& services() {
    static UiBench s;
    return s;
}

void frame(UiBench& s, GUIWindow* screen, int i) {
    if (screen)
        screen->onMouseMove(20 + (i * 37) % 760, 30 + (i % 5) * 40);
    s.renderer->beginScene(true);
    s.sprites->beginFrame();
    if (screen)
        screen->update(1.0f / 40.0f);
    s.sprites->flush();
    s.renderer->endScene(true);
}

void BM_EmptyMenuFrame(benchmark::State& state) {
    UiBench& s = services();
    int i = 0;
    for (auto _ : state)
        frame(s, nullptr, i++);
}
BENCHMARK(BM_EmptyMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_Screen40Widgets(benchmark::State& state) {
    UiBench& s = services();
    if (!s.ok) {
        state.SkipWithError("no content in the game folder (set LV_GAME_FOLDER)");
        return;
    }
    mGUIWidgetEventListener listener;
    std::unique_ptr<GUIWindow> screen = makeBusyScreen(&listener, 4);
    int i = 0;
    for (auto _ : state)
        frame(s, screen.get(), i++);
    state.counters["widgets"] = double(screen->widgetCount());
}
BENCHMARK(BM_Screen40Widgets)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
