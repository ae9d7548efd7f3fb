// A level's preview rendered on the real device from the built game's pictures, saved
// as the PNG quick play caches; that save killed at any moment or run into a full disk.
#include "AppFakes.h"

#include "app/FullscreenDefault.h"
#include "app/PlatformShellWindow.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/SaveTexture.h"
#include "graphics/Surface.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "screens/quickplay/LevelPreview.h"
#include "screens/quickplay/LevelSnapshot.h"
#include "support/FullDisk.h"
#include "support/KillDuringSave.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace lv::test {
namespace {

// A level's preview through the game's own services.
bool snapshot(GameManager& manager, uint32_t level, Surface* target) {
    Services& s = manager.services();
    return takeLevelSnapshot(s.levelsDatabase(), s.backgrounds(), s.renderer(), s.spriteRenderer(),
                             s.contentProvider(), level, target);
}

namespace fs = std::filesystem;

struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(uint32_t x, uint32_t y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

Picture readPng(const fs::path& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgba = std::move(pixels);
    return picture;
}

class NoEvents final : public WindowListener {
public:
    bool isFullscreen() const override { return false; }
};

class LevelSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path game = LV_GAME_DIR;
        if (!fs::exists(game / "gfx" / "preview"))
            GTEST_SKIP() << "the game content is not built";
        std::string pattern = (fs::temp_directory_path() / "lv-app-snapshot-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // The built game's pictures and system files, with a levels file of our own.
        fs::create_directory_symlink(game / "gfx", folder_ / "gfx");
        fs::create_directories(folder_ / "system");
        for (const fs::directory_entry& entry : fs::directory_iterator(game / "system"))
            if (entry.path().filename() != "levels")
                fs::create_symlink(entry.path(), folder_ / "system" / entry.path().filename());
        setGameFolder(folder_);
    }
    void TearDown() override {
        setPreviewFolder({});
        manager.reset();
        shell.reset();
        window.reset();
        setGameFolder({});
        setFullscreenDefault(true);
        std::error_code ec;
        if (!folder_.empty())
            fs::remove_all(folder_, ec);
    }
    void writeLevels(const LevelRecord& first) {
        std::deque<LevelRecord> records{first};
        std::ofstream(folder_ / "system" / "levels", std::ios::binary) << LevelsDatabase::serialize(records);
    }

    // The game on the off-screen driver where it exists, else the dummy one, with every
    // picture loaded.
    void startGame() {
        window = std::make_unique<Window>(listener);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!window->create("snapshot", false)) {
            window = std::make_unique<Window>(listener);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            ASSERT_TRUE(window->create("snapshot", false));
        }
        shell = std::make_unique<PlatformShellWindow>(*window);
        manager = std::make_unique<GameManager>(*shell, clock, ServicesConfig{});
        setFullscreenDefault(false);
        ASSERT_TRUE(manager->setupRenderer());
        manager->postInitialize();
        ASSERT_TRUE(manager->isRunning());
        manager->services().contentProvider().loadAll();
        manager->services().renderer().uploadPending();
    }
    // The preview of level 0 with its one sphere at x, copied into a picture of memory
    // of its own, so that a forked child can save it without touching the device.
    std::unique_ptr<Surface> previewCopy(float x) {
        LevelsDatabase::instance()->record(0)->spheres = {{x, 300.0f, BallBig, 0, 2, RimNone}};
        std::unique_ptr<Surface> target = manager->services().renderer().createRenderTargetTexture();
        if (!target || !snapshot(*manager, 0, target.get()))
            return nullptr;
        auto copy = std::make_unique<Surface>(nullptr, Surface::Kind::Texture, target->imageWidth(),
                                              target->imageHeight(), target->pixelFormat());
        copy->setImageSize(target->imageWidth(), target->imageHeight());
        uint32_t from = 0, to = 0;
        const uint8_t* src = target->lockSurface(from, true);
        uint8_t* dst = copy->lockSurface(to);
        if (!src || !dst)
            return nullptr;
        for (uint32_t row = 0; row < target->imageHeight(); ++row)
            std::memcpy(dst + size_t(row) * to, src + size_t(row) * from, size_t(target->imageWidth()) * 4);
        copy->unlockSurface();
        target->unlockSurface();
        return copy;
    }

    fs::path folder_;
    FakeClock clock;
    // The window outlives the manager: the device's textures go before the device.
    NoEvents listener;
    std::unique_ptr<Window> window;
    std::unique_ptr<PlatformShellWindow> shell;
    std::unique_ptr<GameManager> manager;
};

TEST_F(LevelSnapshotTest, APreviewShowsTheLevelsSpheresInTheirColours) {
    LevelRecord level;
    level.spheres = {
        {325.0f, 300.0f, BallBig, 0, 2, RimNone},
        {100.0f, 100.0f, BallBig, 0, 5, RimNone},
        {500.0f, 450.0f, BallMedium, 0, 0, RimGold},
    };
    level.bonuses = {BonusTag::make(2, BonusExplosion, 0)};
    level.frozen = {2};
    level.obstacles = {{600.0f, 550.0f, 2}}; // the unbreakable kind: no picture of its own
    level.invObstacles = {{50.0f, 550.0f}};
    writeLevels(level);

    // The off-screen driver where it exists, else the dummy one (software drawing).
    window = std::make_unique<Window>(listener);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!window->create("snapshot", false)) {
        window = std::make_unique<Window>(listener);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(window->create("snapshot", false));
    }
    shell = std::make_unique<PlatformShellWindow>(*window);
    manager = std::make_unique<GameManager>(*shell, clock, ServicesConfig{});
    setFullscreenDefault(false);
    ASSERT_TRUE(manager->setupRenderer());
    manager->postInitialize();
    ASSERT_TRUE(manager->isRunning());
    // The bulk load on this thread: the preview pictures are part of it.
    manager->services().contentProvider().loadAll();
    manager->services().renderer().uploadPending();
    ASSERT_NE(manager->services().contentProvider().grid(92), nullptr);

    std::unique_ptr<Surface> target = manager->services().renderer().createRenderTargetTexture();
    ASSERT_NE(target, nullptr);
    LogCapture capture;
    ASSERT_TRUE(snapshot(*manager, 0, target.get()));
    const fs::path file = folder_ / "level000.png";
    ASSERT_TRUE(SaveTexture(*target, file.u16string()));
    EXPECT_TRUE(capture.lines().empty()) << toUtf8(capture.lines().front());

    const Picture preview = readPng(file);
    ASSERT_EQ(preview.width, 128u);
    ASSERT_EQ(preview.height, 120u);
    // Each big sphere's centre shows the centre of its colour's frame (12 pixels square).
    const Picture sheet = readPng(folder_ / "gfx" / "preview" / "spheres_big.png");
    ASSERT_GT(sheet.width, 0u);
    struct Probe {
        uint32_t x, y, colour;
    };
    for (const Probe& p : {Probe{64, 60, 2}, Probe{19, 20, 5}}) {
        const uint8_t* got = preview.at(p.x, p.y);
        const uint8_t* want = sheet.at(p.colour * 12 + 6, 6);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(int(got[c]), int(want[c]), 24) << "colour " << p.colour << " channel " << c;
    }
    // The two colours really differ, so the probes cannot both pass on the background.
    const uint8_t* a = preview.at(64, 60);
    const uint8_t* b = preview.at(19, 20);
    EXPECT_GT(std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]), 40);

    // The screen is the render target again, with its own view.
    EXPECT_EQ(manager->services().renderer().viewport().width, 800u);
}

// A colour with no picture in the preview sheets (the editor's "any colour") shows
// nothing, rim included, instead of wrapping round to the first colour's picture.
TEST_F(LevelSnapshotTest, ASphereOfAnyColourLeavesTheBackgroundAsItIs) {
    writeLevels(LevelRecord());

    window = std::make_unique<Window>(listener);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!window->create("snapshot", false)) {
        window = std::make_unique<Window>(listener);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_TRUE(window->create("snapshot", false));
    }
    shell = std::make_unique<PlatformShellWindow>(*window);
    manager = std::make_unique<GameManager>(*shell, clock, ServicesConfig{});
    setFullscreenDefault(false);
    ASSERT_TRUE(manager->setupRenderer());
    manager->postInitialize();
    ASSERT_TRUE(manager->isRunning());
    manager->services().contentProvider().loadAll();
    manager->services().renderer().uploadPending();
    // The same level with and without the sphere. Outside the editor the file's "any
    // colour" becomes a colour when loaded, so the sphere is put in afterwards.
    LevelRecord* record = LevelsDatabase::instance()->record(0);
    ASSERT_NE(record, nullptr);
    record->spheres = {{325.0f, 300.0f, BallBig, 0, kRandomColour, RimGold}};
    Picture pictures[2];
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            record->spheres.clear();
        std::unique_ptr<Surface> target = manager->services().renderer().createRenderTargetTexture();
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(snapshot(*manager, 0, target.get()));
        const fs::path file = folder_ / ("any" + std::to_string(pass) + ".png");
        ASSERT_TRUE(SaveTexture(*target, file.u16string()));
        pictures[pass] = readPng(file);
        ASSERT_EQ(pictures[pass].width, 128u);
    }
    EXPECT_TRUE(pictures[0].rgba == pictures[1].rgba);
}

// The preview cache's file is a whole preview, old or new, whenever its save dies, and
// the cache takes it as it is on the next visit.
TEST_F(LevelSnapshotTest, AKilledPreviewSaveLeavesAWholePictureTheCacheKeeps) {
    writeLevels(LevelRecord());
    ASSERT_NO_FATAL_FAILURE(startGame());
    setPreviewFolder(folder_ / "previews");
    fs::create_directories(folder_ / "previews");
    const std::unique_ptr<Surface> a = previewCopy(150.0f), b = previewCopy(450.0f);
    ASSERT_TRUE(a && b);
    const fs::path file = previewPath(manager->services().appDataFolder(), 0);
    ASSERT_EQ(file.filename(), "level001.png");
    ASSERT_TRUE(SaveTexture(*a, file.u16string()));
    const std::string first = fileBytes(file);
    ASSERT_TRUE(SaveTexture(*b, file.u16string()));
    const std::string second = fileBytes(file);
    ASSERT_NE(first, second);

    const KillOutcome out = killDuringSaves(
        file, 240, [&](unsigned k) { SaveTexture(k % 2 ? *b : *a, file.u16string()); }, first, second);
    SCOPED_TRACE(::testing::Message()
                 << out.kills << " kills: " << out.first << " old, " << out.second << " new, " << out.other
                 << " other, " << out.midWrite << " inside a save");
    EXPECT_EQ(out.kills, 240);
    EXPECT_EQ(out.other, 0) << "a torn or missing preview";
    EXPECT_EQ(out.first + out.second, out.kills);
    // The kills must really have come during saves, or the test proves nothing.
    EXPECT_GT(out.midWrite, 0);
    EXPECT_GT(out.second, 0);

    const std::string left = fileBytes(file);
    LogCapture capture;
    EXPECT_TRUE(LoadLevelPreview(manager->services().screens(), 0, 0));
    EXPECT_TRUE(capture.lines().empty()) << toUtf8(capture.lines().front());
    EXPECT_EQ(fileBytes(file), left);
}

// A full disk while the cache renders a preview anew: the save fails and says so, the
// file that was there stays as it was, and no temporary file is left.
TEST_F(LevelSnapshotTest, AFullDiskKeepsTheOldPreviewAndSaysSo) {
    writeLevels(LevelRecord());
    ASSERT_NO_FATAL_FAILURE(startGame());
    setPreviewFolder(folder_ / "previews");
    fs::create_directories(folder_ / "previews");
    const fs::path file = previewPath(manager->services().appDataFolder(), 0);
    // Not a picture: the cache renders the level and tries to save it over this.
    std::ofstream(file, std::ios::binary) << "not a picture, to be replaced";
    const std::string before = fileBytes(file);
    LogCapture capture;
    bool loaded = true;
    {
        FullDisk full(before.size());
        loaded = LoadLevelPreview(manager->services().screens(), 0, 0);
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(tempFilesBeside(folder_ / "previews" / "level001.png"), 0);
    const std::vector<std::u16string> lines = capture.lines();
    const std::u16string failed =
        u"LoadLevelPreview() - saving render target texture to file '" + file.u16string() + u"' failed";
    EXPECT_NE(std::find(lines.begin(), lines.end(), failed), lines.end());
    // With room again the next visit renders and keeps it.
    EXPECT_TRUE(LoadLevelPreview(manager->services().screens(), 0, 0));
    EXPECT_NE(fileBytes(file), before);
}

} // namespace
} // namespace lv::test
