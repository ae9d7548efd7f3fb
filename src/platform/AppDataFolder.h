#pragma once
// The player's folder: <XDG data home>/Lanternvale Divarir, created when missing and
// checked to take a file before the game relies on it.
#include <filesystem>
#include <string>
#include <system_error>

namespace lv {

enum class AppDataFolderStatus {
    Ok,
    // No base folder could be found (no usable XDG_DATA_HOME, HOME or password entry).
    NoBaseFolder,
    // The base was found, but the game's folder does not exist and cannot be created
    // (or its path is too long for the files that go into it).
    CreateFailed,
    // The folder exists but a file cannot be written into it (read-only, full disk).
    NotWritable,
};

struct AppDataFolder {
    std::filesystem::path path; // empty unless status is Ok
    AppDataFolderStatus status = AppDataFolderStatus::NoBaseFolder;
    // The folder that could not be used (empty with NoBaseFolder), and why.
    std::filesystem::path tried;
    std::error_code error;
};

// Finds, creates and tries the folder. Never falls back to the file-system root.
AppDataFolder prepareAppDataFolder();

// What the player is told when the folder cannot be used: which folder and why.
std::u16string appDataFolderProblem(const AppDataFolder& folder);

} // namespace lv
