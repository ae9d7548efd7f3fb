// The level editor's frame as its screen draws it: the board of a record with its
// background, the control column (redrawn into its canvas, uploaded when it changed),
// and a selection of thirty items dragged with the right button, so that the board and
// the overlay with the selection's marks change in every frame. On the pure software
// path (SDL's software renderer into the window's own framebuffer, no GL), against the
// empty frame of the same run, within 3x; and on the recording fake device for our own
// CPU per frame, dragging and idle.
//
//   build/bench/bench_editor [--benchmark_filter=...]
//
// Run with SDL_VIDEODRIVER=offscreen (set here when unset); LV_BENCH_SCREENSHOT=FOLDER
// keeps one measured frame of each device there as a PNG.
#include "BenchScreens.h"

#include "app/FullscreenDefault.h"
#include "app/GameManager.h"
#include "app/GameWindow.h"
#include "board/Entity.h"
#include "board/SceneManager.h"
#include "editor/DefaultMouseHandler.h"
#include "editor/GUIComboBox.h"
#include "editor/LevelEditor.h"
#include "graphics/Renderer.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/VirtualKeys.h"
#include "screens/editor/GameStateLevelEditor.h"
#include "testing/FakeDeviceBackend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace lv;

constexpr float kStep = 1.0f / 70.0f; // the editor's frame cap
constexpr size_t kSelected = 30;

size_t itemCount(const SceneManager& board) {
    size_t n = board.barriers().size() + board.invBarriers().size();
    for (const Ball* b : board.slots())
        n += b ? 1 : 0;
    return n;
}

// The editor on a device, loaded, on the first record with enough items, a band
// selection of thirty of them held with the right button.
struct DraggedSelection {
    DraggedSelection(std::unique_ptr<DeviceBackend> backend, SDL_Window* window) : shell(window) {
        const char* game = std::getenv("LV_GAME_FOLDER");
        setGameFolder(game ? game : LV_GAME_DIR);
        std::string pattern = (std::filesystem::temp_directory_path() / "lv-bench-editor-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
        data = pattern;
        manager = std::make_unique<GameManager>(
            shell, clock, ServicesConfig{.editorMode = true, .device = std::move(backend)});
        auto state = std::make_unique<GameStateLevelEditor>(*manager, manager->services().screens());
        screen = state.get();
        manager->addState(std::move(state));
        setFullscreenDefault(false);
        gameWindow.attachManager(*manager);
        gameWindow.onCreate();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!manager->host().resourcesLoaded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        clock.now += 15;
        manager->runFrame();
        editor = screen->editor();
        if (manager->currentState() != screen || !editor || !editor->active())
            return;
        // The first record with room for the selection, loaded as the designer does.
        const uint32_t records = LevelsDatabase::instance()->count();
        for (uint32_t i = 0; i < records && itemCount(*editor->board()) < kSelected; ++i) {
            editor->levelBox()->setText(formatU16(u"%u", i + 1));
            screen->onKeyDown(VK_F8);
            step();
        }
        if (itemCount(*editor->board()) < kSelected)
            return;
        // A band from the top left, grown row by row until it holds thirty items.
        DefaultMouseHandler* tool = editor->selectTool();
        if (!tool)
            return;
        for (int bottom = 4; bottom <= 600 && tool->selection().size() < kSelected; bottom += 2) {
            screen->onMouseMove(0, 0);
            screen->onLButtonDown(0, 0);
            screen->onMouseMove(650, bottom);
            screen->onLButtonUp(650, bottom);
        }
        if (tool->selection().size() < kSelected)
            return;
        selected = tool->selection().size();
        const Entity* grip = tool->selection().front();
        x = int(grip->x());
        y = int(grip->y());
        screen->onMouseMove(x, y);
        screen->onRButtonDown(x, y);
        ok = tool->mode() == 2;
        for (int i = 0; i < 70; ++i)
            frame();
    }
    ~DraggedSelection() {
        if (screen)
            screen->onRButtonUp(x, y);
        manager.reset();
        setGameFolder({});
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    void step() {
        clock.now += 15;
        screen->update(kStep);
    }
    // The pointer goes three pixels left and right by turns, the selection with it.
    void frame() {
        const int dx = (turn++ & 1) ? -3 : 3;
        x += dx;
        screen->onMouseMove(x, y);
        step();
    }

    LogCapture quiet;
    bench::BenchShell shell;
    bench::BenchClock clock;
    GameWindow gameWindow;
    std::unique_ptr<GameManager> manager;
    GameStateLevelEditor* screen = nullptr;
    LevelEditor* editor = nullptr;
    std::filesystem::path data;
    size_t selected = 0;
    int x = 0, y = 0;
    uint32_t turn = 0;
    bool ok = false;
};

// One editor at a time (its singletons), shared by the benchmarks of one device.
bench::ScreenPerDevice<DraggedSelection> editors("editor");

DraggedSelection& editorOn(const std::string& device) {
    return editors.on(device);
}

void BM_EditorEmptyFrame(benchmark::State& state, const char* device) {
    DraggedSelection& e = editorOn(device);
    if (!e.ok) {
        state.SkipWithError("the editor did not come up with a dragged selection (is the content built?)");
        return;
    }
    for (auto _ : state)
        bench::emptyFrame(*e.manager);
}

void BM_EditorFrame(benchmark::State& state, const char* device) {
    DraggedSelection& e = editorOn(device);
    if (!e.ok) {
        state.SkipWithError("the editor did not come up with a dragged selection (is the content built?)");
        return;
    }
    auto* fake = std::string(device) == "fake"
                     ? &static_cast<FakeDeviceBackend&>(e.manager->services().renderer().backend())
                     : nullptr;
    const uint32_t columnBefore = e.screen->columnUploads(), overlayBefore = e.screen->overlayUploads();
    for (auto _ : state) {
        if (fake)
            fake->reset();
        e.frame();
    }
    const double frames = double(state.iterations());
    state.counters["selected"] = double(e.selected);
    state.counters["column uploads/frame"] = double(e.screen->columnUploads() - columnBefore) / frames;
    state.counters["overlay uploads/frame"] = double(e.screen->overlayUploads() - overlayBefore) / frames;
    if (fake)
        state.counters["draws"] = double(fake->count(FakeDeviceBackend::Call::Draw));
    if (!fake)
        bench::keepScreenshot(*e.manager, std::string("editor_") + device);
}

// The editor left alone: nothing moves, nothing is typed. Its own CPU per frame on the
// fake device, the goal being at most 0.1 ms.
void BM_EditorIdle(benchmark::State& state, const char* device) {
    DraggedSelection& e = editorOn(device);
    if (!e.ok) {
        state.SkipWithError("the editor did not come up with a dragged selection (is the content built?)");
        return;
    }
    const uint32_t overlayBefore = e.screen->overlayRedraws();
    for (auto _ : state)
        e.step();
    state.counters["overlay redraws/frame"] =
        double(e.screen->overlayRedraws() - overlayBefore) / double(state.iterations());
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER"))
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_editor: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::RegisterBenchmark("editor_empty/software", BM_EditorEmptyFrame, "software")
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("editor_drag/software", BM_EditorFrame, "software")
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("editor_own_cpu/fake", BM_EditorFrame, "fake")
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("editor_idle_own_cpu/fake", BM_EditorIdle, "fake")
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    lv::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    editors.reset();
    const auto& real = reporter.realMs;
    if (reporter.has("editor_drag/software") && reporter.has("editor_empty/software"))
        std::printf("\nsoftware  editor frame %.3f ms, empty frame %.3f ms, ratio %.2f (target within 3)\n",
                    real.at("editor_drag/software"), real.at("editor_empty/software"),
                    reporter.ratio("editor_drag/software", "editor_empty/software"));
    if (reporter.has("editor_own_cpu/fake"))
        std::printf("fake      our CPU per editor frame %.3f ms\n", reporter.cpuMs.at("editor_own_cpu/fake"));
    if (reporter.has("editor_idle_own_cpu/fake"))
        std::printf("fake      our CPU per idle editor frame %.3f ms (target within 0.1)\n",
                    reporter.cpuMs.at("editor_idle_own_cpu/fake"));
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
