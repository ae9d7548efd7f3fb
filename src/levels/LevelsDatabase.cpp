/*
 * Turns the binary levels file into a fixed table of records and back. load sizes the table, reads
 * the bytes and hands them to parse, which reads each record with the helpers below, then sorts,
 * checks and repairs it before moving it into its slot. Older layouts are converted while reading,
 * as writing knows only the current one. A cut file still yields the levels before the cut.
 * appendRecord and readRecord must agree on the order of fields, and readOneRecord relies on this
 * for a single record.
 */
#include "levels/LevelsDatabase.h"

#include "data/ByteReader.h"
#include "data/ByteWriter.h"
#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace lv {
namespace {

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

// Reads a count and then as many entries as arrived whole. False when the file ended
// inside the list; the entries before the cut stay.
template <class T, class ReadOne>
bool readList(ByteReader& in, uint64_t entryBytes, std::vector<T>& out, ReadOne readOne) {
    uint32_t n;
    if (!in.u32(n))
        return false;
    // The claimed count is held against the bytes left, so a damaged count cannot ask for endless
    // entries: 10 entries of 24 bytes with 100 bytes left give 4 entries and false.
    const bool complete = in.fits(n, entryBytes);
    const uint64_t take = complete ? n : in.left() / entryBytes;
    for (uint64_t i = 0; i < take; ++i)
        out.push_back(readOne());
    return complete;
}

// The colours, the times and the random bonuses; older files counted bonuses per five
// minutes and knew four kinds.
bool readLevelSettings(ByteReader& in, uint32_t version, LevelRecord& r) {
    if (!in.u32(r.colourCount) || !in.u32(r.time))
        return false;
    // Older files hold no freeze time, so r keeps the default its caller filled in.
    if (version >= 262 && !in.u32(r.freezeTime))
        return false;
    const int weights = version >= 261 ? 6 : 4;
    for (int i = 0; i < weights; ++i)
        if (!in.u32(r.bonusWeights[i]))
            return false;
    // Files with four weights get zero for the other two, whatever the default record held.
    if (version < 261)
        r.bonusWeights[BonusUnfreeze] = r.bonusWeights[BonusMagicSphere] = 0;
    if (version >= 263)
        return in.u32(r.bonusIntervalMin) && in.u32(r.bonusIntervalMax);
    uint32_t perFiveMinutes;
    if (!in.u32(perFiveMinutes))
        return false;
    // A count per 300 seconds becomes an interval with a tenth of play either way: 10 bonuses give
    // d = 30 and a range of 27 to 33. A count of zero, or one above 300, gives 0 for both ends.
    const uint32_t d = perFiveMinutes ? 300 / perFiveMinutes : 0;
    r.bonusIntervalMin = d - d / 10;
    r.bonusIntervalMax = d + d / 10;
    return true;
}

bool readSpheres(ByteReader& in, std::vector<BallRecord>& spheres) {
    // The 24 bytes are the six four-byte fields read below. The two must change together, or
    // readList misjudges where a cut file ends.
    return readList(in, 24, spheres, [&] {
        BallRecord b;
        in.f32(b.x);
        in.f32(b.y);
        in.u32(b.size);
        in.u32(b.reserved);
        in.u32(b.colour);
        in.u32(b.rim);
        return b;
    });
}

// Version 265 added the lifetime; 260 to 264 kept the kind in the high half of a word,
// older files in the top six bits of a 16-bit tag with their own kind numbers.
bool readBonusTags(ByteReader& in, uint32_t version, std::vector<BonusTag>& bonuses) {
    // An entry takes four bytes in all three layouts, so one entry size serves every version.
    return readList(in, 4, bonuses, [&] {
        BonusTag tag;
        if (version >= 265) {
            in.u16(tag.slotAndKind);
            in.u16(tag.lifetime);
        } else if (version >= 260) {
            uint32_t w = 0;
            in.u32(w);
            const uint32_t kind = w >> 16;
            // A word of 0x00020005 is kind 2 on slot 5. Kinds above 63 become 63, the value
            // mapOldBonusKind gives for no bonus.
            tag = BonusTag::make(w & 0x3FFu, kind > 63 ? 63 : kind, 0);
        } else {
            uint16_t first = 0, second = 0;
            in.u16(first);
            // The second half is read only to reach the next entry.
            in.u16(second);
            // A tag of 0x0805 holds slot 5 in its low ten bits and old kind 2 above them, which
            // maps to BonusExplosion.
            tag = BonusTag::make(first & 0x3FFu, mapOldBonusKind(uint32_t(first) >> 10), 0);
        }
        return tag;
    });
}

// All positions, then (from version 259) all type-and-hits words; a cut list is dropped
// whole, as its halves would not pair up.
bool readObstacles(ByteReader& in, uint32_t version, std::vector<ObstacleRecord>& obstacles) {
    uint32_t n;
    // Tested before the resize, so a damaged count cannot cause a huge allocation. An entry is 8
    // bytes of position, plus 4 for the word from version 259 on.
    if (!in.u32(n) || !in.fits(n, version >= 259 ? 12 : 8))
        return false;
    obstacles.resize(n);
    for (auto& o : obstacles) {
        in.f32(o.x);
        in.f32(o.y);
    }
    if (version >= 259)
        for (auto& o : obstacles)
            in.u32(o.word);
    return true;
}

bool readInvObstacles(ByteReader& in, std::vector<PointRecord>& points) {
    return readList(in, 8, points, [&] {
        PointRecord p;
        in.f32(p.x);
        in.f32(p.y);
        return p;
    });
}

bool readFrozen(ByteReader& in, std::vector<uint32_t>& frozen) {
    return readList(in, 4, frozen, [&] {
        uint32_t slot = 0;
        in.u32(slot);
        return slot;
    });
}

// Reads one record of the given version. False when the file ended inside it; what
// was read before stays.
bool readRecord(ByteReader& in, uint32_t version, LevelRecord& r) {
    // The chain follows the order of the file and stops at the first part that fails, since the
    // parts after it would be read from the wrong place.
    return readLevelSettings(in, version, r) && readSpheres(in, r.spheres) &&
           readBonusTags(in, version, r.bonuses) && readObstacles(in, version, r.obstacles) &&
           readInvObstacles(in, r.invObstacles) && (version < 264 || readFrozen(in, r.frozen));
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
        // The negated comparison also catches NaN, which fails every comparison. NaN needs its own
        // case because std::clamp would hand it back unchanged; infinities end up at the limit.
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
    // Balls are repaired in place and never erased, because bonuses and frozen entries name them
    // by index. The faults come back as bits, so one ball can log several lines.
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
        // The limit depends on the type, so the type is settled first: type 7 with 4 hits becomes
        // type 2 with 0 hits.
        const uint32_t maxHits = type == 0 ? 3 : type == 1 ? 5 : 0;
        if (hits > maxHits) {
            logFormat(u"LevelsDatabase(%s) - obstacle %u has taken too many hits (level %u)", name, i, level);
            hits = maxHits;
        }
        // Type in the low half, hits in the high half: type 1 with 3 hits is 0x00030001.
        o.word = type | (hits << 16);
    }
    // Reported last to first, then removed in one pass: erasing one at a time moves the
    // rest of a long list for every entry.
    const uint32_t count = uint32_t(r.spheres.size());
    // The old value is compared before the decrement, so the body sees size - 1 down to 0 and an
    // empty list is skipped.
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

// Fields not set here keep the initial values of LevelRecord.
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

// Returns the file's version, or 0 after resetting every record in out when the header is not
// recognized. Otherwise, levels beyond the file's count or after a cut keep what out held before
// the call.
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
    // The smaller of the two counts, so the file cannot index past out: 120 levels in the file and
    // 100 records read 100.
    const uint32_t toRead = n < out.size() ? n : uint32_t(out.size());
    for (uint32_t level = 0; level < toRead; ++level) {
        LevelRecord r = defaultRecord();
        // readList appends, so any balls of the default record must go first.
        r.spheres.clear();
        bool complete = readRecord(in, version, r);
        sortBonuses(r.bonuses);
        // A level with nothing placed on it takes its times from the settings, whatever the file
        // said.
        if (r.spheres.empty() && r.obstacles.empty() && r.invObstacles.empty()) {
            r.time = uint32_t(setting(Setting::Time));
            r.freezeTime = uint32_t(setting(Setting::FreezeTime));
        }
        if (!complete)
            logFormat(u"%s: file is truncated or corrupt (level %u)", name.c_str(), level);
        // Comes before the repair, so an overfull level is replaced whole and does not log a line
        // for each bad ball.
        if (!fitsBoard(r, name, level))
            r = defaultRecord();
        repairRecord(r, name.c_str(), level);
        // Only reported: the ball keeps its position.
        for (uint32_t i = 0; i < r.spheres.size(); ++i) {
            const BallRecord& b = r.spheres[i];
            if (!(b.x >= 0.0f && b.x <= 650.0f && b.y >= 0.0f && b.y <= 600.0f))
                logFormat(u"LevelsDatabase(%s) - ball %u is outside the game area (level %u)", name.c_str(),
                          i, level);
        }
        // The editor keeps kRandomColour, so saving writes it back as it was; elsewhere the colour
        // is drawn once per load. A count of 0 falls back to the NumColors setting, and a count of
        // 5 draws 0 to 4. This follows repairRecord, which has capped the record's own count.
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
    // The table grows and shrinks only at its back, so the remaining records keep their addresses
    // for those who point at them.
    while (records_.size() < numLevels)
        records_.push_back(defaultRecord());
    while (records_.size() > numLevels)
        records_.pop_back();
    fileVersion_ = 0;
    FileStream file(fileName_, FileStream::ModeRead);
    // Without a file the version stays 0 and the records stay as they are, which on the first load
    // means defaults.
    if (!file.isOpen())
        return;
    std::string bytes;
    // A failed read that still delivered some bytes is parsed all the same, as parse can use the
    // levels before a cut.
    if (!readAllBytes(file, kFileLimit, bytes, u"LevelsDatabase::load()") && bytes.empty())
        return;
    fileVersion_ = parse(bytes, fileName_, editorMode_, records_);
}

std::string LevelsDatabase::serialize(const std::deque<LevelRecord>& records) {
    std::string out;
    ByteWriter(out).u32(kVersion).u32(uint32_t(records.size()));
    for (const LevelRecord& r : records)
        appendRecord(out, r);
    return out;
}

// Mirrors readRecord at kVersion. A new field needs a higher kVersion and a version test on the
// reading side, or existing files would be read out of step.
void LevelsDatabase::appendRecord(std::string& bytes, const LevelRecord& r) {
    ByteWriter out(bytes);
    out.u32(r.colourCount).u32(r.time).u32(r.freezeTime);
    for (uint32_t w : r.bonusWeights)
        out.u32(w);
    out.u32(r.bonusIntervalMin).u32(r.bonusIntervalMax);
    out.u32(uint32_t(r.spheres.size()));
    for (const BallRecord& b : r.spheres)
        out.f32(b.x).f32(b.y).u32(b.size).u32(b.reserved).u32(b.colour).u32(b.rim);
    out.u32(uint32_t(r.bonuses.size()));
    for (const BonusTag& t : r.bonuses)
        out.u16(t.slotAndKind).u16(t.lifetime);
    out.u32(uint32_t(r.obstacles.size()));
    for (const ObstacleRecord& o : r.obstacles)
        out.f32(o.x).f32(o.y);
    // The words need a second pass, because readObstacles expects all positions before the first
    // word.
    for (const ObstacleRecord& o : r.obstacles)
        out.u32(o.word);
    out.u32(uint32_t(r.invObstacles.size()));
    for (const PointRecord& p : r.invObstacles)
        out.f32(p.x).f32(p.y);
    out.u32(uint32_t(r.frozen.size()));
    for (uint32_t s : r.frozen)
        out.u32(s);
}

bool LevelsDatabase::fitsBoard(const LevelRecord& record, const std::u16string& name, uint32_t level) {
    if (record.spheres.size() <= kMaxLevelSpheres)
        return true;
    logFormat(u"LevelsDatabase::fitsBoard() - %s: level %u has %u spheres, more than the board can hold (%u)",
              name.c_str(), level, uint32_t(record.spheres.size()), kMaxLevelSpheres);
    return false;
}

// On false, neither out nor end has been changed. The log lines name level 0, as a lone record has
// no level number here.
bool LevelsDatabase::readOneRecord(const std::string& bytes, size_t offset, const std::u16string& name,
                                   LevelRecord& out, size_t* end) {
    // substr throws for an offset past the end. An offset equal to the size gives an empty view,
    // and the read then fails normally.
    if (offset > bytes.size())
        return false;
    ByteReader in(std::string_view(bytes).substr(offset));
    LevelRecord r = defaultRecord();
    r.spheres.clear();
    const bool complete = readRecord(in, kVersion, r);
    if (!complete)
        return false;
    // pos counts from the start of the view, so the offset is added back: 200 bytes read at offset
    // 100 give 300.
    if (end)
        *end = offset + in.pos();
    sortBonuses(r.bonuses);
    repairRecord(r, name.c_str(), 0);
    out = std::move(r);
    return true;
}

bool LevelsDatabase::save() {
    const std::string bytes = serialize();
    FileStream file(fileName_, FileStream::ModeWrite);
    bool ok = file.isOpen() && file.write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    // close stands first in the condition so that it runs even after a failed write; its own
    // failure also counts as a failed save.
    ok = file.close() && ok;
    if (!ok)
        messageBox(u"Failed to save the levels database", u"Error");
    return ok;
}

// Null for a level outside the table. A returned pointer holds until load drops that record
// because NumLevels has shrunk.
LevelRecord* LevelsDatabase::record(uint32_t level) {
    return level < records_.size() ? &records_[level] : nullptr;
}

const LevelRecord* LevelsDatabase::record(uint32_t level) const {
    return level < records_.size() ? &records_[level] : nullptr;
}

} // namespace lv
