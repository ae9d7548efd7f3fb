#pragma once
// Every slot of the resource registry by name. A slot's number is the id by which the
// registry is asked for a picture or a font; code names slots here and nowhere else.
// Families (one picture per sphere size, structure site, character animation ...) are
// reached through their first slot and a helper that adds the index.
//
// Header-only with nothing but <cstdint> and the dweller kinds, so that the rules libraries can name their
// pictures without linking the engine.
//
// Sections: 1. the slot table; 2. ranges the loader walks; 3. family helpers.
#include "content/DwellerKind.h"

#include <cstdint>

namespace lv {

// 1. The slot table. Values are fixed: saved previews, tools and tests use them.
enum class ResourceId : uint32_t {
    None = 0, // never used

    // Preloaded on the main thread (1..20).
    Cursor = 1,
    FontImage0 = 2, // the font images the eight fonts are cut from
    FontImage1 = 3,
    FontImage2 = 4,
    FontImage1Glow = 5,
    LoadingBar = 6,
    LoadingBase = 7,
    InGameFont = 8, // the eight fonts, 8..15
    InGameFontBig = 9,
    BuildMenuResourcesFont = 10,
    BuildMenuInsufResourcesFont = 11,
    BuildMenuTextFont = 12,
    EditorGUIFont = 13,
    ButtonFont = 14,
    GlowFont = 15,
    CompanySplash = 16,
    PartnerSplash = 17,
    GameLogo = 18,
    Black = 19,
    Background = 20, // background1 .. background9: background(n), 20..28

    PartnerLogo = 29,
    CompanyLogo = 30,

    // The board, one slot per sphere size where marked "+ size" (small, medium, big).
    LineVariant = 31,
    LineSelected = 32,
    Active = 33,          // + size
    Selected = 36,        // + size
    SphereShadow = 39,    // + size
    Spheres = 42,         // + size
    RandomSphere = 45,    // + size; editor only
    Rims = 48,            // + size
    ShineAlways = 51,     // + size
    ShineOnce = 54,       // + size
    FreezeAppear = 57,    // + size
    FreezeDisappear = 60, // + size
    Obstacle0 = 63,
    Obstacle1 = 64,
    Obstacle2 = 65,
    Bonuses = 66,
    BonusesAppear = 67, // + size
    BonusesLight = 70,  // + size
    BonusSpreadWave = 73,
    BonusUnfreezeDisappear = 74,
    BonusTimeExplode = 75,
    BonusTimeDust = 76,
    BonusExplosionElement = 77,
    BonusBoostActivate = 78,
    BonusSphere = 79,    // + size
    SpheresAppear = 82,  // + size
    SpheresExplode = 85, // + size
    ObstacleExplodeSmall = 88,
    ObstacleExplodeBig = 89,

    // Level preview pieces (not in the editor).
    PreviewSpheres = 90,  // + size
    PreviewGold = 93,     // + size
    PreviewSilver = 96,   // + size
    PreviewObstacle = 99, // + obstacle picture 0..2
    PreviewBonuses = 102,
    PreviewBonusSphere = 103, // + size
    PreviewFreeze = 106,      // + size

    Salute = 109,
    CursorMouse = 110,
    TutorialArrow = 111,
    CursorVirtual = 112,
    Coin = 113,
    Gems = 114,
    GemsShaded = 115,
    GemsBig = 116,
    GemsAppear = 117,
    GemsDust = 118,

    // The land (not in the editor), 119..395.
    StructureOnLand = 119, // + site: the basic structure on the land
    StructureInMenu = 129, // + site: the basic structure in the build dialog
    UpgradeOnLand = 139,   // + site
    UpgradeInMenu = 149,   // + site
    Ocean = 159,           // the land animations, 159..182
    WaterFall = 160,
    WaterfallLake = 161,
    RiverLake = 162,
    Sunflowers = 163,
    CastCloud = 164,
    Leaf = 165,
    Fish = 166,
    Waves = 167,
    Flag = 168,
    TreasureShine = 169,
    CastSalute = 170,
    CastPortal = 171,
    Splash = 172,
    KaravellaTurn = 173,
    KaravellaDepart = 174,
    MineWheel = 175,
    Notes = 176,
    CaptainStay = 177,
    CaptainWheel = 178,
    QuestSign = 179,
    SaluteRain = 180,
    SaluteSphereBig = 181,
    SaluteSphereSmall = 182,
    Dweller = 183, // dweller(kind, animation), 183..378
    Hider = 379,   // + hider 0..15
    SaluteRocket = 395,

    // The interface list, 396..433 (its first two names are LoadingBar and LoadingBase).
    ButQuestion = 396,
    WindowSmall = 397,
    WindowMedium = 398,
    WindowBig = 399,
    WindowHuge = 400,
    Button = 401,
    ButBig = 402,
    ButSmall = 403,
    ChplayerBorderGoblet = 404,
    ChplayerBut = 405,
    ChplayerGoblet = 406,
    EnterNamePlace = 407,
    MmenuBorder = 408,
    MmenuAdventure = 409,
    MmenuOptions = 410,
    MmenuQuickplay = 411,
    MmenuExit = 412,
    WindowResources = 413,
    Checkbox = 414,
    SelectedName = 415,
    Slider = 416,
    SliderPath = 417,
    StructureBorder = 418,
    GmenuButs = 419,
    WindowTiny = 420,
    WindowTinyGlow = 421,
    PageCounter = 422,
    Medals = 423,
    SmallAwards = 424,
    SmallAwardsShaded = 425,
    Lock = 426,
    LongestLine = 427,
    IngameBorder = 428,
    IngameBut = 429,
    IngameTimerEmpty = 430,
    IngameTimerFull = 431,
    IngameTimerAlert = 432,
    Sorter = 433,
    BuyCooper = 434,
    BuyGold = 435,
    BuySilver = 436,
    InterfaceShining = 437,
    NoneRim = 438,      // editor only
    LevelPreview = 439, // + preview slot 0..5, filled on demand

    Count = 445
};

constexpr int32_t resourceIndex(ResourceId id) {
    return int32_t(id);
}
// The id index places after first (a member of first's family).
constexpr ResourceId resourceAt(ResourceId first, uint32_t index) {
    return ResourceId(uint32_t(first) + index);
}

// 2. Ranges the loader and the tools walk (inclusive).
inline constexpr int kResourceSlots = resourceIndex(ResourceId::Count);
inline constexpr int kFirstPreloadId = resourceIndex(ResourceId::Cursor);
inline constexpr int kLastPreloadId = resourceIndex(ResourceId::Background); // background1
inline constexpr int kFirstFontId = resourceIndex(ResourceId::InGameFont);
inline constexpr int kLastFontId = resourceIndex(ResourceId::GlowFont);
inline constexpr int kFontCount = kLastFontId - kFirstFontId + 1;
inline constexpr int kFirstLandId = resourceIndex(ResourceId::StructureOnLand);
inline constexpr int kLastLandId = resourceIndex(ResourceId::SaluteRocket);
inline constexpr int kPreviewSlots = 6;
inline constexpr int kFirstPreviewId = resourceIndex(ResourceId::LevelPreview);
inline constexpr int kLastPreviewId = kFirstPreviewId + kPreviewSlots - 1;

// 3. Families.
inline constexpr uint32_t kBackgroundCount = 9;
inline constexpr uint32_t kStructureSites = 10;
inline constexpr uint32_t kLandAnimationCount = 24;
inline constexpr uint32_t kDwellerAnimationCount = 14;
inline constexpr uint32_t kHiderCount = 16;

// One picture per sphere size (0 small, 1 medium, 2 big) from the family's first slot.
constexpr ResourceId sized(ResourceId first, uint32_t size) {
    return resourceAt(first, size);
}
// Background picture n (0..8), "background<n+1>".
constexpr ResourceId background(uint32_t n) {
    return resourceAt(ResourceId::Background, n);
}
// The land animation j of the land animation list (0 ocean .. 23 salute_sphere_small).
constexpr ResourceId landAnimation(uint32_t j) {
    return resourceAt(ResourceId::Ocean, j);
}
constexpr ResourceId dweller(uint32_t kind, uint32_t animation) {
    return resourceAt(ResourceId::Dweller, kDwellerAnimationCount * kind + animation);
}
constexpr ResourceId levelPreview(uint32_t slot) {
    return resourceAt(ResourceId::LevelPreview, slot);
}

static_assert(resourceIndex(ResourceId::UpgradeInMenu) + int(kStructureSites) ==
              resourceIndex(ResourceId::Ocean));
static_assert(resourceIndex(landAnimation(kLandAnimationCount)) == resourceIndex(ResourceId::Dweller));
static_assert(resourceIndex(dweller(kDwellerKindCount, 0)) == resourceIndex(ResourceId::Hider));
static_assert(resourceIndex(ResourceId::Hider) + int(kHiderCount) == resourceIndex(ResourceId::SaluteRocket));
static_assert(kLastPreviewId + 1 == kResourceSlots);

} // namespace lv
