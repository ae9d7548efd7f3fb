// The adventure land's own work per frame at its busiest: all twenty structures built,
// every character walking its route, and the finale's fireworks in the air, drawn into
// a canvas that only counts (so the figure is the rules' cost without a renderer).
// Also the whole adventure played headless by `lvtool play-adventure`, wall and CPU.
//
//   build/bench/bench_land [--benchmark_filter=...]
//
// The land screen's sprite canvas (the software-renderer half of the frame) plugs in
// where CountingCanvas stands: see BM_LandFrameDrawn below.
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "land/AdventureDay.h"
#include "land/BuildingManager.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandCanvas.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "support/ToolRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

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
        sequence = std::make_unique<LevelsSequence>();
        rewards = std::make_unique<RewardRegistry>();
        money = std::make_unique<MoneyManager>();
        land = std::make_unique<BuildingManager>();
        AdventureDay::connectRewards(*rewards, land.get());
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
        money.reset();
        rewards.reset();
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
    std::unique_ptr<RewardRegistry> rewards;
    std::unique_ptr<MoneyManager> money;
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

// BM_LandFrameDrawn: the land screen's LandSpriteCanvas (sprite renderer on the
// software device) in place of CountingCanvas, the same FinishedValley; it belongs to
// the land screen and is added with it.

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

BENCHMARK_MAIN();
