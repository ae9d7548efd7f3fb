// The frame loop: time step, frame cap, idle sleeps, pointer and system cursor.
#include "ManagerFixture.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lv::test {
namespace {

// Drives the manager's frame loop on a fake clock and a fake window, so that time moves only as a
// test or the loop itself moves it. The set-up makes a fake state current and runs one frame,
// which gives later frames a previous one to measure from. Tests then change the clock, the window
// or the settings, run frames, and read the outcome from the state's recorded time steps, the
// clock's recorded sleeps, the manager or the window.
class FrameLoopTest : public ManagerFixture {
protected:
    // Runs one frame that started `ms` after the previous one (sleeps of the previous
    // frame do not count: the test sets the clock itself).
    float frameAfter(uint32_t ms) {
        uint32_t last = clock.now;
        // Emptied first, so that a frame without an update cannot return an older step.
        state->dts.clear();
        clock.now = last + ms;
        manager->runFrame();
        // -1 stands for "no normal update". It cannot be mistaken for a step, since those are
        // never below 0.002. A paused frame gives -1 too, because its step goes to pausedDts.
        return state->dts.empty() ? -1.0f : state->dts.back();
    }
    void SetUp() override {
        // The base set-up comes first: the lines below need its manager.
        ManagerFixture::SetUp();
        state = &addState(GameStateId::GameStateLevel);
        manager->host().switchState(GameStateId::GameStateLevel);
        manager->collectRetired();
        manager->runFrame();
    }
    FakeState* state = nullptr;
};

// Between the limits the interval passes unchanged (40 ms gives 0.04). Above 100 ms it is cut to
// 0.1, and 1 or 0 ms is raised to 0.002, so a step is never zero.
TEST_F(FrameLoopTest, TimeStepIsClampedToTwoMillisecondsAndOneTenth) {
    struct Case {
        uint32_t ms;
        float dt;
    } cases[] = {{500, 0.1f}, {101, 0.1f}, {100, 0.1f}, {40, 0.04f}, {2, 0.002f}, {1, 0.002f}, {0, 0.002f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(frameAfter(c.ms), c.dt) << c.ms << " ms";
        // frameTime() must report the limited step the state received, not the raw interval.
        EXPECT_FLOAT_EQ(manager->frameTime(), c.dt) << c.ms << " ms";
    }
}

TEST_F(FrameLoopTest, MillisecondCounterWrapGivesTheShortRealInterval) {
    // 16 ms before the 32-bit counter wraps, and then 16 ms after: 0x10 - 0xFFFFFFF0 is 0x20 in
    // unsigned 32-bit arithmetic, so 32 ms. A wider or signed reading would end at one of the
    // step's limits instead.
    clock.now = 0xFFFFFFF0u;
    manager->events().resume(); // takes the clock as the last frame's time
    clock.now = 0x00000010u;
    state->dts.clear();
    manager->runFrame();
    ASSERT_EQ(state->dts.size(), 1u);
    EXPECT_FLOAT_EQ(state->dts[0], 0.032f);
}

// Frames that take `workMs` each settle at a rate near the cap (the debt's decay lets
// them run slightly fast) and the debt itself stops moving.
void expectSettlesNear(FakeClock& clock, GameManager& manager, uint32_t workMs, float cap) {
    std::vector<uint32_t> frameStarts;
    std::vector<float> debts;
    for (int i = 0; i < 400; ++i) {
        // Taken before the work is added, so the distance between two starts covers both the work
        // and the loop's own sleep.
        frameStarts.push_back(clock.now);
        clock.now += workMs;
        manager.runFrame();
        debts.push_back(manager.frameSleepDebt());
    }
    // 101 starts enclose 100 intervals: of 400 frames, those from index 299 to 399. The earlier
    // ones are left out as settling time.
    const double seconds = double(frameStarts.back() - frameStarts[frameStarts.size() - 101]) / 1000.0;
    const double fps = 100.0 / seconds;
    // With a cap of 70 the accepted range is 67.9 to 80.5 frames per second, wider above because
    // of the decay.
    EXPECT_GE(fps, cap * 0.97) << "work " << workMs << " ms";
    EXPECT_LE(fps, cap * 1.15) << "work " << workMs << " ms";
    const auto [lo, hi] = std::minmax_element(debts.end() - 100, debts.end());
    EXPECT_LT(*hi - *lo, 0.002f) << "work " << workMs << " ms";
    // A debt still above zero means the loop is holding frames back, not merely keeping up.
    EXPECT_GT(*lo, 0.0f);
}

TEST_F(FrameLoopTest, SleepDebtHoldsTheStateCap) {
    // Each amount of work is shorter than a frame at the cap (1000 / 70, about 14.3 ms), so there
    // is time left to sleep. The manager is shared, so a later run starts with the debt of the one
    // before.
    for (uint32_t work : {0u, 3u, 8u})
        expectSettlesNear(clock, *manager, work, GameState::kDefaultMaxFps);
}

TEST_F(FrameLoopTest, SlowFramesNeverSleep) {
    // Drops what the set-up's frame may have slept.
    clock.sleeps.clear();
    for (int i = 0; i < 50; ++i)
        frameAfter(30); // 33 fps, slower than the cap of 70
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_LE(manager->frameSleepDebt(), 0.0f);
}

TEST_F(FrameLoopTest, MinimisedOrInactiveFullscreenOnlySleeps) {
    window.minimized = true;
    clock.sleeps.clear();
    EXPECT_EQ(frameAfter(20), -1.0f);
    // The braces make a list of one sleep of 50 ms, not 50 entries.
    EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{50});

    // Restored so that the next skipped frame can only come from being fullscreen and inactive.
    window.minimized = false;
    manager->host().switchDisplayMode(true);
    manager->events().setActive(false);
    clock.sleeps.clear();
    EXPECT_EQ(frameAfter(20), -1.0f);
    EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{50});

    // Inactive but windowed keeps drawing (the paused frame).
    manager->host().switchDisplayMode(false);
    // Being inactive does not by itself pause: a value other than -1 means the state got its
    // normal update.
    EXPECT_NE(frameAfter(20), -1.0f);
}

TEST_F(FrameLoopTest, StoppedManagerDoesNothing) {
    manager->stopRunning();
    clock.sleeps.clear();
    EXPECT_EQ(frameAfter(20), -1.0f);
    // Unlike a minimised window, a stopped manager does not even sleep.
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(FrameLoopTest, PausedStateGetsUpdatePaused) {
    manager->events().pause();
    frameAfter(20);
    EXPECT_TRUE(state->dts.empty());
    // frameAfter() does not clear pausedDts, so this also shows that the set-up's frame was not a
    // paused one.
    EXPECT_EQ(state->pausedDts.size(), 1u);
}

TEST_F(FrameLoopTest, TheMainMenusFirstFrameIsLoggedOnce) {
    addState(GameStateId::GameStateMainMenu);
    LogCapture capture;
    auto logged = [&] {
        const auto lines = capture.lines();
        return std::count(lines.begin(), lines.end(), u"Main menu: first frame");
    };
    frameAfter(20);
    EXPECT_EQ(logged(), 0);
    // Start-up's end: the menu becomes current between frames and draws the next one.
    manager->host().switchState(GameStateId::GameStateMainMenu);
    // The switch alone logs nothing; the line comes with the menu's first frame.
    EXPECT_EQ(logged(), 0);
    manager->collectRetired();
    frameAfter(20);
    EXPECT_EQ(logged(), 1);
    // Later visits to the menu are not start-up.
    for (GameStateId id : {GameStateId::GameStateLevel, GameStateId::GameStateMainMenu}) {
        manager->host().switchState(id);
        manager->collectRetired();
        frameAfter(20);
    }
    EXPECT_EQ(logged(), 1);
}

TEST(FrameLoopNoStateTest, LoopRunsAndCapsWithoutAnyState) {
    FakeClock clock;
    FakeShellWindow window;
    GameManager manager(window, clock, ServicesConfig{});
    std::vector<uint32_t> starts;
    for (int i = 0; i < 400; ++i) {
        starts.push_back(clock.now);
        // No work is added here, so the starts move apart only by what the loop sleeps.
        manager.runFrame();
    }
    const double fps = 100.0 / (double(starts.back() - starts[starts.size() - 101]) / 1000.0);
    EXPECT_GE(fps, GameManager::kNoStateMaxFps * 0.97);
    EXPECT_LE(fps, GameManager::kNoStateMaxFps * 1.15);
}

TEST_F(FrameLoopTest, PointerIsConvertedIntoVirtualPixels) {
    struct Case {
        GameManager::Viewport viewport;
        int x, y;
        int vx, vy;
    } cases[] = {
        {{0, 0, 800, 600}, 400, 300, 400, 300},
        {{0, 0, 800, 600}, 0, -20, 0, -20},
        {{240, 0, 1440, 1080}, 240 + 720, 540, 400, 300},
        {{240, 0, 1440, 1080}, 100, 1079, -78, 599}, // in the bar: rounded down, outside
        {{0, 0, 1600, 1200}, 3, 3, 1, 1},
    };
    // The 1440x1080 picture is 1.8 times the virtual 800x600 and starts at x = 240. So x = 960
    // gives 720 / 1.8 = 400, and x = 100 gives -140 / 1.8 = -77.8, which becomes -78; cutting off
    // the fraction would give -77. Positions outside the picture are kept, not clamped to its
    // edge.
    for (const Case& c : cases) {
        manager->setViewport(c.viewport);
        window.pointerX = c.x;
        window.pointerY = c.y;
        frameAfter(20);
        EXPECT_EQ(manager->cursor().x(), c.vx) << c.x << "," << c.y;
        EXPECT_EQ(manager->cursor().y(), c.vy) << c.x << "," << c.y;
    }
}

TEST_F(FrameLoopTest, EmptyViewportKeepsTheLastPointerPosition) {
    window.pointerX = 100;
    window.pointerY = 200;
    frameAfter(20);
    // A viewport without size offers no scale to convert with, so the frame must leave the cursor
    // where it was.
    manager->setViewport({0, 0, 0, 0});
    window.pointerX = 700;
    window.pointerY = 500;
    frameAfter(20);
    EXPECT_EQ(manager->cursor().x(), 100);
    EXPECT_EQ(manager->cursor().y(), 200);
    int vx = 0, vy = 0;
    EXPECT_FALSE(manager->toVirtual(1, 1, vx, vy));
}

// Pointer paths over the title bar (y < 0) and back, with the system cursor's show
// counter checked after every step: visible while >= 0.
TEST_F(FrameLoopTest, SystemCursorFollowsThePointerOutOfThePicture) {
    enum Step { ShowGame, HideGame, QuickOn, QuickOff, Leave, Return, PadOn, PadOff };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // One expected value per step, in the same order.
        std::vector<int> counters;
    } cases[] = {
        {"leave and return with the game cursor", {ShowGame, Leave, Return}, {-1, 0, -1}},
        {"quick cursor never changes it", {QuickOn, ShowGame, Leave, Return, HideGame}, {0, 0, 0, 0, 0}},
        {"hidden while outside stays visible on return",
         {ShowGame, Leave, HideGame, Return, ShowGame},
         {-1, 0, 1, 0, -1}},
        {"quick cursor on while shown makes it visible",
         {ShowGame, QuickOn, QuickOff, ShowGame},
         {-1, 0, 0, -1}},
        {"no game cursor: leaving changes nothing", {Leave, Return}, {0, 0}},
        {"a controller draws the game cursor despite the quick cursor",
         {QuickOn, ShowGame, PadOn, PadOff, PadOn, HideGame, PadOff},
         {0, 0, -1, 0, -1, 0, 0}},
        {"a controller in use before the screen asks for the cursor",
         {QuickOn, PadOn, ShowGame, QuickOff, ShowGame},
         {0, 0, -1, 0, -1}},
        {"a controller changes nothing without the quick cursor", {ShowGame, PadOn, PadOff}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh counter and cursor. The base set-up is called directly, so no
        // fake state is added and `state` is not renewed: this test must not use it.
        TearDown();
        window = FakeShellWindow();
        ManagerFixture::SetUp();
        std::vector<int> counters;
        for (Step step : c.steps) {
            switch (step) {
            case ShowGame:
                manager->cursor().show();
                break;
            case HideGame:
                manager->cursor().hide();
                break;
            case QuickOn:
                manager->cursor().setQuick(true);
                break;
            case QuickOff:
                manager->cursor().setQuick(false);
                break;
            case PadOn:
            case PadOff:
                manager->cursor().setControllerInUse(step == PadOn);
                break;
            case Leave:
                // Moving the pointer has no effect until a frame reads it, hence the runFrame()
                // after it.
                window.pointerY = -10;
                manager->runFrame();
                break;
            case Return:
                window.pointerY = 10;
                manager->runFrame();
                break;
            }
            counters.push_back(window.cursorCounter);
        }
        // In the "hidden while outside" case, leaving and hiding each add one (-1, 0, 1), and
        // returning and showing each take one back (0, -1).
        EXPECT_EQ(counters, c.counters) << c.name;
    }
}

TEST_F(FrameLoopTest, ProfiledFrameLeavesItsStagesInTheSnapshot) {
    setSetting(Setting::EnableProfiler, 1);
    frameAfter(20);
    const auto& snapshot = manager->profileSnapshot();
    // Stops here on another size, since entries 0 and 5 are read next.
    ASSERT_EQ(snapshot.size(), 6u);
    EXPECT_EQ(std::u16string(snapshot[0].name), u"Frame");
    EXPECT_EQ(std::u16string(snapshot[5].name), u"Current state update");
    // Entry 0 is the whole frame; the five stages after it are its direct children.
    for (size_t i = 1; i < snapshot.size(); ++i) {
        EXPECT_EQ(snapshot[i].parent, 0);
        EXPECT_EQ(snapshot[i].depth, 1);
    }
    setSetting(Setting::EnableProfiler, 0);
    frameAfter(20);
    EXPECT_EQ(manager->profileSnapshot().size(), 6u); // the last profiled frame stays
}

} // namespace
} // namespace lv::test
