// The two saved-game layouts: written and read back byte for byte, and every damaged
// form refused with its one line.
#include "levels/SavedLevelGame.h"
#include "data/GameSettings.h"
#include "data/PlayerFile.h"
#include "platform/Log.h"
#include "platform/MessageBoxRecorder.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {
namespace {

namespace fs = std::filesystem;

// Index limit handed to the reader: 19 is the last index it accepts and 20 the first it refuses.
constexpr uint32_t kLevels = 20;

// Builds a valid game with values in nearly every field, so that a swapped or skipped field shows
// up in a comparison. The time left stays below the record's 300 seconds, since the parser refuses
// more. The floats are exactly representable and can be compared with plain equality. Index and
// tutorial ids are set only for the kind whose layout stores them; otherwise the game read back
// would differ from the one written.
SavedLevelGame sample(SavedGameKind kind) {
    SavedLevelGame g;
    g.levelIndex = kind == SavedGameKind::Quickplay ? 7 : 0;
    g.timeLeft = 123.25f;
    g.longestChain = 9;
    g.lowTimeMark = 1;
    g.levelTotals = ResourceSet{{400, 1, 2, 3, 4}};
    if (kind == SavedGameKind::Adventure)
        g.tutorialIds = {9, 3 | (2u << 16), 14};
    LevelRecord& r = g.record;
    r.colourCount = 5;
    r.time = 300;
    r.freezeTime = 40;
    r.spheres = {{100.0f, 120.0f, BallBig, 0, 2, RimGold}, {300.5f, 40.0f, BallSmall, 0, 4, RimSilver}};
    r.bonuses = {BonusTag::make(1, BonusTime, 900)};
    r.obstacles = {{200.0f, 200.0f, 0u | (1u << 16)}};
    r.invObstacles = {{50.0f, 500.0f}};
    r.frozen = {0};
    return g;
}

// Overwrites four bytes in place and leaves the length alone. The copy through memcpy matters
// because header fields after the one-byte low-time mark sit at unaligned offsets, such as 29. The
// caller must keep at + 4 within the string.
void putU32(std::string& s, size_t at, uint32_t v) {
    std::memcpy(s.data() + at, &v, 4);
}

void putF32(std::string& s, size_t at, float v) {
    std::memcpy(s.data() + at, &v, 4);
}

// Gives the tests a parser call that returns everything logged along with checking the result.
// Comparing the whole list of lines catches a missing message as well as an extra one.
class SavedLevelGameTest : public ::testing::Test {
protected:
    std::vector<std::string> parse(SavedGameKind kind, const std::string& bytes, bool expectOk,
                                   SavedLevelGame* out = nullptr) {
        // Lines from an earlier call are dropped first, so the returned list belongs to this parse
        // alone, even when a test calls it in a loop.
        capture_.clear();
        SavedLevelGame g;
        EXPECT_EQ(parseSavedGame(kind, bytes, u"save", kLevels, g), expectOk);
        // The copy is made after a refusal too, so a caller that expects failure should not read
        // meaning into the result.
        if (out)
            *out = g;
        std::vector<std::string> lines;
        for (const std::u16string& l : capture_.lines())
            lines.push_back(toUtf8(l));
        return lines;
    }

    GameSettings settings_{GameSettings::NoFile{}};
    LogCapture capture_;
};

TEST_F(SavedLevelGameTest, LayoutsAsWrittenAndReadBackByteForByte) {
    struct Case {
        SavedGameKind kind;
        size_t headerBytes;
    };
    // Both layouts share 29 bytes: time left 4, longest chain 4, low-time mark 1 and five totals
    // of 4 each. Quick play puts a 4-byte index in front, which gives 33. Adventure adds a 4-byte
    // count after them, also 33, and then three tutorial ids of 4 bytes, which gives 45.
    for (const Case c : {Case{SavedGameKind::Adventure, 33 + 12}, Case{SavedGameKind::Quickplay, 33}}) {
        const SavedLevelGame g = sample(c.kind);
        const std::string bytes = serializeSavedGame(c.kind, g);
        // The fixed fields sit where the format puts them.
        const size_t base = c.kind == SavedGameKind::Quickplay ? 4 : 0;
        float time;
        std::memcpy(&time, bytes.data() + base, 4);
        EXPECT_EQ(time, 123.25f);
        EXPECT_EQ(uint8_t(bytes[base + 8]), 1);
        uint32_t gold;
        std::memcpy(&gold, bytes.data() + base + 9, 4);
        EXPECT_EQ(gold, 400u);
        if (c.kind == SavedGameKind::Adventure) {
            uint32_t n, second;
            std::memcpy(&n, bytes.data() + 29, 4);
            // The ids start at 33, after the count at 29, so the second is at 37. Its upper half
            // holds 2, which shows that all 32 bits are stored and not just the low 16.
            std::memcpy(&second, bytes.data() + 37, 4);
            EXPECT_EQ(n, 3u);
            EXPECT_EQ(second, 3u | (2u << 16));
        } else {
            uint32_t index;
            std::memcpy(&index, bytes.data(), 4);
            EXPECT_EQ(index, 7u);
        }
        // The level record follows: its time field is the record's second word.
        uint32_t recordTime;
        std::memcpy(&recordTime, bytes.data() + c.headerBytes + 4, 4);
        EXPECT_EQ(recordTime, 300u);

        SavedLevelGame back;
        EXPECT_TRUE(parse(c.kind, bytes, true, &back).empty());
        EXPECT_EQ(back, g);
        // Writing the parsed game again must give the same bytes. This also covers a field that
        // the equality operator might leave out.
        EXPECT_EQ(serializeSavedGame(c.kind, back), bytes);
    }
}

TEST_F(SavedLevelGameTest, EveryCutIsRefusedAsTruncated) {
    for (SavedGameKind kind : {SavedGameKind::Adventure, SavedGameKind::Quickplay}) {
        // The same cut lands in different fields for the two kinds. At 30, for example, the
        // Adventure file ends inside the tutorial count, and the quick play file inside the
        // totals. At 40 it is the tutorial ids against the level record.
        const std::string bytes = serializeSavedGame(kind, sample(kind));
        // A cut inside each field of the header, inside the record and one byte short.
        for (size_t cut : {size_t(0), size_t(3), size_t(8), size_t(12), size_t(30), size_t(40), size_t(60),
                           bytes.size() - 1}) {
            SCOPED_TRACE(cut);
            EXPECT_EQ(parse(kind, bytes.substr(0, cut), false),
                      std::vector<std::string>{"SavedLevelGame(save) - file is truncated"});
        }
    }
}

TEST_F(SavedLevelGameTest, ValuesTheGameNeverWritesAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        SavedGameKind kind;
        std::function<void(std::string&)> damage;
        std::string line;
    };
    const size_t q = 4; // quick play fields start after the index
    // Adventure offsets count from the time left at 0: the low-time mark is at 8 and the tutorial
    // count at 29. In quick play the record starts at 33, and its sphere count is the twelfth
    // word, at 33 + 44 = 77. Each entry damages one field, and the expected line quotes the bad
    // value, so a check that reads the wrong offset fails here.
    const std::vector<Case> cases = {
        {"quick play index past the database", SavedGameKind::Quickplay,
         [](std::string& s) { putU32(s, 0, 9999); },
         "SavedLevelGame(save) - level 9999 is not in the levels database"},
        {"quick play index just past the last level", SavedGameKind::Quickplay,
         [](std::string& s) { putU32(s, 0, kLevels); },
         "SavedLevelGame(save) - level 20 is not in the levels database"},
        {"time not a number", SavedGameKind::Quickplay,
         [&](std::string& s) { putF32(s, q, std::numeric_limits<float>::quiet_NaN()); },
         "SavedLevelGame(save) - invalid time left nan"},
        {"negative time", SavedGameKind::Adventure, [](std::string& s) { putF32(s, 0, -1.0f); },
         "SavedLevelGame(save) - invalid time left -1.000000"},
        {"more time than the level has", SavedGameKind::Adventure,
         [](std::string& s) { putF32(s, 0, 301.0f); }, "SavedLevelGame(save) - invalid time left 301.000000"},
        {"low-time mark not a flag", SavedGameKind::Adventure, [](std::string& s) { s[8] = 2; },
         "SavedLevelGame(save) - invalid low-time mark 2"},
        {"tutorial count one over the limit", SavedGameKind::Adventure,
         [](std::string& s) { putU32(s, 29, kMaxSavedTutorialIds + 1); },
         "SavedLevelGame(save) - 65 tutorials is more than the game saves"},
        {"tutorial count huge", SavedGameKind::Adventure, [](std::string& s) { putU32(s, 29, 0xFFFFFFFFu); },
         "SavedLevelGame(save) - 4294967295 tutorials is more than the game saves"},
        {"sphere count past the end", SavedGameKind::Quickplay,
         [](std::string& s) { putU32(s, 33 + 11 * 4, 100000); }, "SavedLevelGame(save) - file is truncated"},
        {"bytes after the level", SavedGameKind::Quickplay, [](std::string& s) { s += "xyz"; },
         "SavedLevelGame(save) - 3 bytes after the level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes are made anew for each case, so damage never adds up and exactly one line is
        // expected.
        std::string bytes = serializeSavedGame(c.kind, sample(c.kind));
        c.damage(bytes);
        EXPECT_EQ(parse(c.kind, bytes, false), std::vector<std::string>{c.line});
    }
}

TEST_F(SavedLevelGameTest, BoundaryValuesAreAccepted) {
    SavedLevelGame g = sample(SavedGameKind::Quickplay);
    // Pairs with the refused values above: index 19 passes where 20 fails, and a time left of
    // exactly zero is still a valid game.
    g.levelIndex = kLevels - 1;
    g.timeLeft = 0.0f;
    g.lowTimeMark = 0;
    SavedLevelGame back;
    EXPECT_TRUE(parse(SavedGameKind::Quickplay, serializeSavedGame(SavedGameKind::Quickplay, g), true, &back)
                    .empty());
    EXPECT_EQ(back, g);

    SavedLevelGame a = sample(SavedGameKind::Adventure);
    // The full 64 ids are allowed and 65 are not. Repeated ids are accepted as well, since all of
    // these are 3.
    a.tutorialIds.assign(kMaxSavedTutorialIds, 3);
    // Equal to the record's time of 300 seconds, the largest value accepted; 301 is refused.
    a.timeLeft = 300.0f;
    EXPECT_TRUE(parse(SavedGameKind::Adventure, serializeSavedGame(SavedGameKind::Adventure, a), true, &back)
                    .empty());
    EXPECT_EQ(back.tutorialIds.size(), kMaxSavedTutorialIds);
}

TEST_F(SavedLevelGameTest, DamagedSphereValuesAreRepairedAsInTheLevelsFile) {
    SavedLevelGame g = sample(SavedGameKind::Quickplay);
    // Unlike a bad header value, a bad rim does not refuse the game. Parsing succeeds, the rim
    // becomes RimNone and one line reports it. That line says level 0 although the sample's index
    // is 7, so it does not identify the quick play level.
    g.record.spheres[1].rim = 9;
    SavedLevelGame back;
    EXPECT_EQ(parse(SavedGameKind::Quickplay, serializeSavedGame(SavedGameKind::Quickplay, g), true, &back),
              std::vector<std::string>{"LevelsDatabase(save) - ball 1 has an invalid rim (level 0)"});
    EXPECT_EQ(back.record.spheres[1].rim, uint32_t(RimNone));
}

TEST_F(SavedLevelGameTest, HugeTimesAreBoundedAndOverfullBoardsRefused) {
    SavedLevelGame g = sample(SavedGameKind::Adventure);
    // Both values would turn negative in a signed 32-bit integer. They are lowered to
    // kMaxLevelSeconds and the game is kept, while the log lines show the original unsigned
    // numbers.
    g.record.time = 0xFFFFFFFFu;
    g.record.freezeTime = 0x80000000u;
    SavedLevelGame back;
    EXPECT_EQ(
        parse(SavedGameKind::Adventure, serializeSavedGame(SavedGameKind::Adventure, g), true, &back),
        (std::vector<std::string>{"LevelsDatabase(save) - level 0 has an invalid time 4294967295",
                                  "LevelsDatabase(save) - level 0 has an invalid freeze time 2147483648"}));
    EXPECT_EQ(back.record.time, kMaxLevelSeconds);
    EXPECT_EQ(back.record.freezeTime, kMaxLevelSeconds);

    // The limit is 1024 spheres and is inclusive: 1024 load without a line, 1025 and 4000 are
    // refused. The board is not shortened to fit, as the times above are.
    for (uint32_t count : {kMaxLevelSpheres, kMaxLevelSpheres + 1, 4000u}) {
        SavedLevelGame many = sample(SavedGameKind::Quickplay);
        many.record.spheres.assign(count, BallRecord{300.0f, 300.0f, BallSmall, 0, 1, RimNone});
        const bool fits = count <= kMaxLevelSpheres;
        const auto lines =
            parse(SavedGameKind::Quickplay, serializeSavedGame(SavedGameKind::Quickplay, many), fits, &back);
        if (fits) {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(back.record.spheres.size(), count);
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{"LevelsDatabase::fitsBoard() - save: level 0 has " +
                                                      std::to_string(count) +
                                                      " spheres, more than the board can hold (1024)"});
        }
    }
}

TEST_F(SavedLevelGameTest, FilesAreWrittenWholeAndAnAbsentOneIsSilent) {
    std::string pattern = (fs::temp_directory_path() / "lv-saved-game-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string itself, so the folder name may be
    // taken from pattern only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const std::u16string path = fromUtf8((folder / "quickplay_level").string());
    const SavedLevelGame g = sample(SavedGameKind::Quickplay);
    ASSERT_TRUE(writeSavedGameFile(SavedGameKind::Quickplay, path, g));
    // Nothing but the file: the temporary copy was renamed over it.
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(fs::file_size(folder / "quickplay_level"),
              serializeSavedGame(SavedGameKind::Quickplay, g).size());
    SavedLevelGame back;
    ASSERT_TRUE(readSavedGameFile(SavedGameKind::Quickplay, path, kLevels, back));
    EXPECT_EQ(back, g);

    capture_.clear();
    // A file that does not exist returns false like a damaged one, but logs nothing, because
    // having no saved game is an ordinary state.
    EXPECT_FALSE(
        readSavedGameFile(SavedGameKind::Adventure, fromUtf8((folder / "none").string()), kLevels, back));
    EXPECT_TRUE(capture_.lines().empty());
    fs::remove_all(folder);
}

// A saved game that is far too large or not a file is refused before anything is read:
// no memory follows its size and nothing waits on a FIFO. It is kept for a later run.
TEST_F(SavedLevelGameTest, AFileThatCannotBeReadIsRefusedAtOnceAndKept) {
    ::alarm(60);
    // The list of kept files outlives a single read, so it is emptied before the test and after
    // each round. Otherwise the second round, which uses the same path, would start with the file
    // already marked.
    clearKeptFiles();
    std::string pattern = (fs::temp_directory_path() / "lv-saved-game-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path file = fs::path(pattern) / "adventure_level";
    MessageBoxRecorder boxes;
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "3 GiB");
        // The second round must clear away the FIFO first; opening it for writing would wait for a
        // reader.
        fs::remove(file);
        if (fifo) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        } else {
            // The file begins with a valid game, so its size is the reason for the refusal. The
            // temporary stream closes at the end of this statement, before the file is resized.
            std::ofstream(file, std::ios::binary)
                << serializeSavedGame(SavedGameKind::Adventure, sample(SavedGameKind::Adventure));
            // Growing the file this way leaves a hole on file systems that support it, so 3 GiB
            // need not be written. The 64-bit operand is needed because the value does not fit in
            // 32 bits.
            fs::resize_file(file, uint64_t(3) << 30);
        }
        capture_.clear();
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        SavedLevelGame back;
        EXPECT_FALSE(readSavedGameFile(SavedGameKind::Adventure, fromUtf8(file.string()), kLevels, back));
        ::getrusage(RUSAGE_SELF, &after);
        // Linux reports the peak resident size in KiB, so the bound is 64 MiB. A buffer of 3 GiB
        // filled from the file would go far beyond it.
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);
        const std::u16string expected =
            fromUtf8("readSavedGameFile() - can not read '" + file.string() + "' (" +
                     (fifo ? "not a regular file" : "it could not be read whole") +
                     "); it is left unchanged in this run");
        // The line is searched for among all captured ones, so other messages from the read do not
        // fail the test.
        const auto lines = capture_.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
        EXPECT_TRUE(isKeptUnchanged(file));
        // While the path is marked as kept, saving must fail as well; a successful save would
        // replace the file that the log line promised to leave unchanged.
        EXPECT_FALSE(writeSavedGameFile(SavedGameKind::Adventure, fromUtf8(file.string()),
                                        sample(SavedGameKind::Adventure)));
        clearKeptFiles();
    }
    fs::remove_all(pattern);
    ::alarm(0);
}

} // namespace
} // namespace lv
