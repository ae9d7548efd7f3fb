#pragma once
// The long-lived services the screens, the level contexts and their dialogs draw
// with, handed in at construction.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace lv {

class BuildingManager;
class GameContentProvider;
class LandSpriteCanvas;
class LevelBackgrounds;
class LevelsDatabase;
class Profiler;
class Renderer;
class SpriteRenderer;

struct ScreenServices {
    Renderer& renderer;
    GameContentProvider& content;
    SpriteRenderer& sprites;
    Profiler& profiler;
    LevelsDatabase& levels;
    LevelBackgrounds& backgrounds;
    // The land and its canvas; null in the editor.
    BuildingManager* buildings;
    LandSpriteCanvas* landCanvas;
    // Board items copied in the level editor.
    std::vector<uint8_t>& editorClipboard;
    // Empty when the data folder is unusable.
    const std::filesystem::path& appDataFolder;
};

} // namespace lv
