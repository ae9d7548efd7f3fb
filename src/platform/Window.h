#pragma once
// The one top-level window. Its listener hears activation changes, virtual-key codes
// and the characters they type, and the mouse in client pixels; no SDL type appears
// here (WindowTest, EventTranslatorTest). Defined in platform/sdl, the only windowing code.
#include "platform/MessageBox.h"
#include "platform/WindowSize.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void onCreate() {}
    virtual void onClose() {}
    virtual void onDestroy() {}
    virtual void onSize(int /*width*/, int /*height*/, bool /*maximized*/, bool /*minimized*/) {}
    virtual void toggleFullscreen() {}
    virtual bool isFullscreen() const = 0;
    virtual void onKeyDown(uint32_t /*virtualKey*/) {}
    virtual void onKeyUp(uint32_t /*virtualKey*/) {}
    virtual void onChar(char16_t /*character*/, uint32_t /*flags*/) {}
    virtual void onDoubleClick(int /*x*/, int /*y*/) {}
    virtual void onLButtonDown(int /*x*/, int /*y*/) {}
    virtual void onLButtonUp(int /*x*/, int /*y*/) {}
    virtual void onRButtonDown(int /*x*/, int /*y*/) {}
    virtual void onRButtonUp(int /*x*/, int /*y*/) {}
    virtual void onMouseMove(int /*x*/, int /*y*/) {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onIdle() {}
    // Game controllers. Where the d-pad moves the pointer from (x, y) in client pixels
    // in direction (dx, dy), one of the four unit steps; false leaves it where it is.
    virtual bool padStepTarget(int /*x*/, int /*y*/, int /*dx*/, int /*dy*/, int& /*toX*/, int& /*toY*/) {
        return false;
    }
    // The virtual key the Start button stands for on the current screen.
    virtual uint32_t padStartKey() { return 0x0D; }
    // A controller started moving the pointer (true), or the mouse took over again.
    virtual void onControllerInUse(bool /*inUse*/) {}
};

} // namespace lv

namespace lv {

// The game window over the operating system's windowing. Only the main thread uses it.
class Window {
public:
    explicit Window(WindowListener& listener);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates and shows the window (resizable; desktop fullscreen when asked) and calls
    // the listener's onCreate before the first event is handled. The windowed client
    // size is the remembered one when it still fits the desktop, else the largest whole
    // multiple of 800 x 600 that does (chooseWindowSize). False when the window system
    // or the window cannot be set up.
    bool create(const char* title, bool fullscreen, WindowSize remembered = {});
    // Why create failed, in plain words (empty after a success). With no desktop to
    // open on, SDL would fall back to a driver that shows nothing; that is refused, unless
    // SDL_VIDEODRIVER asked for it.
    const std::string& createFailure() const;
    // The message loop: delivers events, calls onIdle whenever none is waiting, and
    // returns the exit code once the window has been closed and destroyed.
    int run();
    // Queues a close request (handled after the current handler returns). Thread-safe.
    void postClose();

    // The window's icon: size x size pixels of 32-bit ARGB, row-major. Until one is given
    // (or when it is empty) the window shows the drawn lantern. Applies at once to a
    // window that exists.
    void setIcon(std::vector<uint32_t> argb, int size);
    // Leaving fullscreen returns to the windowed size the window had before.
    bool setFullscreen(bool fullscreen);
    // The client size of windowed mode: the current one while windowed, the one to
    // return to while fullscreen. Also valid after run() has destroyed the window.
    WindowSize windowedSize() const;
    bool isMinimized() const;
    void clientSize(int& width, int& height) const;
    // Pointer position in client pixels; may lie outside the client area.
    void pointerPosition(int& x, int& y) const;
    void warpPointer(int x, int y);
    // Brings the window to the front, restoring it first when minimised. Best effort:
    // window managers may refuse to move the focus.
    void raise();
    // The size of the desktop the window is on (the back-surface size in fullscreen,
    // known before the window system has finished resizing).
    bool desktopSize(int& width, int& height) const;
    // The SDL_Window*, for the drawing device only.
    void* nativeHandle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Key state by virtual-key code as of the event being delivered (Shift, Control and
// Alt held on either side count), so a handler sees the modifiers of its own event.
// Cleared when the window loses the keyboard. Main thread.
bool isKeyDown(uint32_t virtualKey);

// The system cursor's show counter: every show adds one, every hide takes one away,
// and the cursor is visible while the counter is >= 0, so nested hides need as many
// shows (Cursor.ShowCounterNestsHidesAndShows). Returns the new counter.
int showCursor(bool show);

// Makes messageBox show the window system's box (the game and its tools call this first
// thing; without it boxes only reach the log).
void installSystemMessageBox();

} // namespace lv
