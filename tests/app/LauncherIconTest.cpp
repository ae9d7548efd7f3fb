// The window's icon is the launcher's: read from the icon theme folders, red first in the
// file, ARGB for the window.
#include "app/LauncherIcon.h"

#include "support/ContentPictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace lv::test {
namespace {

constexpr const char* kIconName = "games.lanternhollow.lanternvale.png";

class LauncherIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("lv-launcher-icon-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // A theme folder with one icon of side `side` in the 64 x 64 folder.
    std::filesystem::path theme(const std::string& name, uint32_t side, int channels) {
        const std::filesystem::path folder = root_ / name / "hicolor" / "64x64" / "apps";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(writePng(folder / kIconName, side, side, channels, 8, stripePattern, 7));
        return root_ / name;
    }
    std::filesystem::path root_;
};

// The pixel the pattern paints at (x, y), as the window wants it.
uint32_t expectedArgb(uint32_t x, uint32_t y, uint32_t channels) {
    uint8_t c[4] = {0, 0, 0, 0xFF};
    for (uint32_t b = 0; b < channels; ++b)
        c[b] = stripePattern(x, y, b, channels, 7);
    return uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
}

TEST_F(LauncherIconTest, TheFirstThemeWithAnIconOfTheSizeGivesIt) {
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> themes;
        uint32_t channels; // of the icon expected; 0: none
    };
    const std::filesystem::path missing = root_ / "missing";
    const std::filesystem::path rgba = theme("rgba", 64, 4);
    const std::filesystem::path rgb = theme("rgb", 64, 3);
    const std::filesystem::path small = theme("small", 32, 4);
    const Case cases[] = {
        {"a missing theme is passed over", {missing, rgba, rgb}, 4},
        {"a picture of another size is passed over", {small, rgb, rgba}, 3},
        {"none has it", {missing, small}, 0},
        {"no themes", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IconPicture icon = loadLauncherIcon(c.themes, 64);
        if (c.channels == 0) {
            EXPECT_EQ(icon.size, 0);
            EXPECT_TRUE(icon.argb.empty());
            continue;
        }
        ASSERT_EQ(icon.size, 64);
        ASSERT_EQ(icon.argb.size(), 64u * 64u);
        for (uint32_t y : {0u, 17u, 63u})
            for (uint32_t x : {0u, 5u, 63u})
                EXPECT_EQ(icon.argb[y * 64 + x], expectedArgb(x, y, c.channels)) << x << "," << y;
    }
}

TEST_F(LauncherIconTest, TheBuildsGameFindsTheIconTheBuildMadeForTheLauncher) {
    const std::filesystem::path game = LV_GAME_DIR;
    if (!std::filesystem::exists(game / ".." / "desktop"))
        GTEST_SKIP() << "the content (and its icons) was not built";
    const IconPicture icon = loadLauncherIcon(launcherIconThemes(game, game), 64);
    ASSERT_EQ(icon.size, 64);
    // Opaque in the middle of the tile, clear in the rounded corner.
    EXPECT_EQ(icon.argb[32 * 64 + 32] >> 24, 0xFFu);
    EXPECT_EQ(icon.argb[0] >> 24, 0u);
}

} // namespace
} // namespace lv::test
