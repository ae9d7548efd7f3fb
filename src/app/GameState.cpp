#include "app/GameState.h"

namespace lv {

void GameState::onMouseMove(int, int) {}
void GameState::onDoubleClick(int, int) {}
void GameState::onLButtonDown(int, int) {}
void GameState::onLButtonUp(int, int) {}
void GameState::onRButtonDown(int, int) {}
void GameState::onRButtonUp(int, int) {}
void GameState::onKeyDown(uint32_t) {}
void GameState::onKeyUp(uint32_t) {}
void GameState::onChar(char16_t) {}
bool GameState::canSwitchDisplayMode() {
    return true;
}
void GameState::onDisplayModeChanged() {}

void GameState::onPause() {
    // The windowed "Paused" frame is drawn here once the renderer and its fonts exist.
    setMaxFps(kPausedMaxFps);
}

void GameState::updatePaused(float) {
    // Re-showing the last back buffer without waiting comes with the renderer.
}

void GameState::onResume() {
    setMaxFps(kDefaultMaxFps);
}

} // namespace lv
