// lvtool play-level GAME_FOLDER N --seed S [--bot] [--gems K] [--sound]
//     [--screen [--adventure [--land N]] [--interrupt-at S] [--png OUT.png [--png-at S] [--dialog D]]
//     [--pad]]
//      [--player-files]]
//   --screen plays in a temporary data folder; --player-files uses the player's own files.
// lvtool levels generate OUT [--game GAME_FOLDER] [--count N] [--seed S] [--proof-games N]
// lvtool levels check GAME_FOLDER [--seeds N] [--games N]
// lvtool render-level GAME_FOLDER N OUT.png [--seed S] [--chain] [--tutorial]
// A level run headless with fixed steps (with --bot, played by the move finder with
// human-like pauses), and a level set made by the editor's randomize rule, each level
// tried by the bot.
#include "HiddenWindow.h"
#include "ScreenPlay.h"
#include "ToolArgs.h"
#include "ToolCommand.h"

#include "app/Services.h"
#include "audio/SoundManager.h"
#include "audio/sdl/SdlMixerBackend.h"
#include "board/Ball.h"
#include "board/BoardBot.h"
#include "board/BoardSession.h"
#include "board/LevelCheck.h"
#include "board/LevelGenerator.h"
#include "board/MoneyManager.h"
#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/ScreenCapture.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/TextureFrame.h"
#include "graphics/TextureHandle.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "screens/level/BoardSoundAdapter.h"
#include "screens/level/BoardSpriteCanvas.h"
#include "screens/level/TutorialWidgetView.h"
#include "tutorial/TutorialManager.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace lv::tool {
namespace {

// The simulated time of one step, 70 to the second; runLevel also sleeps this long for a game with
// sound, and renderLevel advances its board by it.
constexpr float kStep = 1.0f / 70.0f;
// The share of a level's time a proof game may use and still count as a win: a level of 100
// seconds must be won within 80.
constexpr float kProofTimeShare = 0.8f;

using RunResult = HeadlessGame;

// The board setup shared by the headless games and the rendered picture, with every bonus kind
// switched on. It takes the tutorial manager that exists at the moment of the call, so a manager
// made later is not in the result.
BoardEnvironment playEnvironment() {
    BoardEnvironment env;
    for (bool& on : env.bonusEnabled)
        on = true;
    // Tutorials run where a command made a manager (render-level --tutorial).
    env.tutorial = TutorialManager::instance();
    return env;
}

// Plays one level to its end (won and cleared, or out of time). With a sound sink the
// game runs at its real pace, so that it can be heard.
RunResult runLevel(const LevelRecord& level, const BoardServices& services, uint32_t seed, bool bot,
                   BoardSoundSink* sound = nullptr) {
    BoardEnvironment env = playEnvironment();
    env.sound = sound;
    if (!sound)
        return playHeadless(level, services, env, seed, bot);
    return playHeadless(level, services, env, seed, bot,
                        [] { std::this_thread::sleep_for(std::chrono::duration<float>(kStep)); });
}

// What play-level --screen was asked for.
ScreenPlayOptions screenOptions(const ToolArgs& options) {
    ScreenPlayOptions screen;
    screen.gameFolder = options.positional()[0];
    screen.level = uint32_t(std::strtoul(options.positional()[1].c_str(), nullptr, 10));
    screen.seed = options.u32("--seed", 1);
    screen.gems = options.u32("--gems", 5);
    screen.bot = options.has("--bot");
    screen.adventure = options.has("--adventure");
    screen.landSites = options.u32("--land", 0);
    if (options.has("--interrupt-at"))
        screen.interruptAt = float(std::strtod(options.value("--interrupt-at").c_str(), nullptr));
    screen.picture = options.value("--png");
    if (options.has("--png-at"))
        screen.pictureAt = float(std::strtod(options.value("--png-at").c_str(), nullptr));
    screen.dialog = options.value("--dialog");
    screen.playerFiles = options.has("--player-files");
    screen.pad = options.has("--pad");
    return screen;
}

// The game's sound manager on the real mixer, its level music playing; what its start
// logged and took is told. Without a device it plays nothing.
std::unique_ptr<SoundManager> startSound() {
    LogCapture capture;
    auto sound = std::make_unique<SoundManager>(std::make_unique<SdlMixerBackend>());
    const auto start = std::chrono::steady_clock::now();
    const bool on = sound->init();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    for (const std::u16string& line : capture.lines())
        std::fprintf(stderr, "  %s\n", toUtf8(line).c_str());
    if (on)
        std::fprintf(stderr, "play-level: sound on, start-up %.1f ms\n", took.count());
    else
        std::fprintf(stderr, "play-level: no sound device, playing silently\n");
    sound->startLevelMusic();
    return sound;
}

int playLevel(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: lvtool play-level GAME_FOLDER N --seed S [--bot] [--gems K] [--sound]\n");
        return 2;
    }
    const ToolArgs options("play-level", args,
                           {{"--seed", true},
                            {"--gems", true},
                            {"--bot", false},
                            {"--sound", false},
                            {"--screen", false},
                            {"--adventure", false},
                            {"--land", true},
                            {"--interrupt-at", true},
                            {"--png", true},
                            {"--png-at", true},
                            {"--dialog", true},
                            {"--player-files", false},
                            {"--pad", false}});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 2) {
        std::fprintf(stderr,
                     "usage: lvtool play-level GAME_FOLDER N --seed S [--bot] [--gems K] [--sound]\n");
        return 2;
    }
    const uint32_t seed = options.u32("--seed", 1), gems = options.u32("--gems", 5);
    const bool bot = options.has("--bot"), withSound = options.has("--sound");
    if (options.has("--screen"))
        return playLevelOnScreen(screenOptions(options));
    if (options.has("--interrupt-at") || options.has("--adventure") || options.has("--land") ||
        options.has("--player-files")) {
        std::fprintf(
            stderr,
            "lvtool play-level: --interrupt-at, --adventure, --land and --player-files need --screen\n");
        return 2;
    }
    std::error_code ec;
    setGameFolder(std::filesystem::absolute(options.positional()[0], ec));
    const uint32_t index = uint32_t(std::strtoul(options.positional()[1].c_str(), nullptr, 10));
    seedRandom(seed);
    GameSettings settings;
    Titles titles;
    LevelsDatabase database(u"system\\levels", false);
    const LevelRecord* level = database.record(index);
    if (!level || index >= database.count()) {
        std::fprintf(stderr, "lvtool play-level: no level %u (the database holds %u)\n", index,
                     database.count());
        return 1;
    }
    MoneyManager money(settings);
    money.setUnlockedKinds(gems);
    // The game's own sound manager and the board's route to it.
    std::unique_ptr<SoundManager> sound = withSound ? startSound() : nullptr;
    BoardSoundAdapter boardSound;
    // Silent, the run needs no real pace.
    RunResult r = runLevel(*level, BoardServices{settings, titles, money}, seed, bot,
                           sound && sound->enabled() ? &boardSound : nullptr);
    if (sound) {
        sound->stopMusic();
        sound->shutdown();
    }
    std::printf("{\"level\": %u, \"spheres\": %zu, \"won\": %s, \"timeUsed\": %.2f, \"chains\": %u, "
                "\"longestChain\": %u, \"shuffles\": %u, \"gold\": %u, \"gems\": [%u, %u, %u, %u]}\n",
                index, level->spheres.size(), r.won ? "true" : "false", r.timeUsed, r.chains, r.longest,
                r.shuffles, r.totals[0], r.totals[1], r.totals[2], r.totals[3], r.totals[4]);
    return 0;
}

// What each record is for, from the level lists of the settings: a lesson, a general
// level (difficulty rises with its position) or the showcase of an unlock.
std::vector<LevelPlan> planLevels(const GameSettings& settings, uint32_t count) {
    // One plan for each record, indexed by level number. A level that no list names keeps the
    // defaults of LevelPlan.
    std::vector<LevelPlan> plans(count);
    // The fallback needs both lists to be absent. If just one is there, the lists decide and the
    // other counts as empty.
    if (!settings.getText(u"TutorialLevels") && !settings.getText(u"GeneralLevels")) {
        // Without lists: three lessons, then the general levels in record order.
        for (uint32_t i = 0; i < count; ++i) {
            // With 20 levels, records 0 to 2 are lessons with steps 0 to 2, record 3 is general
            // step 0 and record 19 is general step 16, out of 17 steps.
            plans[i].kind = i < 3 ? LevelPlan::Tutorial : LevelPlan::General;
            plans[i].step = i < 3 ? i : i - 3;
            // The test keeps the unsigned subtraction from wrapping for small sets: 2 levels give
            // 1 step, not a huge number.
            plans[i].steps = count > 3 ? count - 3 : 1;
        }
        return plans;
    }
    // Reads one level list by its key; a missing key gives an empty list, so the loops below do
    // nothing for it. The entries index plans with no further check, so they must lie between 0
    // and count - 1.
    auto list = [&](const std::u16string& key) {
        const std::u16string* text = settings.getText(key);
        return text ? LevelsSequence::parseLevelList(key, *text, int32_t(count)) : std::vector<int32_t>{};
    };
    const std::vector<int32_t> general = list(u"GeneralLevels");
    for (size_t i = 0; i < general.size(); ++i) {
        // The step is the position in the list, not the level number: in the list 4, 9, 2 level 9
        // gets step 1 of 3. The kind is left at its default here.
        plans[size_t(general[i])].step = uint32_t(i);
        plans[size_t(general[i])].steps = uint32_t(general.size());
    }
    // Every other text setting whose name ends in "Levels" is taken as a list of showcase levels,
    // so a new theme needs only a new key in the settings.
    for (const auto& [key, value] : settings.texts()) {
        const std::u16string suffix = u"Levels";
        // The length test comes first, so that the subtraction in the comparison cannot wrap. It
        // also refuses the bare name "Levels", which would leave no theme.
        if (key.size() <= suffix.size() ||
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0 || key == u"GeneralLevels" ||
            key == u"TutorialLevels")
            continue;
        for (int32_t level : LevelsSequence::parseLevelList(key, value, int32_t(count))) {
            // This replaces the kind but leaves step and steps as the general list set them. A
            // level in several such lists keeps the theme of the last one visited.
            plans[size_t(level)].kind = LevelPlan::Extra;
            // The theme is the key without its ending: a key "FrostLevels" would give "Frost".
            plans[size_t(level)].theme = key.substr(0, key.size() - suffix.size());
        }
    }
    // Lessons are applied last, so a level that is also in a showcase list ends up as a lesson.
    // Its step is overwritten as well, while steps and theme stay as they were.
    const std::vector<int32_t> tutorial = list(u"TutorialLevels");
    for (size_t i = 0; i < tutorial.size(); ++i) {
        plans[size_t(tutorial[i])].kind = LevelPlan::Tutorial;
        plans[size_t(tutorial[i])].step = uint32_t(i);
    }
    return plans;
}

int generateLevels(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: lvtool levels generate OUT [--game GAME_FOLDER] [--count N] [--seed S] "
                             "[--proof-games N]\n");
        return 2;
    }
    const ToolArgs options("levels generate", args,
                           {{"--count", true}, {"--seed", true}, {"--game", true}, {"--proof-games", true}});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 1) {
        std::fprintf(stderr, "usage: lvtool levels generate OUT [--game GAME_FOLDER] [--count N] [--seed S] "
                             "[--proof-games N]\n");
        return 2;
    }
    uint32_t count = options.u32("--count", 0);
    const uint32_t seed = options.u32("--seed", 1);
    // A level ships only when the bot wins it in every one of several games: one lucky
    // deal is no proof that a player can win it.
    const uint32_t proofGames = std::max(1u, options.u32("--proof-games", 8));
    const std::string game = options.value("--game");
    GameSettings settings{GameSettings::NoFile{}};
    // No text table: the popups' texts are never shown here.
    Titles titles{Titles::NoFile{}};
    // The set is made for the game's own rules and level lists.
    if (!game.empty() &&
        !settings.readFile(fromUtf8((std::filesystem::absolute(game) / "system" / "game.ini").string()))) {
        std::fprintf(stderr, "lvtool levels generate: cannot read %s/system/game.ini\n", game.c_str());
        return 1;
    }
    if (count == 0)
        count = game.empty() ? 20u : uint32_t(std::max(settings.get(Setting::NumLevels), 0));
    if (count == 0 || count > 1000) {
        std::fprintf(stderr, "lvtool levels generate: --count must be 1-1000\n");
        return 2;
    }
    seedRandom(seed);
    settings.set(Setting::NumLevels, int32_t(count));
    const std::vector<LevelPlan> plans = planLevels(settings, count);
    const LessonPoints points = readLessonPoints(settings);
    MoneyManager money(settings);
    money.setUnlockedKinds(5);
    std::deque<LevelRecord> records;
    uint32_t unbeaten = 0;
    for (uint32_t i = 0; i < count; ++i) {
        LevelRecord best;
        bool won = false;
        for (int attempt = 0; attempt < 8 && !won; ++attempt) {
            LevelRecord candidate = designLevel(plans[i], points, uint32_t(attempt));
            won = true;
            for (uint32_t game = 0; game < proofGames && won; ++game) {
                // The bot plays a copy: play draws the placeholder colours itself.
                RunResult r = runLevel(candidate, BoardServices{settings, titles, money},
                                       seed + i * 7 + uint32_t(attempt) + game * 1009u, true);
                // ...and with time to spare, so a slower game is still a win.
                won = r.won && r.timeUsed <= kProofTimeShare * float(candidate.time);
                std::fprintf(stderr,
                             "level %u try %d game %u: %zu spheres, %s in %.0f s (%u chains, longest %u)\n",
                             i, attempt, game, candidate.spheres.size(), r.won ? "won" : "lost", r.timeUsed,
                             r.chains, r.longest);
            }
            best = candidate;
        }
        unbeaten += won ? 0 : 1;
        records.push_back(best);
    }
    std::string bytes = LevelsDatabase::serialize(records);
    FileStream out(fromUtf8(std::filesystem::absolute(options.positional()[0]).string()),
                   FileStream::ModeWrite);
    bool ok = out.isOpen() && out.write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    if (!out.close() || !ok) {
        std::fprintf(stderr, "lvtool levels generate: cannot write %s\n", options.positional()[0].c_str());
        return 1;
    }
    std::printf("{\"levels\": %u, \"unbeaten\": %u}\n", count, unbeaten);
    return unbeaten ? 3 : 0;
}

// Every record of the game's level set played by the bot for several seeds: a level no
// game won is flagged (exit 3) before it reaches a player.
int checkLevels(const std::vector<std::string>& args) {
    const ToolArgs options("levels check", args, {{"--seeds", true}, {"--games", true}});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 1) {
        std::fprintf(stderr, "usage: lvtool levels check GAME_FOLDER [--seeds N] [--games N]\n");
        return 2;
    }
    // One game per seed: --seeds and --games both give the count.
    const long games =
        options.integer("--games", options.integer("--seeds", long(LevelCheck::kDefaultGames)));
    if (games < 1 || games > 1000) {
        std::fprintf(stderr, "lvtool levels check: the number of games must be 1-1000\n");
        return 2;
    }
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(options.positional()[0], ec);
    if (!std::filesystem::exists(folder / "system" / "levels", ec)) {
        std::fprintf(stderr, "lvtool levels check: no %s/system/levels\n", options.positional()[0].c_str());
        return 1;
    }
    setGameFolder(folder);
    seedRandom(1);
    GameSettings settings;
    Titles titles;
    LevelsDatabase database(u"system\\levels", false);
    if (database.count() == 0) {
        std::fprintf(stderr, "lvtool levels check: the level set holds no records\n");
        return 1;
    }
    // Every check plays with a wallet of its own, as the editor's does.
    MoneyManager money(settings);
    std::printf("%-6s %-7s %-8s %-6s %-6s %s\n", "level", "wins", "median", "time", "ratio", "longest");
    uint32_t unwon = 0;
    for (uint32_t i = 0; i < database.count(); ++i) {
        const LevelRecord* level = database.record(i);
        if (!level)
            continue;
        const LevelCheckResult r =
            LevelCheck::run(*level, BoardServices{settings, titles, money}, uint32_t(games));
        char wins[32];
        std::snprintf(wins, sizeof wins, "%u/%u", r.wins, r.games);
        std::printf("%-6u %-7s %-8.1f %-6u %-6.2f %u%s\n", i, wins, r.medianTimeUsed, r.levelTime,
                    r.timeRatio(), r.longestChain, r.wins ? "" : "  never won");
        unwon += r.wins ? 0 : 1;
    }
    std::printf("%u levels, %u won at least once, %u never won\n", database.count(), database.count() - unwon,
                unwon);
    return unwon ? 3 : 0;
}

const char* const kRenderLevelUsage =
    "usage: lvtool render-level GAME_FOLDER N OUT.png [--seed S] [--chain] [--tutorial]\n";

// The tool has no loading screen: everything loads on this thread. What failed is told
// and drawing goes on with what there is.
void loadPictures(GameContentProvider& registry, LogCapture& capture) {
    if (registry.preload() && registry.loadAll())
        return;
    std::fprintf(stderr, "render-level: some pictures failed to load; drawing what there is\n");
    for (const std::u16string& line : capture.lines())
        std::fprintf(stderr, "  %s\n", toUtf8(line).c_str());
    capture.clear();
}

// The level's first tutorial step, as a new profile meets it. The view outlives the
// manager: its last tutorial hides itself as it goes.
struct LevelTutorial {
    TutorialWidgetView view;
    std::unique_ptr<TutorialManager> tutorials;

    void start(Services& services, uint32_t index, const LevelRecord& level) {
        tutorials =
            std::make_unique<TutorialManager>(TutorialServices{services.settings(), services.titles()});
        tutorials->setView(&view);
        tutorials->onLevelStart(int32_t(index), &level);
    }
    void update(float dt) {
        if (!tutorials)
            return;
        tutorials->update(dt);
        view.update(dt);
    }
    // Over the level panel, so that the panel hints point at its counters.
    void draw(GameContentProvider& registry, SpriteRenderer& sprites, BoardSpriteCanvas& canvas) {
        if (!tutorials)
            return;
        constexpr int32_t kLevelPanel = 428;
        constexpr uint32_t kPanelLayer = 14;
        if (const TextureFrame* panel = registry.frame(kLevelPanel); panel && panel->texture)
            sprites.addSprite(Sprite2D(*panel, kPanelLayer, 718.5f, 300.0f), kPanelLayer);
        tutorials->draw(canvas);
        view.draw();
    }
    uint32_t shownClass() const {
        const Tutorial* shown = tutorials ? tutorials->current() : nullptr;
        return shown ? shown->classId() : 0u;
    }
};

// The bot's best chain, built but not completed: its lines and the candidates show.
void buildBestChain(BoardSession& session) {
    std::vector<ChainLink> move = BoardBot::bestMove(session.board(), 400);
    for (const ChainLink& l : move)
        session.click(l.ball->x(), l.ball->y());
    session.update(kStep);
    std::fprintf(stderr, "render-level: a chain of %zu spheres\n", session.chain().chain().size());
}

// One frame: the first background, the board and the tutorial; false when the device
// cannot draw.
bool drawLevel(Services& services, BoardSession& session, LevelTutorial& tutorial,
               BoardSpriteCanvas& canvas) {
    Renderer& renderer = services.renderer();
    SpriteRenderer& sprites = services.spriteRenderer();
    GameContentProvider& registry = services.contentProvider();
    if (!renderer.beginScene(true))
        return false;
    sprites.beginFrame();
    if (TextureHandle* bg = registry.texture(background(1)); bg && bg->texture())
        renderer.drawSurface(bg->texture());
    session.draw(canvas);
    tutorial.draw(registry, sprites, canvas);
    sprites.flush();
    renderer.endScene(true);
    return true;
}

// The level dealt on the device, played for the time its spheres take to appear, drawn
// and saved; 0 when the picture was saved.
int renderOnDevice(Services& services, SDL_Window* window, const ToolArgs& options, uint32_t index,
                   const LevelRecord& level, LogCapture& capture) {
    const uint32_t seed = options.u32("--seed", 1);
    std::error_code ec;
    const std::u16string out = fromUtf8(std::filesystem::absolute(options.positional()[2], ec).string());
    if (!services.renderer().init(window, false))
        return 1;
    GameContentProvider& registry = services.contentProvider();
    loadPictures(registry, capture);
    MoneyManager money(services.settings());
    money.setUnlockedKinds(5);
    LevelTutorial tutorial;
    if (options.has("--tutorial"))
        tutorial.start(services, index, level);
    BoardEnvironment env = playEnvironment();
    readBoardArt(registry, env.art);
    BoardSession session(level, BoardServices{services.settings(), services.titles(), money}, env);
    crandSeed(seed);
    for (float t = 0.0f; t < 3.0f; t += kStep) {
        session.update(kStep);
        tutorial.update(kStep);
    }
    if (options.has("--chain"))
        buildBestChain(session);
    BoardSpriteCanvas canvas(&registry, &services.spriteRenderer());
    if (!drawLevel(services, session, tutorial, canvas) || !saveScreenshot(services.renderer(), out))
        return 1;
    std::printf("{\"level\": %u, \"spheres\": %zu, \"missingPictures\": %u, \"tutorial\": %u, "
                "\"file\": \"%s\"}\n",
                index, level.spheres.size(), canvas.missing() + tutorial.view.missing(),
                tutorial.shownClass(), options.positional()[2].c_str());
    return 0;
}

// The level dealt and drawn through the real sprite pipeline once its spheres have appeared.
int renderLevel(const std::vector<std::string>& args) {
    if (args.size() < 3) {
        std::fprintf(stderr, "%s", kRenderLevelUsage);
        return 2;
    }
    const ToolArgs options("render-level", args,
                           {{"--seed", true}, {"--chain", false}, {"--tutorial", false}});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 3) {
        std::fprintf(stderr, "%s", kRenderLevelUsage);
        return 2;
    }
    std::error_code ec;
    setGameFolder(std::filesystem::absolute(options.positional()[0], ec));
    const uint32_t index = uint32_t(std::strtoul(options.positional()[1].c_str(), nullptr, 10));
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    LogCapture capture;
    seedRandom(options.u32("--seed", 1));
    Services services(systemClock(), ServicesConfig{.scope = ServicesScope::Drawing, .levels = true});
    const LevelsDatabase& database = services.levelsDatabase();
    const LevelRecord* level = database.record(index);
    if (!level || index >= database.count()) {
        std::fprintf(stderr, "lvtool render-level: no level %u (the database holds %u)\n", index,
                     database.count());
        return 1;
    }
    const HiddenWindow window("render-level", 800, 600);
    if (!window.started())
        return 1;
    int rc = 1;
    if (window.get()) {
        rc = renderOnDevice(services, window.get(), options, index, *level, capture);
        // The pictures and the device go before their window.
        services.releaseSprites();
        services.releaseSoundAndDevice();
    }
    if (rc != 0)
        for (const std::u16string& line : capture.lines())
            std::fprintf(stderr, "%s\n", toUtf8(line).c_str());
    return rc;
}

ToolCommand renderCommand("render-level",
                          "render-level GAME_FOLDER N OUT.png [--seed S] [--chain] [--tutorial]",
                          renderLevel);
ToolCommand
    playCommand("play-level",
                "play-level GAME_FOLDER N --seed S [--bot] [--gems K] [--screen [--adventure [--land N]] "
                "[--interrupt-at S] [--png OUT.png [--png-at S] [--dialog D]] [--player-files]]",
                playLevel);
ToolCommand checkCommand("levels check", "levels check GAME_FOLDER [--seeds N] [--games N]", checkLevels);
ToolCommand
    generateCommand("levels generate",
                    "levels generate OUT [--game GAME_FOLDER] [--count N] [--seed S] [--proof-games N]",
                    generateLevels);

} // namespace
} // namespace lv::tool
