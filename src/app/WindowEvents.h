#pragma once
// What the window tells the program about itself: created, resized, focus won or
// lost, closing. The window's listener is its only caller in the game.

namespace lv {

class WindowEvents {
public:
    // Window creation: the device, then the early pictures. A failure shows its box
    // and closes the window.
    virtual void onWindowCreated() = 0;
    // The window's client area changed size: in windowed mode the picture is fitted
    // into it again. Ignored while minimised, while fullscreen (the desktop size stays)
    // and for an empty area.
    virtual void onWindowSize(int width, int height, bool minimized) = 0;
    // Focus lost (and won back): sound and the screen stop while paused.
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isPaused() const = 0;
    virtual void setActive(bool active) = 0;
    virtual bool isClosing() const = 0;
    virtual void setClosing() = 0;

protected:
    ~WindowEvents() = default;
};

} // namespace lv
