// The content lists: which id holds what, in which mode, and what a missing game.ini
// key does. No files are decoded here.
#include "data/GameSettings.h"
#include "graphics/ContentList.h"
#include "land/LandTypes.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace lv {
namespace {

class ContentListTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("lv_content_list_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        setGameFolder(folder_);
    }
    void TearDown() override {
        setGameFolder({});
        std::filesystem::remove_all(folder_);
    }
    void touch(const char* rel) {
        std::filesystem::path p = folder_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    static bool logged(const LogCapture& capture, const std::u16string& line) {
        auto lines = capture.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::filesystem::path folder_;
    GameSettings settings_{GameSettings::NoFile{}};
};

TEST_F(ContentListTest, ModesDecideWhichIdsExist) {
    struct Case {
        int id;
        bool inGame;
        bool inEditor;
    };
    const Case cases[] = {{45, false, true},  {47, false, true},   {438, false, true}, {90, true, false},
                          {108, true, false}, {119, true, false},  {395, true, false}, {31, true, true},
                          {396, true, true},  {439, false, false}, {0, false, false}};
    ContentList game(false, nullptr), editor(true, nullptr);
    LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        bool ok = true;
        EXPECT_EQ(game.define(c.id, ok).kind != HandleKind::None, c.inGame);
        EXPECT_EQ(editor.define(c.id, ok).kind != HandleKind::None, c.inEditor);
    }
}

TEST_F(ContentListTest, PathsKindsAndFrameSizes) {
    settings_.readText(u"salute = \"32 16\" Galera_frameSize = \"100 50\" sorter = \"20 20\"");
    ContentList list(false, nullptr);
    LogCapture quiet;
    bool ok = true;
    struct Case {
        int id;
        const char16_t* path;
        HandleKind kind;
        uint32_t w, h;
        bool single;
    };
    const Case cases[] = {
        {1, u"gfx\\interface\\cursor.png", HandleKind::Texture, 0, 0, false},
        {5, u"gfx\\interface\\font1_glow.png", HandleKind::Texture, 0, 0, false},
        {7, u"gfx\\interface\\loading_base.png", HandleKind::Texture, 0, 0, false},
        {20, u"gfx\\backgrounds\\background1.jpg", HandleKind::Texture, 0, 0, false},
        {28, u"gfx\\backgrounds\\background9.jpg", HandleKind::Texture, 0, 0, false},
        {42, u"gfx\\elements\\spheres_small.png", HandleKind::Animation, 40, 40, true},
        {44, u"gfx\\elements\\spheres_big.png", HandleKind::Animation, 60, 60, false},
        {92, u"gfx\\preview\\spheres_big.png", HandleKind::Animation, 12, 12, true},
        {109, u"gfx\\elements\\salute.png", HandleKind::Animation, 32, 16, true},
        {123, u"gfx\\land\\structures\\05-Galera.png", HandleKind::Animation, 100, 50, false},
        {124, u"gfx\\land\\structures\\06-Lake.png", HandleKind::Texture, 0, 0, false},
        {138, u"gfx\\interface\\s10-DragonRock.png", HandleKind::Texture, 0, 0, false},
        {148, u"gfx\\land\\structures\\10a-DragonCave.png", HandleKind::Texture, 0, 0, false},
        {158, u"gfx\\interface\\s10a-DragonCave.png", HandleKind::Texture, 0, 0, false},
        {379, u"gfx\\land\\structures\\00-Underground.png", HandleKind::Texture, 0, 0, false},
        {394, u"gfx\\land\\structures\\04a-BigTreeBottom.png", HandleKind::Texture, 0, 0, false},
        {396, u"gfx\\interface\\but_question.png", HandleKind::Texture, 0, 0, false},
        {433, u"gfx\\interface\\sorter.png", HandleKind::Animation, 20, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ResourceDefinition d = list.define(c.id, ok);
        EXPECT_EQ(d.name, c.path);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.frameWidth, c.w);
        EXPECT_EQ(d.frameHeight, c.h);
        if (c.kind == HandleKind::Animation) {
            EXPECT_EQ(d.singleTexture, c.single);
        }
    }
}

// The names of ResourceIds.h keep the slot numbers that previews, tools and the content
// lists share; a name moved by one slot would draw the wrong picture everywhere.
TEST_F(ContentListTest, NamesKeepTheirSlots) {
    ContentList game(false, nullptr), editor(true, nullptr);
    LogCapture quiet;
    bool ok = true;
    struct Case {
        ResourceId id;
        int number;
        const char16_t* path; // null: a slot without a file of its own
        bool editorOnly;
    };
    const Case cases[] = {
        {ResourceId::Cursor, 1, u"gfx\\interface\\cursor.png", false},
        {ResourceId::FontImage1Glow, 5, u"gfx\\interface\\font1_glow.png", false},
        {ResourceId::LoadingBase, 7, u"gfx\\interface\\loading_base.png", false},
        {ResourceId::InGameFont, 8, nullptr, false},
        {ResourceId::GlowFont, 15, nullptr, false},
        {ResourceId::Black, 19, u"gfx\\logos\\black.png", false},
        {background(0), 20, u"gfx\\backgrounds\\background1.jpg", false},
        {background(kBackgroundCount - 1), 28, u"gfx\\backgrounds\\background9.jpg", false},
        {sized(ResourceId::SphereShadow, 2), 41, u"gfx\\elements\\spheres_big_shadow.png", false},
        {sized(ResourceId::RandomSphere, 1), 46, u"gfx\\editor\\random_medium.png", true},
        {ResourceId::ObstacleExplodeBig, 89, u"gfx\\elements\\obstacle_explode_big.png", false},
        {sized(ResourceId::PreviewFreeze, 2), 108, u"gfx\\preview\\freeze_big.png", false},
        {ResourceId::GemsDust, 118, u"gfx\\interface\\gems_dust.png", false},
        {resourceAt(ResourceId::UpgradeInMenu, kStructureSites - 1), 158,
         u"gfx\\interface\\s10a-DragonCave.png", false},
        {landAnimation(kLandAnimationCount - 1), 182, u"gfx\\land\\structures\\salute_sphere_small.png",
         false},
        {ResourceId::SaluteRocket, 395, u"gfx\\land\\structures\\salute_rocket.png", false},
        {ResourceId::WindowTiny, 420, u"gfx\\interface\\window_tiny.png", false},
        {ResourceId::Sorter, 433, u"gfx\\interface\\sorter.png", false},
        {ResourceId::InterfaceShining, 437, u"gfx\\interface\\interface_shining.png", false},
        {ResourceId::NoneRim, 438, u"gfx\\editor\\none_rim.png", true},
        {levelPreview(kPreviewSlots - 1), 444, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(resourceIndex(c.id), c.number);
        if (c.path) {
            EXPECT_EQ((c.editorOnly ? editor : game).define(resourceIndex(c.id), ok).name, c.path);
        }
    }
    EXPECT_EQ(resourceIndex(dweller(kDwellerKindCount - 1, kDwellerAnimationCount - 1)), 378);
    EXPECT_EQ(kResourceSlots, 445);
}

TEST_F(ContentListTest, MissingKeysFollowTheirKind) {
    ContentList list(false, nullptr);
    LogCapture capture;
    bool ok = true;

    // (a): created with a zero frame size, so the load fails later.
    ResourceDefinition bonuses = list.define(66, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bonuses.kind, HandleKind::Animation);
    EXPECT_EQ(bonuses.frameWidth * bonuses.frameHeight, 0u);
    EXPECT_TRUE(logged(capture, u"game.ini - param bonuses not found"));

    // (b): no handle, start-up fails.
    EXPECT_EQ(list.define(82, ok).kind, HandleKind::None);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(logged(
        capture, u"gfx\\elements\\spheres_small_appear.png - unknown frame size. Param spheres_small_appear "
                 u"not found in game.ini"));

    // (c): no handle, start-up fails.
    ok = true;
    EXPECT_EQ(list.define(58, ok).kind, HandleKind::None);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(logged(capture, u"freeze_appear_medium_size - not found in game.ini"));

    // The thaw sheets without a key are silently absent.
    ok = true;
    capture.clear();
    EXPECT_EQ(list.define(60, ok).kind, HandleKind::None);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(ContentListTest, OptionalLogosPreferPng) {
    touch("gfx/logos/company_splash.jpg");
    touch("gfx/logos/partner_logo.png");
    touch("gfx/logos/partner_logo.jpg");
    ContentList list(false, nullptr);
    bool ok = true;
    EXPECT_EQ(list.define(16, ok).name, u"gfx\\logos\\company_splash.jpg");
    EXPECT_EQ(list.define(17, ok).kind, HandleKind::None);
    EXPECT_EQ(list.define(29, ok).name, u"gfx\\logos\\partner_logo.png");
    EXPECT_EQ(list.define(30, ok).kind, HandleKind::None);
    EXPECT_TRUE(ok);
}

TEST_F(ContentListTest, FontColours) {
    settings_.readText(u"InGameFont = \"300 20 -5\" GlowFont = \"1 2 3\"");
    ContentList list(false, nullptr);
    LogCapture capture;
    bool ok = true;
    ResourceDefinition clamped = list.define(8, ok);
    EXPECT_EQ(clamped.kind, HandleKind::Font);
    EXPECT_EQ(clamped.fontColour, 0xFFFF1400u);
    EXPECT_EQ(clamped.fontTextureId, 3);
    EXPECT_EQ(list.define(15, ok).fontColour, 0xFF010203u);
    EXPECT_EQ(list.define(10, ok).fontColour, 0xFFF0F00Fu); // no key: the default
    EXPECT_EQ(list.define(13, ok).fontTextureId, 4);
    auto lines = capture.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"Font InGameFont: invalid color param"), 1);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(ContentListTest, DwellerPicturesFollowTheirDefinitions) {
    DwellerPictures dwellers{};
    dwellers[0].blockFound = true;
    dwellers[0].animFound = true;
    dwellers[0].frameWidth = 64;
    dwellers[0].frameHeight = 80;
    dwellers[0].hasAnimation[0] = true; // Walk
    dwellers[0].hasAnimation[4] = true; // Talk
    dwellers[1].blockFound = true;      // Troll without "Anim"
    ContentList list(false, &dwellers);
    LogCapture capture;
    bool ok = true;

    ResourceDefinition walk = list.define(dwellerResourceId(0, 0), ok);
    EXPECT_EQ(walk.name, u"gfx\\land\\dwellers\\01-Merchant_Walk.png");
    EXPECT_EQ(walk.frameWidth, 64u);
    EXPECT_EQ(walk.frameHeight, 80u);
    EXPECT_FALSE(walk.singleTexture);
    EXPECT_EQ(list.define(dwellerResourceId(0, 4), ok).name, u"gfx\\land\\dwellers\\01-Merchant_Talk.png");
    EXPECT_EQ(list.define(dwellerResourceId(0, 1), ok).kind, HandleKind::None);
    for (int a = 0; a < kDwellerAnimations; ++a) {
        list.define(dwellerResourceId(1, a), ok);
        list.define(dwellerResourceId(2, a), ok);
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(dwellerResourceId(13, 13), 378);
    auto lines = capture.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"Missing block 'Anim' in block Troll"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"Missing block 'Knight' in Dwellers.ini"), 1);
}

// The land reads Dwellers.ini's blocks by its own names; the slots' file names must use
// the same ones, or a character's pictures are looked for under another name.
TEST(RegistryDwellerNames, TheSlotsUseTheLandsNames) {
    for (uint32_t kind = 0; kind < kDwellerKindCount; ++kind)
        EXPECT_EQ(std::u16string_view(dwellerName(int(kind))), kDwellerKindNames[kind]) << kind;
    for (uint32_t a = 0; a < kAnimKindCount; ++a)
        EXPECT_EQ(std::u16string_view(dwellerAnimationName(int(a))), kAnimKindNames[a]) << a;
}

TEST(RegistryFontParams, KeyFromImageName) {
    std::u16string stripped;
    EXPECT_EQ(fontParamsKey(u"gfx\\interface\\font1.png", &stripped), u"font1_params");
    EXPECT_EQ(stripped, u"font1.png");
    EXPECT_EQ(fontParamsKey(u"gfx/interface/font1_glow.png", nullptr), u"font1_glow_params");
    EXPECT_EQ(fontParamsKey(u"gfx\\interface\\font1.jpeg", &stripped), u"");
    EXPECT_EQ(stripped, u"font1.jpeg");
    EXPECT_EQ(fontParamsKey(u"png", nullptr), u"");
}

} // namespace
} // namespace lv
