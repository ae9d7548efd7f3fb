#include "app/GameWindow.h"

#include "app/FullscreenDefault.h"
#include "app/GameCursor.h"
#include "app/GameManager.h"
#include "app/ShellWindow.h"
#include "contexts/GameState.h"
#include "platform/SingleInstance.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowSize.h"

namespace lv {

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
    destroyManager();
}

void GameWindow::adoptManager(std::unique_ptr<GameManager> manager) {
    owned_ = std::move(manager);
}

void GameWindow::destroyManager() {
    if (owned_ && owned_->stoppedOnError())
        stoppedOnError_ = true;
    manager_ = nullptr;
    owned_.reset();
}

bool GameWindow::stoppedOnError() const {
    return stoppedOnError_ || (owned_ && owned_->stoppedOnError());
}

void GameWindow::onCreate() {
    // The manager it adopted, or else the one it was given; until now it forwarded nothing.
    manager_ = owned_ ? owned_.get() : attached_;
    if (manager_)
        manager_->events().onWindowCreated();
}

void GameWindow::onClose() {
    if (manager_)
        manager_->events().setClosing();
}

void GameWindow::onDestroy() {
    destroyManager();
}

void GameWindow::onSize(int width, int height, bool /*maximized*/, bool minimized) {
    // A maximised window is a window like any other: only its size changes.
    if (manager_)
        manager_->events().onWindowSize(width, height, minimized);
}

void GameWindow::toggleFullscreen() {
    if (manager_)
        manager_->host().switchDisplayMode(!manager_->host().isFullscreen());
}

bool GameWindow::isFullscreen() const {
    return manager_ ? manager_->host().isFullscreen() : fullscreenDefault();
}

GameState* GameWindow::inputTarget(bool evenWhenPaused) const {
    if (!enabled_ || !manager_)
        return nullptr;
    if (!evenWhenPaused && manager_->events().isPaused())
        return nullptr;
    return manager_->currentState();
}

void GameWindow::onKeyDown(uint32_t virtualKey) {
    if (!enabled_ || !manager_)
        return;
    // F11, as on other desktop programs, and Alt+Enter, which may arrive as a plain key
    // press when Alt was already held.
    if (virtualKey == VK_F11 || (virtualKey == VK_RETURN && manager_->window().isAltDown())) {
        manager_->host().switchDisplayMode(!manager_->host().isFullscreen());
    } else if (virtualKey == VK_F12) {
        // Every screen: the picture as it was last drawn.
        manager_->saveScreenshot();
    } else if (GameState* state = manager_->currentState()) {
        state->onKeyDown(virtualKey);
    }
    manager_->collectRetired();
}

void GameWindow::onKeyUp(uint32_t virtualKey) {
    if (GameState* state = inputTarget(false)) {
        state->onKeyUp(virtualKey);
        manager_->collectRetired();
    }
}

void GameWindow::onChar(char16_t character, uint32_t /*flags*/) {
    if (GameState* state = inputTarget(false)) {
        state->onChar(character);
        manager_->collectRetired();
    }
}

void GameWindow::forwardMouse(MouseHandler handler, int x, int y) {
    GameState* state = inputTarget(false);
    if (!state)
        return;
    int virtualX = 0;
    int virtualY = 0;
    // States work in virtual coordinates; a point that has no virtual counterpart is dropped.
    if (!manager_->toVirtual(x, y, virtualX, virtualY))
        return;
    (state->*handler)(virtualX, virtualY);
    manager_->collectRetired();
}

void GameWindow::onDoubleClick(int x, int y) {
    forwardMouse(&GameState::onDoubleClick, x, y);
}
void GameWindow::onLButtonDown(int x, int y) {
    forwardMouse(&GameState::onLButtonDown, x, y);
}
void GameWindow::onLButtonUp(int x, int y) {
    forwardMouse(&GameState::onLButtonUp, x, y);
}
void GameWindow::onRButtonDown(int x, int y) {
    forwardMouse(&GameState::onRButtonDown, x, y);
}
void GameWindow::onRButtonUp(int x, int y) {
    forwardMouse(&GameState::onRButtonUp, x, y);
}
void GameWindow::onMouseMove(int x, int y) {
    forwardMouse(&GameState::onMouseMove, x, y);
}

void GameWindow::onActivate() {
    enabled_ = true;
    if (manager_ && !manager_->events().isClosing()) {
        // The renderer keeps no active flag of its own: its presents need no exclusive
        // ownership of the screen, so nothing changes for it here.
        manager_->events().resume();
        manager_->events().setActive(true);
    }
}

void GameWindow::onDeactivate() {
    if (manager_ && !manager_->events().isClosing()) {
        // Nothing for the renderer either (see onActivate).
        manager_->events().pause();
        manager_->events().setActive(false);
    }
    enabled_ = false;
}

bool GameWindow::padStepTarget(int x, int y, int dx, int dy, int& toX, int& toY) {
    GameState* state = inputTarget(false);
    PointerPoint from;
    if (!state || !manager_->toVirtual(x, y, from.x, from.y))
        return false;
    targets_.clear();
    state->pointerTargets(targets_);
    PointerPoint to;
    if (!stepTarget(from, dx, dy, targets_, to))
        return false;
    // Back to client pixels: the middle of the client pixels that show the target.
    const GameManager::Viewport& v = manager_->viewport();
    toX = v.left + int((int64_t(to.x) * 2 + 1) * v.width / (2 * kPictureWidth));
    toY = v.top + int((int64_t(to.y) * 2 + 1) * v.height / (2 * kPictureHeight));
    return true;
}

uint32_t GameWindow::padStartKey() {
    GameState* state = inputTarget(false);
    return state ? state->startButtonKey() : VK_RETURN;
}

void GameWindow::onControllerInUse(bool inUse) {
    if (manager_)
        manager_->cursor().setControllerInUse(inUse);
}

void GameWindow::onIdle() {
    if (!manager_)
        return;
    if (instance_ && instance_->poll())
        manager_->window().raise();
    manager_->runFrame();
    // 0 means no limit, and frames are then not counted. With 3, the close is posted after the
    // third frame, and only once because the test is for equality.
    if (quitAfterFrames_ != 0 && ++frames_ == quitAfterFrames_)
        manager_->window().postClose();
}

} // namespace lv
