// What the manager builds from the game folder's settings.
#include "ManagerFixture.h"

#include "data/Titles.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/CrashHandler.h"
#include "platform/Paths.h"

#include <fstream>
#include <set>

namespace lv::test {
namespace {

// Gives each test its own temporary game folder with a system subfolder. The game folder and the
// crash dump setting are process-wide and outlive the manager, so TearDown resets both before the
// folder is removed.
class ConstructionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in the string itself, so pattern has to be writable and holds
        // the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "lv-app-game-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::create_directories(folder_ / "system");
        setGameFolder(folder_);
    }
    void TearDown() override {
        setGameFolder({});
        setGenerateCrashDumps(0);
        std::filesystem::remove_all(folder_);
    }
    // Writes little-endian UTF-16 behind a byte order mark, low byte first: the letter A, 0x0041,
    // becomes the bytes 41 00. Binary mode keeps the bytes as they are.
    void writeUtf16(const char* name, const std::u16string& text) {
        std::ofstream out(folder_ / "system" / name, std::ios::binary);
        out << "\xFF\xFE";
        for (char16_t c : text)
            out << char(c & 0xFF) << char(c >> 8);
    }
    std::filesystem::path folder_;
    FakeClock clock;
    FakeShellWindow window;
};

TEST_F(ConstructionTest, ServicesComeUpFromTheGameFolderAndGoDownWithTheManager) {
    writeUtf16("game.ini", u"NumLevels=12 GenerateCrashDumps=1\r\nTitlesFile=\"texts.txt\"\r\n");
    writeUtf16("texts.txt", u"Paused = \"Pause\"\r\n");
    {
        // The inner block ends the manager's life, so the checks behind it can see that the
        // services went with it.
        GameManager manager(window, clock, ServicesConfig{});
        EXPECT_EQ(setting(Setting::NumLevels), 12);
        EXPECT_EQ(g_generateCrashDumps, 1); // the crash handler reads it from then on
        ASSERT_NE(Titles::instance(), nullptr);
        EXPECT_EQ(Titles::instance()->get(u"Paused"), u"Pause");
        ASSERT_NE(LevelsDatabase::instance(), nullptr);
        EXPECT_EQ(LevelsDatabase::instance()->count(), 12u);
        EXPECT_NE(LevelsSequence::instance(), nullptr);

        // One background per level, drawn from the bag in database order.
        const std::vector<int>& backgrounds = manager.services().backgrounds().fixed();
        ASSERT_EQ(backgrounds.size(), 12u);
        EXPECT_NE(backgrounds[0], 0);
        // The first nine of the twelve are one full round and so all differ. The other three begin
        // a second round and may repeat them.
        EXPECT_EQ(std::set<int>(backgrounds.begin(), backgrounds.begin() + 9).size(), 9u);
        EXPECT_EQ(manager.services().backgrounds().of(3), backgrounds[3]);
        // Twelve levels have the indices 0 to 11, so 12 is past the end and gives background 0.
        EXPECT_EQ(manager.services().backgrounds().of(12), 0);
        // Later draws continue from the same bag, so the next one still may not repeat the last
        // level's background.
        const int next = manager.services().backgrounds().next();
        EXPECT_TRUE(next >= 0 && next <= 8);
        EXPECT_NE(next, backgrounds[11]);
    }
    EXPECT_EQ(Titles::instance(), nullptr);
    EXPECT_EQ(LevelsDatabase::instance(), nullptr);
    EXPECT_EQ(LevelsSequence::instance(), nullptr);
    EXPECT_EQ(GameSettings::instance(), nullptr);
}

} // namespace
} // namespace lv::test
