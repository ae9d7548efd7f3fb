// The player's data folder: made when missing, and the game folder when it cannot be.
#include "ManagerFixture.h"

#include "platform/Log.h"

#include <cstdlib>
#include <fstream>

namespace lv::test {
namespace {

// Works in a scratch folder below the current XDG_DATA_HOME, emptied before and removed after each
// test. The variable's old value is kept in saved_, because the tests point it elsewhere.
class AppDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        saved_ = old ? old : "";
        base_ = std::filesystem::path(saved_) / "app-data-folder-test";
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(base_);
    }
    void TearDown() override {
        ::setenv("XDG_DATA_HOME", saved_.c_str(), 1);
        std::filesystem::remove_all(base_);
    }
    std::string saved_;
    std::filesystem::path base_;
    FakeClock clock;
    FakeShellWindow window;
};

// Neither "deep" nor "share" exists yet, so the test passes only if the whole chain of folders is
// made, not just the last one.
TEST_F(AppDataFolderTest, MissingFolderIsCreated) {
    ::setenv("XDG_DATA_HOME", (base_ / "deep" / "share").c_str(), 1);
    GameManager manager(window, clock, ServicesConfig{});
    EXPECT_EQ(manager.services().appDataFolder(), base_ / "deep" / "share" / "Lanternvale Divarir");
    EXPECT_TRUE(std::filesystem::is_directory(manager.services().appDataFolder()));
}

// A plain file stands where the data home should be, so no folder can be made below it, whatever
// rights the user has. An empty path is how the manager reports the fallback.
TEST_F(AppDataFolderTest, UnusableFolderFallsBackToTheGameFolder) {
    const auto blocker = base_ / "not-a-folder";
    std::ofstream(blocker) << "x";
    ::setenv("XDG_DATA_HOME", blocker.c_str(), 1);
    // Has to exist before the manager, whose constructor writes the line looked for.
    LogCapture capture;
    GameManager manager(window, clock, ServicesConfig{});
    EXPECT_TRUE(manager.services().appDataFolder().empty());
    auto lines = capture.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        u"GameManager ctr - CreateDirectory for game app data failed, trying to use game "
                        u"folder instead"),
              lines.end());
}

} // namespace
} // namespace lv::test
