/*
 * Passes the manager's window requests straight to the platform window, apart from the cursor
 * counter and the Alt key, which are answered by free platform functions.
 */
#include "app/PlatformShellWindow.h"

#include "platform/VirtualKeys.h"
#include "platform/Window.h"

namespace lv {

bool PlatformShellWindow::isMinimized() const {
    return window_.isMinimized();
}

void PlatformShellWindow::pointerPosition(int& x, int& y) const {
    window_.pointerPosition(x, y);
}

void PlatformShellWindow::warpPointer(int x, int y) {
    window_.warpPointer(x, y);
}

bool PlatformShellWindow::setFullscreen(bool fullscreen) {
    return window_.setFullscreen(fullscreen);
}

void PlatformShellWindow::postClose() {
    window_.postClose();
}

int PlatformShellWindow::showCursor(bool show) {
    // The lv:: qualifier is required: a plain showCursor(show) would find this member first and
    // call itself without end.
    return lv::showCursor(show);
}

bool PlatformShellWindow::isAltDown() const {
    // VK_MENU is the virtual key code of the Alt key.
    return isKeyDown(VK_MENU);
}

void PlatformShellWindow::raise() {
    window_.raise();
}

void* PlatformShellWindow::nativeHandle() const {
    return window_.nativeHandle();
}

void PlatformShellWindow::clientSize(int& width, int& height) const {
    window_.clientSize(width, height);
}

} // namespace lv
