#pragma once

namespace lv {

// The screens, by the number the manager finds them with.
enum class GameStateId : int {
    GameStateLevelEditor = 0, // only in editor mode
    GameStateLevel = 1,
    GameStateMainMenu = 2,
    GameStateQuickPlay = 3,
    GameStateLoadingScreen = 4,
};

} // namespace lv
