#pragma once
// Where files live. Content paths are written with backslashes relative to the game
// folder (the folder of the executable); the player's files live in the XDG data folder.
#include <filesystem>
#include <string_view>

namespace lv {

inline constexpr const char* kGameTitle = "Lanternvale Divarir";

void setGameFolder(const std::filesystem::path& folder);
// The folder set above; before that, the folder of the running executable.
std::filesystem::path gameFolder();
std::filesystem::path executableFolder();

// "system\game.ini" -> <game folder>/system/game.ini. Absolute paths stay as they are.
std::filesystem::path toNativePath(std::u16string_view path);
// As toNativePath, but when the exact file is missing each component is looked up
// without regard to ASCII case (read-only content made on case-blind systems).
std::filesystem::path resolveContentPath(std::u16string_view path);

// $XDG_DATA_HOME when set, non-empty and absolute, else $HOME/.local/share, else the
// password database's home + /.local/share. Empty when none of these exists.
std::filesystem::path userDataBase();

} // namespace lv
