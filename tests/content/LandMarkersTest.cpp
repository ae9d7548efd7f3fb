// The build and upgrade markers stand clear of the structures: a marker drawn over a
// house or a wall hides what the player has built. For every marker, the painted pixels
// of every structure that can stand while the marker is shown (its own basic structure
// for an upgrade marker, every structure of the other sites) are counted inside the
// marker's disc.
#include "content/ContentPack.h"

#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"
#include "land/BuildingManager.h"
#include "land/LandTypes.h"
#include "platform/Text.h"
#include "screens/mainmenu/LandScreen.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace lv::contenttest {
namespace {

// The marker's ring fills its 56-pixel frame; a few painted pixels at the rim of the disc
// (a roof's corner, a leaf) read as touching, not as covering.
constexpr float kMarkerRadius = 25.0f;
constexpr uint32_t kAllowedPixels = 60;

struct Picture {
    std::vector<uint8_t> bytes;
    RawImage raw;
    uint32_t width = 0, height = 0; // the first frame of an animated structure
};

bool load(uint32_t site, bool upgrade, ImageArena& arena, Picture& out) {
    const std::u16string key = upgrade ? kUpgradeKeys[site] : kBasicKeys[site];
    char name[96];
    std::snprintf(name, sizeof name, "gfx/land/structures/%02u%s-%s.png", site + 1, upgrade ? "a" : "",
                  toUtf8(key).c_str());
    out.bytes = readBytes(gameDir() / name);
    FileImage file{out.bytes.data(), uint32_t(out.bytes.size()), 0};
    if (!decodeToRawImage(file, arena, out.raw))
        return false;
    out.width = out.raw.width;
    out.height = out.raw.height;
    // The animated ones: the galley and the mine door show their first frame in place.
    if (site == 4 && !upgrade) {
        out.width = 120;
        out.height = 100;
    }
    if (site == 6 && upgrade) {
        out.width = 60;
        out.height = 84;
    }
    return true;
}

uint32_t coveredPixels(const Picture& p, float left, float top, float cx, float cy) {
    uint32_t n = 0;
    for (uint32_t y = 0; y < p.height; ++y)
        for (uint32_t x = 0; x < p.width; ++x) {
            const float dx = left + float(x) + 0.5f - cx, dy = top + float(y) + 0.5f - cy;
            if (dx * dx + dy * dy > kMarkerRadius * kMarkerRadius)
                continue;
            const uint8_t* px = p.raw.pixels + (size_t(y) * p.raw.width + x) * p.raw.channels;
            n += p.raw.channels < 4 || px[3] >= 128;
        }
    return n;
}

TEST(LandMarkers, NoMarkerCoversAStructureThatStandsWhileItIsShown) {
    LV_SKIP_WITHOUT_CONTENT();
    if (!hasFilesUnder("gfx/land/structures"))
        GTEST_SKIP() << "no land pictures in this build";
    ImageArena arena(ImageArena::kBulkCapacity);
    Picture pictures[kSiteCount][2];
    bool present[kSiteCount][2] = {};
    for (uint32_t s = 0; s < kSiteCount; ++s)
        for (int u = 0; u < 2; ++u)
            // The caravel sails in and away; it has no one place on the land.
            present[s][u] = !(s == 4 && u == 1) && load(s, u == 1, arena, pictures[s][u]);
    ASSERT_TRUE(present[0][0]) << "the village picture";

    std::string table;
    for (uint32_t s = 0; s < kSiteCount; ++s)
        for (int upgradeMarker = 0; upgradeMarker < 2; ++upgradeMarker) {
            float mx = 0.0f, my = 0.0f;
            LandScreen::markerCentre(s, upgradeMarker == 1, mx, my);
            for (uint32_t t = 0; t < kSiteCount; ++t)
                for (int u = 0; u < 2; ++u) {
                    // A build marker's own site is empty; an upgrade marker's holds the basic one.
                    if (t == s && (upgradeMarker == 0 || u == 1))
                        continue;
                    if (!present[t][u])
                        continue;
                    float left = 0.0f, top = 0.0f;
                    BuildingManager::picturePlace(t, u == 1, left, top);
                    const uint32_t n = coveredPixels(pictures[t][u], left, top, mx, my);
                    if (n > kAllowedPixels)
                        table += (upgradeMarker ? "upgrade marker " : "build marker ") + std::to_string(s) +
                                 " covers " + std::to_string(n) + " px of " + (u ? "upgrade " : "basic ") +
                                 std::to_string(t) + "\n";
                }
        }
    EXPECT_TRUE(table.empty()) << table;
}

} // namespace
} // namespace lv::contenttest
