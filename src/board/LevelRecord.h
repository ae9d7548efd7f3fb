#pragma once
// The plain records a level is made of. They are shared by the board, the levels
// database, saved games and the editor, and their layout is the file layout.
#include <cstdint>
#include <vector>

namespace lv {

enum BallSize : uint32_t { BallSmall = 0, BallMedium = 1, BallBig = 2 };
enum RimKind : uint32_t { RimSilver = 0, RimGold = 1, RimNone = 2 };
enum BonusKind : uint32_t {
    BonusColorSpread = 0,
    BonusExplosion = 1,
    BonusTime = 2,
    BonusBoost = 3,
    BonusUnfreeze = 4,
    BonusMagicSphere = 5,
    BonusKindCount = 6
};
// Colour 7 in a record stands for "any colour": play draws one, the editor keeps it.
inline constexpr uint32_t kRandomColour = 7;
inline constexpr uint32_t kColourCount = 7;

struct BallRecord {
    float x = 0.0f;
    float y = 0.0f;
    uint32_t size = BallSmall;
    uint32_t reserved = 0;
    uint32_t colour = 0;
    uint32_t rim = RimNone;
};
static_assert(sizeof(BallRecord) == 24);

// A sphere's bonus: the first word holds the slot (bits 0-9) and the kind (bits 10-15),
// the second the lifetime in hundredths of a second (0 = unlimited).
struct BonusTag {
    uint16_t slotAndKind = 0;
    uint16_t lifetime = 0;

    uint32_t slot() const { return slotAndKind & 0x3FFu; }
    uint32_t kind() const { return uint32_t(slotAndKind) >> 10; }
    static BonusTag make(uint32_t slot, uint32_t kind, uint16_t lifetime) {
        return BonusTag{uint16_t((slot & 0x3FFu) | (kind << 10)), lifetime};
    }
};

struct ObstacleRecord {
    float x = 0.0f;
    float y = 0.0f;
    // Bits 0-15 the type (0 three hits, 1 five hits, 2 unbreakable), bits 16-31 hits taken.
    uint32_t word = 0;

    uint32_t type() const { return word & 0xFFFFu; }
    uint32_t hits() const { return word >> 16; }
};

struct PointRecord {
    float x = 0.0f;
    float y = 0.0f;
};

struct LevelRecord {
    uint32_t colourCount = 0; // 0: use NumColors
    uint32_t time = 0;
    uint32_t freezeTime = 0;
    uint32_t bonusWeights[BonusKindCount] = {10, 10, 10, 10, 10, 10};
    uint32_t bonusIntervalMin = 30;
    uint32_t bonusIntervalMax = 40;
    std::vector<BallRecord> spheres;
    std::vector<BonusTag> bonuses; // sorted by slot
    std::vector<ObstacleRecord> obstacles;
    std::vector<PointRecord> invObstacles;
    std::vector<uint32_t> frozen;

    bool operator==(const LevelRecord&) const = default;
};

// The longest level time and freeze time a record may hold, in seconds: a day, far
// beyond any level, and small enough that the freeze schedule's arithmetic on it
// (a quarter of it in milliseconds, the Elf's share on top) stays exact.
inline constexpr uint32_t kMaxLevelSeconds = 86400;
// The most spheres a record may hold. About 370 of the smallest spheres fit on the
// 650 x 600 board without overlapping; this leaves room for overlapping designs and is
// what the 10-bit slot number of a bonus can name.
inline constexpr uint32_t kMaxLevelSpheres = 1024;
// Items lie on or near the 650 x 600 board; a coordinate farther than this from its origin,
// or not a number at all, is no place on any board and is brought back to this bound.
inline constexpr float kMaxItemCoordinate = 10000.0f;

// The values of a sphere's record that no sphere can have, one bit per field.
enum BallRecordFault : uint32_t { BallFaultSize = 1u, BallFaultColour = 2u, BallFaultRim = 4u };
uint32_t ballRecordFaults(const BallRecord& ball);
// Brings them into range (big, the random colour, no rim); returns the faults it repaired.
uint32_t clampBallRecord(BallRecord& ball);

inline bool operator==(const BallRecord& a, const BallRecord& b) {
    return a.x == b.x && a.y == b.y && a.size == b.size && a.reserved == b.reserved && a.colour == b.colour &&
           a.rim == b.rim;
}
inline bool operator==(const BonusTag& a, const BonusTag& b) {
    return a.slotAndKind == b.slotAndKind && a.lifetime == b.lifetime;
}
inline bool operator==(const ObstacleRecord& a, const ObstacleRecord& b) {
    return a.x == b.x && a.y == b.y && a.word == b.word;
}
inline bool operator==(const PointRecord& a, const PointRecord& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace lv
