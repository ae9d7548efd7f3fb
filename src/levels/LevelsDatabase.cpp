#include "levels/LevelsDatabase.h"

#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lv {
namespace {

// Reads little-endian values from a file image and knows how much is left, so no
// count from the file can make it read or reserve past the end.
class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : data_(bytes) {}
    size_t left() const { return data_.size() - pos_; }
    bool u32(uint32_t& v) {
        if (left() < 4)
            return false;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(data_.data() + pos_);
        v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        pos_ += 4;
        return true;
    }
    bool u16(uint16_t& v) {
        if (left() < 2)
            return false;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(data_.data() + pos_);
        v = uint16_t(p[0] | p[1] << 8);
        pos_ += 2;
        return true;
    }
    bool f32(float& v) {
        uint32_t bits;
        if (!u32(bits))
            return false;
        std::memcpy(&v, &bits, 4);
        return true;
    }

private:
    const std::string& data_;
    size_t pos_ = 0;
};

void putU32(std::string& out, uint32_t v) {
    char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.append(b, 4);
}
void putU16(std::string& out, uint16_t v) {
    char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.append(b, 2);
}
void putF32(std::string& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    putU32(out, v);
}

// Bonus kinds of files older than 260.
uint32_t mapOldBonusKind(uint32_t old) {
    switch (old) {
    case 1:
        return BonusColorSpread;
    case 2:
        return BonusExplosion;
    case 4:
    case 5:
        return BonusColorSpread;
    default:
        return 63; // no bonus
    }
}

// Reads one record of the given version. False when the file ended inside it; what
// was read before stays.
bool readRecord(ByteReader& in, uint32_t version, LevelRecord& r) {
    auto fits = [&](uint64_t count, uint64_t entry) { return count * entry <= in.left(); };
    if (!in.u32(r.colourCount) || !in.u32(r.time))
        return false;
    if (version >= 262 && !in.u32(r.freezeTime))
        return false;
    int weights = version >= 261 ? 6 : 4;
    for (int i = 0; i < weights; ++i)
        if (!in.u32(r.bonusWeights[i]))
            return false;
    if (version < 261)
        r.bonusWeights[BonusUnfreeze] = r.bonusWeights[BonusMagicSphere] = 0;
    if (version >= 263) {
        if (!in.u32(r.bonusIntervalMin) || !in.u32(r.bonusIntervalMax))
            return false;
    } else {
        uint32_t perFiveMinutes;
        if (!in.u32(perFiveMinutes))
            return false;
        uint32_t d = perFiveMinutes ? 300 / perFiveMinutes : 0;
        r.bonusIntervalMin = d - d / 10;
        r.bonusIntervalMax = d + d / 10;
    }

    uint32_t n;
    if (!in.u32(n))
        return false;
    bool complete = fits(n, 24);
    uint64_t take = complete ? n : in.left() / 24;
    for (uint64_t i = 0; i < take; ++i) {
        BallRecord b;
        in.f32(b.x);
        in.f32(b.y);
        in.u32(b.size);
        in.u32(b.reserved);
        in.u32(b.colour);
        in.u32(b.rim);
        r.spheres.push_back(b);
    }
    if (!complete)
        return false;

    if (!in.u32(n))
        return false;
    complete = fits(n, 4);
    take = complete ? n : in.left() / 4;
    for (uint64_t i = 0; i < take; ++i) {
        BonusTag tag;
        if (version >= 265) {
            in.u16(tag.slotAndKind);
            in.u16(tag.lifetime);
        } else if (version >= 260) {
            uint32_t w = 0;
            in.u32(w);
            const uint32_t kind = w >> 16;
            tag = BonusTag::make(w & 0x3FFu, kind > 63 ? 63 : kind, 0);
        } else {
            uint16_t first = 0, second = 0;
            in.u16(first);
            in.u16(second);
            tag = BonusTag::make(first & 0x3FFu, mapOldBonusKind(uint32_t(first) >> 10), 0);
        }
        r.bonuses.push_back(tag);
    }
    if (!complete)
        return false;

    if (!in.u32(n))
        return false;
    uint64_t perObstacle = version >= 259 ? 12 : 8;
    if (!fits(n, perObstacle))
        return false;
    r.obstacles.resize(n);
    for (auto& o : r.obstacles) {
        in.f32(o.x);
        in.f32(o.y);
    }
    if (version >= 259)
        for (auto& o : r.obstacles)
            in.u32(o.word);

    if (!in.u32(n))
        return false;
    complete = fits(n, 8);
    take = complete ? n : in.left() / 8;
    for (uint64_t i = 0; i < take; ++i) {
        PointRecord p;
        in.f32(p.x);
        in.f32(p.y);
        r.invObstacles.push_back(p);
    }
    if (!complete)
        return false;

    if (version >= 264) {
        if (!in.u32(n))
            return false;
        complete = fits(n, 4);
        take = complete ? n : in.left() / 4;
        for (uint64_t i = 0; i < take; ++i) {
            uint32_t slot = 0;
            in.u32(slot);
            r.frozen.push_back(slot);
        }
        if (!complete)
            return false;
    }
    return true;
}

// Values a hand-edited or damaged file could hold that the board would use as
// indices: repaired conservatively, one line each.
void repairRecord(LevelRecord& r, const char16_t* name, uint32_t level) {
    if (r.colourCount > kColourCount) {
        logFormat(u"LevelsDatabase(%s) - level %u has an invalid colour count %u", name, level,
                  r.colourCount);
        r.colourCount = kColourCount;
    }
    if (r.time > kMaxLevelSeconds) {
        logFormat(u"LevelsDatabase(%s) - level %u has an invalid time %u", name, level, r.time);
        r.time = kMaxLevelSeconds;
    }
    if (r.freezeTime > kMaxLevelSeconds) {
        logFormat(u"LevelsDatabase(%s) - level %u has an invalid freeze time %u", name, level, r.freezeTime);
        r.freezeTime = kMaxLevelSeconds;
    }
    // A position that is not a number, or far beyond any board, would make every rule that
    // measures distances meaningless (and the link search slow): it is brought back.
    auto badPosition = [](float& x, float& y) {
        bool bad = false;
        for (float* v : {&x, &y})
            if (!(std::fabs(*v) <= kMaxItemCoordinate)) {
                *v = std::isnan(*v) ? 0.0f : std::clamp(*v, -kMaxItemCoordinate, kMaxItemCoordinate);
                bad = true;
            }
        return bad;
    };
    for (uint32_t i = 0; i < r.spheres.size(); ++i)
        if (badPosition(r.spheres[i].x, r.spheres[i].y))
            logFormat(u"LevelsDatabase(%s) - ball %u has an invalid position (level %u)", name, i, level);
    for (uint32_t i = 0; i < r.obstacles.size(); ++i)
        if (badPosition(r.obstacles[i].x, r.obstacles[i].y))
            logFormat(u"LevelsDatabase(%s) - obstacle %u has an invalid position (level %u)", name, i, level);
    for (uint32_t i = 0; i < r.invObstacles.size(); ++i)
        if (badPosition(r.invObstacles[i].x, r.invObstacles[i].y))
            logFormat(u"LevelsDatabase(%s) - unbreakable obstacle %u has an invalid position (level %u)",
                      name, i, level);
    for (uint32_t i = 0; i < r.spheres.size(); ++i) {
        const uint32_t faults = clampBallRecord(r.spheres[i]);
        if (faults & BallFaultSize)
            logFormat(u"LevelsDatabase(%s) - ball %u has an invalid size (level %u)", name, i, level);
        if (faults & BallFaultColour)
            logFormat(u"LevelsDatabase(%s) - ball %u has an invalid colour (level %u)", name, i, level);
        if (faults & BallFaultRim)
            logFormat(u"LevelsDatabase(%s) - ball %u has an invalid rim (level %u)", name, i, level);
    }
    for (uint32_t i = 0; i < r.obstacles.size(); ++i) {
        ObstacleRecord& o = r.obstacles[i];
        uint32_t type = o.type(), hits = o.hits();
        if (type > 2) {
            logFormat(u"LevelsDatabase(%s) - obstacle %u has an invalid type (level %u)", name, i, level);
            type = 2;
        }
        const uint32_t maxHits = type == 0 ? 3 : type == 1 ? 5 : 0;
        if (hits > maxHits) {
            logFormat(u"LevelsDatabase(%s) - obstacle %u has taken too many hits (level %u)", name, i, level);
            hits = maxHits;
        }
        o.word = type | (hits << 16);
    }
    // Reported last to first, then removed in one pass: erasing one at a time moves the
    // rest of a long list for every entry.
    const uint32_t count = uint32_t(r.spheres.size());
    for (size_t i = r.bonuses.size(); i-- > 0;)
        if (r.bonuses[i].slot() >= count)
            logFormat(u"LevelsDatabase(%s) - bonus %u names a missing ball (level %u)", name, uint32_t(i),
                      level);
    std::erase_if(r.bonuses, [&](const BonusTag& t) { return t.slot() >= count; });
    for (size_t i = r.frozen.size(); i-- > 0;)
        if (r.frozen[i] >= count)
            logFormat(u"LevelsDatabase(%s) - frozen ball %u is missing (level %u)", name, r.frozen[i], level);
    std::erase_if(r.frozen, [&](uint32_t slot) { return slot >= count; });
}

void sortBonuses(std::vector<BonusTag>& bonuses) {
    // Stable on the slot bits, as the board expects equal slots in file order.
    std::stable_sort(bonuses.begin(), bonuses.end(),
                     [](const BonusTag& a, const BonusTag& b) { return a.slot() < b.slot(); });
}

} // namespace

LevelRecord LevelsDatabase::defaultRecord() {
    LevelRecord r;
    r.colourCount = uint32_t(setting(Setting::NumColors));
    r.time = uint32_t(setting(Setting::Time));
    r.freezeTime = uint32_t(setting(Setting::FreezeTime));
    return r;
}

LevelsDatabase::LevelsDatabase(std::u16string fileName, bool editorMode)
    : fileName_(std::move(fileName)), editorMode_(editorMode) {
    load();
}

uint32_t LevelsDatabase::parse(const std::string& bytes, const std::u16string& name, bool editorMode,
                               std::deque<LevelRecord>& out) {
    ByteReader in(bytes);
    uint32_t version = 0;
    if (!in.u32(version) || version < 257 || version > kVersion) {
        logFormat(u"%s: unrecognized levels file version", name.c_str());
        for (auto& r : out)
            r = defaultRecord();
        return 0;
    }
    uint32_t n = 0;
    in.u32(n);
    const uint32_t toRead = n < out.size() ? n : uint32_t(out.size());
    for (uint32_t level = 0; level < toRead; ++level) {
        LevelRecord r = defaultRecord();
        r.spheres.clear();
        bool complete = readRecord(in, version, r);
        sortBonuses(r.bonuses);
        if (r.spheres.empty() && r.obstacles.empty() && r.invObstacles.empty()) {
            r.time = uint32_t(setting(Setting::Time));
            r.freezeTime = uint32_t(setting(Setting::FreezeTime));
        }
        if (!complete)
            logFormat(u"%s: file is truncated or corrupt (level %u)", name.c_str(), level);
        if (!fitsBoard(r, name, level))
            r = defaultRecord();
        repairRecord(r, name.c_str(), level);
        for (uint32_t i = 0; i < r.spheres.size(); ++i) {
            const BallRecord& b = r.spheres[i];
            if (!(b.x >= 0.0f && b.x <= 650.0f && b.y >= 0.0f && b.y <= 600.0f))
                logFormat(u"LevelsDatabase(%s) - ball %u is outside the game area (level %u)", name.c_str(),
                          i, level);
        }
        if (!editorMode) {
            uint32_t colours = r.colourCount ? r.colourCount : uint32_t(setting(Setting::NumColors));
            for (BallRecord& b : r.spheres)
                if (b.colour == kRandomColour)
                    b.colour = randomU32() % colours;
        }
        out[level] = std::move(r);
        if (!complete)
            break; // nothing after a cut can be trusted
    }
    return version;
}

void LevelsDatabase::load() {
    const uint32_t numLevels = uint32_t(std::clamp<int32_t>(setting(Setting::NumLevels), 0, kMaxLevels));
    while (records_.size() < numLevels)
        records_.push_back(defaultRecord());
    while (records_.size() > numLevels)
        records_.pop_back();
    fileVersion_ = 0;
    FileStream file(fileName_, FileStream::ModeRead);
    if (!file.isOpen())
        return;
    std::string bytes;
    if (!readAllBytes(file, kFileLimit, bytes, u"LevelsDatabase::load()") && bytes.empty())
        return;
    fileVersion_ = parse(bytes, fileName_, editorMode_, records_);
}

std::string LevelsDatabase::serialize(const std::deque<LevelRecord>& records) {
    std::string out;
    putU32(out, kVersion);
    putU32(out, uint32_t(records.size()));
    for (const LevelRecord& r : records)
        appendRecord(out, r);
    return out;
}

void LevelsDatabase::appendRecord(std::string& out, const LevelRecord& r) {
    putU32(out, r.colourCount);
    putU32(out, r.time);
    putU32(out, r.freezeTime);
    for (uint32_t w : r.bonusWeights)
        putU32(out, w);
    putU32(out, r.bonusIntervalMin);
    putU32(out, r.bonusIntervalMax);
    putU32(out, uint32_t(r.spheres.size()));
    for (const BallRecord& b : r.spheres) {
        putF32(out, b.x);
        putF32(out, b.y);
        putU32(out, b.size);
        putU32(out, b.reserved);
        putU32(out, b.colour);
        putU32(out, b.rim);
    }
    putU32(out, uint32_t(r.bonuses.size()));
    for (const BonusTag& t : r.bonuses) {
        putU16(out, t.slotAndKind);
        putU16(out, t.lifetime);
    }
    putU32(out, uint32_t(r.obstacles.size()));
    for (const ObstacleRecord& o : r.obstacles) {
        putF32(out, o.x);
        putF32(out, o.y);
    }
    for (const ObstacleRecord& o : r.obstacles)
        putU32(out, o.word);
    putU32(out, uint32_t(r.invObstacles.size()));
    for (const PointRecord& p : r.invObstacles) {
        putF32(out, p.x);
        putF32(out, p.y);
    }
    putU32(out, uint32_t(r.frozen.size()));
    for (uint32_t s : r.frozen)
        putU32(out, s);
}

bool LevelsDatabase::fitsBoard(const LevelRecord& record, const std::u16string& name, uint32_t level) {
    if (record.spheres.size() <= kMaxLevelSpheres)
        return true;
    logFormat(u"LevelsDatabase::fitsBoard() - %s: level %u has %u spheres, more than the board can hold (%u)",
              name.c_str(), level, uint32_t(record.spheres.size()), kMaxLevelSpheres);
    return false;
}

bool LevelsDatabase::readOneRecord(const std::string& bytes, size_t offset, const std::u16string& name,
                                   LevelRecord& out, size_t* end) {
    if (offset > bytes.size())
        return false;
    const std::string rest = bytes.substr(offset);
    ByteReader in(rest);
    LevelRecord r = defaultRecord();
    r.spheres.clear();
    const bool complete = readRecord(in, kVersion, r);
    if (!complete)
        return false;
    if (end)
        *end = offset + (rest.size() - in.left());
    sortBonuses(r.bonuses);
    repairRecord(r, name.c_str(), 0);
    out = std::move(r);
    return true;
}

bool LevelsDatabase::save() {
    const std::string bytes = serialize();
    FileStream file(fileName_, FileStream::ModeWrite);
    bool ok = file.isOpen() && file.write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    ok = file.close() && ok;
    if (!ok)
        messageBox(u"Failed to save the levels database", u"Error");
    return ok;
}

LevelRecord* LevelsDatabase::record(uint32_t level) {
    return level < records_.size() ? &records_[level] : nullptr;
}

const LevelRecord* LevelsDatabase::record(uint32_t level) const {
    return level < records_.size() ? &records_[level] : nullptr;
}

} // namespace lv
