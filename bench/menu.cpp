// The main menu's idle frame as the game runs it (screen update, sprite batches, the
// game cursor), on a device that records nothing, so the figure is the game's own work
// per frame without the driver's. Bare menu, and with the options dialog open (its
// sparkles and three windows' worth of widgets). The frame cap's sleep is skipped.
#include "app/FullscreenDefault.h"
#include "app/GameManager.h"
#include "app/GameWindow.h"
#include "app/ShellWindow.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "players/UserProfileManager.h"
#include "screens/mainmenu/GameStateMainMenu.h"
#include "testing/FakeDeviceBackend.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace lv;

class BenchWindow final : public ShellWindow {
public:
    bool isMinimized() const override { return false; }
    void pointerPosition(int& x, int& y) const override {
        x = 400;
        y = 300;
    }
    void warpPointer(int, int) override {}
    bool setFullscreen(bool) override { return true; }
    void postClose() override {}
    int showCursor(bool show) override { return counter += show ? 1 : -1; }
    bool isAltDown() const override { return false; }
    void raise() override {}
    void* nativeHandle() const override { return const_cast<int*>(&counter); }
    mutable int counter = 0;
};

// Time moves 25 ms a frame and sleeping costs nothing.
class BenchClock final : public Clock {
public:
    uint32_t nowMs() override { return now += 25; }
    uint64_t perfCounter() override { return now; }
    uint64_t perfFrequency() override { return 1000; }
    void sleepMs(uint32_t) override {}
    uint32_t now = 1000;
};

struct Game {
    Game() {
        const char* folder = std::getenv("LV_GAME_FOLDER");
        setGameFolder(folder ? folder : LV_GAME_DIR);
        std::string pattern = (std::filesystem::temp_directory_path() / "lv-bench-menu-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
        data = pattern;
        auto backend = std::make_unique<FakeDeviceBackend>();
        device = backend.get();
        // Editor mode: the built pack has every picture of it; the menu is the same.
        manager = std::make_unique<GameManager>(
            shell, clock, ServicesConfig{.editorMode = true, .device = std::move(backend)}, true);
        setFullscreenDefault(false);
        window.attachManager(*manager);
        window.onCreate();
        for (int i = 0; i < 100 && !manager->host().resourcesLoaded(); ++i) {
            window.onKeyDown(0x20); // past the splash
            manager->runFrame();
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!manager->host().resourcesLoaded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        window.onKeyDown(0x20);
        menu = static_cast<GameStateMainMenu*>(manager->currentState());
        ok = menu && menu->id() == GameStateId::GameStateMainMenu;
        if (ok && !UserProfileManager::instance()->currentProfile()) {
            for (char16_t c : std::u16string(u"Bench"))
                window.onChar(c, 0);
            window.onKeyDown(0x0D);
        }
        device->recording = false;
    }
    ~Game() {
        manager.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    LogCapture quiet;
    BenchWindow shell;
    BenchClock clock;
    GameWindow window;
    std::unique_ptr<GameManager> manager;
    FakeDeviceBackend* device = nullptr;
    GameStateMainMenu* menu = nullptr;
    std::filesystem::path data;
    bool ok = false;
};

Game& game() {
    static Game g;
    return g;
}

void run(benchmark::State& state, int32_t dialog) {
    Game& g = game();
    if (!g.ok) {
        state.SkipWithError("the main menu did not come up (is the content built?)");
        return;
    }
    if (dialog)
        g.menu->GUI_onClick(dialog);
    for (int i = 0; i < 60; ++i)
        g.manager->runFrame();
    // One recorded frame, to show what a frame draws.
    g.device->recording = true;
    g.device->calls.clear();
    g.manager->runFrame();
    state.counters["device_calls"] = double(g.device->calls.size());
    state.counters["running"] = g.manager->isRunning() ? 1 : 0;
    g.device->recording = false;
    for (auto _ : state)
        g.manager->runFrame();
    if (dialog)
        g.window.onKeyDown(0x1B);
}

void BM_MainMenuIdleFrame(benchmark::State& state) {
    run(state, 0);
}
void BM_MainMenuOptionsOpenFrame(benchmark::State& state) {
    run(state, GameStateMainMenu::kIdOptions);
}
BENCHMARK(BM_MainMenuIdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuOptionsOpenFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
