/*
 * Turns a resource slot number into the definition its handle is made from: a kind, a path and,
 * for animations, a frame size. define() finds the slot's row in kContent, drops slots of the
 * other mode, then follows the row's rule, with rowPath and rowKey building the texts. Frame sizes
 * come from the game settings, from the row itself or from the character pictures given to the
 * constructor. Tables and slots are tied by position: element i of a name table belongs to slot
 * first + i, so neither may be reordered alone.
 */
#include "graphics/ContentList.h"

// Sections: name tables (land animations, interface, fonts); definition helpers; the
// content rows and their lookups; dweller names and ids; fonts; define().

#include "content/DwellerNames.h"
#include "data/GameSettings.h"
#include "data/Language.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <filesystem>

namespace lv {
namespace {

// The order small, medium, big is shared by the three-slot rows: the sides and fixed sizes of a
// row are listed in the same order, so slot 1 is the medium one throughout.
constexpr const char16_t* kSizes[3] = {u"small", u"medium", u"big"};

// The position gives the file number, counted from 1: Village is 01-Village.png on the land and
// s01-Village.png in the menu. On the land the name also forms the settings key, here
// Village_frameSize.
constexpr const char16_t* kFirstStructures[kStructureSites] = {
    u"Village", u"WoodenBridge", u"Fort",    u"Forest",    u"Galera",
    u"Lake",    u"Mine",         u"GoldPot", u"MageHouse", u"DragonRock"};
// Runs parallel to the first table, one entry per site. Market shares index 0 with Village and so
// gets the same number with an added letter, 01a-Market.png.
constexpr const char16_t* kSecondStructures[kStructureSites] = {
    u"Market", u"StoneBridge", u"Castle",    u"BigTree",    u"Karavella",
    u"Lily",   u"Door",        u"SkyCastle", u"MageTowers", u"DragonCave"};
// Each name is both the file stem and the settings key of the frame size, because the row that
// uses this table gives no key of its own. Renaming an entry therefore means renaming the picture
// and the key too.
constexpr const char16_t* kLandAnimations[kLandAnimationCount] = {u"ocean",
                                                                  u"water_fall",
                                                                  u"waterfall_lake",
                                                                  u"river_lake",
                                                                  u"sunflowers",
                                                                  u"cast_cloud",
                                                                  u"leaf",
                                                                  u"fish",
                                                                  u"waves",
                                                                  u"flag",
                                                                  u"treasure_shine",
                                                                  u"cast_salute",
                                                                  u"cast_portal",
                                                                  u"splash",
                                                                  u"KaravellaTurn",
                                                                  u"KaravellaDepart",
                                                                  u"MineWheel",
                                                                  u"notes",
                                                                  u"CaptainStay",
                                                                  u"CaptainWheel",
                                                                  u"quest_sign",
                                                                  u"salute_rain",
                                                                  u"salute_sphere_big",
                                                                  u"salute_sphere_small"};
// These are loaded as plain pictures, so the names serve only as file stems and no frame-size keys
// belong to them.
constexpr const char16_t* kHiders[kHiderCount] = {
    u"00-Underground", u"00-Strawberries",    u"00-LakeHider",       u"hider_dock",
    u"hider_rock",     u"hider_mine",         u"hider_balcony",      u"hider_market",
    u"hider_root",     u"hider_stonebridge",  u"hider_stub",         u"hider_treesclose",
    u"hider_treesfar", u"hider_woodenbridge", u"10-DragonRockHider", u"04a-BigTreeBottom"};
// The interface list; its first two names are LoadingBar and LoadingBase, the rest ButQuestion onwards.
constexpr const char16_t* kInterface[40] = {u"loading_bar",
                                            u"loading_base",
                                            u"but_question",
                                            u"window_small",
                                            u"window_medium",
                                            u"window_big",
                                            u"window_huge",
                                            u"button",
                                            u"but_big",
                                            u"but_small",
                                            u"chplayer_border_goblet",
                                            u"chplayer_but",
                                            u"chplayer_goblet",
                                            u"enter_name_place",
                                            u"mmenu_border",
                                            u"mmenu_adventure",
                                            u"mmenu_options",
                                            u"mmenu_quickplay",
                                            u"mmenu_exit",
                                            u"window_resources",
                                            u"checkbox",
                                            u"selected_name",
                                            u"slider",
                                            u"slider_path",
                                            u"structure_border",
                                            u"gmenu_buts",
                                            u"window_tiny",
                                            u"window_tiny_glow",
                                            u"page_counter",
                                            u"medals",
                                            u"small_awards",
                                            u"small_awards_shaded",
                                            u"lock",
                                            u"longest_line",
                                            u"ingame_border",
                                            u"ingame_but",
                                            u"ingame_timer_empty",
                                            u"ingame_timer_full",
                                            u"ingame_timer_alert",
                                            u"sorter"};
// The names double as settings keys, and the row treats a key that cannot be found as a start-up
// failure.
constexpr const char16_t* kBuyMarkers[4] = {u"buy_cooper", u"buy_gold", u"buy_silver", u"interface_shining"};
// One run of eight slots beginning at SpheresAppear: three appearances, three explosions, then the
// two obstacle explosions. Here too the name is the settings key.
constexpr const char16_t* kAppearExplode[8] = {
    u"spheres_small_appear",   u"spheres_medium_appear", u"spheres_big_appear",     u"spheres_small_explode",
    u"spheres_medium_explode", u"spheres_big_explode",   u"obstacle_explode_small", u"obstacle_explode_big"};

// A font's built-in look. The texture is named by its slot, so several fonts can share one image
// and differ only in colour.
struct FontRow {
    const char16_t* name;
    ResourceId texture;
    uint32_t colour;
};
// Indexed by font id minus kFirstFontId, so the order must follow the font slots. Colours are
// ARGB; the five rows on FontImage1 draw the same glyphs in different tints or serve different
// purposes.
constexpr FontRow kFonts[kFontCount] = {{u"InGameFont", ResourceId::FontImage1, 0xFF000000},
                                        {u"InGameFontBig", ResourceId::FontImage0, 0xFFFFFFFF},
                                        {u"BuildMenuResourcesFont", ResourceId::FontImage1, 0xFFF0F00F},
                                        {u"BuildMenuInsufResourcesFont", ResourceId::FontImage1, 0xFFF00F0F},
                                        {u"BuildMenuTextFont", ResourceId::FontImage1, 0xFFFFFFFF},
                                        {u"EditorGUIFont", ResourceId::FontImage2, 0xFF000000},
                                        {u"ButtonFont", ResourceId::FontImage1, 0xFF000000},
                                        {u"GlowFont", ResourceId::FontImage1Glow, 0xFFFFFFFF}};

// For formats with exactly one %s; paths with numbers call formatU16 directly.
std::u16string fmt(const char16_t* format, const char16_t* a) {
    return formatU16(format, a);
}

// Null covers two cases: no settings object exists yet, or it has no text for the key. Callers
// treat both as a key that is not there.
const std::u16string* settingText(const std::u16string& key) {
    const GameSettings* settings = GameSettings::instance();
    return settings ? settings->getText(key) : nullptr;
}

// Two integers, width then height; false when the key does not exist.
bool frameSizeKey(const std::u16string& key, uint32_t& w, uint32_t& h) {
    const std::u16string* text = settingText(key);
    // Set before the early return, because keyedOrZero and the KeyedQuiet rule go on to use both
    // values after a failed lookup.
    w = h = 0;
    if (!text)
        return false;
    // Starting from zeros, a number that is not read counts as 0. The result says only whether the
    // key exists, so a key with unreadable text still returns true.
    int32_t v[2] = {0, 0};
    scanInts(*text, v, 2);
    // A negative number becomes 0 here; cast directly, -1 would turn into a width of 4294967295.
    w = v[0] > 0 ? uint32_t(v[0]) : 0;
    h = v[1] > 0 ? uint32_t(v[1]) : 0;
    return true;
}

bool contentExists(const std::u16string& path) {
    // The error_code overload does not throw on a file system error; the answer is then false, as
    // for a file that does not exist.
    std::error_code ec;
    return std::filesystem::is_regular_file(resolveContentPath(path), ec);
}

// Leaves the frame fields at their defaults, since a plain picture is not cut up.
ResourceDefinition texture(std::u16string path) {
    ResourceDefinition d;
    d.kind = HandleKind::Texture;
    d.name = std::move(path);
    return d;
}

ResourceDefinition animation(std::u16string path, uint32_t w, uint32_t h, bool single) {
    ResourceDefinition d;
    d.kind = HandleKind::Animation;
    d.name = std::move(path);
    d.frameWidth = w;
    d.frameHeight = h;
    // Chooses between one texture cut into frames (true) and one texture per frame (false).
    d.singleTexture = single;
    return d;
}

ResourceDefinition square(std::u16string path, Setting side, bool single) {
    int32_t s = setting(side);
    // A side of zero or less is stored as 0 rather than wrapping to a huge unsigned value.
    uint32_t v = s > 0 ? uint32_t(s) : 0;
    return animation(std::move(path), v, v, single);
}

// Animation when the key exists, texture otherwise.
ResourceDefinition animationOrTexture(std::u16string path, const std::u16string& key, bool single) {
    uint32_t w, h;
    // Only the presence of the key counts. A key with the text "0 0" still makes an animation,
    // with an empty frame size, and not a texture.
    if (frameSizeKey(key, w, h))
        return animation(std::move(path), w, h, single);
    return texture(std::move(path));
}

// (a): logged, created with frame size 0 so that its load fails.
ResourceDefinition keyedOrZero(std::u16string path, const std::u16string& key, bool single) {
    uint32_t w, h;
    if (!frameSizeKey(key, w, h))
        logFormat(u"game.ini - param %s not found", key.c_str());
    // After a failed lookup w and h are both 0, so this one line serves both cases.
    return animation(std::move(path), w, h, single);
}

// (b): logged, no handle, start-up fails.
ResourceDefinition keyedOrMissing(std::u16string path, const std::u16string& key, bool single, bool& ok) {
    uint32_t w, h;
    if (!frameSizeKey(key, w, h)) {
        logFormat(u"%s - unknown frame size. Param %s not found in game.ini", path.c_str(), key.c_str());
        // Clears the caller's flag but still returns normally, so one pass over the slots can log
        // every key that is absent.
        ok = false;
        ResourceDefinition none;
        none.name = std::move(path); // named, for whoever explains the failure
        return none;
    }
    return animation(std::move(path), w, h, single);
}

// The .png file, else the .jpg one, else nothing.
ResourceDefinition optionalLogo(const char16_t* stem) {
    // The disk is checked each time a definition is asked for, and the .png wins when both files
    // exist. With neither, the empty definition is returned and nothing is logged.
    std::u16string png = fmt(u"gfx\\logos\\%s.png", stem);
    if (contentExists(png))
        return texture(png);
    std::u16string jpg = fmt(u"gfx\\logos\\%s.jpg", stem);
    if (contentExists(jpg))
        return texture(jpg);
    return {};
}

// How a slot's definition is made from its row.
enum class Rule : uint8_t {
    Texture,            // a plain picture
    Logo,               // the .png, else the .jpg, else nothing
    AnimationOrTexture, // animation when the frame-size key exists, texture otherwise
    Font,
    Square,         // square frames, side from a numeric setting
    Fixed,          // frame size written here
    KeyedOrZero,    // frame size from a key; missing: logged, frame size 0, the load fails
    KeyedOrMissing, // missing: logged, no handle, start-up fails
    KeyedOrFatal,   // missing: "not found" logged, no handle, start-up fails
    KeyedOrEmpty,   // missing: no handle, nothing logged
    KeyedQuiet,     // frame size from a key reported by an earlier slot
    Dweller,        // from Dwellers.ini
    OnDemand,       // filled later (level previews)
};
// A slot outside its mode keeps its number and merely gets an empty definition, so slot numbers
// are the same in the game and in the editor.
enum class Mode : uint8_t { Always, GameOnly, EditorOnly };
// What the path format receives: nothing, the slot's name, a number, or both.
enum class PathArgs : uint8_t { None, Name, Number, NumberName };

// Zero is the default so that unused entries of a row's fixed array are well defined.
struct FrameSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Marks every slot of a row at once; bits beyond the row's count are not looked at.
constexpr uint64_t kAllSingle = ~0ull;
// Rows of more than 64 slots (the characters) have no single-texture choice to make.
constexpr uint64_t bit(uint32_t i) {
    // Shifting a 64-bit value by 64 or more is undefined, hence the test. Slots from 64 on get 0,
    // which define() reads as "one texture per frame".
    return i < 64 ? 1ull << i : 0;
}

// One run of consecutive slots that share a rule; slot i of the run uses names[i].
struct ContentRow {
    ResourceId first;
    // The default makes a row with only a first slot and a path describe one plain picture.
    uint32_t count = 1;
    Rule rule = Rule::Texture;
    Mode mode = Mode::Always;
    // Stays null in Logo, Font, Dweller and OnDemand rows, whose rules do not go through rowPath.
    const char16_t* path = nullptr;
    PathArgs args = PathArgs::None;
    // Needs at least count entries wherever it is used: for paths with a name, for Logo rows and
    // for keyed rows without a key of their own. It may point into the middle of a table, as
    // kInterface + 2 does.
    const char16_t* const* names = nullptr;
    // With base 1 the first background is background1.jpg; with the default 0 the preview
    // obstacles start at obstacle0.png.
    uint32_t numberBase = 0;       // the number of slot 0 for Number paths
    const char16_t* key = nullptr; // %s = the slot's name; null: the key is the name
    // May be nonzero only in rows of up to 64 slots, which rowsCoverEverySlot checks.
    uint64_t single = 0;           // bit i: slot i is one texture cut into frames
    // Sends the finished path through the current language, which may answer with another one.
    bool perLanguage = false;      // a language with its own code page brings its own copy
    // Holds setting ids, not sizes; the value is looked up when the slot is defined. A Square row
    // can have at most three slots because of this array.
    Setting sides[3] = {};         // Square, per slot
    FrameSize fixed[3] = {};       // Fixed, per slot (one-slot rows use the first)
};

// Spheres and rims both take their frame sides from here, so their frames keep equal sizes when a
// setting changes.
constexpr Setting kSphereSides[3] = {Setting::SmallSphereSize, Setting::MediumSphereSize,
                                     Setting::BigSphereSize};
// Order of the four slots that start at FontImage0; kFonts refers to those slots, so a swap here
// would give fonts the wrong image.
constexpr const char16_t* kFontImages[4] = {u"font0", u"font1", u"font2", u"font1_glow"};
constexpr const char16_t* kCompanySplash[1] = {u"company_splash"};
constexpr const char16_t* kPartnerSplash[1] = {u"partner_splash"};
constexpr const char16_t* kPartnerLogo[1] = {u"partner_logo"};
constexpr const char16_t* kCompanyLogo[1] = {u"company_logo"};
// Starts at obstacle1 because obstacle0 is a plain picture with a row of its own.
constexpr const char16_t* kObstacles[2] = {u"obstacle1", u"obstacle2"};
// Pixel sides for small, medium and big, shared by the sphere, gold and silver previews so that
// the three sets match in size.
constexpr FrameSize kPreviewSides[3] = {{8, 8}, {10, 10}, {12, 12}};

using R = ResourceId;
// In slot order; every slot from 1 to the last belongs to exactly one row.
constexpr ContentRow kContent[] = {
    {.first = R::Cursor, .path = u"gfx\\interface\\cursor.png"},
    {.first = R::FontImage0,
     .count = 4,
     .path = u"gfx\\interface\\%s.png",
     .args = PathArgs::Name,
     .names = kFontImages,
     .perLanguage = true},
    {.first = R::LoadingBar,
     .count = 2,
     .rule = Rule::AnimationOrTexture,
     .path = u"gfx\\interface\\%s.png",
     .args = PathArgs::Name,
     .names = kInterface},
    {.first = R::InGameFont, .count = kFontCount, .rule = Rule::Font},
    {.first = R::CompanySplash, .rule = Rule::Logo, .names = kCompanySplash},
    {.first = R::PartnerSplash, .rule = Rule::Logo, .names = kPartnerSplash},
    {.first = R::GameLogo, .path = u"gfx\\logos\\GameLogo.png"},
    {.first = R::Black, .path = u"gfx\\logos\\black.png"},
    {.first = R::Background,
     .count = kBackgroundCount,
     .path = u"gfx\\backgrounds\\background%u.jpg",
     .args = PathArgs::Number,
     .numberBase = 1},
    {.first = R::PartnerLogo, .rule = Rule::Logo, .names = kPartnerLogo},
    {.first = R::CompanyLogo, .rule = Rule::Logo, .names = kCompanyLogo},
    {.first = R::LineVariant, .path = u"gfx\\elements\\line_variant.png"},
    {.first = R::LineSelected, .path = u"gfx\\elements\\line_selected.png"},
    {.first = R::Active,
     .count = 3,
     .path = u"gfx\\elements\\active_%s.png",
     .args = PathArgs::Name,
     .names = kSizes},
    {.first = R::Selected,
     .count = 3,
     .path = u"gfx\\elements\\selected_%s.png",
     .args = PathArgs::Name,
     .names = kSizes},
    {.first = R::SphereShadow,
     .count = 3,
     .path = u"gfx\\elements\\spheres_%s_shadow.png",
     .args = PathArgs::Name,
     .names = kSizes},
    {.first = R::Spheres,
     .count = 3,
     .rule = Rule::Square,
     .path = u"gfx\\elements\\spheres_%s.png",
     .args = PathArgs::Name,
     .names = kSizes,
     .single = bit(0) | bit(1), // the big sheet is one texture per frame
     .sides = {kSphereSides[0], kSphereSides[1], kSphereSides[2]}},
    {.first = R::RandomSphere,
     .count = 3,
     .mode = Mode::EditorOnly,
     .path = u"gfx\\editor\\random_%s.png",
     .args = PathArgs::Name,
     .names = kSizes},
    {.first = R::Rims,
     .count = 3,
     .rule = Rule::Square,
     .path = u"gfx\\elements\\rims_%s.png",
     .args = PathArgs::Name,
     .names = kSizes,
     .single = kAllSingle,
     .sides = {kSphereSides[0], kSphereSides[1], kSphereSides[2]}},
    {.first = R::ShineAlways,
     .count = 3,
     .rule = Rule::Square,
     .path = u"gfx\\elements\\shine_always_%s.png",
     .args = PathArgs::Name,
     .names = kSizes,
     .sides = {Setting::ShineAlwaysSmallSize, Setting::ShineAlwaysMediumSize, Setting::ShineAlwaysBigSize}},
    {.first = R::ShineOnce,
     .count = 3,
     .rule = Rule::Square,
     .path = u"gfx\\elements\\shine_once_%s.png",
     .args = PathArgs::Name,
     .names = kSizes,
     .sides = {Setting::ShineOnceSmallSize, Setting::ShineOnceMediumSize, Setting::ShineOnceBigSize}},
    {.first = R::FreezeAppear,
     .count = 3,
     .rule = Rule::KeyedOrFatal,
     .path = u"gfx\\elements\\freeze_appear_%s.png",
     .args = PathArgs::Name,
     .names = kSizes,
     .key = u"freeze_appear_%s_size",
     .single = kAllSingle},
    {.first = R::FreezeDisappear,
     .count = 3,
     .rule = Rule::KeyedOrEmpty,
     .path = u"gfx\\elements\\freeze_disappear_%s.png",
     .args = PathArgs::Name,
     .names = kSizes,
     .key = u"freeze_disappear_%s_size"},
    {.first = R::Obstacle0, .path = u"gfx\\elements\\obstacle0.png"},
    {.first = R::Obstacle1,
     .count = 2,
     .rule = Rule::Square,
     .path = u"gfx\\elements\\%s.png",
     .args = PathArgs::Name,
     .names = kObstacles,
     .single = kAllSingle,
     .sides = {Setting::Obstacle1Size, Setting::Obstacle2Size}},
    {.first = R::Bonuses,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\elements\\bonuses.png",
     .key = u"bonuses",
     .single = kAllSingle},
    {.first = R::BonusesAppear,
     .count = 3,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\elements\\bonuses_appear_%s.png",
     .args = PathArgs::Name,
     .names = kSizes,
     .key = u"bonuses_appear_%s"},
    {.first = R::BonusesLight,
     .count = 3,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\elements\\bonuses_light_%s.png",
     .args = PathArgs::Name,
     .names = kSizes,
     .key = u"bonuses_light_%s"},
    {.first = R::BonusSpreadWave, .path = u"gfx\\elements\\bonus_spread_wave.png"},
    {.first = R::BonusUnfreezeDisappear,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\elements\\bonus_unfreeze_disappear.png",
     .key = u"bonus_unfreeze_disappear"},
    {.first = R::BonusTimeExplode,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\elements\\bonus_time_explode.png",
     .key = u"bonus_time_explode"},
    {.first = R::BonusTimeDust,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\elements\\bonus_time_dust.png",
     .key = u"bonus_time_dust",
     .single = kAllSingle},
    {.first = R::BonusExplosionElement, .path = u"gfx\\elements\\bonus_explosion_element.png"},
    {.first = R::BonusBoostActivate,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\elements\\bonus_boost_activate.png",
     .key = u"bonus_boost_activate"},
    {.first = R::BonusSphere,
     .count = 3,
     .path = u"gfx\\elements\\bonus_sphere_%s.png",
     .args = PathArgs::Name,
     .names = kSizes},
    {.first = R::SpheresAppear,
     .count = 8,
     .rule = Rule::KeyedOrMissing,
     .path = u"gfx\\elements\\%s.png",
     .args = PathArgs::Name,
     .names = kAppearExplode},
    {.first = R::PreviewSpheres,
     .count = 3,
     .rule = Rule::Fixed,
     .mode = Mode::GameOnly,
     .path = u"gfx\\preview\\spheres_%s.png",
     .args = PathArgs::Name,
     .names = kSizes,
     .single = kAllSingle,
     .fixed = {kPreviewSides[0], kPreviewSides[1], kPreviewSides[2]}},
    {.first = R::PreviewGold,
     .count = 3,
     .rule = Rule::Fixed,
     .mode = Mode::GameOnly,
     .path = u"gfx\\preview\\gold_%s.png",
     .args = PathArgs::Name,
     .names = kSizes,
     .single = kAllSingle,
     .fixed = {kPreviewSides[0], kPreviewSides[1], kPreviewSides[2]}},
    {.first = R::PreviewSilver,
     .count = 3,
     .rule = Rule::Fixed,
     .mode = Mode::GameOnly,
     .path = u"gfx\\preview\\silver_%s.png",
     .args = PathArgs::Name,
     .names = kSizes,
     .single = kAllSingle,
     .fixed = {kPreviewSides[0], kPreviewSides[1], kPreviewSides[2]}},
    {.first = R::PreviewObstacle,
     .count = 3,
     .mode = Mode::GameOnly,
     .path = u"gfx\\preview\\obstacle%u.png",
     .args = PathArgs::Number},
    {.first = R::PreviewBonuses,
     .rule = Rule::Fixed,
     .mode = Mode::GameOnly,
     .path = u"gfx\\preview\\bonuses.png",
     .single = kAllSingle,
     .fixed = {{8, 8}}},
    {.first = R::PreviewBonusSphere,
     .count = 3,
     .mode = Mode::GameOnly,
     .path = u"gfx\\preview\\bonus_sphere_%s.png",
     .args = PathArgs::Name,
     .names = kSizes},
    {.first = R::PreviewFreeze,
     .count = 3,
     .mode = Mode::GameOnly,
     .path = u"gfx\\preview\\freeze_%s.png",
     .args = PathArgs::Name,
     .names = kSizes},
    {.first = R::Salute,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\elements\\salute.png",
     .key = u"salute",
     .single = kAllSingle},
    {.first = R::CursorMouse,
     .rule = Rule::Fixed,
     .path = u"gfx\\interface\\cursor_mouse.png",
     .fixed = {{22, 31}}},
    {.first = R::TutorialArrow,
     .rule = Rule::Fixed,
     .path = u"gfx\\interface\\tutorial_arrow.png",
     .fixed = {{35, 35}}},
    {.first = R::CursorVirtual, .path = u"gfx\\interface\\cursor_virtual.png"},
    {.first = R::Coin,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\interface\\coin.png",
     .key = u"coin",
     .single = kAllSingle},
    {.first = R::Gems,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\interface\\gems.png",
     .key = u"gems",
     .single = kAllSingle},
    {.first = R::GemsShaded,
     .rule = Rule::KeyedQuiet,
     .path = u"gfx\\interface\\gems_shaded.png",
     .key = u"gems", // a missing key was reported with Gems
     .single = kAllSingle},
    {.first = R::GemsBig,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\interface\\gems_big.png",
     .key = u"gems_big",
     .single = kAllSingle},
    {.first = R::GemsAppear,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\interface\\gems_appear.png",
     .key = u"gems_appear"},
    {.first = R::GemsDust,
     .rule = Rule::KeyedOrZero,
     .path = u"gfx\\interface\\gems_dust.png",
     .key = u"gems_dust",
     .single = kAllSingle},
    {.first = R::StructureOnLand,
     .count = kStructureSites,
     .rule = Rule::AnimationOrTexture,
     .mode = Mode::GameOnly,
     .path = u"gfx\\land\\structures\\%02u-%s.png",
     .args = PathArgs::NumberName,
     .names = kFirstStructures,
     .numberBase = 1,
     .key = u"%s_frameSize"},
    {.first = R::StructureInMenu,
     .count = kStructureSites,
     .mode = Mode::GameOnly,
     .path = u"gfx\\interface\\s%02u-%s.png",
     .args = PathArgs::NumberName,
     .names = kFirstStructures,
     .numberBase = 1},
    {.first = R::UpgradeOnLand,
     .count = kStructureSites,
     .rule = Rule::AnimationOrTexture,
     .mode = Mode::GameOnly,
     .path = u"gfx\\land\\structures\\%02ua-%s.png",
     .args = PathArgs::NumberName,
     .names = kSecondStructures,
     .numberBase = 1,
     .key = u"%s_frameSize"},
    {.first = R::UpgradeInMenu,
     .count = kStructureSites,
     .mode = Mode::GameOnly,
     .path = u"gfx\\interface\\s%02ua-%s.png",
     .args = PathArgs::NumberName,
     .names = kSecondStructures,
     .numberBase = 1},
    {.first = R::Ocean,
     .count = kLandAnimationCount,
     .rule = Rule::KeyedOrMissing,
     .mode = Mode::GameOnly,
     .path = u"gfx\\land\\structures\\%s.png",
     .args = PathArgs::Name,
     .names = kLandAnimations,
     .single = bit(resourceIndex(R::TreasureShine) - resourceIndex(R::Ocean)) |
               bit(resourceIndex(R::SaluteSphereSmall) - resourceIndex(R::Ocean))},
    {.first = R::Dweller,
     .count = kDwellerKinds * kDwellerAnimations,
     .rule = Rule::Dweller,
     .mode = Mode::GameOnly},
    {.first = R::Hider,
     .count = kHiderCount,
     .mode = Mode::GameOnly,
     .path = u"gfx\\land\\structures\\%s.png",
     .args = PathArgs::Name,
     .names = kHiders},
    {.first = R::SaluteRocket, .mode = Mode::GameOnly, .path = u"gfx\\land\\structures\\salute_rocket.png"},
    {.first = R::ButQuestion,
     .count = 38,
     .rule = Rule::AnimationOrTexture,
     .path = u"gfx\\interface\\%s.png",
     .args = PathArgs::Name,
     .names = kInterface + 2,
     .single = kAllSingle & ~bit(resourceIndex(R::IngameTimerFull) - resourceIndex(R::ButQuestion))},
    {.first = R::BuyCooper,
     .count = 4,
     .rule = Rule::KeyedOrMissing,
     .path = u"gfx\\interface\\%s.png",
     .args = PathArgs::Name,
     .names = kBuyMarkers,
     .single = kAllSingle},
    {.first = R::NoneRim, .mode = Mode::EditorOnly, .path = u"gfx\\editor\\none_rim.png"},
    {.first = R::LevelPreview, .count = kPreviewSlots, .rule = Rule::OnDemand},
};

// The rows cover every slot after None in order, without gaps or overlaps, and
// single-texture marks fit their 64 bits.
constexpr bool rowsCoverEverySlot() {
    // Holds the slot at which the following row must start. Cursor takes one slot, so FontImage0
    // must be Cursor + 1, and with its four slots LoadingBar must be Cursor + 5.
    uint32_t next = uint32_t(R::Cursor);
    for (const ContentRow& row : kContent) {
        // A gap and an overlap both show up as a first slot that differs from next. The last test
        // is there because bit() has no mark for slots from 64 on.
        if (uint32_t(row.first) != next || row.count == 0 || (row.single != 0 && row.count > 64))
            return false;
        next += row.count;
    }
    // Catches slots added at the end of the enumeration without a row.
    return next == uint32_t(R::Count);
}
// Checked while compiling: adding, removing or moving a slot without adjusting its row stops the
// build instead of shifting every later picture by one.
static_assert(rowsCoverEverySlot());

// Since rows do not overlap, the first match is the only one. None, negative ids and ids past the
// last slot give null.
const ContentRow* rowOf(int id) {
    for (const ContentRow& row : kContent)
        if (id >= resourceIndex(row.first) && id < resourceIndex(row.first) + int(row.count))
            return &row;
    return nullptr;
}

// Declared early because rowPath, which wraps it, is defined first.
std::u16string rowPathIn(const ContentRow& row, uint32_t i);

std::u16string rowPath(const ContentRow& row, uint32_t i) {
    std::u16string path = rowPathIn(row, i);
    // The language gets the complete path, so the row's format and names are the same for every
    // language.
    return row.perLanguage ? currentLanguage().fontImagePath(path) : path;
}

std::u16string rowPathIn(const ContentRow& row, uint32_t i) {
    // Slot 2 of StructureOnLand has the number 3 and gives 03-Fort.png; the same slot of
    // UpgradeOnLand gives 03a-Castle.png.
    const unsigned number = unsigned(row.numberBase + i);
    switch (row.args) {
    case PathArgs::None:
        return row.path;
    case PathArgs::Name:
        // The index is relative to the row's own pointer: slot 0 of the ButQuestion row reads
        // kInterface[2], which is but_question.
        return fmt(row.path, row.names[i]);
    case PathArgs::Number:
        return formatU16(row.path, number);
    case PathArgs::NumberName:
        return formatU16(row.path, number, row.names[i]);
    }
    // Reached only for a value outside the enumeration, as each named case returns.
    return {};
}

std::u16string rowKey(const ContentRow& row, uint32_t i) {
    // Without a key the name itself is the key, as in spheres_small_appear. The row must then have
    // names.
    if (!row.key)
        return row.names[i];
    // With names the key is a format: freeze_appear_%s_size and slot 0 give
    // freeze_appear_small_size. Without names it is taken literally, like "coin".
    return row.names ? fmt(row.key, row.names[i]) : std::u16string(row.key);
}
} // namespace

const char16_t* dwellerName(int kind) {
    // An index outside the table gives an empty string rather than a read past its end.
    return kind >= 0 && kind < kDwellerKinds ? kDwellerKindNames[kind] : u"";
}
const char16_t* dwellerAnimationName(int animation) {
    return animation >= 0 && animation < kDwellerAnimations ? kDwellerAnimationNames[animation] : u"";
}
int dwellerResourceId(int kind, int animation) {
    // Expects a kind and an animation within range; the casts would turn a negative value into a
    // very large one.
    return resourceIndex(dweller(uint32_t(kind), uint32_t(animation)));
}

uint32_t ContentList::defaultFontColour(int fontId) {
    // The built-in colour, before any override from the settings; defineFont gives the one in
    // effect. As in the two lookups below, fontId must lie within the kFontCount ids from
    // kFirstFontId on.
    return kFonts[fontId - kFirstFontId].colour;
}
int ContentList::fontTextureId(int fontId) {
    return resourceIndex(kFonts[fontId - kFirstFontId].texture);
}
const char16_t* ContentList::fontName(int fontId) {
    return kFonts[fontId - kFirstFontId].name;
}

// Only the pointer to the pictures is kept, so they must outlive this object. Null is accepted and
// handled in defineDweller.
ContentList::ContentList(bool editorMode, const DwellerPictures* dwellers)
    : editorMode_(editorMode), dwellers_(dwellers) {}

ResourceDefinition ContentList::defineFont(int id) const {
    const FontRow& row = kFonts[id - kFirstFontId];
    ResourceDefinition d;
    d.kind = HandleKind::Font;
    d.name = row.name;
    // The font names its image by slot number, so it depends on the definition of that other slot.
    d.fontTextureId = resourceIndex(row.texture);
    d.fontColour = row.colour;
    // The font's name is also its settings key. Without a text the colour from kFonts stays.
    const std::u16string* text = settingText(row.name);
    if (!text)
        return d;
    int32_t rgb[3] = {0, 0, 0};
    if (scanInts(*text, rgb, 3) < 3)
        return d; // unreadable: keep the default like a missing key
    bool clamped = false;
    // Each component is limited on its own, and the flag makes the log line appear once per font
    // however many were out of range. "300 -5 128" becomes 255, 0, 128.
    for (int32_t& c : rgb) {
        if (c < 0 || c > 255) {
            c = c < 0 ? 0 : 255;
            clamped = true;
        }
    }
    if (clamped)
        logFormat(u"Font %s: invalid color param", row.name);
    // Alpha is fixed at 0xFF, so a setting can change the tint but not the opacity. 255, 0, 128
    // gives 0xFFFF0080.
    d.fontColour = 0xFF000000u + uint32_t(rgb[0]) * 65536u + uint32_t(rgb[1]) * 256u + uint32_t(rgb[2]);
    return d;
}

ResourceDefinition ContentList::defineDweller(int id, bool& ok) const {
    (void)ok; // a missing block only leaves the character without pictures
    // Slots are grouped by character, with all animations of one before the next. If there were 4
    // animations, offset 9 would be kind 2, animation 1.
    const int kind = (id - resourceIndex(ResourceId::Dweller)) / kDwellerAnimations;
    const int anim = (id - resourceIndex(ResourceId::Dweller)) % kDwellerAnimations;
    // Gives a null dwellers_ an info object to read, so the tests below need no separate branch.
    static const DwellerPictureInfo kNone{};
    const DwellerPictureInfo& info = dwellers_ ? (*dwellers_)[kind] : kNone;
    // Reported with the first animation only, so that an absent block gives one log line per
    // character instead of one for each animation.
    if (anim == 0) {
        if (!info.blockFound)
            logFormat(u"Missing block '%s' in Dwellers.ini", kDwellerKindNames[kind]);
        else if (!info.animFound)
            logFormat(u"Missing block 'Anim' in block %s", kDwellerKindNames[kind]);
    }
    // A single animation that the character lacks is normal and gives an empty definition without
    // a log line.
    if (!info.blockFound || !info.animFound || !info.hasAnimation[anim])
        return {};
    // File numbers count from 1, so kind 0 has the prefix 01. One frame size serves all animations
    // of a character, and each frame gets its own texture.
    return animation(formatU16(u"gfx\\land\\dwellers\\%02u-%s_%s.png", unsigned(kind + 1),
                               kDwellerKindNames[kind], kDwellerAnimationNames[anim]),
                     info.frameWidth, info.frameHeight, false);
}

// ok is only ever cleared here, so the caller sets it to true first and can pass the same flag for
// all slots. Of the rules, KeyedOrMissing and KeyedOrFatal clear it.
ResourceDefinition ContentList::define(int id, bool& ok) const {
    const ContentRow* row = rowOf(id);
    if (!row)
        return {};
    // Tested before the rule is followed, so that a slot of the other mode neither logs an absent
    // key nor makes start-up fail.
    if ((row->mode == Mode::GameOnly && editorMode_) || (row->mode == Mode::EditorOnly && !editorMode_))
        return {};
    const uint32_t i = uint32_t(id - resourceIndex(row->first));
    // Shared by the rules that make animations; the rest ignore it.
    const bool single = (row->single & bit(i)) != 0;
    switch (row->rule) {
    case Rule::Texture:
        return texture(rowPath(*row, i));
    case Rule::Logo:
        // The name is the bare stem; optionalLogo adds the folder and the extension.
        return optionalLogo(row->names[i]);
    case Rule::AnimationOrTexture:
        return animationOrTexture(rowPath(*row, i), rowKey(*row, i), single);
    case Rule::Font:
        return defineFont(id);
    case Rule::Square:
        // sides[i] is read directly, so i must stay below 3.
        return square(rowPath(*row, i), row->sides[i], single);
    case Rule::Fixed: {
        const FrameSize& size = row->fixed[row->count == 1 ? 0 : i];
        return animation(rowPath(*row, i), size.width, size.height, single);
    }
    case Rule::KeyedOrZero:
        return keyedOrZero(rowPath(*row, i), rowKey(*row, i), single);
    case Rule::KeyedOrMissing:
        return keyedOrMissing(rowPath(*row, i), rowKey(*row, i), single, ok);
    case Rule::KeyedOrFatal: {
        // Ends like KeyedOrMissing, with a named definition and ok cleared; the difference is the
        // wording of the log line, which gives only the key.
        const std::u16string key = rowKey(*row, i);
        uint32_t w, h;
        if (!frameSizeKey(key, w, h)) {
            logFormat(u"%s - not found in game.ini", key.c_str());
            ok = false;
            ResourceDefinition none;
            none.name = rowPath(*row, i);
            return none;
        }
        return animation(rowPath(*row, i), w, h, single);
    }
    case Rule::KeyedOrEmpty: {
        uint32_t w, h;
        // An absent key is a valid setup here: the slot stays empty and ok is left alone.
        if (!frameSizeKey(rowKey(*row, i), w, h))
            return {};
        return animation(rowPath(*row, i), w, h, single);
    }
    case Rule::KeyedQuiet: {
        uint32_t w, h;
        // The result can be ignored because a failed lookup sets w and h to 0, which leads to the
        // same zero frame size as in KeyedOrZero, but without a second log line for the same key.
        frameSizeKey(rowKey(*row, i), w, h);
        return animation(rowPath(*row, i), w, h, single);
    }
    case Rule::Dweller:
        return defineDweller(id, ok);
    case Rule::OnDemand:
        return {};
    }
    return {};
}

// Turns an image path into the settings key of its parameters: gfx\interface\font1.png is cut to
// font1.png and gives font1_params. strippedName may be null; otherwise it receives the file name
// even when the returned key is empty.
std::u16string fontParamsKey(const std::u16string& imagePath, std::u16string* strippedName) {
    // Split on either separator: stored names use backslashes whatever the platform.
    size_t slash = imagePath.find_last_of(u"\\/");
    std::u16string file = slash == std::u16string::npos ? imagePath : imagePath.substr(slash + 1);
    if (strippedName)
        *strippedName = file;
    // Accepts only an extension of three characters, so a name ending in .jpeg gives an empty key.
    // The length test comes first because size() - 4 would wrap around for a shorter name.
    if (file.size() < 4 || file[file.size() - 4] != u'.')
        return {};
    return file.substr(0, file.size() - 4) + u"_params";
}

} // namespace lv
