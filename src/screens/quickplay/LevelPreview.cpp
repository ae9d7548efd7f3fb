/*
 * Finds a level's preview picture on disk and loads it into the texture of a preview slot,
 * rendering the picture first when there is no usable file. LoadLevelPreview runs the whole path:
 * folder, cached file, then render, save and load. Even a freshly rendered picture reaches its
 * texture by way of the saved file, so both routes end in the same sized load. The folder override
 * is shared by the whole program and is read each time a path is built.
 */
#include "screens/quickplay/LevelPreview.h"

#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/SaveTexture.h"
#include "graphics/Surface.h"
#include "graphics/TextureHandle.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "screens/quickplay/LevelSnapshot.h"

#include <cstdio>
#include <system_error>

namespace lv {
namespace {

std::filesystem::path g_folderOverride;

std::u16string toU16(const std::filesystem::path& p) {
    return fromUtf8(p.string());
}

// Renders the level and writes it to path; the target lives only for this.
bool renderAndSave(const ScreenServices& services, uint32_t level, const std::u16string& path) {
    std::unique_ptr<Surface> target = services.renderer.createRenderTargetTexture();
    if (!target) {
        logFormat(u"LoadLevelPreview() - failed to create render target to take level snapshot (%u)", level);
        return false;
    }
    if (!takeLevelSnapshot(services.levels, services.backgrounds, services.renderer, services.sprites,
                           services.content, level, target.get())) {
        logFormat(u"LoadLevelPreview() - failed to take snapshot of level %u", level);
        return false;
    }
    if (!SaveTexture(*target, path)) {
        logFormat(u"LoadLevelPreview() - saving render target texture to file '%s' failed", path.c_str());
        return false;
    }
    return true;
}

} // namespace

std::filesystem::path previewFolder(const std::filesystem::path& dataFolder) {
    // The override is used as it stands, without "previews" added, and it wins over dataFolder.
    if (!g_folderOverride.empty())
        return g_folderOverride;
    return (dataFolder.empty() ? gameFolder() : dataFolder) / "previews";
}

void setPreviewFolder(const std::filesystem::path& folder) {
    g_folderOverride = folder;
}

std::filesystem::path previewPath(const std::filesystem::path& dataFolder, uint32_t level) {
    char name[32];
    // Levels count from 0 and file names from 1: level 0 gives level001.png and level 41 gives
    // level042.png. Three digits is a minimum width, so level 999 gives level1000.png.
    std::snprintf(name, sizeof name, "level%03u.png", level + 1);
    return previewFolder(dataFolder) / name;
}

bool LoadLevelPreview(const ScreenServices& services, uint32_t slot, uint32_t level) {
    GameContentProvider* content = &services.content;
    // Tested before the slot is added to the base, as a larger slot would name a texture id
    // outside the preview range.
    if (slot >= kPreviewSlots)
        return false;
    const int id = kPreviewTextureBase + int(slot);
    const std::filesystem::path folder = previewFolder(services.appDataFolder);
    std::error_code ec;
    bool mayBeCached = true;
    if (!std::filesystem::is_directory(folder, ec)) {
        if (!std::filesystem::create_directories(folder, ec)) {
            logFormat(u"LoadLevelPreview() - failed to create folder '%s'", toU16(folder).c_str());
            return false;
        }
        // A folder made just now holds no pictures, so the cache lookup is skipped and the level
        // is rendered at once.
        mayBeCached = false;
    }
    const std::u16string path = toU16(previewPath(services.appDataFolder, level));
    if (mayBeCached && std::filesystem::exists(previewPath(services.appDataFolder, level), ec)) {
        // Slots are reused for different levels, so the file path kept as the texture's name tells
        // whether this slot already has the right picture; if it does, nothing is decoded again.
        const TextureHandle* held = content->texture(id);
        if (held && held->name() == path && held->texture())
            return true;
        // A preview of another size is refused before it is decoded: the file comes
        // from the player's folder and its header could ask for any size.
        if (content->loadTexture(id, path, kPreviewWidth, kPreviewHeight))
            return true;
        logFormat(u"LoadLevelPreview() - an error occured while loading '%s'; trying to render it and resave",
                  path.c_str());
    }
    // Reached with a new folder, a missing file or one that failed to load. The picture is written
    // to the same path, where the next call looks for it.
    if (!renderAndSave(services, level, path))
        return false;
    return content->loadTexture(id, path, kPreviewWidth, kPreviewHeight);
}

} // namespace lv
