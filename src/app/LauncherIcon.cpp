/*
 * Finds the program's icon in a list of icon theme folders and turns it into ARGB pixels.
 * launcherIconThemes gives the folders in order of preference, and loadLauncherIcon walks them
 * until one holds a usable picture. A file that is missing, empty, too large, undecodable or of
 * the wrong shape only moves the search to the next folder.
 */
#include "app/LauncherIcon.h"

#include "graphics/FileImage.h"
#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"

#include <fstream>
#include <iterator>
#include <string>

#ifndef LV_APP_ID
#define LV_APP_ID "lanternvale"
#endif

namespace lv {

std::vector<std::filesystem::path> launcherIconThemes(const std::filesystem::path& gameFolder,
                                                      const std::filesystem::path& executableFolder) {
    std::vector<std::filesystem::path> themes{gameFolder / ".." / "desktop" / "icons"};
#if defined(LV_INSTALL_BIN_TO_ICONS)
    themes.push_back(executableFolder / LV_INSTALL_BIN_TO_ICONS);
#endif
#if defined(LV_INSTALL_ICON_DIR)
    themes.emplace_back(LV_INSTALL_ICON_DIR);
#endif
    return themes;
}

IconPicture loadLauncherIcon(const std::vector<std::filesystem::path>& themes, int size) {
    const std::string n = std::to_string(size);
    for (const std::filesystem::path& theme : themes) {
        // With size 48 and the default id this is hicolor/48x48/apps/lanternvale.png under the
        // theme folder.
        const std::filesystem::path file = theme / "hicolor" / (n + "x" + n) / "apps" / (LV_APP_ID ".png");
        std::ifstream in(file, std::ios::binary);
        if (!in)
            continue;
        // An icon is a few kilobytes; anything far larger is not ours.
        constexpr std::streamsize kMaxBytes = 1 << 20;
        std::vector<uint8_t> bytes;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes.empty() || std::streamsize(bytes.size()) > kMaxBytes)
            continue;
        FileImage image{bytes.data(), uint32_t(bytes.size()), 0};
        ImageArena arena(ImageArena::kSingleCapacity);
        RawImage raw;
        // The copy below reads size x size pixels and three bytes of each, so other dimensions or
        // fewer channels must not get through.
        if (!decodeToRawImage(image, arena, raw) || raw.width != uint32_t(size) ||
            raw.height != uint32_t(size) || (raw.channels != 3 && raw.channels != 4))
            continue;
        IconPicture picture;
        picture.size = size;
        picture.argb.resize(size_t(size) * size_t(size));
        for (size_t i = 0; i < picture.argb.size(); ++i) {
            const uint8_t* p = raw.pixels + i * raw.channels;
            const uint32_t alpha = raw.channels == 4 ? p[3] : 0xFFu;
            // Bytes 10 20 30 (hex) without an alpha channel become 0xFF102030, fully opaque.
            picture.argb[i] = alpha << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
        return picture;
    }
    return {};
}

} // namespace lv
