/*
 * Lets manager tests run without real time, a display or real levels. The fakes keep their answers
 * and what was asked of them in public fields, which a test sets before a call and reads after it,
 * and the hooks run a test's own code in the middle of a call. Several FakeStates can write to one
 * journal, so the order of calls across screens can be compared. That journal belongs to the test
 * and has to outlive the states, which hold it by reference.
 */
#pragma once
// Test doubles for the shell: a clock the test drives, a window that records what the
// manager asks of it, screens and level contexts that record their calls.
#include "app/GameManager.h"
#include "app/ShellWindow.h"
#include "contexts/GameState.h"
#include "contexts/LevelContext.h"
#include "platform/Clock.h"
#include "ui/GUIWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lv::test {

// The two time sources are independent: sleeping advances now, while counter moves only when a
// test changes it.
class FakeClock final : public Clock {
public:
    uint32_t nowMs() override { return now; }
    uint64_t perfCounter() override { return counter; }
    // One tick of counter is a millisecond, so raising it by 250 means a quarter of a second.
    uint64_t perfFrequency() override { return 1000; }
    // Sleeping moves time on, as a real sleep would.
    void sleepMs(uint32_t ms) override {
        sleeps.push_back(ms);
        now += ms;
    }
    uint32_t now = 1000;
    uint64_t counter = 0;
    std::vector<uint32_t> sleeps;
};

class FakeShellWindow final : public ShellWindow {
public:
    bool isMinimized() const override { return minimized; }
    void pointerPosition(int& x, int& y) const override {
        x = pointerX;
        y = pointerY;
    }
    void warpPointer(int x, int y) override {
        pointerX = x;
        pointerY = y;
    }
    // The request is recorded even when the answer is a failure, so a test can tell a refused
    // switch from one that was not tried.
    bool setFullscreen(bool fullscreen) override {
        modeRequests.push_back(fullscreen);
        return fullscreenWorks;
    }
    void postClose() override { ++closesPosted; }
    // Counts as the Win32 ShowCursor does and returns the new count: two hides from 0 give -1 and
    // -2, and then two shows are needed before the cursor is visible again.
    int showCursor(bool show) override { return cursorCounter += show ? 1 : -1; }
    bool isAltDown() const override { return altDown; }
    void raise() override { ++raises; }
    // Any non-null handle: the fake device does not look at it.
    void* nativeHandle() const override { return const_cast<int*>(&raises); }
    void clientSize(int& width, int& height) const override {
        width = clientWidth;
        height = clientHeight;
    }

    bool minimized = false;
    int pointerX = 0;
    int pointerY = 0;
    bool fullscreenWorks = true;
    bool altDown = false;
    // The client area as the window system has it; 0 x 0: unknown.
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<bool> modeRequests;
    int closesPosted = 0;
    int raises = 0;
    // The system cursor is visible while this is >= 0.
    int cursorCounter = 0;
};

// Records every call as one line, so tests compare whole sequences.
class FakeState final : public GameState {
public:
    FakeState(GameStateId id, std::vector<std::string>& journal) : GameState(id), journal_(journal) {}

    void onMouseMove(int x, int y) override { note("move", x, y); }
    void onDoubleClick(int x, int y) override { note("dbl", x, y); }
    void onLButtonDown(int x, int y) override { note("ldown", x, y); }
    // The line is written before the hook runs, so whatever the hook sets off appears after it in
    // the journal. activate and deactivate keep the same order.
    void onLButtonUp(int x, int y) override {
        note("lup", x, y);
        if (onLButtonUpHook)
            onLButtonUpHook();
    }
    void onRButtonDown(int x, int y) override { note("rdown", x, y); }
    void onRButtonUp(int x, int y) override { note("rup", x, y); }
    void onKeyDown(uint32_t key) override { note("keydown", int(key)); }
    void onKeyUp(uint32_t key) override { note("keyup", int(key)); }
    void onChar(char16_t c) override { note("char", int(c)); }
    bool canSwitchDisplayMode() override { return allowModeSwitch; }
    void onDisplayModeChanged() override { note("modechanged"); }
    void onResourcesLoaded() override { note("loaded"); }
    void activate(GameState* previous) override {
        // The other screen's id goes into the line, or -1 when there is none: the first screen to
        // start, with id 4, writes "4:activate -1".
        note("activate", previous ? int(previous->id()) : -1);
        if (onActivate)
            onActivate();
    }
    void deactivate(GameState* next) override {
        note("deactivate", next ? int(next->id()) : -1);
        if (onDeactivate)
            onDeactivate();
    }
    // The base class still does its part here and in onResume, so its real pause behaviour can be
    // tested through this fake.
    void onPause(bool fullscreen) override {
        note("pause");
        GameState::onPause(fullscreen);
    }
    // Does not reach the base class. A test that wants the base behaviour has to call
    // GameState::updatePaused by its qualified name.
    void updatePaused(float dt) override { pausedDts.push_back(dt); }
    void onResume() override {
        note("resume");
        GameState::onResume();
    }
    // Frame times go to their own list instead of the journal, so a comparison of the journal does
    // not depend on how many frames ran.
    void update(float dt) override {
        dts.push_back(dt);
        if (onUpdate)
            onUpdate();
    }

    bool allowModeSwitch = true;
    std::vector<float> dts;
    std::vector<float> pausedDts;
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
    std::function<void()> onUpdate;
    std::function<void()> onLButtonUpHook;

private:
    // -9999 marks an argument as absent, which leaves -1 free to be logged. For state 2, "move"
    // with 10 and 20 gives "2:move 10,20", and "loaded" alone gives "2:loaded".
    void note(const char* what, int a = -9999, int b = -9999) {
        std::string line = std::to_string(int(id())) + ":" + what;
        if (a != -9999)
            line += " " + std::to_string(a);
        if (b != -9999)
            line += "," + std::to_string(b);
        journal_.push_back(line);
    }
    std::vector<std::string>& journal_;
};

// A context whose validity, operations and destruction the test controls.
class FakeContext final : public LevelContext {
public:
    // A valid context gets a non-null record pointer. The static byte merely supplies an address
    // and is not a LevelRecord, so nothing may read through it. destroyed may be null; otherwise
    // the flag must outlive the context, since the destructor writes to it.
    FakeContext(bool valid, int levelIndex, bool* destroyed) : levelIndex(levelIndex), destroyed_(destroyed) {
        static char record;
        if (valid)
            levelRecord_ = reinterpret_cast<LevelRecord*>(&record);
    }
    ~FakeContext() override {
        if (destroyed_)
            *destroyed_ = true;
    }
    void restartLevel() override {
        if (onRestart)
            onRestart(*this);
    }
    void leaveLevel(bool) override {}
    void levelCompleted() override {}
    std::unique_ptr<GUIWindow> createResultsDialog() override { return nullptr; }
    void continueAfterResults() override {}
    void leaveLostLevel() override {}
    const char16_t* lostLevelLeaveKey() const override { return u"button_back"; }

    int levelIndex;
    std::function<void(FakeContext&)> onRestart;

private:
    bool* destroyed_;
};

} // namespace lv::test
