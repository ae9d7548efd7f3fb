#pragma once
// The player's folder: <XDG data home>/Lanternvale Divarir, created when missing.
#include <filesystem>

namespace lv {

enum class AppDataFolderStatus {
    Ok,
    // No base folder could be found (no usable XDG_DATA_HOME, HOME or password entry).
    NoBaseFolder,
    // The base was found, but the game's folder does not exist and cannot be created
    // (or its path is too long for the files that go into it).
    CreateFailed,
};

struct AppDataFolder {
    std::filesystem::path path; // empty unless status is Ok
    AppDataFolderStatus status = AppDataFolderStatus::NoBaseFolder;
};

// Finds and creates the folder. Never falls back to the file-system root.
AppDataFolder prepareAppDataFolder();

} // namespace lv
