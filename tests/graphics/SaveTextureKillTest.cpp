// A picture saved with SaveTexture is the old one or the new one, however the save dies,
// and a save that runs into a full disk keeps the old one and says it failed.
#include "graphics/PixelFormat.h"
#include "graphics/SaveTexture.h"
#include "graphics/Surface.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "support/FullDisk.h"
#include "support/KillDuringSave.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

// A picture that compresses poorly, so that encoding and writing take a while.
void paint(Surface& s, uint32_t seed) {
    uint32_t pitch = 0;
    uint8_t* bits = s.lockSurface(pitch);
    // The generator below is a xorshift, which would stay at zero forever if it started there. The
    // added 1 gives even seed 0 a usable start.
    uint32_t x = seed * 2654435761u + 1;
    for (uint32_t row = 0; row < s.height(); ++row)
        for (uint32_t i = 0; i < s.width() * 4; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            // Rows are addressed by the pitch the lock returned, which may be larger than the four
            // bytes per pixel that are written.
            bits[size_t(row) * pitch + i] = uint8_t(x);
        }
    s.unlockSurface();
}

// Both pictures are first saved undisturbed to get reference bytes. This relies on the same
// picture always encoding to the same file, since the result is compared byte for byte.
TEST(SaveTextureKill, KilledSaveLeavesTheOldOrTheNewPicture) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lv_png_kill_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Surface a(nullptr, Surface::Kind::Texture, 96, 72, ARGB_8),
        b(nullptr, Surface::Kind::Texture, 96, 72, ARGB_8);
    a.setImageSize(96, 72);
    b.setImageSize(96, 72);
    paint(a, 1);
    paint(b, 2);
    ASSERT_TRUE(SaveTexture(a, fromUtf8((dir / "a.png").string())));
    ASSERT_TRUE(SaveTexture(b, fromUtf8((dir / "b.png").string())));
    const std::string first = test::fileBytes(dir / "a.png"), second = test::fileBytes(dir / "b.png");
    // With equal files, a half-finished replacement could not be told from an untouched one.
    ASSERT_NE(first, second);

    const std::filesystem::path file = dir / "level001.png";
    const std::u16string name = fromUtf8(file.string());
    // Even k saves a and odd k saves b, so successive saves replace one picture with the other.
    // The count of 240 must match the one given to expectOldOrNew.
    const test::KillOutcome out = test::killDuringSaves(
        file, 240, [&](unsigned k) { SaveTexture(k % 2 ? b : a, name); }, first, second);
    test::expectOldOrNew(out, 240, "picture");
    std::filesystem::remove_all(dir);
}

TEST(SaveTextureKill, FullDiskKeepsTheOldPictureAndSaysSo) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lv_png_full_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Surface a(nullptr, Surface::Kind::Texture, 96, 72, ARGB_8),
        b(nullptr, Surface::Kind::Texture, 96, 72, ARGB_8);
    a.setImageSize(96, 72);
    b.setImageSize(96, 72);
    paint(a, 1);
    paint(b, 2);
    const std::filesystem::path file = dir / "level001.png";
    const std::u16string name = fromUtf8(file.string());
    ASSERT_TRUE(SaveTexture(a, name));
    const std::string before = test::fileBytes(file);
    // Started after the good save, so the exact comparison below sees only what the failing save
    // logged.
    LogCapture log;
    {
        // The limit is half the size of the picture already saved. The other one is noise of the
        // same dimensions and needs about as much, so its write fails partway. The block lifts the
        // limit before the file is read back.
        test::FullDisk full(before.size() / 2);
        EXPECT_FALSE(SaveTexture(b, name));
    }
    EXPECT_EQ(test::fileBytes(file), before);
    // The failed save must also clean up its temporary file.
    EXPECT_EQ(lv::test::tempFilesBeside(dir / "level001.png"), 0);
    EXPECT_EQ(log.lines(), std::vector<std::u16string>{u"SaveTexture(" + name + u") - failed to write file"});
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace lv
