#pragma once
// The launcher's icon, read from the icon theme folder the desktop takes it from, so that
// the window shows the same picture as the menu entry and the task bar's launcher.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace lv {

struct IconPicture {
    int size = 0;
    std::vector<uint32_t> argb; // size x size, row-major, 32-bit ARGB
};

// The icon theme folders (those holding hicolor/) to look in: the build's, beside its
// game folder, then the install's, relative to the executable's folder and absolute.
std::vector<std::filesystem::path> launcherIconThemes(const std::filesystem::path& gameFolder,
                                                      const std::filesystem::path& executableFolder);
// The square icon of the given size from the first theme folder that has it as a PNG;
// empty when none can be read.
IconPicture loadLauncherIcon(const std::vector<std::filesystem::path>& themes, int size);

} // namespace lv
