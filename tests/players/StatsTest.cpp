// The designers' statistics log.
#include "PlayersTestSupport.h"
#include "support/FullDisk.h"

#include "players/StatsManager.h"

namespace lv::test {
namespace {

// StatsManager holds its base folder statically, so the fixture points it into the test's own
// root_ before each test and clears it afterwards.
class StatsTest : public PlayersTest {
protected:
    StatsTest() {
        std::filesystem::create_directories(root_ / "work");
        StatsManager::setBaseFolder(root_ / "work");
    }
    // The folder set here would outlive the fixture; resetting it keeps a later test in the same
    // program from writing into this one's directory.
    ~StatsTest() override { StatsManager::setBaseFolder({}); }
    std::filesystem::path statsFile(const char* name) const { return root_ / "work" / "Stats" / name; }
    // Expected text as UTF-16LE bytes, so it can be compared directly with what readBytes returns.
    static std::string text(std::u16string_view t) { return encodeUtf16LE(t); }
};

constexpr std::u16string_view kColumns =
    u"Day\tRealLev\tTime\tTimeLeft\tTimeBonus\tLongestChain\tGold\tRuby\tSapphire\tEmerald\tDiamond\r\n";

TEST_F(StatsTest, HeaderNamesThePlayerAndTheLocalTime) {
    // std::tm counts years from 1900 and months from 0, so tm_mon 2 is March and must come out as
    // 03.
    std::tm t{};
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_year = 2021 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 3;
    EXPECT_EQ(StatsManager::header(u"Player", t),
              u"Player - 14:05 - 2021.03.03\r\n" + std::u16string(kColumns));
}

TEST_F(StatsTest, ProfileFileIsBegunOnceAndLinesAreAppended) {
    settings_->set(Setting::DumpStats, 1);
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ASSERT_TRUE(m.selectProfile(0));
    // Taken before any writeLine, so it holds the header alone and serves as the prefix for every
    // later comparison.
    const std::string created = readBytes(statsFile("Ann.txt"));
    // UTF-16 without a byte-order mark, starting with the name.
    ASSERT_GE(created.size(), 6u);
    EXPECT_EQ(created.substr(0, 6), text(u"Ann"));
    // Sizes in the file are bytes while kColumns counts UTF-16 units of two bytes each, hence the
    // factor 2.
    EXPECT_EQ(created.substr(created.size() - kColumns.size() * 2), text(kColumns));
    StatsManager::writeLine(m, u"%s built", u"Village");
    StatsManager::writeLine(m, u"%s built", u"Market");
    EXPECT_EQ(readBytes(statsFile("Ann.txt")), created + text(u"Village built\r\nMarket built\r\n"));

    // A new profile of the same name keeps the old file and its header.
    m.deleteProfile(0);
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ASSERT_TRUE(m.selectProfile(0));
    StatsManager::writeLine(m, u"%s built", u"Fort");
    EXPECT_EQ(readBytes(statsFile("Ann.txt")),
              created + text(u"Village built\r\nMarket built\r\nFort built\r\n"));

    // After a rename the file of the new name does not exist: nothing is written.
    ASSERT_TRUE(m.renameProfile(0, u"Bea"));
    StatsManager::writeLine(m, u"%s built", u"Castle");
    EXPECT_FALSE(std::filesystem::exists(statsFile("Bea.txt")));
    EXPECT_EQ(readBytes(statsFile("Ann.txt")),
              created + text(u"Village built\r\nMarket built\r\nFort built\r\n"));
}

TEST_F(StatsTest, SwitchedOffTouchesNothing) {
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ASSERT_TRUE(m.selectProfile(0));
    // Switched on only after the player was made, so creation began no file and writeLine finds
    // none to append to.
    settings_->set(Setting::DumpStats, 1);
    StatsManager::writeLine(m, u"%s built", u"Village"); // no file: never created here
    EXPECT_FALSE(std::filesystem::exists(root_ / "work" / "Stats"));
}

TEST_F(StatsTest, LongLinesAreCutAndStillEndTheLine) {
    settings_->set(Setting::DumpStats, 1);
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ASSERT_TRUE(m.selectProfile(0));
    const std::string created = readBytes(statsFile("Ann.txt"));
    const std::u16string huge(5000, u'k');
    StatsManager::writeLine(m, u"%s", huge.c_str());
    const std::string after = readBytes(statsFile("Ann.txt"));
    // The cut leaves 2047 UTF-16 units including the line end: 2045 letters plus \r\n, 4094 bytes
    // in all.
    EXPECT_EQ(after.size() - created.size(), 2u * 2047);
    EXPECT_EQ(after.substr(after.size() - 4), text(u"\r\n"));
}

TEST_F(StatsTest, CreateFailureIsLoggedAndTheProfileStillExists) {
    settings_->set(Setting::DumpStats, 1);
    UserProfileManager& m = makeProfiles();
    LogCapture log;
    {
        // The full disk covers only the creation and is gone before the log is checked. The
        // comparison is with the whole log, so a second message would fail too.
        FullDisk full(0);
        ASSERT_TRUE(m.createProfile(u"Ann"));
    }
    EXPECT_EQ(utf8Lines(log.lines()),
              (std::vector<std::string>{"StatsManager::onProfileCreated() - failed to create file " +
                                        statsFile("Ann.txt").string()}));
}

} // namespace
} // namespace lv::test
