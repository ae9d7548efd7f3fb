#pragma once
// The long-lived services the screens, the level contexts and their dialogs draw
// with, handed in at construction.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace lv {

class BuildingManager;
class GameContentProvider;
class GameSettings;
class LandSpriteCanvas;
class LevelBackgrounds;
class LevelsDatabase;
class LevelsSequence;
class MoneyManager;
class Profiler;
class Renderer;
class SpriteRenderer;
class Titles;

struct ScreenServices {
    Renderer& renderer;
    GameContentProvider& content;
    SpriteRenderer& sprites;
    Profiler& profiler;
    LevelsDatabase& levels;
    LevelsSequence& sequence;
    // What the rules read: the settings, the text table, the wallet.
    GameSettings& settings;
    Titles& titles;
    MoneyManager& money;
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
