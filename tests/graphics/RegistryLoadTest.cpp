// The registry over a fixture content folder: a clean load, then one broken thing at a
// time and the line that explains it.
#include "RegistryFixture.h"
#include "data/GameSettings.h"
#include "graphics/AnimationHandle.h"
#include "graphics/Font.h"
#include "graphics/FontHandle.h"
#include "graphics/GameContentProvider.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/ParticleSystem.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "graphics/TextureHandle.h"
#include "graphics/WindowShine.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace lv {
namespace {

// Tests write the folder with intact settings first, then call load(), which makes its own
// settings and provider. What breaks is therefore either a file changed in between or a key erased
// for that one load.
class RegistryLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_.init(nullptr, false);
        setGameFolder(fixture_.root());
    }
    // The path is reset while the fixture still exists; its folder is deleted after this, when the
    // members are destroyed.
    void TearDown() override { setGameFolder({}); }

    // Builds the folder (after `breakIt` changed the settings), loads like the game.
    struct Outcome {
        bool preload, loadAll;
        uint32_t loaded, total;
        std::vector<std::u16string> lines;
    };
    // Writes no pictures itself, so the folder must be complete before the call. Edits that
    // breakIt makes to ini() reach the settings but not the game.ini on disk. inspect runs while
    // the provider and settings are still alive, which is the only time handles may be looked at.
    Outcome load(bool editor, const std::function<void()>& breakIt = {},
                 const std::function<void(GameContentProvider&)>& inspect = {}) {
        GameSettings settings(GameSettings::NoFile{});
        // Has to come before iniText() is read, or erased and changed keys would still be in the
        // settings.
        if (breakIt)
            breakIt();
        settings.readText(fixture_.iniText());
        LogCapture capture;
        GameContentProvider provider(editor);
        Outcome o{};
        o.preload = provider.preload();
        o.loadAll = provider.loadAll();
        o.loaded = provider.loadedCount();
        o.total = provider.total();
        // Copied before inspect runs, so lines logged during the inspection are not part of the
        // outcome.
        o.lines = capture.lines();
        if (inspect)
            inspect(provider);
        return o;
    }
    // Matches a whole line exactly; other lines around it are allowed.
    static bool has(const std::vector<std::u16string>& lines, const std::u16string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    Renderer renderer_{std::make_unique<FakeDeviceBackend>()};
    test::ContentFixture fixture_;
};

TEST_F(RegistryLoadTest, CompleteFolderLoadsInBothModes) {
    {
        // The block ends these settings before load() creates its own. writeAll() needs them only
        // while it builds the content lists.
        GameSettings settings(GameSettings::NoFile{});
        settings.readText(fixture_.iniText());
        fixture_.writeAll();
    }
    Outcome game = load(false, {}, [](GameContentProvider& p) {
        EXPECT_EQ(p.handle(16), nullptr); // no splash file: empty, and the preload still succeeds
        ASSERT_NE(p.font(8), nullptr);
        EXPECT_EQ(p.font(8)->cellWidth(), 16u);
        EXPECT_EQ(p.font(8)->colour(), 0xFF000000u);
        EXPECT_EQ(p.fontHandle(9)->textureId(), 2);
        ASSERT_NE(p.grid(109), nullptr);
        EXPECT_EQ(p.grid(109)->columns, 2u);
        EXPECT_NE(p.frame(20), nullptr);
        EXPECT_NE(p.handle(90), nullptr);
        EXPECT_EQ(p.handle(45), nullptr);
        EXPECT_GT(p.memoryReport(), 0u);
    });
    EXPECT_TRUE(game.preload);
    EXPECT_TRUE(game.loadAll);
    EXPECT_EQ(game.loaded, game.total);
    // Expected on a clean load: a missing dweller block is logged but does not make loadAll()
    // fail.
    EXPECT_TRUE(has(game.lines, u"Missing block 'Merchant' in Dwellers.ini"));

    Outcome editor = load(true, {}, [](GameContentProvider& p) {
        // Slots that exist in one mode only: 45 is filled here and empty in the game, while 90 is
        // the other way round.
        for (int id : {45, 46, 47, 438})
            EXPECT_NE(p.texture(id), nullptr) << id;
        for (int id : {90, 108, 119, 200, 395})
            EXPECT_EQ(p.handle(id), nullptr) << id;
    });
    EXPECT_TRUE(editor.preload);
    EXPECT_TRUE(editor.loadAll);
    EXPECT_LT(editor.total, game.total);
}

TEST_F(RegistryLoadTest, WindowShineUsesTheShiningSheet) {
    {
        GameSettings settings(GameSettings::NoFile{});
        settings.readText(fixture_.iniText());
        fixture_.writeAll();
    }
    load(
        false,
        [&] {
            // The borders are half extents around the centre (400, 300). The inner one spans 400 -
            // 100 to 400 + 100 by 300 - 50 to 300 + 50, the outer one 290 to 510 by 240 to 360.
            fixture_.ini()["SmallWindowShineInnerBorder"] = "\"100 50\"";
            fixture_.ini()["SmallWindowShineOuterBorder"] = "\"110 60\"";
            fixture_.ini()["ShinePause_WSmall"] = "\"10 20\"";
            fixture_.ini()["InterfaceShiningFPS"] = "10";
        },
        [](GameContentProvider&) {
            // A fixed seed makes the sparkle positions the same on every run.
            seedRandom(21);
            std::unique_ptr<ParticleSystem> shine = makeWindowShine(6, 400.0f, 300.0f, WindowSize::Small);
            ASSERT_NE(shine, nullptr);
            EXPECT_EQ(shine->layerIndex(), 7u);
            EXPECT_EQ(shine->capacity(), 128u);
            EXPECT_FLOAT_EQ(shine->framesPerSecond(), 10.0f);
            EXPECT_EQ(shine->frameCount(), 2u); // row 0 of the 16 x 8 sheet in 8 x 8 frames
            ASSERT_EQ(shine->emitters().size(), 1u);
            EXPECT_EQ(shine->emitters()[0]->minInterval(), 10u);
            EXPECT_EQ(shine->emitters()[0]->maxInterval(), 20u);
            // Five steps add up to 0.105 s, while a sparkle's two frames at 10 per second last 0.2
            // s. That is why all five are still in use afterwards.
            for (int i = 0; i < 5; ++i)
                shine->update(0.021f); // each step passes the longest pause: one sparkle, none ended yet
            ASSERT_EQ(shine->used(), 5u);
            for (const Particle& p : shine->particles()) {
                // The quad's first corner plus half of the 8-pixel frame gives the sparkle's
                // centre, which is the point the borders limit.
                const float x = shine->quad(p)[0].x + 4.0f, y = shine->quad(p)[0].y + 4.0f;
                // Sparkles must lie in the ring between the borders. The outer test includes its
                // edge and the inner one excludes it, so a point exactly on either border passes.
                const bool inOuter = x >= 290.0f && x <= 510.0f && y >= 240.0f && y <= 360.0f;
                const bool inInner = x > 300.0f && x < 500.0f && y > 250.0f && y < 350.0f;
                EXPECT_TRUE(inOuter && !inInner) << x << ", " << y;
            }
        });
}

TEST_F(RegistryLoadTest, EachBrokenResourceIsExplained) {
    // breakIt may erase a key or damage a file. Both work because load() calls it after the folder
    // is written and before anything is read.
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::vector<std::u16string> lines;
    };
    test::ContentFixture& f = fixture_;
    const Case cases[] = {
        {"missing frame-size key",
         [&] { f.ini().erase("bonuses"); },
         {u"game.ini - param bonuses not found", u"gfx\\elements\\bonuses.png - frame size is 0"}},
        {"frame size does not divide the image",
         [&] { f.writePng("gfx/interface/coin.png", 20, 8); },
         {u"gfx\\interface\\coin.png - num columns: 2, frame width: 8 (number of frames may be invalid)"}},
        {"16-bit PNG",
         [&] { f.writePng("gfx/elements/line_variant.png", 8, 8, 4, 16); },
         {u"images with more than 8 bits per channel are not supported"}},
        {"grey PNG",
         [&] { f.writePng("gfx/elements/line_selected.png", 8, 8, 1, 8); },
         {u"images with less than 3 channels are not supported"}},
        {"JPEG without its tail",
         [&] {
             // Only the last 40 bytes go, so the file still begins as a valid JPEG and the decoder
             // meets the problem at the end of the data.
             f.truncate("gfx/backgrounds/background2.jpg",
                        f.fileSize("gfx/backgrounds/background2.jpg") - 40);
         },
         {u"Premature end of JPEG file"}},
        {"missing file",
         [&] { f.remove("gfx/elements/obstacle0.png"); },
         {u"gfx\\elements\\obstacle0.png - error while reading the file"}},
    };
    // A copy, not a reference: the cases erase keys from the live map, and this is what each round
    // starts from.
    const auto keys = fixture_.ini();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restoring the keys undoes an erased key, and the writeAll() below puts back pictures
        // that an earlier case replaced, cut or removed. Without both, failures would add up and
        // the count of one failed slot would no longer hold.
        fixture_.ini() = keys;
        {
            GameSettings settings(GameSettings::NoFile{});
            settings.readText(fixture_.iniText());
            fixture_.writeAll();
        }
        Outcome o = load(false, c.breakIt);
        EXPECT_TRUE(o.preload);
        EXPECT_FALSE(o.loadAll);
        EXPECT_EQ(o.loaded + 1, o.total); // only the broken one failed
        for (const auto& line : c.lines)
            EXPECT_TRUE(has(o.lines, line)) << toUtf8(line);
    }
}

TEST_F(RegistryLoadTest, MissingKeysOfOtherKindsLeaveTheSlotEmpty) {
    {
        GameSettings settings(GameSettings::NoFile{});
        settings.readText(fixture_.iniText());
        fixture_.writeAll();
    }
    Outcome o = load(
        false,
        [&] {
            fixture_.ini().erase("gems_appear");
            fixture_.ini().erase("freeze_appear_big_size");
            fixture_.ini().erase("spheres_big_explode");
        },
        [](GameContentProvider& p) {
            // Two slots have no handle at all, while slot 117 keeps one that never loaded. Code
            // using a slot therefore can't take a non-null handle as proof that its content is
            // there.
            EXPECT_EQ(p.handle(59), nullptr);
            EXPECT_EQ(p.handle(87), nullptr);
            EXPECT_NE(p.animation(117), nullptr); // created, with a zero frame size
            EXPECT_FALSE(p.animation(117)->isLoaded());
        });
    EXPECT_FALSE(o.loadAll);
    EXPECT_TRUE(has(o.lines, u"freeze_appear_big_size - not found in game.ini"));
    EXPECT_TRUE(has(o.lines, u"gfx\\elements\\spheres_big_explode.png - unknown frame size. Param "
                             u"spheres_big_explode not found in game.ini"));
    EXPECT_TRUE(has(o.lines, u"gfx\\interface\\gems_appear.png - frame size is 0"));
}

TEST_F(RegistryLoadTest, PreloadFailuresAndFontParams) {
    {
        GameSettings settings(GameSettings::NoFile{});
        settings.readText(fixture_.iniText());
        fixture_.writeAll();
    }
    // Done after writeAll(), which would otherwise write the logo again.
    fixture_.remove("gfx/logos/GameLogo.png");
    Outcome o = load(false, [&] { fixture_.ini().erase("font2_params"); });
    EXPECT_FALSE(o.preload);
    // Preload and bulk load report separately: neither the missing logo nor the missing font
    // parameter makes loadAll() fail.
    EXPECT_TRUE(o.loadAll);
    EXPECT_TRUE(has(o.lines, u"gfx\\logos\\GameLogo.png - error while reading the file"));
    EXPECT_TRUE(has(o.lines, u"EditorGUIFont - can not find or parse param 'font2_params'"));
}

TEST_F(RegistryLoadTest, SingleTextureLoads) {
    // These settings stay in scope for the whole test because the provider is used directly and
    // not through load().
    GameSettings settings(GameSettings::NoFile{});
    settings.readText(fixture_.iniText());
    fixture_.writePng("previews/a.png", 128, 120, 3);
    // PNG data under a .jpeg name. The texture itself is expected to load, so the font's failure
    // at the end comes from the name alone.
    fixture_.writePng("previews/font.jpeg", 256, 256);
    GameContentProvider provider;
    LogCapture capture;
    const std::u16string a = (fixture_.root() / "previews/a.png").u16string();
    ASSERT_TRUE(provider.loadTexture(439, a));
    Surface* first = provider.texture(439)->texture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->imageWidth(), 128u);
    // Loading again replaces the texture; a file that cannot be read leaves the slot empty.
    ASSERT_TRUE(provider.loadTexture(439, a));
    EXPECT_FALSE(provider.loadTexture(439, u"previews\\missing.png"));
    EXPECT_EQ(provider.handle(439), nullptr);
    EXPECT_TRUE(has(capture.lines(),
                    u"GameContentProvider::loadTexture(previews\\missing.png) - failed to read the file"));

    // A preview must be 128 x 120: a file claiming another size is refused unread.
    EXPECT_TRUE(provider.loadTexture(440, a, 128, 120));
    fixture_.writePng("previews/huge.png", 4000, 1);
    EXPECT_FALSE(provider.loadTexture(440, (fixture_.root() / "previews/huge.png").u16string(), 128, 120));
    // The slot held a.png from the accepted load above, so this shows that a refused file empties
    // it too.
    EXPECT_EQ(provider.handle(440), nullptr);

    // A font whose image name has no three-letter extension.
    ASSERT_TRUE(provider.loadTexture(3, (fixture_.root() / "previews/font.jpeg").u16string()));
    FontHandle font(u"InGameFont", 3, 0xFF000000);
    // The provider is the only part of the context that is set; the font finds its texture in slot
    // 3 through it.
    ResourceLoadContext context{nullptr, nullptr, nullptr, &provider};
    EXPECT_FALSE(font.load(context));
    EXPECT_TRUE(has(capture.lines(), u"InGameFont - invalid texture resource path: font.jpeg"));
}

TEST_F(RegistryLoadTest, RestoreRefillsLostTextures) {
    {
        GameSettings settings(GameSettings::NoFile{});
        settings.readText(fixture_.iniText());
        fixture_.writeAll();
    }
    // The earlier settings ended with their block; this second set has to outlive the provider
    // calls below.
    GameSettings settings(GameSettings::NoFile{});
    settings.readText(fixture_.iniText());
    LogCapture capture;
    GameContentProvider provider;
    ASSERT_TRUE(provider.preload());
    ASSERT_TRUE(provider.loadAll());
    EXPECT_TRUE(provider.restoreAll()); // nothing lost: nothing to do

    Surface* cursor = provider.texture(1)->texture();
    Surface* sheet = provider.grid(44)->frames[1].texture; // per-frame grid
    uint32_t pitch = 0;
    uint8_t* bits = cursor->lockSurface(pitch);
    const uint8_t before = bits[3];
    // Flipping all bits guarantees a value different from the file's, for example 0xFF becomes
    // 0x00, so an unrestored surface can't pass by chance.
    bits[3] = uint8_t(before ^ 0xFF);
    cursor->unlockSurface();
    // The loss is simulated by setting the flag by hand, on a plain texture and on one frame of a
    // grid, so both kinds go through the restore.
    cursor->setLostFlag(true);
    sheet->setLostFlag(true);
    EXPECT_TRUE(provider.restoreAll());
    EXPECT_FALSE(cursor->isLostFlag());
    bits = cursor->lockSurface(pitch, true);
    EXPECT_EQ(bits[3], before); // refilled from its file
    cursor->unlockSurface();
}

TEST_F(RegistryLoadTest, CancelStopsTheLoad) {
    {
        GameSettings settings(GameSettings::NoFile{});
        settings.readText(fixture_.iniText());
        fixture_.writeAll();
    }
    GameSettings settings(GameSettings::NoFile{});
    settings.readText(fixture_.iniText());
    LogCapture capture;
    GameContentProvider provider;
    // Cancelled before the load starts: loadAll() must honour the earlier request and not reset
    // it. With no preload() call either, the loaded count has to stay at 0.
    provider.cancel();
    EXPECT_FALSE(provider.loadAll());
    EXPECT_EQ(provider.loadedCount(), 0u);
    // A cancelled load must not leave the provider looking busy.
    EXPECT_FALSE(provider.loading());
}

} // namespace
} // namespace lv
