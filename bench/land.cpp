// The adventure land's own work per frame at its busiest: all twenty structures built,
// every character walking its route, and the finale's fireworks in the air, drawn into
// a canvas that only counts (so the figure is the rules' cost without a renderer).
// Also the whole adventure played headless by `lvtool play-adventure`, wall and CPU.
// Last, the same land in the game itself, drawn through the land screen's sprite
// canvas and the sprite renderer: on the pure software path (SDL's software renderer
// into the window's own framebuffer, no GL) against the empty frame of the same run,
// within 3x; and on the recording fake device for our own CPU per frame.
//
//   build/bench/bench_land [--benchmark_filter=...]
//
// Run with SDL_VIDEODRIVER=offscreen (set here when unset); LV_BENCH_SCREENSHOT=FOLDER
// keeps one measured frame of each device there as a PNG.
#include "BenchScreens.h"

#include "app/FullscreenDefault.h"
#include "app/GameManager.h"
#include "app/GameWindow.h"
#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "land/AdventureDay.h"
#include "land/BuildingManager.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandCanvas.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "screens/loading/GameStateLoadingScreen.h"
#include "screens/mainmenu/LandSpriteCanvas.h"
#include "support/ToolRun.h"
#include "testing/FakeDeviceBackend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

using namespace lv;

constexpr float kFrame = 1.0f / 40.0f; // the menus' frame cap

// Counts what a frame asks to draw, and of which family.
class CountingCanvas final : public LandCanvas {
public:
    void sprite(const LandSprite& s) override {
        ++sprites;
        rockets += s.picture == LandPicture::Rocket ? 1 : 0;
    }
    void text(int32_t, std::u16string_view, float, float, float, uint32_t) override { ++texts; }
    bool layoutText(int32_t, std::u16string_view text, float& width, float& height) override {
        width = 8.0f * float(text.size());
        height = 16.0f;
        return true;
    }
    void sound(SoundEffect, bool) override {}
    void stopSound(SoundEffect) override {}
    uint64_t sprites = 0, texts = 0, rockets = 0;
};

// The land of a player who has just built the last upgrade.
struct FinishedValley {
    FinishedValley() {
        const char* folder = std::getenv("LV_GAME_FOLDER");
        setGameFolder(folder ? folder : LV_GAME_DIR);
        seedRandom(11);
        settings = std::make_unique<GameSettings>();
        titles = std::make_unique<Titles>();
        sequence = std::make_unique<LevelsSequence>(*settings);
        money = std::make_unique<MoneyManager>(*settings);
        flags = std::make_unique<BonusKindFlags>();
        rewards = std::make_unique<RewardRegistry>(*titles, *money, *flags);
        land =
            std::make_unique<BuildingManager>(LandServices{*settings, *money, *rewards, *sequence, player});
        AdventureDay::connectRewards(*land);
        land->setCanvas(&canvas);
        land->loadLand(nullptr);
        money->addToWallet(
            ResourceSet{{MoneyManager::kGoldLimit, MoneyManager::kGemLimit, MoneyManager::kGemLimit,
                         MoneyManager::kGemLimit, MoneyManager::kGemLimit}});
        // Bought as a player buys them: the sites open by groups, the last upgrade last.
        for (uint32_t site = 0; site < kSiteCount; ++site)
            ok = land->purchaseStructure(site) && ok;
        for (uint32_t site = 0; site < kSiteCount; ++site)
            ok = land->purchaseUpgrade(site) && ok;
        land->dwellers().onEnterLandView();
        // The characters on their ways and the Mage's first rockets up.
        for (float t = 0.0f; t < 4.0f; t += kFrame)
            land->dwellers().update(kFrame);
    }
    ~FinishedValley() {
        land.reset();
        rewards.reset();
        flags.reset();
        money.reset();
        sequence.reset();
        titles.reset();
        settings.reset();
        setGameFolder({});
    }

    LogCapture quiet;
    CountingCanvas canvas;
    std::unique_ptr<GameSettings> settings;
    std::unique_ptr<Titles> titles;
    std::unique_ptr<LevelsSequence> sequence;
    std::unique_ptr<MoneyManager> money;
    std::unique_ptr<BonusKindFlags> flags;
    std::unique_ptr<RewardRegistry> rewards;
    UnsavedLandPlayer player;
    std::unique_ptr<BuildingManager> land;
    bool ok = true;
};

void BM_LandFrameFinale(benchmark::State& state) {
    FinishedValley valley;
    if (!valley.ok || valley.land->siteState(9) != 2) {
        state.SkipWithError("the valley could not be finished (is the content pack built?)");
        return;
    }
    DwellerManager& land = valley.land->dwellers();
    CountingCanvas& canvas = valley.canvas;
    canvas = CountingCanvas();
    uint64_t frames = 0, rocketFrames = 0;
    for (auto _ : state) {
        const uint64_t rocketsBefore = canvas.rockets;
        land.update(kFrame);
        ++frames;
        rocketFrames += canvas.rockets > rocketsBefore ? 1 : 0;
    }
    state.counters["entities"] = double(land.entities().size());
    state.counters["characters"] = double(land.characters().size());
    state.counters["sprites/frame"] = double(canvas.sprites) / double(frames);
    state.counters["frames with rockets %"] = 100.0 * double(rocketFrames) / double(frames);
}
// Two minutes of land time from the last purchase: the span the rockets fly in.
BENCHMARK(BM_LandFrameFinale)->Unit(benchmark::kMicrosecond)->Iterations(4800);

// The same frame unseen, as the end of a day lives it (no drawing, no sound).
void BM_LandFrameSimulated(benchmark::State& state) {
    FinishedValley valley;
    if (!valley.ok) {
        state.SkipWithError("the valley could not be finished");
        return;
    }
    DwellerManager& land = valley.land->dwellers();
    land.setSimulating(true);
    for (auto _ : state)
        land.update(0.15f);
    land.setSimulating(false);
}
BENCHMARK(BM_LandFrameSimulated)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// ---- BM_LandFrameDrawn: the same valley in the game ----------------------------------

// The game (not the editor) on a device, loaded as its loading screen loads it, and then
// the valley of FinishedValley built into the game's own land: all twenty structures
// bought, the characters on their ways, the rockets up. The frame is the land screen's:
// the land's update into its sprite canvas, the canvas drawn in its order, the sprite
// renderer's flush for the popups and texts, the present.
struct DrawnValley {
    DrawnValley(std::unique_ptr<DeviceBackend> backend, SDL_Window* window) : shell(window) {
        const char* game = std::getenv("LV_GAME_FOLDER");
        setGameFolder(game ? game : LV_GAME_DIR);
        std::string pattern = (std::filesystem::temp_directory_path() / "lv-bench-land-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
        data = pattern;
        manager =
            std::make_unique<GameManager>(shell, clock, ServicesConfig{.device = std::move(backend)}, true);
        setFullscreenDefault(false);
        gameWindow.attachManager(*manager);
        gameWindow.onCreate();
        const auto* loading =
            static_cast<GameStateLoadingScreen*>(manager->findState(GameStateId::GameStateLoadingScreen));
        for (int i = 0; i < 200 && loading && loading->timeline().inSplashes(); ++i) {
            clock.now += 100;
            manager->runFrame();
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!manager->host().resourcesLoaded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The loading screen's next frame hands the pictures to the land.
        clock.now += 25;
        manager->runFrame();
        land = manager->services().buildings();
        canvas = manager->services().landCanvas();
        if (!manager->host().resourcesLoaded() || !land || !canvas)
            return;
        money = MoneyManager::instance();
        land->loadLand(nullptr);
        money->addToWallet(
            ResourceSet{{MoneyManager::kGoldLimit, MoneyManager::kGemLimit, MoneyManager::kGemLimit,
                         MoneyManager::kGemLimit, MoneyManager::kGemLimit}});
        ok = true;
        for (uint32_t site = 0; site < kSiteCount; ++site)
            ok = land->purchaseStructure(site) && ok;
        for (uint32_t site = 0; site < kSiteCount; ++site)
            ok = land->purchaseUpgrade(site) && ok;
        ok = ok && land->siteState(9) == 2;
        land->dwellers().onEnterLandView();
        for (float t = 0.0f; t < 4.0f; t += kFrame)
            frame();
    }
    ~DrawnValley() {
        money = nullptr;
        manager.reset();
        setGameFolder({});
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }

    void frame() {
        Renderer& renderer = manager->services().renderer();
        if (!renderer.beginScene(true))
            return;
        SpriteRenderer& sprites = manager->services().spriteRenderer();
        sprites.beginFrame();
        land->dwellers().update(kFrame);
        canvas->drawLand(renderer);
        sprites.flush();
        renderer.endScene(true);
    }

    LogCapture quiet;
    bench::BenchShell shell;
    bench::BenchClock clock;
    GameWindow gameWindow;
    std::unique_ptr<GameManager> manager;
    MoneyManager* money = nullptr;
    BuildingManager* land = nullptr;
    LandSpriteCanvas* canvas = nullptr;
    std::filesystem::path data;
    bool ok = false;
};

// One game at a time: the singletons of FinishedValley and of the game cannot overlap,
// so the drawn benchmarks run after the others and share the game of their device.
bench::ScreenPerDevice<DrawnValley> drawnValleys("land");

DrawnValley& valleyOn(const std::string& device) {
    return drawnValleys.on(device);
}

void BM_LandEmptyFrame(benchmark::State& state, const char* device) {
    DrawnValley& v = valleyOn(device);
    if (!v.ok) {
        state.SkipWithError("the game's land could not be finished (is the content pack built?)");
        return;
    }
    for (auto _ : state)
        bench::emptyFrame(*v.manager);
}

void BM_LandFrameDrawn(benchmark::State& state, const char* device) {
    DrawnValley& v = valleyOn(device);
    if (!v.ok) {
        state.SkipWithError("the game's land could not be finished (is the content pack built?)");
        return;
    }
    FakeDeviceBackend* fake =
        std::string(device) == "fake"
            ? &static_cast<FakeDeviceBackend&>(v.manager->services().renderer().backend())
            : nullptr;
    const uint32_t droppedBefore = v.canvas->dropped(), missingBefore = v.canvas->missing();
    uint64_t draws = 0, landDraws = 0, landPictures = 0;
    for (auto _ : state) {
        if (fake) {
            draws += uint64_t(fake->count(FakeDeviceBackend::Call::Draw));
            fake->reset();
        }
        v.frame();
        landPictures += v.canvas->lastPictures();
        landDraws += v.canvas->lastDrawCalls();
    }
    if (fake)
        state.counters["draws/frame"] = double(draws) / double(state.iterations());
    state.counters["land draws/frame"] = double(landDraws) / double(state.iterations());
    state.counters["land pictures/frame"] = double(landPictures) / double(state.iterations());
    state.counters["characters"] = double(v.land->dwellers().characters().size());
    state.counters["dropped"] = double(v.canvas->dropped() - droppedBefore);
    state.counters["missing"] = double(v.canvas->missing() - missingBefore);
    if (!fake)
        bench::keepScreenshot(*v.manager, std::string("land_") + device);
}

double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// One whole adventure from a new profile to the last upgrade, through the built tool.
void BM_PlayAdventure(benchmark::State& state) {
    const std::string seed = std::to_string(state.range(0));
    double cpu = 0.0;
    int days = 0;
    for (auto _ : state) {
        const double before = childCpuSeconds();
        const lv::test::ToolRun run =
            lv::test::runTool("play-adventure '" LV_GAME_DIR "' --seed " + seed + " --bot");
        cpu += childCpuSeconds() - before;
        if (run.status != 0) {
            state.SkipWithError("play-adventure did not complete the game");
            return;
        }
        std::sscanf(run.out.c_str() + run.out.find("summary: "), "summary: days %d", &days);
    }
    state.counters["CPU s"] = cpu / double(state.iterations());
    state.counters["days"] = days;
}
BENCHMARK(BM_PlayAdventure)->Arg(1)->Arg(3)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER"))
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_land: %s\n", SDL_GetError());
        return 1;
    }
    // Two minutes of land time, as BM_LandFrameFinale.
    benchmark::RegisterBenchmark("land_empty/software", BM_LandEmptyFrame, "software")
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4800);
    benchmark::RegisterBenchmark("land_drawn/software", BM_LandFrameDrawn, "software")
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4800);
    benchmark::RegisterBenchmark("land_own_cpu/fake", BM_LandFrameDrawn, "fake")
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(4800);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    drawnValleys.reset();
    const auto& real = reporter.realMs;
    if (reporter.has("land_drawn/software") && reporter.has("land_empty/software"))
        std::printf("\nsoftware  land frame %.3f ms, empty frame %.3f ms, ratio %.2f (target within 3)\n",
                    real.at("land_drawn/software"), real.at("land_empty/software"),
                    reporter.ratio("land_drawn/software", "land_empty/software"));
    if (reporter.has("land_own_cpu/fake"))
        std::printf("fake      our CPU per land frame (update and submission) %.3f ms (target under 0.5)\n",
                    reporter.cpuMs.at("land_own_cpu/fake"));
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
