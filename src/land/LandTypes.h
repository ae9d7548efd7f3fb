#pragma once
// Names and small tables the land's rules share: character kinds, animation kinds,
// structure keys, income kinds, activity timers and the eight-way compass.
#include "content/DwellerKind.h"
#include "content/DwellerNames.h"

#include <cstdint>
#include <string_view>

namespace lv {

inline constexpr uint32_t kNoDwellerKind = 14;
enum : uint32_t {
    KindMerchant = 0,
    KindTroll = 1,
    KindKnight = 2,
    KindElf = 3,
    KindCaptain = 4,
    KindFairy = 5,
    KindDwarf = 6,
    KindFisher = 7,
    KindMage = 8,
    KindDragon = 9,
    KindDonkey = 10,
    KindButterfly1 = 11,
};

inline constexpr uint32_t kAnimKindCount = 14;
inline constexpr uint32_t kNoAnim = 14;
enum AnimKind : uint32_t {
    AnimWalk,
    AnimStay,
    AnimPosition,
    AnimWave,
    AnimTalk,
    AnimFarm,
    AnimSit,
    AnimDance,
    AnimCast,
    AnimTeleport,
    AnimWaterTeleport,
    AnimSing,
    AnimFall,
    AnimLook,
};
static_assert(kAnimKindCount == kDwellerAnimationCount);
// Indexed by AnimKind.
inline constexpr const auto& kAnimKindNames = kDwellerAnimationNames;
uint32_t animKindFromName(std::u16string_view name); // kNoAnim when unknown

inline constexpr uint32_t kSiteCount = 10;
inline constexpr const char16_t* kBasicKeys[kSiteCount] = {u"Village",   u"WoodenBridge", u"Fort", u"Forest",
                                                           u"Galera",    u"Lake",         u"Mine", u"GoldPot",
                                                           u"MageHouse", u"DragonRock"};
inline constexpr const char16_t* kUpgradeKeys[kSiteCount] = {
    u"Market", u"StoneBridge", u"Castle",    u"BigTree",    u"Karavella",
    u"Lily",   u"Door",        u"SkyCastle", u"MageTowers", u"DragonCave"};

inline constexpr uint32_t kIncomeKindCount = 10;
enum IncomeKind : uint32_t {
    IncomeMerchantMarket,
    IncomeMerchantField,
    IncomeMerchantCastle,
    IncomeTrollBridge,
    IncomeKnight,
    IncomeElfSing,
    IncomeCaptain,
    IncomeDwarfMine,
    IncomeDwarfDoor,
    IncomeMage,
};
inline constexpr const char16_t* kIncomeNames[kIncomeKindCount] = {
    u"IncomeMerchantMarket", u"IncomeMerchantField", u"IncomeMerchantCastle", u"IncomeTrollBridge",
    u"IncomeKnight",         u"IncomeElfSing",       u"IncomeCaptain",        u"IncomeDwarfMine",
    u"IncomeDwarfDoor",      u"IncomeMage"};

inline constexpr uint32_t kActivityCount = 5;
enum Activity : uint32_t { LastFarming, LastDance, LastRain, LastFirework, LastCaptainWave };
inline constexpr const char16_t* kActivityNames[kActivityCount] = {u"LastFarming", u"LastDance", u"LastRain",
                                                                   u"LastFirework", u"LastCaptainWave"};

struct LandPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Compass: 0 down, then clockwise on screen (y grows downwards); 8 is "none".
inline constexpr uint32_t kNoDirection = 8;
LandPoint directionVector(uint32_t direction);
uint32_t directionOf(float dx, float dy);
// Rows of a four-row animation face the diagonals; any direction maps into 0..rows-1.
uint32_t rowForDirection(uint32_t direction, uint32_t rows);
// 0 and 7 are neighbours too.
bool directionsAdjacent(uint32_t a, uint32_t b);

} // namespace lv
