#pragma once
// Where the level contexts keep their saved games, and the steps they share to write
// and read them.
#include "levels/SavedLevelGame.h"

#include <filesystem>
#include <string>

namespace lv {

class LevelContext;

// The current player's folder (the profiles folder while there is no player).
std::filesystem::path savedGameFolder();
// Tools and tests play with their own folder; empty goes back to the player's.
void setSavedGameFolder(const std::filesystem::path& folder);
std::u16string savedGamePath(const char16_t* name);
bool savedGameExists(const char16_t* name);
// Deletes a saved game; errorCode is 0 when it is gone or was never there, else the
// system's error code.
void removeSavedGame(const char16_t* name, int& errorCode);

// The context's numbers and the board as the level screen has it (the board put away,
// else the live one); the adventure's also the tutorial queue.
bool collectSavedGame(const LevelContext& context, SavedGameKind kind, SavedLevelGame& out);
// The tutorial queue into the tutorial manager; an empty list empties it.
void restoreTutorialQueue(const std::vector<uint32_t>& ids);
// A won level into the high-score table, and the profiles saved with the current one's
// progress; each only where its service exists.
void recordLevelResult(const LevelContext& context);
void saveProfiles();

} // namespace lv
