#include "ScreenPlay.h"

#include "app/FullscreenDefault.h"
#include "app/GameCursor.h"
#include "app/GameManager.h"
#include "app/GameWindow.h"
#include "app/ShellWindow.h"
#include "board/Ball.h"
#include "board/BoardBot.h"
#include "board/BonusKindFlags.h"
#include "board/ChainBuilder.h"
#include "board/MoneyManager.h"
#include "board/SceneManager.h"
#include "contexts/AdventureLevelContext.h"
#include "contexts/LevelContext.h"
#include "contexts/QuickplayLevelContext.h"
#include "contexts/SavedGames.h"
#include "data/GameSettings.h"
#include "data/MemoryStream.h"
#include "data/Titles.h"
#include "graphics/Renderer.h"
#include "graphics/ScreenCapture.h"
#include "land/BuildingManager.h"
#include "land/LandCanvas.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/sdl/EventTranslator.h"
#include "players/HighScoresManager.h"
#include "players/UserProfileManager.h"
#include "screens/level/GameStateLevel.h"
#include "testing/FakeDeviceBackend.h"
#include "tutorial/TutorialManager.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>
#include <unistd.h>

namespace lv::tool {
namespace {

// Seconds of play per update, so 70 updates make one played second. The click gap of 0.25 s
// therefore lasts 18 updates.
constexpr float kStep = 1.0f / 70.0f;
constexpr float kClickGap = 0.25f;

// Answers the game's questions about its window without a desktop: never minimized, never
// fullscreen, and with a pointer that stays where it was last warped.
class HeadlessWindow final : public ShellWindow {
public:
    bool isMinimized() const override { return false; }
    void pointerPosition(int& x, int& y) const override {
        x = x_;
        y = y_;
    }
    void warpPointer(int x, int y) override {
        x_ = x;
        y_ = y;
    }
    bool setFullscreen(bool) override { return false; }
    void postClose() override {}
    // Returns the new count, not a flag: the first hide gives -1 and the show after it gives 0.
    int showCursor(bool show) override { return counter_ += show ? 1 : -1; }
    bool isAltDown() const override { return false; }
    void raise() override {}
    void* nativeHandle() const override {
        // Without an SDL window the address of a member serves as a handle that is not null. It is
        // only a token and must not be used as a window.
        return sdl_ ? static_cast<void*>(sdl_) : const_cast<int*>(&counter_);
    }
    // Set only when a picture is wanted. This class does not own it; playLevelOnScreen destroys
    // it.
    SDL_Window* sdl_ = nullptr;

private:
    int x_ = 0, y_ = 0, counter_ = 0;
};

// Time stands still here unless someone sleeps on this clock, and a sleep returns at once after
// moving it on. A frequency of 1000 makes the counter run in milliseconds, in step with nowMs. The
// play loop passes its step directly to update and does not touch the clock.
class StepClock final : public Clock {
public:
    uint32_t nowMs() override { return now; }
    uint64_t perfCounter() override { return now; }
    uint64_t perfFrequency() override { return 1000; }
    void sleepMs(uint32_t ms) override { now += ms; }
    uint32_t now = 1000;
};

// A game controller in the player's hands: its events go through the window's
// translation; a warp of the pointer comes back as the motion event a window system
// sends, and moves the game's cursor.
class PadHand final : public EventTranslatorHost {
public:
    PadHand(GameWindow& window, HeadlessWindow& shell, GameManager& gm)
        : translator_(window, this), shell_(shell), gm_(gm) {
        SDL_Event added;
        std::memset(&added, 0, sizeof(added));
        added.type = SDL_CONTROLLERDEVICEADDED;
        translator_.translate(added);
    }
    void clientSize(int& w, int& h) const override {
        w = 800;
        h = 600;
    }
    void warpPointer(int x, int y) override {
        shell_.warpPointer(x, y);
        gm_.cursor().moveTo(x, y);
        SDL_Event e;
        std::memset(&e, 0, sizeof(e));
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        translator_.translate(e);
    }
    void press(SDL_GameControllerButton b) {
        for (bool down : {true, false}) {
            SDL_Event e;
            std::memset(&e, 0, sizeof(e));
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.button = uint8_t(b);
            translator_.translate(e);
        }
    }
    // D-pad steps along the larger distance while they bring the pointer closer, then
    // the stick, pushed less the nearer it gets.
    void pointTo(int x, int y) {
        int px = 0, py = 0;
        for (int steps = 0; steps < 12; ++steps) {
            shell_.pointerPosition(px, py);
            const int dx = x - px, dy = y - py;
            if (dx == 0 && dy == 0)
                return;
            press(std::abs(dx) >= std::abs(dy)
                      ? (dx > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                      : (dy > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP));
            int nx = 0, ny = 0;
            shell_.pointerPosition(nx, ny);
            if ((x - nx) * (x - nx) + (y - ny) * (y - ny) >= dx * dx + dy * dy)
                break;
        }
        for (int frame = 0; frame < 2000; ++frame) {
            shell_.pointerPosition(px, py);
            const float dx = float(x - px), dy = float(y - py);
            const float distance = std::hypot(dx, dy);
            if (distance <= 6.0f)
                break;
            const float push = std::min(1.0f, 0.3f + std::sqrt(distance / 300.0f));
            stick(dx / distance * push, dy / distance * push);
            ticks_ += 14;
            translator_.advancePads(ticks_);
        }
        stick(0.0f, 0.0f);
    }

private:
    void stick(float x, float y) {
        for (int axis = 0; axis < 2; ++axis) {
            SDL_Event e;
            std::memset(&e, 0, sizeof(e));
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = uint8_t(axis);
            e.caxis.value = int16_t(std::lround((axis == 0 ? x : y) * 32767.0f));
            translator_.translate(e);
        }
    }

    EventTranslator translator_;
    HeadlessWindow& shell_;
    GameManager& gm_;
    uint32_t ticks_ = 1000;
};

// The board bot's way of playing, with its clicks sent to the window as a player's are
// (or, given a controller, pointed at and pressed with it).
class ScreenBot {
public:
    ScreenBot(GameWindow& window, GameStateLevel& level, uint32_t seed, PadHand* pad)
        : window_(window), level_(level), pad_(pad), rng_(seed) {
        wait_ = pause();
    }

    void update(float dt) {
        if (level_.levelOver() || level_.boardAway() || !level_.scene())
            return;
        wait_ -= dt;
        if (wait_ > 0.0f)
            return;
        const SceneManager& board = *level_.scene();
        const ChainBuilder& chain = *level_.chain();
        if (plan_.empty()) {
            plan_ = BoardBot::bestMove(board, 400);
            next_ = 0;
            if (plan_.empty()) {
                wait_ = 1.0f;
                return;
            }
            // Drops what is left of a chain (a controller has no right button; its
            // chains are always completed).
            if (!pad_ || !chain.chain().empty())
                window_.onRButtonDown(0, 0);
        }
        if (next_ < plan_.size()) {
            if (chain.chain().size() != next_ ||
                (next_ > 0 && chain.chain().back().ball != plan_[next_ - 1].ball)) {
                replan();
                return;
            }
            const Ball* b = plan_[next_].ball;
            bool present = false;
            for (const Ball* on : board.slots())
                present = present || on == b;
            if (!present) {
                replan();
                return;
            }
            click(b->x(), b->y());
            ++next_;
            wait_ = kClickGap;
            return;
        }
        if (!chain.chain().empty() && chain.chain().size() == plan_.size()) {
            const Ball* last = chain.chain().back().ball;
            click(last->x(), last->y());
        }
        plan_.clear();
        wait_ = pause();
    }

    // The board was dealt anew (put away and back, or resumed): its spheres are new.
    void forget() {
        // The old pointers must go before the next update, since they belong to the board that was
        // put away.
        plan_.clear();
        wait_ = kClickGap;
    }

private:
    void replan() {
        plan_.clear();
        wait_ = kClickGap;
    }
    void click(float x, float y) {
        const int ix = int(std::lround(x)), iy = int(std::lround(y));
        if (pad_) {
            pad_->pointTo(ix, iy);
            pad_->press(SDL_CONTROLLER_BUTTON_A);
            return;
        }
        window_.onMouseMove(ix, iy);
        window_.onLButtonDown(ix, iy);
        window_.onLButtonUp(ix, iy);
    }
    float pause() { return std::uniform_real_distribution<float>(2.0f, 4.0f)(rng_); }

    GameWindow& window_;
    GameStateLevel& level_;
    PadHand* pad_;
    std::mt19937 rng_;
    std::vector<ChainLink> plan_;
    // The number of links already clicked, and so the index of the one to click next.
    size_t next_ = 0;
    float wait_ = 0.0f;
};

// Reads the queue from the block the manager writes for a saved game. The first four bytes are
// skipped and each further four are one id, so a block of 12 bytes gives two ids. Without a
// manager the queue is empty.
std::vector<uint32_t> tutorialQueue() {
    std::vector<uint32_t> ids;
    const TutorialManager* tm = TutorialManager::instance();
    if (!tm)
        return ids;
    MemoryStream block;
    tm->writeLevelBlock(block);
    const std::string& bytes = block.bytes();
    for (size_t at = 4; at + 4 <= bytes.size(); at += 4) {
        uint32_t id;
        // Copied bytewise, since the string's data need not be aligned for a 32-bit read.
        std::memcpy(&id, bytes.data() + at, 4);
        ids.push_back(id);
    }
    return ids;
}

// What a resumed deal must give back. Bonus lifetimes run while the spheres land, so
// only a bonus's place and kind count.
bool sameBoard(const LevelRecord& a, const LevelRecord& b) {
    if (a.colourCount != b.colourCount || a.time != b.time || a.freezeTime != b.freezeTime ||
        a.spheres != b.spheres || a.obstacles != b.obstacles || a.invObstacles != b.invObstacles ||
        a.frozen != b.frozen || a.bonuses.size() != b.bonuses.size())
        return false;
    // The sizes were found equal above, so one index serves both lists. The order of the bonuses
    // counts too.
    for (size_t i = 0; i < a.bonuses.size(); ++i)
        if (a.bonuses[i].slotAndKind != b.bonuses[i].slotAndKind)
            return false;
    return true;
}

// Opens the dialog asked for once the time has come (the results wait for the win) and
// lets it fade in; true when the frame to keep has been drawn.
bool takePicture(GameManager& gm, GameWindow& window, GameStateLevel& level, const ScreenPlayOptions& options,
                 float played, float& openedAt, PadHand* pad) {
    constexpr float kFadeIn = 0.8f;
    // The results count their numbers up: wait until they are done.
    if (openedAt >= 0.0f)
        return played >= openedAt + (options.dialog == "results" ? 6.5f : kFadeIn);
    const auto click = [&](int x, int y) {
        window.onMouseMove(x, y);
        window.onLButtonDown(x, y);
        window.onLButtonUp(x, y);
    };
    // The celebration just after the win.
    if (options.dialog == "won") {
        if (level.won())
            openedAt = played;
        return false;
    }
    if (options.dialog == "results") {
        if (level.won() && level.modalWindow())
            openedAt = played;
        return false;
    }
    if (played < options.pictureAt)
        return false;
    if (pad && options.dialog == "menu") {
        // Start opens the menu; the d-pad goes to "Options".
        pad->press(SDL_CONTROLLER_BUTTON_START);
        pad->pointTo(400, 230);
        openedAt = played;
        return false;
    }
    if (options.dialog == "menu" || options.dialog == "restart")
        click(730, 573);
    if (options.dialog == "restart")
        click(400, 324);
    if (options.dialog == "options" || options.dialog == "help") {
        click(730, 573);
        click(400, options.dialog == "options" ? 230 : 277);
    }
    if (options.dialog == "tryagain")
        level.setTimeLeft(0.001f);
    // The window loses the focus: the paused picture is drawn at once and stays.
    if (options.dialog == "paused") {
        gm.events().pause();
        return true;
    }
    // No dialog: the low-time alert over a half-empty timer.
    if (options.dialog == "lowtime")
        level.setTimeLeft(level.totalTime() * 0.5f < 59.0f ? level.totalTime() * 0.5f : 59.0f);
    openedAt = played;
    return false;
}

bool savePicture(GameManager& gm, const ScreenPlayOptions& options) {
    std::error_code ec;
    const std::u16string out = fromUtf8(std::filesystem::absolute(options.picture, ec).string());
    return saveScreenshot(gm.services().renderer(), out);
}

std::unique_ptr<LevelContext> makeContext(GameManager& gm, bool adventure, uint32_t level) {
    if (adventure)
        return std::make_unique<AdventureLevelContext>(gm, gm.services().screens());
    return std::make_unique<QuickplayLevelContext>(gm, gm.services().screens(), int32_t(level));
}

// The saved games (and, unless the player's own files are asked for, the player's files)
// of this run go to a folder of its own; empty when it cannot be made.
std::string makeSavesFolder(const ScreenPlayOptions& options) {
    char folderTemplate[] = "/tmp/lvtool-saves-XXXXXX";
    const char* saves = mkdtemp(folderTemplate);
    if (!saves)
        return {};
    setSavedGameFolder(saves);
    if (!options.playerFiles)
        setenv("XDG_DATA_HOME", saves, 1);
    return saves;
}

// The real device on a hidden window when a picture is asked for (it is what a player
// would see), otherwise a fake one that keeps no record; false when SDL cannot start.
bool openDevice(bool picture, HeadlessWindow& shell, std::unique_ptr<DeviceBackend>& backend) {
    if (!picture) {
        auto fake = std::make_unique<FakeDeviceBackend>();
        fake->recording = false;
        backend = std::move(fake);
        return true;
    }
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "lvtool play-level: %s\n", SDL_GetError());
        return false;
    }
    shell.sdl_ = SDL_CreateWindow("Lanternvale Divarir", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  800, 600, SDL_WINDOW_HIDDEN);
    return true;
}

void closeDevice(HeadlessWindow& shell) {
    if (shell.sdl_)
        SDL_DestroyWindow(shell.sdl_);
    SDL_Quit();
}

// The manager, adopted by the window and started as the real window's creation starts
// it (windowed): the device, then the early pictures.
GameManager& startManager(GameWindow& window, HeadlessWindow& shell, Clock& clock,
                          std::unique_ptr<DeviceBackend> backend) {
    auto owned = std::make_unique<GameManager>(shell, clock, ServicesConfig{.device = std::move(backend)});
    GameManager& gm = *owned;
    window.adoptManager(std::move(owned));
    const bool fullscreen = fullscreenDefault();
    setFullscreenDefault(false);
    window.onCreate();
    setFullscreenDefault(fullscreen);
    return gm;
}

// The game's wallet, as the level screen reads it, and for the adventure its land with the
// basic structures of the first sites: their characters' perks on the board and their
// incomes in the results.
void prepareWalletAndLand(GameManager& gm, const ScreenPlayOptions& options) {
    MoneyManager::instance()->setUnlockedKinds(options.gems);
    if (!options.adventure || options.landSites == 0 || !gm.services().buildings())
        return;
    BuildingManager& land = *gm.services().buildings();
    land.loadLand(nullptr);
    for (uint32_t site = 0; site < options.landSites && site < kSiteCount; ++site)
        land.buildStructure(site);
}

void loadResources(GameManager& gm) {
    gm.host().startResourceLoading();
    while (!gm.host().resourcesLoaded())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    gm.host().finishLoading();
}

// The adventure plays what the sequence names: walks it on to the level asked for; false
// when it never gets there. Quick play reaches every level.
bool reachLevel(const ScreenPlayOptions& options, const LevelsDatabase& database) {
    if (!options.adventure)
        return true;
    LevelsSequence* sequence = LevelsSequence::instance();
    if (!sequence)
        return false;
    for (uint32_t i = 0; i < 4 * database.count() && sequence->currentLevel() != int32_t(options.level);
         ++i) {
        if (const auto current = sequence->currentLevel())
            sequence->markDone(uint32_t(*current));
        sequence->advance();
    }
    return sequence->currentLevel() == int32_t(options.level);
}

// One frame of the current screen.
void playFrame(GameManager& gm, float& played) {
    if (gm.currentState())
        gm.currentState()->update(kStep);
    gm.collectRetired();
    played += kStep;
}

const char16_t* savedGameName(bool adventure) {
    return adventure ? AdventureLevelContext::kSavedGame : QuickplayLevelContext::kSavedGame;
}

// The saved game the deactivation wrote, read back as the game reads it.
bool readBackSavedGame(const ScreenPlayOptions& options, const LevelsDatabase& database,
                       SavedLevelGame& saved) {
    const SavedGameKind kind = options.adventure ? SavedGameKind::Adventure : SavedGameKind::Quickplay;
    return readSavedGameFile(kind, savedGamePath(savedGameName(options.adventure)), database.count(), saved);
}

std::unique_ptr<LevelContext> resumedContext(GameManager& gm, bool adventure) {
    if (adventure)
        return makeContext(gm, true, 0);
    return std::make_unique<QuickplayLevelContext>(gm, gm.services().screens(),
                                                   QuickplayLevelContext::kResume);
}

// The resumed deal lands its spheres over a moment: plays until they are all down; false
// when the board cannot be saved.
bool waitForLanding(GameManager& gm, GameStateLevel& level, size_t spheres, LevelRecord& board,
                    float& played) {
    bool live = false;
    for (float wait = 0.0f; wait < 5.0f; wait += kStep) {
        live = level.saveLiveBoard(board);
        if (!live || board.spheres.size() >= spheres)
            break;
        gm.currentState()->update(kStep);
        gm.collectRetired();
        played += kStep;
    }
    return live;
}

// Leaves the level as a closing window leaves it (the deactivation writes the saved game)
// and resumes it; true when the resumed level is the one left: every sphere, landed or
// still being replaced, the time and the tutorial's queue, and the saved game is gone.
bool interruptAndResume(GameManager& gm, GameStateLevel& level, const ScreenPlayOptions& options,
                        const LevelsDatabase& database, float& played) {
    const std::vector<uint32_t> queueBefore = tutorialQueue();
    const size_t spheresBefore = level.scene() ? level.scene()->slotCount() : 0;
    gm.host().deactivateCurrentState();
    gm.collectRetired();
    SavedLevelGame saved;
    const bool read = readBackSavedGame(options, database, saved);
    std::unique_ptr<LevelContext> resumed = resumedContext(gm, options.adventure);
    // The queue as the saved game gave it back; the level's start may add its own lessons
    // to it (a level start after a first silver rim shows the panel).
    const std::vector<uint32_t> resumedQueue = tutorialQueue();
    gm.host().startLevel(std::move(resumed));
    gm.collectRetired();
    const float resumedTime = level.timeLeft();
    LevelRecord board;
    const bool live = waitForLanding(gm, level, saved.record.spheres.size(), board, played);
    return read && live && saved.record.spheres.size() == spheresBefore && sameBoard(board, saved.record) &&
           resumedTime == saved.timeLeft &&
           (!options.adventure || (resumedQueue == saved.tutorialIds && queueBefore == saved.tutorialIds)) &&
           !savedGameExists(savedGameName(options.adventure));
}

struct RoundResult {
    int pictureRc = 1; // 0 once the picture asked for is saved
    bool interrupted = false;
    bool resumedEqual = false;
};

// Whether the level is done with: won (unless the results are to be shown), or lost
// (unless a picture is still to come).
bool roundOver(const GameStateLevel& level, const ScreenPlayOptions& options, bool picture) {
    if (level.won() && level.resultsDelay() == GameStateLevel::kNever && options.dialog != "results")
        return true;
    return level.levelOver() && !level.won() && !picture;
}

// Starts the level and plays it with the bot (by hand or with a controller) until it is
// over, its picture taken, or the time is long past; interrupted and resumed once when
// asked.
RoundResult playRound(GameManager& gm, GameWindow& window, HeadlessWindow& shell, GameStateLevel& level,
                      const ScreenPlayOptions& options, const LevelsDatabase& database) {
    gm.host().startLevel(makeContext(gm, options.adventure, options.level));
    gm.collectRetired();
    crandSeed(options.seed);
    std::unique_ptr<PadHand> pad = options.pad ? std::make_unique<PadHand>(window, shell, gm) : nullptr;
    ScreenBot bot(window, level, options.seed, pad.get());
    const bool picture = !options.picture.empty();
    const float limit = level.totalTime() + 15.0f;
    float played = 0.0f;
    float pictureTaken = -1.0f;
    RoundResult result;
    for (float t = 0.0f; t < limit; t += kStep) {
        if (options.bot)
            bot.update(kStep);
        playFrame(gm, played);
        if (picture && takePicture(gm, window, level, options, played, pictureTaken, pad.get())) {
            result.pictureRc = savePicture(gm, options) ? 0 : 1;
            break;
        }
        if (roundOver(level, options, picture))
            break;
        if (!result.interrupted && options.interruptAt >= 0.0f && played >= options.interruptAt) {
            result.interrupted = true;
            result.resumedEqual = interruptAndResume(gm, level, options, database, played);
            // The board was dealt anew.
            bot.forget();
        }
    }
    return result;
}

void printFigures(GameManager& gm, const GameStateLevel& level, const ScreenPlayOptions& options,
                  const RoundResult& result) {
    const LevelContext* ctx = gm.host().levelContext();
    const ResourceSet totals = ctx ? ctx->levelTotals() : ResourceSet();
    std::printf("{\"level\": %u, \"screen\": true, \"won\": %s, \"timeLeft\": %.2f, \"longestChain\": %u, "
                "\"chains\": %u, \"gold\": %u, \"gems\": [%u, %u, %u, %u]",
                options.level, level.won() ? "true" : "false", double(level.timeLeft()), level.longestChain(),
                level.chain() ? level.chain()->chainsCompleted() : 0u, totals[0], totals[1], totals[2],
                totals[3], totals[4]);
    if (options.interruptAt >= 0.0f)
        std::printf(", \"interrupted\": %s, \"resumedEqual\": %s", result.interrupted ? "true" : "false",
                    result.interrupted && result.resumedEqual ? "true" : "false");
    std::printf("}\n");
}

} // namespace

int playLevelOnScreen(const ScreenPlayOptions& options) {
    std::error_code ec;
    setGameFolder(std::filesystem::absolute(options.gameFolder, ec));
    LogCapture capture;
    seedRandom(options.seed);
    const std::string saves = makeSavesFolder(options);
    if (saves.empty()) {
        std::fprintf(stderr, "lvtool play-level: cannot make a folder for the saved game\n");
        return 1;
    }
    HeadlessWindow shell;
    StepClock clock;
    GameWindow window;
    std::unique_ptr<DeviceBackend> backend;
    const bool picture = !options.picture.empty();
    if (!openDevice(picture, shell, backend))
        return 1;
    GameManager& gm = startManager(window, shell, clock, std::move(backend));
    const bool deviceOk = window.manager() != nullptr && gm.isRunning();
    prepareWalletAndLand(gm, options);
    TutorialManager tutorials(TutorialServices{*GameSettings::instance(), *Titles::instance()});
    const LevelsDatabase* database = LevelsDatabase::instance();
    // The records start from the game's own table, as a new player's do.
    // Attached to the game's profiles: it goes before the game does.
    auto scores = std::make_unique<HighScoresManager>(gm.services().profiles(),
                                                      std::filesystem::path(saves) / "highscores",
                                                      database ? database->count() : 0);
    auto levelState = std::make_unique<GameStateLevel>(gm, gm.services().screens());
    GameStateLevel& level = *levelState;
    gm.addState(std::move(levelState));
    int rc = 1;
    if (!deviceOk || !database || options.level >= database->count()) {
        std::fprintf(stderr, "lvtool play-level: no level %u (the database holds %u)\n", options.level,
                     database ? database->count() : 0);
    } else {
        loadResources(gm);
        if (!reachLevel(options, *database)) {
            std::fprintf(stderr, "lvtool play-level: the adventure never reaches level %u\n", options.level);
        } else {
            const RoundResult result = playRound(gm, window, shell, level, options, *database);
            if (picture) {
                scores.reset();
                window.destroyManager();
                closeDevice(shell);
                std::filesystem::remove_all(saves, ec);
                if (result.pictureRc != 0)
                    std::fprintf(stderr, "lvtool play-level: no picture taken\n");
                return result.pictureRc;
            }
            printFigures(gm, level, options, result);
            rc = 0;
        }
    }
    scores.reset();
    window.destroyManager();
    std::filesystem::remove_all(saves, ec);
    if (rc != 0)
        for (const std::u16string& line : capture.lines())
            std::fprintf(stderr, "%s\n", toUtf8(line).c_str());
    return rc;
}

} // namespace lv::tool
