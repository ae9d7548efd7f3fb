// The quick play chooser on the software device of a hidden window: turning a page whose
// six previews are cached (the click and the frame that shows it), and rendering six
// missing previews (snapshot, PNG write, PNG read) in one go.
// Run with SDL_VIDEODRIVER=offscreen (set here when unset).
#include "app/FullscreenDefault.h"
#include "app/GameManager.h"
#include "app/GameWindow.h"
#include "app/ShellWindow.h"
#include "contexts/SavedGames.h"
#include "graphics/GameContentProvider.h"
#include "levels/LevelsDatabase.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "screens/quickplay/GameStateQuickPlay.h"
#include "screens/quickplay/LevelPreview.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

using namespace lv;

class HiddenWindow final : public ShellWindow {
public:
    bool isMinimized() const override { return false; }
    void pointerPosition(int& x, int& y) const override { x = y = 0; }
    void warpPointer(int, int) override {}
    bool setFullscreen(bool) override { return false; }
    void postClose() override {}
    int showCursor(bool show) override { return counter += show ? 1 : -1; }
    bool isAltDown() const override { return false; }
    void raise() override {}
    void* nativeHandle() const override { return sdl; }
    SDL_Window* sdl = nullptr;
    int counter = 0;
};

class StepClock final : public Clock {
public:
    uint32_t nowMs() override { return now; }
    uint64_t perfCounter() override { return now; }
    uint64_t perfFrequency() override { return 1000; }
    void sleepMs(uint32_t ms) override { now += ms; }
    uint32_t now = 1000;
};

struct Game {
    Game() {
        const char* folder = std::getenv("LV_GAME_FOLDER");
        setGameFolder(folder ? folder : LV_GAME_DIR);
        char pattern[] = "/tmp/lv-bench-quickplay-XXXXXX";
        scratch = mkdtemp(pattern);
        setenv("XDG_DATA_HOME", scratch.c_str(), 1);
        setSavedGameFolder(scratch);
        setPreviewFolder(scratch / "previews");
        if (!std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
        shell.sdl = SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        window.adoptManager(std::make_unique<GameManager>(shell, clock, ServicesConfig{}));
        setFullscreenDefault(false);
        window.onCreate();
        GameManager* gm = window.manager();
        if (!gm)
            return;
        auto state = std::make_unique<GameStateQuickPlay>(*gm, gm->services().screens());
        quick = state.get();
        gm->addState(std::move(state));
        gm->host().startResourceLoading();
        while (!gm->host().resourcesLoaded())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        gm->host().finishLoading();
        ok = gm->host().switchState(GameStateId::GameStateQuickPlay);
        gm->collectRetired();
    }
    ~Game() {
        window.destroyManager();
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    LogCapture quiet;
    std::filesystem::path scratch;
    HiddenWindow shell;
    StepClock clock;
    GameWindow window;
    GameStateQuickPlay* quick = nullptr;
    bool ok = false;
};

Game& game() {
    static Game g;
    return g;
}

// Every page has been visited once, so each turn finds its six files cached.
void BM_PageTurnCached(benchmark::State& state) {
    Game& g = game();
    if (!g.ok) {
        state.SkipWithError("no game");
        return;
    }
    for (uint32_t i = 0; i < g.quick->pageCount(); ++i)
        g.quick->onClick(GameStateQuickPlay::kNextButton);
    for (auto _ : state) {
        g.quick->onClick(GameStateQuickPlay::kNextButton);
        g.quick->update(1.0f / 70.0f);
    }
}
BENCHMARK(BM_PageTurnCached)->Unit(benchmark::kMillisecond);

// The same without the frame: what the turn itself costs.
void BM_PageTurnCachedNoFrame(benchmark::State& state) {
    Game& g = game();
    if (!g.ok) {
        state.SkipWithError("no game");
        return;
    }
    for (auto _ : state)
        g.quick->onClick(GameStateQuickPlay::kNextButton);
}
BENCHMARK(BM_PageTurnCachedNoFrame)->Unit(benchmark::kMillisecond);

// A frame of the screen with nothing changing, for comparison.
void BM_Frame(benchmark::State& state) {
    Game& g = game();
    if (!g.ok) {
        state.SkipWithError("no game");
        return;
    }
    for (auto _ : state)
        g.quick->update(1.0f / 70.0f);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

// Six previews with no file: each is rendered, written and read back.
void BM_RenderSixMissing(benchmark::State& state) {
    Game& g = game();
    if (!g.ok) {
        state.SkipWithError("no game");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (uint32_t s = 0; s < 6; ++s)
            std::filesystem::remove(previewPath(g.scratch, s));
        state.ResumeTiming();
        for (uint32_t s = 0; s < 6; ++s)
            benchmark::DoNotOptimize(LoadLevelPreview(g.window.manager()->services().screens(), s, s));
    }
}
BENCHMARK(BM_RenderSixMissing)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
