/*
 * Declares an adapter that implements the whole ShellWindow interface on top of one platform
 * window and keeps no state of its own.
 */
#pragma once
#include "app/ShellWindow.h"

namespace lv {

class Window;

// The real main window behind the manager's small window interface.
class PlatformShellWindow final : public ShellWindow {
public:
    explicit PlatformShellWindow(Window& window) : window_(window) {}

    bool isMinimized() const override;
    void pointerPosition(int& x, int& y) const override;
    void warpPointer(int x, int y) override;
    bool setFullscreen(bool fullscreen) override;
    void postClose() override;
    int showCursor(bool show) override;
    bool isAltDown() const override;
    void raise() override;
    void* nativeHandle() const override;
    void clientSize(int& width, int& height) const override;

private:
    // Held by reference and not owned, so the window must outlive this adapter.
    Window& window_;
};

} // namespace lv
