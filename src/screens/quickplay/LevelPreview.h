#pragma once
// Level preview pictures for the quick play screen: PNG files cached in the player's
// data folder ("previews/level%03u.png", numbered from 1), rendered from the level when
// missing, unreadable or of the wrong size. The six preview textures are registry
// slots kPreviewTextureBase + slot.
#include "content/ResourceIds.h"
#include "contexts/ScreenServices.h"

#include <cstdint>
#include <filesystem>

namespace lv {

inline constexpr int kPreviewTextureBase = kFirstPreviewId;
inline constexpr uint32_t kPreviewWidth = 128;
inline constexpr uint32_t kPreviewHeight = 120;

// Makes texture kPreviewTextureBase + slot hold the picture of the level; false (after
// one log line) when no picture can be had, and the caller shows its fallback.
bool LoadLevelPreview(const ScreenServices& services, uint32_t slot, uint32_t level);

// The cache folder: the data folder's "previews", or the one a test or tool set.
std::filesystem::path previewFolder(const std::filesystem::path& dataFolder);
// Empty: back to the data folder's.
void setPreviewFolder(const std::filesystem::path& folder);
std::filesystem::path previewPath(const std::filesystem::path& dataFolder, uint32_t level);

} // namespace lv
