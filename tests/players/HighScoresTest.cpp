// The records file, the first-run layout, and how results enter the tables.
#include "PlayersTestSupport.h"
#include "support/FullDisk.h"

#include <cmath>

namespace lv::test {
namespace {

// Plants records files on disk, builds a HighScoresManager over them and checks its tables, its
// messages and what it writes back. The constructor does the reading, so a test puts its files in
// place first, opens a LogCapture if it needs the messages, and calls scores() last. A second
// scores() call acts like a restart of the game and shows what really reached the disk. New
// results go to the profile that SetUp selects.
class HighScoresTest : public PlayersTest {
protected:
    // One current profile "Ann" (player 101).
    void SetUp() override {
        UserProfileManager& m = makeProfiles();
        ASSERT_TRUE(m.createProfile(u"Ann"));
        ASSERT_TRUE(m.selectProfile(0));
    }
    // Drops the old manager before building the new one, because a manager made while another
    // lives does not become the one attached to the profiles. References from earlier calls are
    // dangling after this.
    HighScoresManager& scores() {
        scores_.reset();
        scores_ =
            std::make_unique<HighScoresManager>(*profiles_, profilesFolder() / "highscores", kTestLevels);
        return *scores_;
    }
    // Builds one 88-byte record: 64 bytes of zero-padded UTF-16 name, the day count, then five
    // resource amounts. The name may have at most 32 characters, as the copy does not check; one
    // of exactly 32 has no terminator.
    static std::string gameRecord(std::u16string_view name, uint32_t days) {
        char16_t field[32] = {};
        std::copy(name.begin(), name.end(), field);
        Bytes b;
        b.raw(std::string(reinterpret_cast<const char*>(field), 64)).u32(days);
        for (uint32_t k = 0; k < 5; ++k)
            b.u32(k + 1);
        return b.s;
    }
    // Fills the per-level part with a running count, so that a value tells its own position. Each
    // level takes 18 words, nine pairs of player and value: three times, five resources, one
    // chain. Word 17 is thus the chain value of level 0 and word 18 the first player of level 1.
    static std::string levelRecords() {
        Bytes b;
        for (uint32_t i = 0; i < kTestLevels * 18; ++i)
            b.u32(i);
        return b.s;
    }
};

struct FileCase {
    const char* what;
    std::string bytes;
    size_t games;
    bool levelsRead;
    std::vector<std::string> log;
};

TEST_F(HighScoresTest, FileAsWrittenAndDamaged) {
    const std::string levels = levelRecords();
    // The longer list really holds eleven records, so it is turned down for its count and not for
    // missing data.
    std::string ten = Bytes().u32(10).s, eleven = Bytes().u32(11).s;
    for (int i = 0; i < 11; ++i) {
        if (i < 10)
            ten += gameRecord(u"P" + std::u16string(1, char16_t(u'0' + i)), uint32_t(i));
        eleven += gameRecord(u"Q", uint32_t(i));
    }
    const std::string full32 = levels + Bytes().u32(1).s + gameRecord(std::u16string(32, u'z'), 3);
    const FileCase cases[] = {
        {"ten games", levels + ten, 10, true, {}},
        {"no count", levels, 0, true, {}},
        {"count above ten", levels + eleven, 0, true, {}},
        {"count promises more than the file holds",
         levels + Bytes().u32(3).s + gameRecord(u"A", 1),
         1,
         true,
         {}},
        {"32-character name", full32, 1, true, {}},
        {"per-level part cut",
         levels.substr(0, 100),
         0,
         false,
         {"HighScoresManager() - Warning! Can not read the entire high scores file, 100 of 288 bytes have "
          "been "
          "read"}},
        {"empty",
         "",
         0,
         false,
         {"HighScoresManager() - Warning! Can not read the entire high scores file, 0 of 288 bytes have been "
          "read"}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(profilesFolder() / "highscores", c.bytes);
        LogCapture log;
        HighScoresManager& s = scores();
        EXPECT_EQ(utf8Lines(log.lines()), c.log);
        EXPECT_EQ(s.finishedGames().size(), c.games);
        EXPECT_EQ(s.level(1)->times[0].player, c.levelsRead ? 18u : 0u);
        // A record cut in the middle keeps its defaults; whole ones before it are kept.
        if (std::string(c.what) == "per-level part cut") {
            // The cut at 100 bytes leaves level 0 whole (72 bytes) and 28 bytes of level 1, which
            // is given up although its first three pairs are there.
            EXPECT_EQ(s.level(0)->chain.value, 17u);
            EXPECT_EQ(s.level(1)->times[0], HighScoreEntry());
        }
        if (c.games == 1 && c.bytes == full32) {
            EXPECT_EQ(s.finishedGames()[0].name, std::u16string(32, u'z'));
        }
        // Whatever was read is written back in the same layout.
        ASSERT_TRUE(s._saveHighScores());
        const std::string saved = readBytes(profilesFolder() / "highscores");
        if (c.levelsRead && c.games == 10) {
            EXPECT_EQ(saved, c.bytes);
        }
        // A file without a count gains a zero one, and cut level data is filled up to 288 bytes
        // again.
        EXPECT_EQ(saved.size(), 288u + 4 + 88 * c.games);
    }
}

// An eleventh finished game pushes out the oldest; the file stays readable.
TEST_F(HighScoresTest, EleventhFinishedGameDropsTheOldest) {
    HighScoresManager& s = scores();
    for (uint32_t i = 0; i < 11; ++i) {
        // Each advance moves the day on by one, so the eleven games carry days 2 to 12 and can be
        // told apart.
        sequence_->advance();
        s.recordFinishedGame();
    }
    ASSERT_EQ(s.finishedGames().size(), 10u);
    EXPECT_EQ(s.finishedGames().front().days, 3u); // the first (day 2) is gone
    // Reading again without an explicit save shows that recordFinishedGame() had already written
    // the file. From here on s is dangling.
    HighScoresManager& again = scores();
    ASSERT_EQ(again.finishedGames().size(), 10u);
    EXPECT_EQ(again.finishedGames().back().days, 12u);
    EXPECT_EQ(again.finishedGames().back().name, u"Ann");
}

struct TimeCase {
    std::vector<HighScoreEntry> before;
    uint32_t seconds;
    std::vector<HighScoreEntry> after;
};

// Starts each case from a file holding the wanted table, then records one result for player 101.
// With 30, 50 and 60 stored, a 50 goes in second and pushes out the 60, while a 70 changes
// nothing. An unused entry ranks behind a real time even though its value is 0.
TEST_F(HighScoresTest, TimesKeepTheThreeBestInOrder) {
    const HighScoreEntry none;
    const TimeCase cases[] = {
        {{{1, 30}, {2, 50}, none}, 40, {{1, 30}, {101, 40}, {2, 50}}},
        {{none, none, none}, 40, {{101, 40}, none, none}},
        {{{1, 30}, {2, 50}, {3, 60}}, 70, {{1, 30}, {2, 50}, {3, 60}}},
        {{{1, 30}, {2, 50}, {3, 60}}, 10, {{101, 10}, {1, 30}, {2, 50}}},
        {{{1, 30}, {2, 50}, {3, 60}}, 50, {{1, 30}, {101, 50}, {2, 50}}}, // a tie goes before the older
    };
    for (const TimeCase& c : cases) {
        std::vector<LevelHighScores> levels(kTestLevels);
        std::copy(c.before.begin(), c.before.end(), levels[2].times);
        writeBytes(profilesFolder() / "highscores", HighScoresManager::serialize(levels, {}));
        HighScoresManager& t = scores();
        t.recordLevelResult(2, c.seconds, ResourceSet(), 0);
        EXPECT_EQ(std::vector<HighScoreEntry>(t.level(2)->times, t.level(2)->times + 3), c.after)
            << "new time " << c.seconds;
    }
}

// Each resource and the chain compete on their own, so one result can win some entries and lose
// others: 100 stays over the later 90, while 1 replaces 0 and 7 replaces 6.
TEST_F(HighScoresTest, ResourcesAndChainKeepTheGreatest) {
    HighScoresManager& s = scores();
    s.recordLevelResult(1, 50, ResourceSet{{100, 0, 2, 0, 0}}, 6);
    s.recordLevelResult(1, 60, ResourceSet{{90, 1, 2, 0, 0}}, 7);
    const LevelHighScores& r = *s.level(1);
    EXPECT_EQ(r.resources[0], (HighScoreEntry{101, 100}));
    EXPECT_EQ(r.resources[1], (HighScoreEntry{101, 1}));
    EXPECT_EQ(r.resources[2], (HighScoreEntry{101, 2}));
    EXPECT_EQ(r.chain, (HighScoreEntry{101, 7}));
    // No level of that number: nothing happens.
    s.recordLevelResult(kTestLevels, 1, ResourceSet(), 1);
    // Every change is saved at once.
    EXPECT_EQ(scores().level(1)->chain.value, 7u);
}

// The time used never wraps around.
// The records attach themselves to the profiles while they live: a second set made
// meanwhile does not take the first one's place, and once the records are gone a
// deleted player has nothing left to renumber.
TEST_F(HighScoresTest, RecordsAttachToTheProfilesWhileTheyLive) {
    HighScoresManager& s = scores();
    EXPECT_EQ(profiles_->highScores(), &s);
    {
        LogCapture log; // a second set of records is not the process-wide one
        HighScoresManager other(*profiles_, profilesFolder() / "other", kTestLevels);
        EXPECT_EQ(profiles_->highScores(), &s);
    }
    // The second manager is destroyed by now, and its end must not detach the first.
    EXPECT_EQ(profiles_->highScores(), &s);
    scores_.reset();
    EXPECT_EQ(profiles_->highScores(), nullptr);
    // Deleting has to work while highScores() is null.
    profiles_->deleteProfile(0);
    EXPECT_EQ(profiles_->count(), 0u);
}

// A started second of the rest counts as spent: 60 with 20.7 left gives 40. With 70 left the
// result is 0, where plain unsigned subtraction would give 4294967286. A finite negative rest
// gives the full 60, while NaN and both infinities give 0.
TEST_F(HighScoresTest, TimeSpentNeverWraps) {
    struct Case {
        uint32_t time;
        float left;
        uint32_t spent;
    } cases[] = {{60, 20.7f, 40},   {60, 0.0f, 60},     {60, 70.0f, 0},  {60, std::nanf(""), 0},
                 {60, INFINITY, 0}, {60, -INFINITY, 0}, {60, -5.0f, 60}, {0, 3.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(HighScoresManager::timeSpent(c.time, c.left), c.spent) << c.time << " " << c.left;
}

struct LayoutCase {
    const char* what;
    const char16_t* text;
    std::vector<std::string> log;
    HighScoreEntry level0Time; // after the read
};

// The layout stands in for a missing highscores file, hence the removal before each run. A level
// takes an index line counted from 1 and a line of nine pairs. After a bad index the results still
// land in level 0 here, and a short line keeps the pairs it has. A fifth level for four slots ends
// in a message without a line number.
TEST_F(HighScoresTest, FirstRunFillsFromTheLayout) {
    const LayoutCase cases[] = {
        {"two levels",
         u"1\r\n50,1; 30,2; 40,3; 900,1; 9,2; 8,3; 7,1; 6,2; 25,3\r\n\r\n2\r\n1,1; 2,2; 3,3; 400,2; 0,0; "
         u"0,0; 0,0; 0,0; 5,1\r\n",
         {},
         {2, 30}},
        {"no index",
         u"x\n50,1; 30,2; 40,3; 900,1; 9,2; 8,3; 7,1; 6,2; 25,3\n",
         {"HighscoresManager() - system\\Layout.txt - line 1 - level index expected"},
         {2, 30}},
        {"index out of range",
         u"\n9\n50,1; 30,2; 40,3; 900,1; 9,2; 8,3; 7,1; 6,2; 25,3\n",
         {"HighscoresManager() - system\\Layout.txt - line 2 - level index is out of range [1;4]"},
         {2, 30}},
        {"short results",
         u"1\n50,1; 30,2\n",
         {"HighScoresManager() - system\\Layout.txt - line 2 - 4 of 9 params have been read"},
         {2, 30}},
        {"too many levels",
         u"1\na\n2\na\n3\na\n4\na\n1\na\n",
         {"HighScoresManager() - system\\Layout.txt - line 2 - 0 of 9 params have been read",
          "HighScoresManager() - system\\Layout.txt - line 4 - 0 of 9 params have been read",
          "HighScoresManager() - system\\Layout.txt - line 6 - 0 of 9 params have been read",
          "HighScoresManager() - system\\Layout.txt - line 8 - 0 of 9 params have been read",
          "HighScoresManager() - system\\Layout.txt - too many lines, make sure that there are no levels "
          "defined "
          "multiple times"},
         {0, 0}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(profilesFolder() / "highscores");
        writeBytes(systemFile("Layout.txt"), utf16File(c.text));
        LogCapture log;
        HighScoresManager& s = scores();
        EXPECT_EQ(utf8Lines(log.lines()), c.log);
        EXPECT_EQ(s.level(0)->times[0], c.level0Time);
    }
    // The full case: sorted times, value first in the file, and the file appears at the next save.
    writeBytes(systemFile("Layout.txt"), utf16File(cases[0].text));
    std::filesystem::remove(profilesFolder() / "highscores");
    HighScoresManager& s = scores();
    const LevelHighScores& r = *s.level(0);
    EXPECT_EQ(std::vector<HighScoreEntry>(r.times, r.times + 3),
              (std::vector<HighScoreEntry>{{2, 30}, {3, 40}, {1, 50}}));
    EXPECT_EQ(r.resources[0], (HighScoreEntry{1, 900}));
    EXPECT_EQ(r.chain, (HighScoreEntry{3, 25}));
    // Empty entries stay behind the real times.
    EXPECT_EQ(std::vector<HighScoreEntry>(s.level(1)->times, s.level(1)->times + 3),
              (std::vector<HighScoreEntry>{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_FALSE(std::filesystem::exists(profilesFolder() / "highscores"));
    ASSERT_TRUE(s._saveHighScores());
    EXPECT_EQ(readBytes(profilesFolder() / "highscores").size(), 288u + 4);
}

// With neither file in place the tables stay at their defaults and a single message names both.
// The log is opened before scores() because the constructor writes to it.
TEST_F(HighScoresTest, NeitherFileGivesEmptyTables) {
    LogCapture log;
    HighScoresManager& s = scores();
    EXPECT_EQ(utf8Lines(log.lines()),
              (std::vector<std::string>{"HighScoresManager() - both \"profiles\\highscores\" and "
                                        "\"system\\Layout.txt\" files are not found"}));
    EXPECT_EQ(*s.level(0), LevelHighScores());
}

// Saves once to get a known file, then records a result while FullDisk is in force. That result
// would put time 5 and chain 3 into level 0, so a save that got through would show as changed
// bytes.
TEST_F(HighScoresTest, SaveIsAtomic) {
    HighScoresManager& s = scores();
    ASSERT_TRUE(s._saveHighScores());
    const std::string before = readBytes(profilesFolder() / "highscores");
    LogCapture log;
    {
        FullDisk full(0);
        s.recordLevelResult(0, 5, ResourceSet(), 3);
    }
    EXPECT_EQ(readBytes(profilesFolder() / "highscores"), before);
    EXPECT_EQ(
        utf8Lines(log.lines()),
        (std::vector<std::string>{"HighScoresManager::_saveHighScores() - failed to open high scores file"}));
}

} // namespace
} // namespace lv::test
