/*
 * Checks how the levels table is loaded, repaired and saved, using level files written byte by
 * byte into a temporary game folder. Bytes composes a file, the fixture writes it under
 * system/levels, and a LevelsDatabase made afterwards reads it in its constructor, so the file,
 * the settings and the random seed must be ready before that. The tests then compare records and
 * the exact log lines. The second constructor argument is the editor flag, which decides whether a
 * random sphere colour is kept or drawn. The settings object is not passed to the database, yet
 * its level count and freeze time take effect there.
 */
#include "levels/LevelsDatabase.h"
#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "support/FullDisk.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>

using namespace lv;

namespace {

// Builds level files byte by byte so each test shows exactly what the file holds.
struct Bytes {
    // The calls return the object itself, so they can be chained. A chain started on a temporary
    // must be copied into a Bytes, as the tests do; a reference to it would dangle after the
    // statement.
    std::string s;
    // Lowest byte first, whatever the byte order of the machine: 265 becomes 09 01 00 00.
    Bytes& u32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s += char((v >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& u16(uint16_t v) {
        s += char(v & 0xFF);
        s += char(v >> 8);
        return *this;
    }
    // The float's bits are copied unchanged, so NaN and infinity reach the file as they are.
    Bytes& f32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return u32(v);
    }
    // A sphere takes six words, 24 bytes. The fourth is written as zero here; size, colour and rim
    // stand around it.
    Bytes& ball(float x, float y, uint32_t size, uint32_t colour, uint32_t rim) {
        return f32(x).f32(y).u32(size).u32(0).u32(colour).u32(rim);
    }
};

class LevelsFile : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // folder. The table has three records because of the level count set here.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("lv_levels_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "system");
        setGameFolder(dir_);
        settings_.set(Setting::NumLevels, 3);
    }
    // The game folder is reset first, so it never points to a deleted directory.
    void TearDown() override {
        setGameFolder({});
        std::filesystem::remove_all(dir_);
    }
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a database opens it.
    void write(const std::string& bytes) {
        std::ofstream(dir_ / "system" / "levels", std::ios::binary) << bytes;
    }
    std::vector<std::string> logged() const {
        std::vector<std::string> out;
        for (auto& l : capture_.lines())
            out.push_back(toUtf8(l));
        return out;
    }

    std::filesystem::path dir_;
    GameSettings settings_{GameSettings::NoFile{}};
    // Collects lines for the whole test. A test that loads several times in a loop has to clear it
    // before each load to compare exact lines.
    LogCapture capture_;
};

// A version 265 header and one record with the given spheres.
Bytes record265(Bytes b,
                std::initializer_list<std::tuple<float, float, uint32_t, uint32_t, uint32_t>> balls) {
    // The order of a version 265 record: colour count, time, freeze time, six bonus weights, the
    // shortest and longest bonus interval, then the sphere count and the spheres.
    b.u32(3).u32(90).u32(12);
    for (int i = 0; i < 6; ++i)
        b.u32(uint32_t(i + 1));
    b.u32(20).u32(25).u32(uint32_t(balls.size()));
    for (auto& [x, y, size, colour, rim] : balls)
        b.ball(x, y, size, colour, rim);
    // Four empty lists close the record: bonuses, obstacles, unbreakable obstacles and frozen
    // spheres. A missing zero would shift the reading of the next record.
    return b.u32(0).u32(0).u32(0).u32(0);
}

} // namespace

TEST_F(LevelsFile, MissingFileGivesDefaultRecordsSilently) {
    // A missing file is no error: the table still has its three records with default values, and
    // an index equal to the count gives null.
    LevelsDatabase db(u"system\\levels", false);
    ASSERT_EQ(db.count(), 3u);
    EXPECT_EQ(*db.record(0), LevelsDatabase::defaultRecord());
    EXPECT_EQ(db.record(3), nullptr);
    EXPECT_TRUE(logged().empty());
}

TEST_F(LevelsFile, UnknownVersionIsReported) {
    // A version the loader does not know gives one log line and leaves the records at their
    // defaults.
    write(Bytes().u32(256).u32(0).s);
    LevelsDatabase db(u"system\\levels", false);
    EXPECT_EQ(logged(), std::vector<std::string>{"system\\levels: unrecognized levels file version"});
    EXPECT_EQ(*db.record(2), LevelsDatabase::defaultRecord());
}

TEST_F(LevelsFile, SaveThenLoadKeepsEveryField) {
    write(record265(Bytes().u32(265).u32(1), {{10, 20, 2, 6, 1}, {600, 580, 0, 7, 0}}).s);
    LevelsDatabase db(u"system\\levels", true);
    LevelRecord& r = *db.record(1);
    // The bonus and the frozen entry below both name sphere 0, so this sphere has to exist;
    // otherwise loading would drop them and the comparison would fail.
    r.spheres = {{100, 200, 1, 3, 1, 2}};
    r.bonuses = {BonusTag::make(0, BonusTime, 1500)};
    r.obstacles = {{50, 60, 1u | (2u << 16)}};
    r.invObstacles = {{70, 80}};
    r.frozen = {0};
    ASSERT_TRUE(db.save());
    // A successful save must leave no temporary file beside the levels file.
    EXPECT_EQ(lv::test::tempFilesBeside(dir_ / "system" / "levels"), 0);

    // The file first held one record for three levels. After the save the three are compared,
    // untouched defaults included, and the second serialization must match byte for byte.
    LevelsDatabase again(u"system\\levels", true);
    EXPECT_EQ(again.fileVersion(), 265u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(*again.record(i), *db.record(i)) << "level " << i;
    EXPECT_EQ(again.record(0)->spheres[1].colour, 7u) << "the editor keeps the random colour";
    EXPECT_EQ(again.serialize(), db.serialize());
}

TEST_F(LevelsFile, RandomColourIsDrawnOutsideTheEditor) {
    write(record265(Bytes().u32(265).u32(1), {{1, 1, 0, 7, 2}, {2, 2, 0, 7, 2}, {3, 3, 0, 7, 2}}).s);
    // The seed comes before the database because colours are drawn while it loads. Each sphere
    // holds colour 7, the random one, and the record has three colours, so the result must be 0, 1
    // or 2.
    seedRandom(42);
    LevelsDatabase db(u"system\\levels", false);
    for (const BallRecord& b : db.record(0)->spheres)
        EXPECT_LT(b.colour, 3u) << "drawn from the record's three colours";
}

TEST_F(LevelsFile, MoreRecordsThanLevelsLoadsOnlyTheFirst) {
    // Each record's sphere carries its index as x, which shows that the first three were kept in
    // order. The serialized header then counts 3 records and not the 5 of the file.
    Bytes b = Bytes().u32(265).u32(5);
    for (int i = 0; i < 5; ++i)
        b = record265(b, {{float(i), 1, 0, 0, 0}});
    write(b.s);
    LevelsDatabase db(u"system\\levels", true);
    EXPECT_EQ(db.count(), 3u);
    EXPECT_EQ(db.record(2)->spheres[0].x, 2.0f);
    Bytes header;
    header.u32(265).u32(3);
    EXPECT_EQ(db.serialize().substr(0, 8), header.s);
}

TEST_F(LevelsFile, OldVersionsAreConverted) {
    // Version 262: a per-300-seconds bonus count instead of the interval, no frozen list.
    Bytes v262 = Bytes().u32(262).u32(1).u32(2).u32(60).u32(5);
    for (int i = 0; i < 6; ++i)
        v262.u32(7);
    // The 10 is the bonus count per 300 seconds: one each 30 s on average, which becomes an
    // interval of 27 to 33, a tenth to either side. The record ends after the two obstacle counts,
    // so a loader that expected a frozen list here would run off the file.
    v262.u32(10).u32(1).ball(5, 5, 0, 1, 0).u32(1).u32(0u | (3u << 16)).u32(0).u32(0);
    write(v262.s);
    {
        LevelsDatabase db(u"system\\levels", true);
        const LevelRecord& r = *db.record(0);
        EXPECT_EQ(r.bonusIntervalMin, 27u);
        EXPECT_EQ(r.bonusIntervalMax, 33u);
        EXPECT_EQ(r.freezeTime, 5u);
        ASSERT_EQ(r.bonuses.size(), 1u);
        EXPECT_EQ(r.bonuses[0].kind(), uint32_t(BonusBoost));
        EXPECT_TRUE(r.frozen.empty());
    }
    // Version 259: four weights, old bonus kinds, obstacle words present, no freeze time.
    Bytes v259 = Bytes().u32(259).u32(1).u32(2).u32(60);
    for (int i = 0; i < 4; ++i)
        v259.u32(9);
    // No bonuses per 300 seconds must give an interval of 0 and not a division by zero. The 4 is
    // the sphere count.
    v259.u32(0).u32(4);
    for (int i = 0; i < 4; ++i)
        v259.ball(float(10 * i), 5, 0, 1, 0);
    v259.u32(4);
    uint16_t slot = 0;
    // A bonus tag holds its slot in the low ten bits and its kind in the six above. Old kinds 0
    // and 3 become 63, the largest six-bit value, and 4 and 5 become BonusColorSpread. The rising
    // slots keep the order after sorting.
    for (uint16_t old : {0, 3, 4, 5})
        v259.u16(uint16_t(old << 10 | slot++)).u16(0);
    v259.u32(1).f32(1).f32(2).u32(1u | (1u << 16)).u32(0);
    write(v259.s);
    // The old record has no freeze time, so it is taken from this setting, which must be set
    // before the load. The two weights the old format lacks become 0.
    settings_.set(Setting::FreezeTime, 8);
    LevelsDatabase db(u"system\\levels", true);
    const LevelRecord& r = *db.record(0);
    EXPECT_EQ(r.bonusWeights[BonusUnfreeze], 0u);
    EXPECT_EQ(r.bonusWeights[BonusMagicSphere], 0u);
    EXPECT_EQ(r.freezeTime, 8u);
    EXPECT_EQ(r.bonusIntervalMin, 0u);
    std::vector<uint32_t> kinds;
    for (auto& t : r.bonuses)
        kinds.push_back(t.kind());
    EXPECT_EQ(kinds, (std::vector<uint32_t>{63, 63, BonusColorSpread, BonusColorSpread}));
    ASSERT_EQ(r.obstacles.size(), 1u);
    EXPECT_EQ(r.obstacles[0].type(), 1u);
    EXPECT_EQ(r.obstacles[0].hits(), 1u);
}

// Values out of range are repaired one by one and the level is kept. Colour count 9 becomes 7; the
// first sphere's size 5, colour 9 and rim 4 become 2, 7 and 2; its x of 700 is reported but left
// alone.
TEST_F(LevelsFile, DamagedValuesAreRepairedAndReported) {
    Bytes b = Bytes().u32(265).u32(1).u32(9).u32(60).u32(0);
    for (int i = 0; i < 6; ++i)
        b.u32(1);
    b.u32(1).u32(2).u32(2).ball(700, 5, 5, 9, 4).ball(5, 5, 1, 2, 1);
    // The first tag names slot 5 though there are two spheres. Bonuses are sorted by slot before
    // this check, so it is reported as bonus 1 although it stands first in the file.
    b.u32(2).u16(uint16_t(5 | (1 << 10))).u16(0).u16(uint16_t(1 | (2 << 10))).u16(0);
    b.u32(1).f32(3).f32(3).u32(7u | (9u << 16));
    // No unbreakable obstacles, then two frozen entries: sphere 1 exists and stays, 40 does not
    // and is dropped with a message.
    b.u32(0).u32(2).u32(1).u32(40);
    write(b.s);
    LevelsDatabase db(u"system\\levels", true);
    const LevelRecord& r = *db.record(0);
    EXPECT_EQ(r.colourCount, 7u);
    EXPECT_EQ(r.spheres[0].size, 2u);
    EXPECT_EQ(r.spheres[0].colour, 7u);
    EXPECT_EQ(r.spheres[0].rim, 2u);
    EXPECT_EQ(r.spheres[0].x, 700.0f) << "kept, only reported";
    ASSERT_EQ(r.bonuses.size(), 1u);
    EXPECT_EQ(r.bonuses[0].slot(), 1u);
    EXPECT_EQ(r.obstacles[0].type(), 2u);
    EXPECT_EQ(r.obstacles[0].hits(), 0u);
    EXPECT_EQ(r.frozen, std::vector<uint32_t>{1});
    // The whole list is compared, so the order of the checks matters: values are reported first,
    // then links to missing spheres, and positions outside the game area last.
    EXPECT_EQ(logged(), (std::vector<std::string>{
                            "LevelsDatabase(system\\levels) - level 0 has an invalid colour count 9",
                            "LevelsDatabase(system\\levels) - ball 0 has an invalid size (level 0)",
                            "LevelsDatabase(system\\levels) - ball 0 has an invalid colour (level 0)",
                            "LevelsDatabase(system\\levels) - ball 0 has an invalid rim (level 0)",
                            "LevelsDatabase(system\\levels) - obstacle 0 has an invalid type (level 0)",
                            "LevelsDatabase(system\\levels) - obstacle 0 has taken too many hits (level 0)",
                            "LevelsDatabase(system\\levels) - bonus 1 names a missing ball (level 0)",
                            "LevelsDatabase(system\\levels) - frozen ball 40 is missing (level 0)",
                            "LevelsDatabase(system\\levels) - ball 0 is outside the game area (level 0)",
                        }));
}

TEST_F(LevelsFile, HugeTimesAreBoundedAndOverfullLevelsAreNotUsed) {
    // Level 0: times no level has; level 1: one sphere too many; level 2: just enough.
    Bytes b = Bytes().u32(265).u32(3);
    auto header = [&](uint32_t time, uint32_t freezeTime, uint32_t spheres) {
        b.u32(3).u32(time).u32(freezeTime);
        for (int i = 0; i < 6; ++i)
            b.u32(1);
        b.u32(20).u32(25).u32(spheres);
        // The remainders keep the spheres inside the game area, so no position messages mix with
        // the expected lines.
        for (uint32_t i = 0; i < spheres; ++i)
            b.ball(float(i % 650), float(i % 600), 0, 1, 2);
        b.u32(0).u32(0).u32(0).u32(0);
    };
    header(0xFFFFFFFFu, 0x80000000u, 1);
    // One sphere over the limit makes the whole level fall back to the default record. Its bytes
    // must still be read to the end, or level 2 would start at the wrong place.
    header(60, 10, kMaxLevelSpheres + 1);
    header(61, 11, kMaxLevelSpheres);
    write(b.s);
    // The limits hold in both modes. The capture is cleared for each round because the full list
    // of lines is compared.
    for (bool editor : {false, true}) {
        capture_.clear();
        LevelsDatabase db(u"system\\levels", editor);
        EXPECT_EQ(db.record(0)->time, kMaxLevelSeconds);
        EXPECT_EQ(db.record(0)->freezeTime, kMaxLevelSeconds);
        EXPECT_EQ(*db.record(1), LevelsDatabase::defaultRecord());
        EXPECT_EQ(db.record(2)->spheres.size(), kMaxLevelSpheres);
        EXPECT_EQ(db.record(2)->time, 61u);
        EXPECT_EQ(logged(),
                  (std::vector<std::string>{
                      "LevelsDatabase(system\\levels) - level 0 has an invalid time 4294967295",
                      "LevelsDatabase(system\\levels) - level 0 has an invalid freeze time 2147483648",
                      "LevelsDatabase::fitsBoard() - system\\levels: level 1 has 1025 spheres, more than "
                      "the board can hold (1024)",
                  }));
    }
}

TEST_F(LevelsFile, PositionsThatAreNoPlaceAreBroughtBackAndStillReported) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Bytes b = Bytes().u32(265).u32(1);
    b.u32(3).u32(60).u32(10);
    for (int i = 0; i < 6; ++i)
        b.u32(1);
    b.u32(20).u32(25).u32(4);
    // NaN becomes 0, and the infinities and 1e30 go to the nearest limit. 9999 is a finite number
    // within the limits, so it is kept and merely reported as outside the area. NaN needs its own
    // test in a loader, since comparisons with it are false.
    b.ball(nan, 100, 0, 1, 2).ball(inf, -inf, 0, 1, 2).ball(1e30f, 300, 0, 1, 2).ball(9999, 5, 0, 1, 2);
    b.u32(0);                         // no bonuses
    b.u32(1).f32(nan).f32(20).u32(0); // one obstacle
    b.u32(1).f32(30).f32(-1e20f);     // one unbreakable obstacle
    b.u32(0);                         // nothing frozen
    write(b.s);
    LevelsDatabase db(u"system\\levels", true);
    const LevelRecord& r = *db.record(0);
    ASSERT_EQ(r.spheres.size(), 4u);
    const float expected[4][2] = {
        {0, 100}, {kMaxItemCoordinate, -kMaxItemCoordinate}, {kMaxItemCoordinate, 300}, {9999, 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.spheres[i].x, expected[i][0]) << i;
        EXPECT_EQ(r.spheres[i].y, expected[i][1]) << i;
    }
    ASSERT_EQ(r.obstacles.size(), 1u);
    EXPECT_EQ(r.obstacles[0].x, 0.0f);
    ASSERT_EQ(r.invObstacles.size(), 1u);
    EXPECT_EQ(r.invObstacles[0].y, -kMaxItemCoordinate);
    const std::vector<std::string> lines = logged();
    for (const char* line :
         {"LevelsDatabase(system\\levels) - ball 0 has an invalid position (level 0)",
          "LevelsDatabase(system\\levels) - ball 2 has an invalid position (level 0)",
          "LevelsDatabase(system\\levels) - obstacle 0 has an invalid position (level 0)",
          "LevelsDatabase(system\\levels) - unbreakable obstacle 0 has an invalid position "
          "(level 0)",
          "LevelsDatabase(system\\levels) - ball 3 is outside the game area (level 0)"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    // The fourth sphere must not also be called invalid: a position outside the area and an
    // unusable number are separate reports.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("ball 3 has an invalid") != l.npos; }),
              0);
}

TEST_F(LevelsFile, TruncatedOrHugeCountsKeepWhatWasRead) {
    struct Case {
        const char* what;
        uint32_t count;
        int ballsPresent;
        size_t expectBalls;
    } cases[] = {
        {"count of 0xFFFFFFFF", 0xFFFFFFFFu, 1, 1},
        {"file cut inside the list", 3, 2, 2},
    };
    for (const Case& c : cases) {
        // The header announces two records but the file ends inside the first. What was read of it
        // stays, its time of 60 included, and the second keeps its defaults.
        Bytes b = Bytes().u32(265).u32(2).u32(2).u32(60).u32(0);
        for (int i = 0; i < 6; ++i)
            b.u32(1);
        b.u32(1).u32(2).u32(c.count);
        for (int i = 0; i < c.ballsPresent; ++i)
            b.ball(float(i), 1, 0, 0, 0);
        write(b.s);
        capture_.clear();
        LevelsDatabase db(u"system\\levels", true);
        EXPECT_EQ(db.record(0)->spheres.size(), c.expectBalls) << c.what;
        EXPECT_EQ(db.record(0)->time, 60u) << c.what;
        EXPECT_EQ(*db.record(1), LevelsDatabase::defaultRecord()) << c.what;
        EXPECT_EQ(logged(),
                  std::vector<std::string>{"system\\levels: file is truncated or corrupt (level 0)"})
            << c.what;
    }
}

TEST_F(LevelsFile, FailedSaveKeepsTheOldFile) {
    write(record265(Bytes().u32(265).u32(1), {{10, 20, 2, 6, 1}}).s);
    LevelsDatabase db(u"system\\levels", true);
    db.record(0)->spheres.clear();
    {
        // The full disk lasts for this block, so the second load runs under normal conditions. It
        // must find the one sphere that was removed in memory but never saved.
        lv::test::FullDisk full(0);
        EXPECT_FALSE(db.save());
    }
    LevelsDatabase again(u"system\\levels", true);
    EXPECT_EQ(again.record(0)->spheres.size(), 1u);
}

namespace {

// The order the levels file has always been read in: a stable exchange sort on the slot.
void referenceBubbleSort(std::vector<BonusTag>& bonuses) {
    // The bound is written as pass + 1 because size() - 1 would wrap round on an empty list. Each
    // pass moves the largest remaining slot to the end, and since equal slots are not exchanged,
    // bonuses of one slot keep their file order.
    for (size_t pass = 0; pass + 1 < bonuses.size(); ++pass)
        for (size_t j = 0; j + 1 < bonuses.size() - pass; ++j)
            if (bonuses[j].slot() > bonuses[j + 1].slot())
                std::swap(bonuses[j], bonuses[j + 1]);
}

} // namespace

TEST_F(LevelsFile, BonusesAreSortedByTheirSlotInFileOrderAsBefore) {
    struct Case {
        uint32_t balls, bonuses, slots;
    } cases[] = {{0, 0, 1}, {1, 1, 1}, {2, 2, 2}, {40, 300, 8}, {300, 2000, 300}, {100, 1500, 1024}};
    seedRandom(5);
    for (const Case& c : cases) {
        LevelRecord r = LevelsDatabase::defaultRecord();
        r.spheres.resize(c.balls);
        // Lifetimes tell apart bonuses of one slot, so a change of their order shows.
        for (uint32_t i = 0; i < c.bonuses; ++i)
            r.bonuses.push_back(BonusTag::make(randomU32() % c.slots, randomU32() % 6, uint16_t(i)));
        std::vector<BonusTag> want = r.bonuses;
        referenceBubbleSort(want);
        // Loading drops bonuses whose sphere does not exist, so the expected list does too. Taking
        // them out after a stable sort leaves the order of the others as it was.
        std::erase_if(want, [&](const BonusTag& t) { return t.slot() >= c.balls; });

        std::deque<LevelRecord> in{r}, out(1);
        capture_.clear();
        // The record goes through the file format in memory, without a file on disk. The output
        // table already has its one record, which parse() fills.
        LevelsDatabase::parse(LevelsDatabase::serialize(in), u"levels", true, out);
        EXPECT_EQ(out[0].bonuses, want) << c.balls << " balls, " << c.bonuses << " bonuses";
    }
}

// The level count is checked when the settings are read; a table sized by a count set
// past that check still stops at the most levels a game may have.
TEST_F(LevelsFile, LevelCountIsBounded) {
    // No file is written here, so the size of the table comes from the setting alone.
    settings_.set(Setting::NumLevels, 2000000000);
    LevelsDatabase db(u"system\\levels", true);
    EXPECT_EQ(db.count(), uint32_t(kMaxLevels));
}
