#pragma once
// The player's own files in the data folder: the profile list, progress, high scores,
// saved games and the window size. One that exists but cannot be read (no permission,
// not a regular file, far too large, a read error) is never replaced in that run: the
// game goes on with defaults, and saving those over the file would destroy what the
// player had. The player is told once per file.
#include <filesystem>
#include <string>

namespace lv {

// Far above any real file of the player's (they hold a few kilobytes); a larger one is
// damaged or not the game's, and reading it would only take the memory.
inline constexpr uint64_t kPlayerFileLimit = 4u << 20;

enum class PlayerFileRead { Read, Missing, Unreadable };

// Reads the whole file into `bytes`. A missing file answers Missing without a word.
// Any other failure is logged under `operation` ("UserProfile::loadProfile()") with
// the path and the reason, the file is kept unchanged for the rest of the run and the
// player is told in a message box (the text "UnreadablePlayerFile", then the path).
PlayerFileRead readPlayerFile(const std::filesystem::path& path, std::string& bytes,
                              const char16_t* operation, uint64_t limit = kPlayerFileLimit);

// Marks a file as not to be written in this run (logged, the player told once).
void keepUnchanged(const std::filesystem::path& path, const char16_t* operation, std::u16string_view reason);
// True for a file marked above; FileStream does not open it for writing.
bool isKeptUnchanged(const std::filesystem::path& path);
// A folder was renamed: the marks of the files in it move with them.
void moveKeptFiles(const std::filesystem::path& fromFolder, const std::filesystem::path& toFolder);
// A folder was deleted: its files are gone, and new ones may be written there.
void releaseKeptFiles(const std::filesystem::path& folder);
// Tests: forgets every mark.
void clearKeptFiles();

} // namespace lv
