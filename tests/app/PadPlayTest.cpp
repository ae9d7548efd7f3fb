// A level played with a game controller alone, through the window's event translation:
// the d-pad steps the pointer from sphere to sphere (the stick takes over where no
// step leads on), A clicks, Start opens the in-game menu. Built SDL events, the game's
// own content, a device that records nothing.
#include "AppFakes.h"

#include "app/FullscreenDefault.h"
#include "app/GameCursor.h"
#include "app/GameManager.h"
#include "app/GameWindow.h"
#include "board/Ball.h"
#include "board/BoardBot.h"
#include "board/ChainBuilder.h"
#include "board/MoneyManager.h"
#include "board/SceneManager.h"
#include "contexts/QuickplayLevelContext.h"
#include "contexts/SavedGames.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/GameContentProvider.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/sdl/EventTranslator.h"
#include "screens/level/GameStateLevel.h"
#include "testing/FakeDeviceBackend.h"
#include "tutorial/TutorialManager.h"
#include "ui/GUIWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

// The level's time step in seconds, about 14.3 ms; the pad's tick counter moves by a whole 14 ms
// beside it.
constexpr float kStep = 1.0f / 70.0f;

// The window system's side: a warp comes back as a motion event, as SDL's does.
class WarpEcho final : public EventTranslatorHost {
public:
    // Filled in by SetUp, since the translator is built after this host and takes its address. It
    // must be set before anything can warp the pointer.
    EventTranslator* translator = nullptr;
    // Where the last warp put the pointer, starting at the centre of the 800 by 600 client area.
    // The tests steer by this position.
    int x = 400, y = 300;
    void clientSize(int& w, int& h) const override {
        w = 800;
        h = 600;
    }
    void warpPointer(int toX, int toY) override {
        SDL_Event e;
        std::memset(&e, 0, sizeof(e));
        e.type = SDL_MOUSEMOTION;
        e.motion.x = toX;
        e.motion.y = toY;
        translator->translate(e);
        x = toX;
        y = toY;
    }
};

class PadPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path game = LV_GAME_DIR;
        // A skip here still leads to TearDown, which therefore has to cope with an empty manager
        // and an empty saves_.
        if (!fs::exists(game / "gfx" / "interface") || !fs::exists(game / "system" / "levels"))
            GTEST_SKIP() << "the game content is not built";
        setGameFolder(game);
        std::string pattern = (fs::temp_directory_path() / "lv-pad-play-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's in place, so pattern is the path from
        // here on.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        saves_ = pattern;
        setSavedGameFolder(saves_);
        quiet_ = std::make_unique<LogCapture>();
        auto backend = std::make_unique<FakeDeviceBackend>();
        backend->recording = false;
        manager = std::make_unique<GameManager>(window, clock, ServicesConfig{.device = std::move(backend)});
        money = manager->services().money();
        money->setUnlockedKinds(5);
        tutorials = std::make_unique<TutorialManager>(
            TutorialServices{manager->services().settings(), manager->services().titles()});
        auto state = std::make_unique<GameStateLevel>(*manager, manager->services().screens());
        level = state.get();
        manager->addState(std::move(state));
        for (GameStateId id : {GameStateId::GameStateLevelEditor, GameStateId::GameStateMainMenu,
                               GameStateId::GameStateQuickPlay})
            manager->addState(std::make_unique<FakeState>(id, journal));
        // The default is shared by the whole process, so it is changed only around onCreate and
        // then put back.
        const bool fullscreen = fullscreenDefault();
        setFullscreenDefault(false);
        gameWindow.attachManager(*manager);
        gameWindow.onCreate(); // the renderer, then the early pictures
        setFullscreenDefault(fullscreen);
        manager->services().contentProvider().loadAll();
        host.translator = &translator;
        // A controller is announced before any button or stick event. The events are zeroed first,
        // so fields that are not set, such as the device number, are 0 in each of them.
        SDL_Event added;
        std::memset(&added, 0, sizeof(added));
        added.type = SDL_CONTROLLERDEVICEADDED;
        translator.translate(added);
    }
    void TearDown() override {
        manager.reset();
        tutorials.reset();
        // The wallet was obtained from the manager's services, so the pointer is dropped once the
        // manager is gone.
        money = nullptr;
        quiet_.reset();
        setSavedGameFolder({});
        setGameFolder({});
        std::error_code ec;
        if (!saves_.empty())
            fs::remove_all(saves_, ec);
    }

    // Runs pad and level together for about the given time: 0.5 s is some 35 rounds. The current
    // state is asked for anew each round, as an update may switch screens. The fake clock is not
    // moved.
    void frames(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) {
            ticks_ += 14;
            translator.advancePads(ticks_);
            if (GameState* s = manager->currentState())
                s->update(kStep);
            manager->collectRetired();
        }
    }
    // Press and release follow each other with no tick in between, so nothing is held down
    // afterwards.
    void button(SDL_GameControllerButton b) {
        for (bool down : {true, false}) {
            SDL_Event e;
            std::memset(&e, 0, sizeof(e));
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.button = uint8_t(b);
            translator.translate(e);
        }
    }
    // Axis 0 is horizontal and 1 vertical. Both x and y must lie within -1 to 1: full push gives
    // 32767, the largest value the 16-bit field can hold.
    void stick(float x, float y) {
        for (int axis = 0; axis < 2; ++axis) {
            SDL_Event e;
            std::memset(&e, 0, sizeof(e));
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = uint8_t(axis);
            e.caxis.value = int16_t(std::lround((axis == 0 ? x : y) * 32767.0f));
            translator.translate(e);
        }
    }
    // The pointer to (x, y): d-pad steps along the larger distance while they bring it
    // closer, else the stick, pushed less the nearer it gets.
    void pointTo(int x, int y, int slack) {
        // From (400, 300) to (500, 340) the larger distance is 100 across, so the first press is
        // right. If that lands on (500, 300), the squared distance falls from 11600 to 1600 and
        // the next press is down. Equal distances go sideways.
        for (int steps = 0; steps < 12 && (host.x != x || host.y != y); ++steps) {
            const int dx = x - host.x, dy = y - host.y;
            const long before = long(dx) * dx + long(dy) * dy;
            button(std::abs(dx) >= std::abs(dy)
                       ? (dx > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                       : (dy > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP));
            const long after = long(x - host.x) * (x - host.x) + long(y - host.y) * (y - host.y);
            // The useless step has already been made by now; the stick sets out from wherever it
            // led.
            if (after >= before)
                break;
        }
        // Only an exact hit counts for the d-pad. A pointer that stops within slack but off the
        // point is booked to the stick, even though the loop below then ends at once.
        if (host.x == x && host.y == y) {
            ++byDpad;
            return;
        }
        ++byStick;
        // Only the pad's time advances here, not the level's, so the board is not updated during
        // the approach. Running out of frames is not reported; the click that follows would simply
        // land elsewhere.
        for (int frame = 0; frame < 2000; ++frame) {
            const float dx = float(x - host.x), dy = float(y - host.y);
            const float distance = std::hypot(dx, dy);
            if (distance <= float(slack))
                break;
            // Full push from about 147 pixels outward, 0.8 at 75 and 0.5 at 12, so the pointer
            // slows down instead of overshooting. The 0.3 keeps the push from fading to nothing
            // close to the target.
            const float push = std::min(1.0f, 0.3f + std::sqrt(distance / 300.0f));
            stick(dx / distance * push, dy / distance * push);
            ticks_ += 14;
            translator.advancePads(ticks_);
        }
        // Without letting go, later ticks would go on moving the pointer off the target.
        stick(0.0f, 0.0f);
    }
    // Centres of what the level offers to click, as the d-pad sees them.
    std::vector<PointerPoint> targets() const {
        std::vector<PointerPoint> out;
        level->pointerTargets(out);
        return out;
    }

    FakeClock clock;
    FakeShellWindow window;
    std::vector<std::string> journal;
    std::unique_ptr<GameManager> manager;
    MoneyManager* money = nullptr; // the game's wallet
    std::unique_ptr<TutorialManager> tutorials;
    GameStateLevel* level = nullptr;
    GameWindow gameWindow;
    WarpEcho host;
    // Must stay below gameWindow and host: members are built in the order of declaration, and this
    // one is handed both.
    EventTranslator translator{gameWindow, &host};
    uint32_t ticks_ = 1000;
    int byDpad = 0;
    int byStick = 0;
    fs::path saves_;
    std::unique_ptr<LogCapture> quiet_;
};

// Plays through the real level screen: pause and resume, then moves chosen by BoardBot until the
// level is won, then out through the results. Every click is made with the A button at the
// pointer's place.
TEST_F(PadPlayTest, LevelZeroIsWonWithTheControllerAlone) {
    manager->host().startLevel(
        std::make_unique<QuickplayLevelContext>(*manager, manager->services().screens(), 0));
    manager->collectRetired();
    ASSERT_EQ(manager->currentState(), level);
    frames(3.0f);

    // Start opens the in-game menu; its first button, "Resume", reached and pressed, closes it.
    button(SDL_CONTROLLER_BUTTON_START);
    ASSERT_NE(level->modalWindow(), nullptr);
    EXPECT_TRUE(level->boardAway());
    frames(0.5f);
    const std::vector<PointerPoint> menu = targets();
    ASSERT_EQ(menu.size(), 5u);
    pointTo(menu[0].x, menu[0].y, 10);
    button(SDL_CONTROLLER_BUTTON_A);
    manager->collectRetired();
    EXPECT_EQ(level->modalWindow(), nullptr);
    EXPECT_FALSE(level->boardAway());

    // The limit ends a game that gets nowhere. A round with no scene or no move still uses one of
    // the 200, but also lets a second pass for the board to settle.
    for (int moves = 0; moves < 200 && !level->won() && !level->levelOver(); ++moves) {
        frames(1.0f);
        if (!level->scene())
            continue;
        std::vector<ChainLink> plan = BoardBot::bestMove(*level->scene(), 400);
        if (plan.empty())
            continue;
        // The last sphere is clicked twice: that completes the chain.
        plan.push_back(plan.back());
        // A plan of three spheres gives four clicks. For the repeated one the pointer is already
        // in place if the d-pad got it there, and that counts as another d-pad arrival.
        for (const ChainLink& link : plan) {
            // Adding a half rounds to the nearest pixel, 123.6 to 124, where a plain cast would
            // cut down to 123.
            pointTo(int(link.ball->x() + 0.5f), int(link.ball->y() + 0.5f), 6);
            button(SDL_CONTROLLER_BUTTON_A);
            manager->collectRetired();
        }
    }
    ASSERT_TRUE(level->won());
    // Most spheres are reached by the d-pad alone.
    EXPECT_GT(byDpad, 3 * byStick) << byDpad << " by the d-pad, " << byStick << " by the stick";

    // The results dialog's button, reached and pressed, returns to quick play.
    frames(float(setting(Setting::LevelResults_AppearDelay)) / 1000.0f + 0.5f);
    // The dialog only comes up after its delay setting, given in milliseconds, hence the wait of
    // that long plus half a second.
    ASSERT_NE(level->modalWindow(), nullptr);
    const std::vector<PointerPoint> results = targets();
    ASSERT_FALSE(results.empty());
    pointTo(results.back().x, results.back().y, 10);
    button(SDL_CONTROLLER_BUTTON_A);
    manager->collectRetired();
    EXPECT_EQ(manager->currentState(), manager->findState(GameStateId::GameStateQuickPlay));
}

TEST_F(PadPlayTest, QuickCursorStillDrawsTheGameCursorWhileTheControllerMovesIt) {
    manager->cursor().setQuick(true);
    manager->host().startLevel(
        std::make_unique<QuickplayLevelContext>(*manager, manager->services().screens(), 0));
    manager->collectRetired();
    frames(1.0f);
    EXPECT_FALSE(manager->cursor().isShown());
    // Remembered as the baseline: showing the game cursor must lower the window's counter by
    // exactly one, and hiding it must bring the same value back.
    const int hidden = window.cursorCounter;
    // If this press warps the pointer, WarpEcho sends a motion event back during the call. That
    // echo must not pass for the player's mouse, or the cursor would be hidden again already.
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_TRUE(manager->cursor().isShown());
    EXPECT_EQ(window.cursorCounter, hidden - 1);
    // The mouse moved by the player: the system cursor alone again.
    SDL_Event motion;
    // This motion has no warp behind it, which is what sets it apart from an echo.
    std::memset(&motion, 0, sizeof(motion));
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 123;
    motion.motion.y = 321;
    translator.translate(motion);
    EXPECT_FALSE(manager->cursor().isShown());
    EXPECT_EQ(window.cursorCounter, hidden);
}

} // namespace
} // namespace lv::test
