#pragma once
// The main window's listener: turns window events into calls on the manager and the
// current screen. Input reaches the screen only while the window is enabled (active),
// mouse positions converted to virtual pixels.
#include "platform/PadPointer.h"
#include "platform/Window.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lv {

class GameManager;
class GameState;
class SingleInstance;

class GameWindow final : public WindowListener {
public:
    GameWindow();
    ~GameWindow() override;

    // The manager the window destroys when it is destroyed itself.
    void adoptManager(std::unique_ptr<GameManager> manager);
    // The manager the window talks to once it is created, owned by someone else (a test,
    // a benchmark); it must outlive the window's use of it.
    void attachManager(GameManager& manager) { attached_ = &manager; }
    // Destroys the adopted manager now (also what onDestroy does); safe to repeat.
    void destroyManager();
    GameManager* manager() const { return manager_; }
    // The manager closed the window on a failure (kept after it is destroyed).
    bool stoppedOnError() const;
    bool isEnabled() const { return enabled_; }
    // Another start of the game asks through this to bring the window to the front.
    void setSingleInstance(SingleInstance* instance) { instance_ = instance; }
    // Test runs only: close the window by itself after this many frames (0 = never).
    void setQuitAfterFrames(uint32_t frames) { quitAfterFrames_ = frames; }

    void onCreate() override;
    void onClose() override;
    void onDestroy() override;
    void onSize(int width, int height, bool maximized, bool minimized) override;
    void toggleFullscreen() override;
    bool isFullscreen() const override;
    void onKeyDown(uint32_t virtualKey) override;
    void onKeyUp(uint32_t virtualKey) override;
    void onChar(char16_t character, uint32_t flags) override;
    void onDoubleClick(int x, int y) override;
    void onLButtonDown(int x, int y) override;
    void onLButtonUp(int x, int y) override;
    void onRButtonDown(int x, int y) override;
    void onRButtonUp(int x, int y) override;
    void onMouseMove(int x, int y) override;
    void onActivate() override;
    void onDeactivate() override;
    void onIdle() override;
    bool padStepTarget(int x, int y, int dx, int dy, int& toX, int& toY) override;
    uint32_t padStartKey() override;
    void onControllerInUse(bool inUse) override;

private:
    using MouseHandler = void (GameState::*)(int, int);
    void forwardMouse(MouseHandler handler, int x, int y);
    GameState* inputTarget(bool evenWhenPaused) const;

    std::unique_ptr<GameManager> owned_;
    GameManager* manager_ = nullptr;
    GameManager* attached_ = nullptr;
    bool enabled_ = true;
    bool stoppedOnError_ = false;
    SingleInstance* instance_ = nullptr;
    uint32_t quitAfterFrames_ = 0;
    uint32_t frames_ = 0;
    std::vector<PointerPoint> targets_;
};

} // namespace lv
