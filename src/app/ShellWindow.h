#pragma once
// What the manager asks of the main window. Kept this small so that the frame loop,
// pause and cursor rules run headless in tests against a fake.
#include <cstdint>

namespace lv {

class ShellWindow {
public:
    virtual ~ShellWindow() = default;
    virtual bool isMinimized() const = 0;
    // Client pixels; may lie outside the client area (negative above it).
    virtual void pointerPosition(int& x, int& y) const = 0;
    virtual void warpPointer(int x, int y) = 0;
    virtual bool setFullscreen(bool fullscreen) = 0;
    // Posted, never handled inside the caller.
    virtual void postClose() = 0;
    // The system cursor's show counter: visible while it is >= 0. Returns the new value.
    virtual int showCursor(bool show) = 0;
    virtual bool isAltDown() const = 0;
    // Best effort: window managers may refuse to move the focus.
    virtual void raise() = 0;
    // What the drawing device is created on.
    virtual void* nativeHandle() const = 0;
    // The client area in pixels; 0 x 0 when unknown (the back surface is then left alone).
    virtual void clientSize(int& width, int& height) const { width = height = 0; }
};

} // namespace lv
