// Board rules at full size: the link graph, the candidate search, the move finder, a
// completed chain with its effects, and one frame of board update and draw.
#include "app/Services.h"
#include "board/Ball.h"
#include "board/BoardBot.h"
#include "board/BoardCanvas.h"
#include "board/BoardSession.h"
#include "board/ChainRules.h"
#include "board/GameEntityManager.h"
#include "board/LinkGraph.h"
#include "board/MoneyManager.h"
#include "board/MoveFinder.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "screens/level/BoardSpriteCanvas.h"
#include "testing/FakeDeviceBackend.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

using namespace lv;

// A grid of small spheres, colours in stripes, a few obstacles between them.
LevelRecord gridLevel(uint32_t columns, uint32_t rows) {
    LevelRecord r;
    r.colourCount = 5;
    r.time = 300;
    r.bonusIntervalMin = r.bonusIntervalMax = 30;
    for (uint32_t j = 0; j < rows; ++j)
        for (uint32_t i = 0; i < columns; ++i) {
            // Every second row is shifted ten to the right. A 12 x 10 grid runs from 30, 30 to
            // 612, 552: the last column gives 30 + 52 * 11 + 10 and the last row 30 + 58 * 9.
            BallRecord b;
            b.x = 30.0f + 52.0f * float(i) + (j % 2 ? 10.0f : 0.0f);
            b.y = 30.0f + 58.0f * float(j);
            b.size = (i + j) % 3 == 0 ? BallMedium : BallSmall;
            // Neighbouring columns share a colour in pairs and each row shifts the pattern by one,
            // which makes slanted stripes: row 0 starts 0 0 1 1 2 2, row 1 starts 1 1 2 2 3 3. The
            // moves that the benchmarks look for depend on this layout.
            b.colour = (i / 2 + j) % 5;
            b.rim = (i + j) % 4 == 0 ? RimSilver : RimNone;
            // Spheres are stored row by row, so entry n is column n % columns of row n / columns.
            r.spheres.push_back(b);
        }
    r.invObstacles.push_back({300, 290});
    r.obstacles.push_back({120, 150, 0});
    return r;
}

struct Env {
    Env() : settings(GameSettings::NoFile{}) { seedRandom(7); }
    GameSettings settings;
    Titles titles{Titles::NoFile{}};
    MoneyManager money{settings};
    BoardServices services() { return BoardServices{settings, titles, money}; }
};

void BM_LinkGraph120(benchmark::State& state) {
    Env env;
    SceneManager scene(env.services());
    scene.loadForEdit(gridLevel(12, 10));
    for (auto _ : state) {
        scene.rebuildLinkGraph();
        benchmark::DoNotOptimize(scene.neighbours(0).data());
    }
}
BENCHMARK(BM_LinkGraph120)->Unit(benchmark::kMillisecond);

// The link graph alone on n spheres of mixed sizes spread at random over the board, a
// few indestructible obstacles among them: from a normal level (40) to far more spheres
// than a level may hold (4000), which a damaged file could still ask for.
void BM_LinkGraphBuild(benchmark::State& state) {
    Env env;
    const uint32_t n = uint32_t(state.range(0));
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> x(0.0f, 650.0f), y(0.0f, 600.0f);
    std::vector<BallRecord> spheres(n);
    for (BallRecord& b : spheres) {
        b.x = x(gen);
        b.y = y(gen);
        b.size = uint32_t(gen() % 3);
    }
    std::vector<Point2> indestructible(8);
    for (Point2& p : indestructible)
        p = {x(gen), y(gen)};
    const std::vector<bool> present(n, true);
    const float half = float(setting(Setting::LineWidth)) / 2.0f;
    LinkGraph graph(half);
    size_t links = 0;
    for (auto _ : state) {
        graph.build(spheres, present, indestructible, half);
        links = 0;
        for (uint32_t i = 0; i < n; ++i)
            links += graph.neighbours(i).size();
        benchmark::DoNotOptimize(links);
    }
    state.counters["links"] = double(links);
}
BENCHMARK(BM_LinkGraphBuild)->Arg(40)->Arg(200)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_FindCandidates(benchmark::State& state) {
    Env env;
    SceneManager scene(env.services());
    scene.loadForEdit(gridLevel(12, 10));
    std::vector<ChainLink> chain{ChainLink{0, 0, 0, 0, scene.ball(55)}};
    std::vector<ChainLink> out;
    out.reserve(32);
    for (auto _ : state) {
        chain::findCandidates(scene, chain, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FindCandidates)->Unit(benchmark::kMicrosecond);

void BM_ExistsMoveOfThree(benchmark::State& state) {
    Env env;
    SceneManager scene(env.services());
    scene.loadForEdit(gridLevel(12, 10));
    for (auto _ : state)
        benchmark::DoNotOptimize(moves::existsMoveOfThree(scene));
}
BENCHMARK(BM_ExistsMoveOfThree)->Unit(benchmark::kMicrosecond);

void BM_FindRandomMoveOfFive(benchmark::State& state) {
    Env env;
    SceneManager scene(env.services());
    scene.loadForEdit(gridLevel(12, 10));
    std::vector<ChainLink> chain;
    for (auto _ : state)
        benchmark::DoNotOptimize(moves::findRandomMove(chain, scene, 5));
}
BENCHMARK(BM_FindRandomMoveOfFive)->Unit(benchmark::kMicrosecond);

void BM_BotBestMove(benchmark::State& state) {
    Env env;
    SceneManager scene(env.services());
    scene.loadForEdit(gridLevel(12, 10));
    for (auto _ : state)
        benchmark::DoNotOptimize(BoardBot::bestMove(scene, 400).size());
}
BENCHMARK(BM_BotBestMove)->Unit(benchmark::kMillisecond);

// A chain of five completed through the mouse rules, then its effects run to the end.
void BM_CompletedChainWithEffects(benchmark::State& state) {
    Env env;
    for (auto _ : state) {
        state.PauseTiming();
        BoardSession session(gridLevel(12, 10), env.services(), BoardEnvironment());
        for (int i = 0; i < 100; ++i)
            session.update(0.02f);
        std::vector<ChainLink> move;
        moves::findRandomMove(move, session.board(), 5);
        state.ResumeTiming();
        for (const ChainLink& l : move)
            session.click(l.ball->x(), l.ball->y());
        session.click(move.back().ball->x(), move.back().ball->y());
        for (int i = 0; i < 100; ++i)
            session.update(0.02f);
        benchmark::DoNotOptimize(session.chain().chainsCompleted());
    }
}
// Each game is built with the timer paused, some 15 times the timed part: left to
// itself the library grows the count until the timed part alone fills its minimum time,
// which took minutes of untimed set-up. A fixed count keeps the run under a second.
BENCHMARK(BM_CompletedChainWithEffects)->Unit(benchmark::kMillisecond)->Iterations(200);

// One frame of the board's own update and draw at 60 spheres.
void BM_Frame60(benchmark::State& state) {
    Env env;
    LevelRecord level = gridLevel(10, 6);
    level.freezeTime = 20;
    BoardSession session(level, env.services(), BoardEnvironment());
    for (int i = 0; i < 100; ++i)
        session.update(1.0f / 70.0f);
    session.click(level.spheres[0].x, level.spheres[0].y);
    NullBoardCanvas canvas;
    for (auto _ : state) {
        session.update(1.0f / 70.0f);
        session.draw(canvas);
    }
    benchmark::DoNotOptimize(canvas.sprites);
}
BENCHMARK(BM_Frame60)->Unit(benchmark::kMicrosecond);

// The same frame drawn through the sprite pipeline: the registry's pictures of a game
// folder (LV_GAME_FOLDER, else the build's), a device that records instead of drawing.
void BM_Frame60Sprites(benchmark::State& state) {
    const char* folder = std::getenv("LV_GAME_FOLDER");
    std::filesystem::path root = folder ? folder : LV_GAME_DIR;
    if (!std::filesystem::exists(root / "gfx" / "elements")) {
        state.SkipWithError("no content in the game folder (set LV_GAME_FOLDER)");
        return;
    }
    setGameFolder(root);
    LogCapture quiet;
    seedRandom(7);
    Services services(systemClock(), ServicesConfig{.scope = ServicesScope::Drawing,
                                                    .device = std::make_unique<FakeDeviceBackend>()});
    MoneyManager money(services.settings());
    Renderer& renderer = services.renderer();
    renderer.init(nullptr, false);
    SpriteRenderer& sprites = services.spriteRenderer();
    GameContentProvider& registry = services.contentProvider();
    registry.preload();
    registry.loadAll();
    BoardEnvironment env;
    readBoardArt(registry, env.art);
    LevelRecord level = gridLevel(10, 6);
    level.freezeTime = 20;
    BoardSession session(level, BoardServices{services.settings(), services.titles(), money}, env);
    for (int i = 0; i < 100; ++i)
        session.update(1.0f / 70.0f);
    session.click(level.spheres[0].x, level.spheres[0].y);
    BoardSpriteCanvas canvas(&registry, &sprites);
    for (auto _ : state) {
        renderer.beginScene(true);
        sprites.beginFrame();
        session.update(1.0f / 70.0f);
        session.draw(canvas);
        sprites.flush();
        renderer.endScene(true);
    }
    state.counters["missing"] = double(canvas.missing());
}
BENCHMARK(BM_Frame60Sprites)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
