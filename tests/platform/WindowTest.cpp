// The SDL window under the dummy video driver (set by the test runner; set here too
// so the binary can be run by hand).
#include "platform/Window.h"
#include "platform/LanternIcon.h"
#include "platform/Log.h"
#include "platform/MessageBoxRecorder.h"

#include "TestSupport.h"

#include <SDL.h>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace lv {
namespace {

class ScriptedListener : public WindowListener {
public:
    explicit ScriptedListener(Window*& window) : window_(window) {}
    bool isFullscreen() const override { return false; }
    void onCreate() override {
        order.push_back("create");
        if (closeInCreate)
            window_->postClose();
    }
    void onClose() override { order.push_back("close"); }
    void onDestroy() override {
        order.push_back("destroy");
        handleAtDestroy = window_->nativeHandle();
    }
    void onIdle() override {
        ++idles;
        if (idles == 3 && !closeInCreate) {
            // From another thread, as the loader would.
            std::thread([w = window_] { w->postClose(); }).join();
        }
        if (idles > 1000)
            window_->postClose(); // a safety net if the close got lost
    }

    bool closeInCreate = false;
    std::vector<std::string> order;
    int idles = 0;
    void* handleAtDestroy = nullptr;

private:
    Window*& window_;
};

class WindowTest : public ::testing::Test {
protected:
    test::ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
};

TEST_F(WindowTest, CloseRequestedDuringCreateEndsTheLoopInOrder) {
    Window* window = nullptr;
    ScriptedListener listener(window);
    listener.closeInCreate = true;
    Window w(listener);
    window = &w;
    ASSERT_TRUE(w.create("Lanternvale Divarir", false));
    ASSERT_EQ(listener.order.size(), 1u); // the close waits for the loop
    int width = 0, height = 0;
    w.clientSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_FALSE(w.isMinimized());
    EXPECT_EQ(w.run(), 0);
    EXPECT_EQ(listener.order, (std::vector<std::string>{"create", "close", "destroy"}));
    EXPECT_NE(listener.handleAtDestroy, nullptr); // the window still exists during onDestroy
    EXPECT_EQ(w.nativeHandle(), nullptr);
}

TEST_F(WindowTest, IdleRunsUntilACloseIsPostedFromAnotherThread) {
    Window* window = nullptr;
    ScriptedListener listener(window);
    Window w(listener);
    window = &w;
    ASSERT_TRUE(w.create("Lanternvale Divarir", false));
    EXPECT_EQ(w.run(), 0);
    EXPECT_GE(listener.idles, 3);
    EXPECT_LT(listener.idles, 1000);
    EXPECT_EQ(listener.order.back(), "destroy");
}

TEST_F(WindowTest, FullscreenRoundTripReturnsTo800By600) {
    Window* window = nullptr;
    ScriptedListener listener(window);
    Window w(listener);
    window = &w;
    ASSERT_TRUE(w.create("Lanternvale Divarir", true));
    int dw = 0, dh = 0;
    EXPECT_TRUE(w.desktopSize(dw, dh));
    EXPECT_GT(dw, 0);
    EXPECT_TRUE(w.setFullscreen(false));
    int width = 0, height = 0;
    w.clientSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_TRUE(w.setFullscreen(true));
}

// The dummy display is 1024 x 768: only 1x fits, and a remembered size must fit too.
TEST_F(WindowTest, OpensAtTheRememberedSizeReturnsToTheResizedOneFromFullscreen) {
    struct Case {
        WindowSize remembered;
        int width, height;
    } cases[] = {
        {{}, 800, 600},         {{1000, 700}, 1000, 700},
        {{0, 0}, 800, 600},     {{2400, 1800}, 800, 600}, // does not fit this desktop
        {{100, 100}, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.remembered.width << "x" << c.remembered.height);
        Window* window = nullptr;
        ScriptedListener listener(window);
        listener.closeInCreate = true;
        Window w(listener);
        window = &w;
        ASSERT_TRUE(w.create("Lanternvale Divarir", false, c.remembered));
        int width = 0, height = 0;
        w.clientSize(width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // The player drags the window to another size.
        SDL_SetWindowSize(static_cast<SDL_Window*>(w.nativeHandle()), 900, 675);
        EXPECT_TRUE(w.setFullscreen(true));
        EXPECT_EQ(w.windowedSize().width, 900);
        EXPECT_TRUE(w.setFullscreen(false));
        w.clientSize(width, height);
        EXPECT_EQ(width, 900);
        EXPECT_EQ(height, 675);
        EXPECT_EQ(w.run(), 0);
        // Still known once the window is gone, for the next start.
        EXPECT_EQ(w.windowedSize().width, 900);
        EXPECT_EQ(w.windowedSize().height, 675);
    }
}

class PointerListener : public WindowListener {
public:
    bool isFullscreen() const override { return false; }
    void onIdle() override {
        int x = 0, y = 0;
        window->pointerPosition(x, y);
        ys.push_back(y);
        if (ys.size() == 1) {
            SDL_Event leave;
            std::memset(&leave, 0, sizeof(leave));
            leave.type = SDL_WINDOWEVENT;
            leave.window.event = SDL_WINDOWEVENT_LEAVE;
            SDL_PushEvent(&leave);
        } else if (ys.size() == 2) {
            window->postClose();
        }
    }
    Window* window = nullptr;
    std::vector<int> ys;
};

TEST_F(WindowTest, PointerThatLeftWithoutAGlobalPositionCountsAsAbove) {
    PointerListener listener;
    Window w(listener);
    listener.window = &w;
    ASSERT_TRUE(w.create("Lanternvale Divarir", false));
    w.run();
    ASSERT_GE(listener.ys.size(), 2u);
    EXPECT_GE(listener.ys[0], 0);
    EXPECT_EQ(listener.ys[1], -1);
}

TEST_F(WindowTest, NoVideoMeansNoWindow) {
    test::ScopedEnv video("SDL_VIDEODRIVER", "no-such-driver");
    Window* window = nullptr;
    ScriptedListener listener(window);
    Window w(listener);
    window = &w;
    LogCapture capture;
    EXPECT_FALSE(w.create("Lanternvale Divarir", false));
    EXPECT_TRUE(listener.order.empty());
    EXPECT_EQ(w.run(), 0);
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_EQ(capture.lines()[0].rfind(u"Window::create() - ", 0), 0u);
}

TEST(Cursor, ShowCounterNestsHidesAndShows) {
    // Game cursor shown, pointer leaves, game cursor hidden while outside, pointer
    // returns, game cursor shown again.
    const int start = showCursor(true) - 1;
    showCursor(false);
    EXPECT_EQ(showCursor(false), start - 1); // hidden
    EXPECT_EQ(showCursor(true), start);      // pointer outside: visible
    EXPECT_EQ(showCursor(true), start + 1);  // hideGameCursor while outside
    EXPECT_EQ(showCursor(false), start);     // pointer returns: still visible
    EXPECT_EQ(showCursor(false), start - 1); // game cursor again
    showCursor(true);
}

TEST(MessageBox, HeadlessBoxesGoToTheLogWithTheDefaultAnswer) {
    test::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    LogCapture capture;
    EXPECT_EQ(messageBox(u"Failed to create window", u"Error", MessageIcon::Error), MessageAnswer::Ok);
    EXPECT_EQ(messageBox(u"\u0423\u0434\u0430\u043B\u0438\u0442\u044C?", u"Randomize?",
                         MessageIcon::Information, MessageButtons::YesNoCancel),
              MessageAnswer::Cancel);
    EXPECT_EQ(messageBox(u"x", u"y", MessageIcon::None, MessageButtons::OkCancel), MessageAnswer::Cancel);
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"messageBox() - Error: Failed to create window");
}

TEST(MessageBox, RecorderSeesEveryBoxAndAnswers) {
    std::vector<RecordedMessageBox> seen;
    {
        MessageBoxRecorder recorder(MessageAnswer::No);
        EXPECT_EQ(messageBox(u"Q?", u"Randomize?", MessageIcon::Information, MessageButtons::YesNoCancel),
                  MessageAnswer::No);
        recorder.setAnswer(MessageAnswer::Yes);
        EXPECT_EQ(messageBox(u"Q2?", u"Randomize?"), MessageAnswer::Yes);
        seen = recorder.boxes();
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, u"Q?");
    EXPECT_EQ(seen[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(seen[1].icon, MessageIcon::None);
    // Without the recorder the headless path answers again.
    test::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    LogCapture capture;
    EXPECT_EQ(messageBox(u"after", u"Warning", MessageIcon::Warning, MessageButtons::OkCancel),
              MessageAnswer::Cancel);
    EXPECT_EQ(capture.lines().size(), 1u);
}

// Rules that ask the player link no window system: the windowing layer plugs its box in,
// and a box it cannot show falls back to the log like any headless one.
TEST(MessageBox, TheSystemBoxAnswersUnlessItCannotShowOne) {
    static std::optional<MessageAnswer> answer;
    static int asked = 0;
    setSystemMessageBox([](std::u16string_view, std::u16string_view, MessageIcon, MessageButtons) {
        ++asked;
        return answer;
    });
    LogCapture capture;
    answer = MessageAnswer::No;
    EXPECT_EQ(messageBox(u"Q?", u"Randomize?", MessageIcon::None, MessageButtons::YesNoCancel),
              MessageAnswer::No);
    EXPECT_TRUE(capture.lines().empty());
    answer.reset();
    EXPECT_EQ(messageBox(u"Q?", u"Randomize?", MessageIcon::None, MessageButtons::YesNoCancel),
              MessageAnswer::Cancel);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], u"messageBox() - Randomize?: Q?");
    {
        MessageBoxRecorder recorder(MessageAnswer::Yes); // a sink comes before the system box
        EXPECT_EQ(messageBox(u"Q?", u"Randomize?"), MessageAnswer::Yes);
    }
    EXPECT_EQ(asked, 2);

    // The window system's own box under the test driver: nothing shown, the log has it.
    test::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    installSystemMessageBox();
    EXPECT_EQ(messageBox(u"x", u"Error", MessageIcon::Error), MessageAnswer::Ok);
    EXPECT_EQ(capture.lines().back(), u"messageBox() - Error: x");
    setSystemMessageBox(nullptr);
}

TEST(LanternIcon, OpaqueLanternOnAClearBackground) {
    const std::vector<uint32_t> icon = makeLanternIcon(32);
    ASSERT_EQ(icon.size(), 32u * 32u);
    EXPECT_EQ(icon[0] >> 24, 0u); // corners are clear
    EXPECT_EQ(icon[32 * 31 + 31] >> 24, 0u);
    const uint32_t centre = icon[32 * 17 + 16];
    EXPECT_EQ(centre >> 24, 0xFFu);
    EXPECT_GT((centre >> 16) & 0xFF, centre & 0xFF); // warm: more red than blue
    // Light from the upper left, but the outline is symmetric.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(icon[size_t(y * 32 + x)] >> 24 == 0, icon[size_t(y * 32 + 31 - x)] >> 24 == 0);
    EXPECT_TRUE(makeLanternIcon(0).empty());
}

} // namespace
} // namespace lv

namespace lv {
namespace {

// Plays a controller through SDL's virtual joystick, one step per frame: plugged in,
// the stick pushed right, A pressed and released, B, the d-pad, then unplugged.
class PadListener : public WindowListener {
public:
    bool isFullscreen() const override { return false; }
    void onKeyDown(uint32_t vk) override { calls.push_back("down " + std::to_string(vk)); }
    void onKeyUp(uint32_t vk) override { calls.push_back("up " + std::to_string(vk)); }
    void onLButtonDown(int x, int y) override {
        presses.push_back({x, y});
        calls.push_back("ldown");
    }
    void onLButtonUp(int, int) override { calls.push_back("lup"); }
    void onMouseMove(int x, int y) override { moves.push_back({x, y}); }
    void onControllerInUse(bool inUse) override { calls.push_back(inUse ? "pad" : "mouse"); }
    bool padStepTarget(int, int, int dx, int dy, int& toX, int& toY) override {
        calls.push_back("step " + std::to_string(dx) + "," + std::to_string(dy));
        toX = 100;
        toY = 200;
        return true;
    }
    void onIdle() override {
        ++frame;
        SDL_Joystick* pad = joystick();
        switch (frame) {
        case 1:
            device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
            break;
        case 3:
            if (pad)
                SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
            break;
        case 30:
            if (pad) {
                SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
                SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
            }
            break;
        case 32:
            if (pad)
                SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
            break;
        case 34:
            if (pad)
                SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
            break;
        case 36:
            if (pad) {
                SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
                SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
            }
            break;
        case 38:
            if (pad)
                SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0);
            break;
        case 40:
            if (pad) {
                // Unplugged with A held: the press must not stay down.
                SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
            }
            break;
        case 42:
            SDL_JoystickDetachVirtual(device);
            break;
        case 45:
            window->postClose();
            break;
        default:
            break;
        }
        // Frames of a steady 60 per second, whatever the machine does.
        SDL_Delay(16);
    }
    SDL_Joystick* joystick() const {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickIsVirtual(i))
                return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        return nullptr;
    }

    Window* window = nullptr;
    int frame = 0;
    int device = -1;
    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> moves;
    std::vector<std::pair<int, int>> presses;
};

TEST_F(WindowTest, VirtualControllerPlugsInMovesClicksAndUnplugs) {
    PadListener listener;
    Window w(listener);
    listener.window = &w;
    ASSERT_TRUE(w.create("Lanternvale Divarir", false));
    w.run();
    ASSERT_GE(listener.device, 0) << SDL_GetError();
    // The stick glided the pointer right, in several frames, never left or down.
    ASSERT_GE(listener.moves.size(), 3u);
    size_t glide = 1;
    for (; glide < listener.moves.size() && listener.moves[glide].second == listener.moves[0].second; ++glide)
        EXPECT_GT(listener.moves[glide].first, listener.moves[glide - 1].first);
    ASSERT_GE(glide, 3u);
    // A clicks where the stick left the pointer, and where the d-pad put it.
    ASSERT_EQ(listener.presses.size(), 2u);
    EXPECT_EQ(listener.presses[0], listener.moves[glide - 1]);
    EXPECT_EQ(listener.presses[1], std::make_pair(100, 200));
    const std::vector<std::string> expected = {"pad",   "ldown",    "lup",   "down 27",
                                               "up 27", "step 0,1", "ldown", "lup"};
    EXPECT_EQ(listener.calls, expected);
    // The d-pad's step warped the pointer to its target.
    EXPECT_EQ(listener.moves.back(), std::make_pair(100, 200));
}

} // namespace
} // namespace lv
