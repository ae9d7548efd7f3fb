#pragma once
// The player's folder: "Lanternvale Divarir" inside the user's data folder, created
// when missing. The log, profiles, high scores and previews live there.
#include <filesystem>

namespace lv {

enum class AppDataStatus {
    Ready,
    NoUserFolder,  // no data folder could be found for the user
    CreateFailed,  // it exists but the game's folder cannot be made in it
};

// The game's data folder, or empty (then files go to the game folder) with the reason.
std::filesystem::path openAppDataFolder(AppDataStatus& status);

} // namespace lv
