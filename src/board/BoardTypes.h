#pragma once
// Values every piece of the board shares: sizes, names, the sphere description that
// travels through effects, resource sets and the land's perks.
#include "board/LevelRecord.h"
#include "content/DwellerKind.h"

#include <cstdint>
#include <limits>

namespace lv {

inline constexpr float kBoardWidth = 650.0f;
inline constexpr float kBoardHeight = 600.0f;
inline constexpr float kBallRadius[3] = {18.5f, 22.5f, 27.0f};
inline constexpr float kBarrierRadius = 15.0f;
inline constexpr const char16_t* kBallSizeNames[3] = {u"small", u"medium", u"big"};
inline constexpr const char16_t* kBonusNames[BonusKindCount] = {u"ColorSpread", u"Explosion", u"Time",
                                                                u"Boost",       u"Unfreeze",  u"MagicSphere"};
inline constexpr float kForever = std::numeric_limits<float>::max();
// Counts carry one entry more than the colours so that the editor's placeholder colour
// has somewhere to be counted; the rules never read it.
inline constexpr uint32_t kColourSlots = kColourCount + 1;

enum EntityKind : uint32_t { EntityBall = 0, EntityBarrier = 1, EntityInvBarrier = 2 };

// The bonus a sphere is created with: kind 0xFFFF for none, lifetime in hundredths of a
// second with 0 for unlimited.
struct BallBonusTag {
    uint16_t kind = 0xFFFF;
    uint16_t lifetime = 0;
    bool present() const { return kind != 0xFFFF; }
    static BallBonusTag none() { return {}; }
};

// A sphere that exists only as data: waiting in an appear group or a respawn effect.
struct BallDesc {
    BallRecord record;
    uint32_t slot = 0;
    BallBonusTag bonus;
    bool bornFrozen = false;
};

enum ResourceKind : uint32_t {
    ResourceGold = 0,
    ResourceRuby = 1,
    ResourceSapphire = 2,
    ResourceEmerald = 3,
    ResourceDiamond = 4,
    ResourceKindCount = 5
};
inline constexpr const char16_t* kResourceNames[ResourceKindCount] = {u"Gold", u"Ruby", u"Sapphire",
                                                                      u"Emerald", u"Diamond"};

struct ResourceSet {
    uint32_t v[ResourceKindCount] = {0, 0, 0, 0, 0};
    uint32_t& operator[](uint32_t i) { return v[i]; }
    uint32_t operator[](uint32_t i) const { return v[i]; }
    bool operator==(const ResourceSet&) const = default;
    bool anyGem() const { return v[1] || v[2] || v[3] || v[4]; }
};

inline float ballRadius(uint32_t size) {
    return kBallRadius[size < 3 ? size : 2];
}

} // namespace lv
