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
#include <optional>

namespace lv {
namespace {

// Checks what ContentList::define() answers for a slot number: its name, kind, frame size or font
// colour, and whether start-up may go on. The fixture gives each test an empty temporary game
// folder and settings without a file. A test first puts in what it needs, as keys through
// settings_.readText(), files through touch() or a DwellerPictures table, and then builds a list
// for the game or the editor. LogCapture collects the messages, which are part of the expected
// result. The last two tests need no fixture, as they compare name tables and derive a font's key
// from its image name.
class ContentListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder name, so files left by one test cannot
        // turn up as an optional picture in another.
        folder_ = std::filesystem::temp_directory_path() /
                  ("lv_content_list_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        setGameFolder(folder_);
    }
    void TearDown() override {
        // The game folder is unset before the files go, so the global path does not point at a
        // deleted folder between tests.
        setGameFolder({});
        std::filesystem::remove_all(folder_);
    }
    // One byte is enough because define() is only asked which file it would name. The parent
    // folders have to be made first: an ofstream does not create them, and folder_ starts out
    // empty.
    void touch(const char* rel) {
        std::filesystem::path p = folder_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }

    std::filesystem::path folder_;
    // Never handed to a ContentList, yet the tests expect keys read into it to show up in
    // define(). It is built anew with the fixture for each test, so keys do not carry over.
    GameSettings settings_{GameSettings::NoFile{}};
};

TEST_F(ContentListTest, ModesDecideWhichIdsExist) {
    struct Case {
        int id;
        bool inGame;
        bool inEditor;
    };
    // The rows cover editor-only, game-only, shared and empty slots. Both 0, below the first named
    // slot, and 439, just past NoneRim at 438, must give no handle in either mode.
    const Case cases[] = {{45, false, true},  {47, false, true},   {438, false, true}, {90, true, false},
                          {108, true, false}, {119, true, false},  {395, true, false}, {31, true, true},
                          {396, true, true},  {439, false, false}, {0, false, false}};
    ContentList game(false, nullptr), editor(true, nullptr);
    LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // define() reports through this reference and can leave it false, so each case starts from
        // true. The value is not checked, as only the kind tells whether the slot exists.
        bool ok = true;
        EXPECT_EQ(game.define(c.id, ok).kind != HandleKind::None, c.inGame);
        EXPECT_EQ(editor.define(c.id, ok).kind != HandleKind::None, c.inEditor);
    }
}

// Every checked slot once: its name in ResourceIds.h keeps the slot number that previews,
// tools and the content lists share (a name moved by one slot would draw the wrong
// picture everywhere), and the list gives the slot its file, kind and frame size.
TEST_F(ContentListTest, SlotsKeepTheirNamesPathsKindsAndFrameSizes) {
    // These three keys supply the sizes expected of slots 109, 123 and 433. The sphere sheets and
    // their previews have fixed sizes in the table below although no key for them is given here.
    settings_.readText(u"salute = \"32 16\" Galera_frameSize = \"100 50\" sorter = \"20 20\"");
    ContentList game(false, nullptr), editor(true, nullptr);
    LogCapture quiet;
    bool ok = true;
    enum Mode { Game, Editor };
    // Animations whose frame-size key this test does not give are checked by name only.
    constexpr std::optional<HandleKind> kNameOnly;
    constexpr HandleKind kTexture = HandleKind::Texture, kAnimation = HandleKind::Animation,
                         kFont = HandleKind::Font;
    // id and number are given separately on purpose: the name must map to the number, and define()
    // is then asked by number. A shifted name and a shifted list entry therefore fail on different
    // lines. w and h stay 0 for textures and fonts, and that zero is checked too.
    struct Case {
        ResourceId id;
        int number;
        const char16_t* name; // a file, or a font's name; null: a slot without either
        Mode mode;
        std::optional<HandleKind> kind;
        uint32_t w = 0, h = 0;
        bool single = false;
    };
    // Runs of slots are probed at an offset or at their ends, which catches an entry added or
    // dropped in between. StructureOnLand + 4 is slot 123 and file 05, since the offset counts
    // from 0 and the file names from 1.
    const Case cases[] = {
        {ResourceId::Cursor, 1, u"gfx\\interface\\cursor.png", Game, kTexture},
        {ResourceId::FontImage1Glow, 5, u"gfx\\interface\\font1_glow.png", Game, kTexture},
        {ResourceId::LoadingBase, 7, u"gfx\\interface\\loading_base.png", Game, kTexture},
        {ResourceId::InGameFont, 8, u"InGameFont", Game, kFont},
        {ResourceId::GlowFont, 15, u"GlowFont", Game, kFont},
        {ResourceId::Black, 19, u"gfx\\logos\\black.png", Game, kTexture},
        {background(0), 20, u"gfx\\backgrounds\\background1.jpg", Game, kTexture},
        {background(kBackgroundCount - 1), 28, u"gfx\\backgrounds\\background9.jpg", Game, kTexture},
        {sized(ResourceId::SphereShadow, 2), 41, u"gfx\\elements\\spheres_big_shadow.png", Game, kTexture},
        {sized(ResourceId::Spheres, 0), 42, u"gfx\\elements\\spheres_small.png", Game, kAnimation, 40, 40,
         true},
        {sized(ResourceId::Spheres, 2), 44, u"gfx\\elements\\spheres_big.png", Game, kAnimation, 60, 60,
         false},
        {sized(ResourceId::RandomSphere, 1), 46, u"gfx\\editor\\random_medium.png", Editor, kTexture},
        {ResourceId::ObstacleExplodeBig, 89, u"gfx\\elements\\obstacle_explode_big.png", Game, kNameOnly},
        {sized(ResourceId::PreviewSpheres, 2), 92, u"gfx\\preview\\spheres_big.png", Game, kAnimation, 12, 12,
         true},
        {sized(ResourceId::PreviewFreeze, 2), 108, u"gfx\\preview\\freeze_big.png", Game, kTexture},
        {ResourceId::Salute, 109, u"gfx\\elements\\salute.png", Game, kAnimation, 32, 16, true},
        {ResourceId::GemsDust, 118, u"gfx\\interface\\gems_dust.png", Game, kNameOnly},
        {resourceAt(ResourceId::StructureOnLand, 4), 123, u"gfx\\land\\structures\\05-Galera.png", Game,
         kAnimation, 100, 50, false},
        {resourceAt(ResourceId::StructureOnLand, 5), 124, u"gfx\\land\\structures\\06-Lake.png", Game,
         kTexture},
        {resourceAt(ResourceId::StructureInMenu, 9), 138, u"gfx\\interface\\s10-DragonRock.png", Game,
         kTexture},
        {resourceAt(ResourceId::UpgradeOnLand, 9), 148, u"gfx\\land\\structures\\10a-DragonCave.png", Game,
         kTexture},
        {resourceAt(ResourceId::UpgradeInMenu, kStructureSites - 1), 158,
         u"gfx\\interface\\s10a-DragonCave.png", Game, kTexture},
        {landAnimation(kLandAnimationCount - 1), 182, u"gfx\\land\\structures\\salute_sphere_small.png", Game,
         kNameOnly},
        {ResourceId::Hider, 379, u"gfx\\land\\structures\\00-Underground.png", Game, kTexture},
        {resourceAt(ResourceId::Hider, 15), 394, u"gfx\\land\\structures\\04a-BigTreeBottom.png", Game,
         kTexture},
        {ResourceId::SaluteRocket, 395, u"gfx\\land\\structures\\salute_rocket.png", Game, kTexture},
        {ResourceId::ButQuestion, 396, u"gfx\\interface\\but_question.png", Game, kTexture},
        {ResourceId::WindowTiny, 420, u"gfx\\interface\\window_tiny.png", Game, kTexture},
        {ResourceId::Sorter, 433, u"gfx\\interface\\sorter.png", Game, kAnimation, 20, 20, true},
        {ResourceId::InterfaceShining, 437, u"gfx\\interface\\interface_shining.png", Game, kNameOnly},
        {ResourceId::NoneRim, 438, u"gfx\\editor\\none_rim.png", Editor, kTexture},
        {levelPreview(kPreviewSlots - 1), 444, nullptr, Game, kNameOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(resourceIndex(c.id), c.number);
        if (!c.name)
            continue;
        // The name is expected even for rows whose frame-size key is missing, so define() has to
        // fill it in whether or not the size is known. ok may turn false on such rows and is not
        // looked at in this test.
        const ResourceDefinition d = (c.mode == Editor ? editor : game).define(c.number, ok);
        EXPECT_EQ(d.name, c.name);
        if (!c.kind)
            continue;
        EXPECT_EQ(d.kind, *c.kind);
        EXPECT_EQ(d.frameWidth, c.w);
        EXPECT_EQ(d.frameHeight, c.h);
        if (d.kind == HandleKind::Animation) {
            EXPECT_EQ(d.singleTexture, c.single);
        }
    }
    // The last dweller slot has to end right before Hider at 379. A change to either count moves
    // this number and would run into the slots behind it.
    EXPECT_EQ(resourceIndex(dweller(kDwellerKindCount - 1, kDwellerAnimationCount - 1)), 378);
    // One more than the last level preview at 444, because slot 0 is counted although it holds
    // nothing.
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
    // The product is zero as soon as one side is, which is enough to make the frame size unusable.
    EXPECT_EQ(bonuses.frameWidth * bonuses.frameHeight, 0u);
    EXPECT_TRUE(capture.has(u"game.ini - param bonuses not found"));

    // (b): no handle, start-up fails.
    EXPECT_EQ(list.define(82, ok).kind, HandleKind::None);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(capture.has(
        u"gfx\\elements\\spheres_small_appear.png - unknown frame size. Param spheres_small_appear "
        u"not found in game.ini"));

    // (c): no handle, start-up fails.
    ok = true;
    EXPECT_EQ(list.define(58, ok).kind, HandleKind::None);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(capture.has(u"freeze_appear_medium_size - not found in game.ini"));

    // The thaw sheets without a key are silently absent.
    ok = true;
    // Drops the messages of the three cases above, so that the empty log below speaks for slot 60
    // alone.
    capture.clear();
    EXPECT_EQ(list.define(60, ok).kind, HandleKind::None);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(ContentListTest, OptionalLogosPreferPng) {
    // Slot 16 has only a jpg and falls back to it, while slot 29 has both and must take the png.
    // Slots 17 and 30 find no file, which gives no handle but leaves ok true.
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
    // Each channel is clamped to 0..255 and alpha is full: 300 becomes FF, 20 is 14 in hex and -5
    // becomes 00, giving FF FF 14 00.
    EXPECT_EQ(clamped.fontColour, 0xFFFF1400u);
    EXPECT_EQ(clamped.fontTextureId, 3);
    EXPECT_EQ(list.define(15, ok).fontColour, 0xFF010203u);
    EXPECT_EQ(list.define(10, ok).fontColour, 0xFFF0F00Fu); // no key: the default
    EXPECT_EQ(list.define(13, ok).fontTextureId, 4);
    auto lines = capture.lines();
    // Two channels of InGameFont are out of range but give a single message. The total of one line
    // also shows that slot 10, which has no key, takes its default without logging.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"Font InGameFont: invalid color param"), 1);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(ContentListTest, DwellerPicturesFollowTheirDefinitions) {
    DwellerPictures dwellers{};
    // Three states are set up: kind 0 has its block and "Anim", kind 1 has the block only, and
    // kind 2 stays zeroed, as if its block were not in the file.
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
    // Kind 0 is fully defined but has no animation 1, so this one slot stays empty while its
    // neighbours get their files.
    EXPECT_EQ(list.define(dwellerResourceId(0, 1), ok).kind, HandleKind::None);
    // Every animation of both incomplete kinds is asked for, because the message must come once
    // per kind and not once per slot. None of these calls may clear ok: a missing character does
    // not stop start-up.
    for (int a = 0; a < kDwellerAnimations; ++a) {
        list.define(dwellerResourceId(1, a), ok);
        list.define(dwellerResourceId(2, a), ok);
    }
    EXPECT_TRUE(ok);
    // With 14 animations to a kind this is 13 * 14 + 13 = 195 slots past the first dweller slot,
    // 183, which follows the last land animation at 182.
    EXPECT_EQ(dwellerResourceId(13, 13), 378);
    auto lines = capture.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"Missing block 'Anim' in block Troll"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"Missing block 'Knight' in Dwellers.ini"), 1);
}

// The land reads Dwellers.ini's blocks by its own names; the slots' file names must use
// the same ones, or a character's pictures are looked for under another name.
TEST(RegistryDwellerNames, TheSlotsUseTheLandsNames) {
    // Wrapping the name in a u16string_view compares the text, not the addresses of two separate
    // strings. The index is printed on failure to show which entry differs.
    for (uint32_t kind = 0; kind < kDwellerKindCount; ++kind)
        EXPECT_EQ(std::u16string_view(dwellerName(int(kind))), kDwellerKindNames[kind]) << kind;
    for (uint32_t a = 0; a < kAnimKindCount; ++a)
        EXPECT_EQ(std::u16string_view(dwellerAnimationName(int(a))), kAnimKindNames[a]) << a;
}

// The key is the file name without folders and ".png", plus "_params"; both kinds of slash end a
// folder. Another extension, or "png" without a dot, gives an empty key. The second argument may
// be null; otherwise it receives the file name with its extension, even when the key comes out
// empty.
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
