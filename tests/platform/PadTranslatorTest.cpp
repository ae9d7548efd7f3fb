// Controller events into the game's ordinary input, fed with hand-built SDL events: the
// pointer warps the window system answers with motion events, A as the left button, B
// and Start as keys, plugging in and out, and nothing while another window is in front.
#include "platform/VirtualKeys.h"
#include "platform/sdl/EventTranslator.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lv {
namespace {

class PadListener : public WindowListener {
public:
    std::vector<std::string> calls;
    uint32_t startKey = VK_RETURN;
    PointerPoint stepTo{100, 120};

    bool isFullscreen() const override { return false; }
    void onKeyDown(uint32_t vk) override { calls.push_back("down " + hex(vk)); }
    void onKeyUp(uint32_t vk) override { calls.push_back("up " + hex(vk)); }
    void onChar(char16_t c, uint32_t) override { calls.push_back("char " + hex(c)); }
    void onLButtonDown(int x, int y) override { calls.push_back("ldown " + at(x, y)); }
    void onLButtonUp(int x, int y) override { calls.push_back("lup " + at(x, y)); }
    void onMouseMove(int x, int y) override { calls.push_back("move " + at(x, y)); }
    void onControllerInUse(bool inUse) override { calls.push_back(inUse ? "pad" : "mouse"); }
    uint32_t padStartKey() override { return startKey; }
    bool padStepTarget(int x, int y, int dx, int dy, int& toX, int& toY) override {
        calls.push_back("step from " + at(x, y) + " by " + at(dx, dy));
        toX = stepTo.x;
        toY = stepTo.y;
        return true;
    }
    std::vector<std::string> take() { return std::exchange(calls, {}); }

private:
    static std::string hex(unsigned v) {
        char buf[16];
        std::snprintf(buf, sizeof(buf), "%02X", v);
        return buf;
    }
    static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

// Answers every warp with the motion event the window system would send.
class EchoHost : public EventTranslatorHost {
public:
    EventTranslator* translator = nullptr;
    std::vector<std::string> log;
    int width = 800, height = 600;

    void openController(int index) override { log.push_back("open " + std::to_string(index)); }
    void closeController(int32_t id) override { log.push_back("close " + std::to_string(id)); }
    void clientSize(int& w, int& h) const override {
        w = width;
        h = height;
    }
    void warpPointer(int x, int y) override {
        SDL_Event e;
        std::memset(&e, 0, sizeof(e));
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        translator->translate(e);
    }
};

SDL_Event padButton(SDL_GameControllerButton button, bool down, int32_t which = 7) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which;
    e.cbutton.button = uint8_t(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}
SDL_Event padAxis(SDL_GameControllerAxis axis, int16_t value, int32_t which = 7) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = uint8_t(axis);
    e.caxis.value = value;
    return e;
}
SDL_Event device(uint32_t type, int32_t which) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = type;
    e.cdevice.which = which;
    return e;
}
SDL_Event motion(int x, int y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event focus(bool gained) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

class PadTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override { host.translator = &translator; }
    void send(const SDL_Event& e) { translator.translate(e); }
    void press(SDL_GameControllerButton b) {
        send(padButton(b, true));
        send(padButton(b, false));
    }

    PadListener listener;
    EchoHost host;
    EventTranslator translator{listener, &host};
};

TEST_F(PadTranslatorTest, ButtonsAreTheLeftButtonEscAndTheScreensStartKey) {
    send(motion(300, 200));
    listener.take();
    press(SDL_CONTROLLER_BUTTON_A);
    press(SDL_CONTROLLER_BUTTON_B);
    listener.startKey = VK_ESCAPE;
    send(padButton(SDL_CONTROLLER_BUTTON_START, true));
    // The release lets go of the key the press gave, whatever the screen says now.
    listener.startKey = VK_RETURN;
    send(padButton(SDL_CONTROLLER_BUTTON_START, false));
    press(SDL_CONTROLLER_BUTTON_START);
    // Buttons without a meaning do nothing.
    press(SDL_CONTROLLER_BUTTON_Y);
    const std::vector<std::string> expected = {
        "pad",     "ldown 300,200", "lup 300,200", "down 1B", "char 1B", "up 1B",
        "down 1B", "char 1B",       "up 1B",       "down 0D", "char 0D", "up 0D",
    };
    EXPECT_EQ(listener.take(), expected);
    EXPECT_TRUE(translator.controllerInUse());
}

TEST_F(PadTranslatorTest, StickGlidesThePointerAndTheMouseTakesOver) {
    send(motion(790, 300));
    listener.take();
    translator.advancePads(1000);
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    translator.advancePads(1050);
    std::vector<std::string> calls = listener.take();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "pad");
    // Right is clamped at the window's edge; up moved by the starting speed.
    EXPECT_EQ(calls[1].rfind("move 799,", 0), 0u) << calls[1];
    const int y = std::stoi(calls[1].substr(calls[1].find(',') + 1));
    EXPECT_LT(y, 300);
    EXPECT_GT(y, 300 - int(PadStick::kStartSpeed * 0.05f));

    // Its own motion events keep the controller in use; the mouse's end it.
    for (uint32_t t = 1066; t < 1400; t += 16)
        translator.advancePads(t);
    EXPECT_TRUE(translator.controllerInUse());
    send(motion(200, 200));
    EXPECT_FALSE(translator.controllerInUse());
    calls = listener.take();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "mouse");
    EXPECT_EQ(calls.back(), "move 200,200");

    // A centred stick leaves the pointer alone.
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 2000));
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -2000));
    translator.advancePads(1500);
    EXPECT_TRUE(listener.take().empty());
}

TEST_F(PadTranslatorTest, DPadStepsToTheTargetTheScreenNames) {
    send(motion(400, 300));
    listener.take();
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    listener.stepTo = {640, 480};
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_A);
    const std::vector<std::string> expected = {
        "pad",
        "step from 400,300 by -1,0",
        "move 100,120",
        "step from 100,120 by 0,-1",
        "step from 100,120 by 0,1",
        "move 640,480",
        "ldown 640,480",
        "lup 640,480",
    };
    EXPECT_EQ(listener.take(), expected);
}

TEST_F(PadTranslatorTest, DPadHeldDownStepsAgainAfterADelay) {
    send(motion(400, 300));
    translator.advancePads(1000);
    send(padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    const auto steps = [&] {
        int n = 0;
        for (const std::string& call : listener.take())
            n += call.rfind("step", 0) == 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(steps(), 1);
    // Frames of 10 ms up to the given tick.
    uint32_t now = 1000;
    const auto advanceTo = [&](uint32_t until) {
        for (; now < until; translator.advancePads(now))
            now = std::min(now + 10, until);
    };
    // Nothing more until the delay has passed, then one step a period.
    const uint32_t delay = uint32_t(EventTranslator::kStepRepeatDelay * 1000.0f);
    const uint32_t period = uint32_t(EventTranslator::kStepRepeatPeriod * 1000.0f);
    advanceTo(1000 + delay - 10);
    EXPECT_EQ(steps(), 0);
    advanceTo(1000 + delay + 5);
    EXPECT_EQ(steps(), 1);
    advanceTo(1000 + delay + 5 + 2 * period);
    EXPECT_EQ(steps(), 2);
    // Released: no more.
    send(padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
    advanceTo(1000 + delay + 5 + 6 * period);
    EXPECT_EQ(steps(), 0);
}

TEST_F(PadTranslatorTest, PluggingInOpensAndUnpluggingReleasesWhatWasHeld) {
    send(device(SDL_CONTROLLERDEVICEADDED, 0));
    send(motion(50, 60));
    listener.take();
    send(padButton(SDL_CONTROLLER_BUTTON_A, true));
    // A second controller's A while the first holds it changes nothing.
    send(padButton(SDL_CONTROLLER_BUTTON_A, true, 8));
    send(padButton(SDL_CONTROLLER_BUTTON_A, false, 8));
    send(device(SDL_CONTROLLERDEVICEREMOVED, 7));
    const std::vector<std::string> expected = {"pad", "ldown 50,60", "lup 50,60"};
    EXPECT_EQ(listener.take(), expected);
    EXPECT_EQ(host.log, (std::vector<std::string>{"open 0", "close 7"}));
    // The other controller clicks on its own now.
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"ldown 50,60", "lup 50,60"}));
}

TEST_F(PadTranslatorTest, NothingWhileAnotherWindowHasTheKeyboard) {
    send(motion(400, 300));
    send(padButton(SDL_CONTROLLER_BUTTON_A, true));
    send(focus(false));
    listener.take();
    // The release came while away; the next press is a fresh one.
    send(padButton(SDL_CONTROLLER_BUTTON_A, false));
    press(SDL_CONTROLLER_BUTTON_B);
    send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    translator.advancePads(0);
    translator.advancePads(100);
    EXPECT_TRUE(listener.take().empty());
    send(focus(true));
    listener.take();
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"ldown 400,300", "lup 400,300"}));
    // The stick held meanwhile moves the pointer once the window is back.
    translator.advancePads(116);
    std::vector<std::string> calls = listener.take();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("move 4", 0), 0u) << calls[0];
}

} // namespace
} // namespace lv
