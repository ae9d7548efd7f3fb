#pragma once
// Where files live. Content paths are written with backslashes relative to the game
// folder (the folder of the executable); the player's files live in the XDG data folder.
#include <filesystem>
#include <string_view>
#include <vector>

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

// Where the game's content (the folder holding system/game.ini) was found.
enum class ContentSource { BesideExecutable, InstallFolder, Environment, None };
struct ContentFolder {
    std::filesystem::path path;
    ContentSource source = ContentSource::None;
};
// The first folder that holds the content: the executable's own (a build, or a game
// folder copied anywhere), then each of the install's data folders in turn (relative
// ones from the executable's folder, so an installed tree may be moved), then
// fromEnvironment. With none, source is None and path the executable's folder.
ContentFolder findContentFolder(const std::filesystem::path& executable,
                                const std::vector<std::filesystem::path>& installFolders,
                                const char* fromEnvironment);
// As above with the folders this build installs to and $LANTERNVALE_DATA_DIR.
ContentFolder findContentFolder();
// "beside the executable", "in the install folder", "in LANTERNVALE_DATA_DIR", "nowhere".
const char* describeContentSource(ContentSource source);

// $XDG_DATA_HOME when set, non-empty and absolute, else $HOME/.local/share, else the
// password database's home + /.local/share. Empty when none of these exists.
std::filesystem::path userDataBase();

} // namespace lv
