// A save killed at any moment leaves every file either as it was or as it was meant
// to become, never a broken one; a save that runs into a full disk keeps the old file
// and says it failed.
#include "PlayersTestSupport.h"
#include "support/FullDisk.h"
#include "support/KillDuringSave.h"

#include <algorithm>
#include <functional>

#include <chrono>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lv::test {
namespace {

class SaveKillTest : public PlayersTest {};

TEST_F(SaveKillTest, KilledSavesLeaveTheOldOrTheNewFile) {
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ASSERT_TRUE(m.selectProfile(0));
    HighScoresManager& scores = makeScores();
    scores.recordLevelResult(1, 30, ResourceSet{{10, 0, 0, 0, 0}}, 5);
    const std::filesystem::path progress = profilesFolder() / "_Ann" / "progress";
    const std::filesystem::path list = profilesFolder() / "profiles.txt";
    const std::filesystem::path records = profilesFolder() / "highscores";

    const auto saveState = [&](uint32_t gold) {
        money_->resetProfile();
        money_->addToWallet(ResourceSet{{gold, 0, 0, 0, 0}});
        const bool ok = m.saveProfileList(true);
        return scores._saveHighScores() && ok;
    };
    ASSERT_TRUE(saveState(2));
    const std::string progressB = readBytes(progress);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(saveState(1));
    const double cycleUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const std::string progressA = readBytes(progress);
    const std::string listBytes = readBytes(list);
    const std::string recordBytes = readBytes(records);
    ASSERT_NE(progressA, progressB);

    // Kill moments spread over a few save cycles, so that every step of a save (temporary
    // file, writes, sync, rename) is hit; the spread is capped to keep the run short.
    const double spreadUs = std::min(3.0 * cycleUs + 200.0, 40000.0);
    std::mt19937 random(20261221);
    std::uniform_real_distribution<double> moment(0.0, spreadUs);
    int sawNew = 0;
    const int kRounds = 240;
    for (int round = 0; round < kRounds; ++round) {
        const double killAtUs = moment(random);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Alternates the two states until it is killed; never returns into the test.
            for (uint32_t i = 0;; ++i)
                saveState(i % 2 == 0 ? 2 : 1);
        }
        std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(killAtUs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string now = readBytes(progress);
        ASSERT_TRUE(now == progressA || now == progressB)
            << "round " << round << ", killed after " << killAtUs << " us: " << now.size() << " bytes";
        ASSERT_EQ(readBytes(list), listBytes) << "round " << round;
        ASSERT_EQ(readBytes(records), recordBytes) << "round " << round;
        sawNew += now == progressB;
        // The next round starts from the old state again.
        if (now == progressB) {
            ASSERT_TRUE(saveState(1));
        }
    }
    // The kills did land inside the saves, not only before them.
    EXPECT_GT(sawNew, 0);
    // A temporary file left by a kill does not stop the next load or save.
    m.currentProfile()->loadProfile();
    EXPECT_EQ(money_->wallet()[0], 1u);
    EXPECT_TRUE(saveState(2));
    EXPECT_EQ(readBytes(progress), progressB);
}

// The list alone, its two versions differing in the selected player.
TEST_F(SaveKillTest, KilledListSaveLeavesTheOldOrTheNewList) {
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ASSERT_TRUE(m.createProfile(u"Ben"));
    const std::filesystem::path list = profilesFolder() / "profiles.txt";
    const auto save = [&](unsigned k) {
        m.selectProfile(k % 2);
        m.saveProfileList(false);
    };
    save(0);
    const std::string first = readBytes(list);
    save(1);
    const std::string second = readBytes(list);
    ASSERT_NE(first, second);
    const KillOutcome out = killDuringSaves(list, 240, save, first, second);
    expectOldOrNew(out, 240, "list");
}

TEST_F(SaveKillTest, FullDiskKeepsEveryOldFileAndSaysSo) {
    UserProfileManager& m = makeProfiles();
    ASSERT_TRUE(m.createProfile(u"Ann"));
    ASSERT_TRUE(m.createProfile(u"Ben"));
    ASSERT_TRUE(m.selectProfile(0));
    HighScoresManager& scores = makeScores();
    ASSERT_TRUE(m.saveProfileList(true));
    ASSERT_TRUE(scores._saveHighScores());

    struct Case {
        const char* name;
        std::filesystem::path file;
        std::function<void()> change;
        std::function<bool()> save;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"progress", profilesFolder() / "_Ann" / "progress",
         [&] {
             money_->addToWallet(ResourceSet{{500, 1, 2, 3, 4}});
         },
         [&] { return m.currentProfile()->saveProfile(); },
         "UserProfile::saveProfile() - failed to save Ann profile"},
        {"profile list", profilesFolder() / "profiles.txt", [&] { m.selectProfile(1); },
         [&] { return m.saveProfileList(false); },
         "UserProfileManager::saveProfileList() - failed to save profiles.txt"},
        {"high scores", profilesFolder() / "highscores",
         [&] {
             scores.recordLevelResult(2, 40, ResourceSet{{90, 0, 0, 0, 0}}, 6);
         },
         [&] { return scores._saveHighScores(); },
         "HighScoresManager::_saveHighScores() - failed to open high scores file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = readBytes(c.file);
        ASSERT_FALSE(before.empty());
        LogCapture log;
        bool saved = true;
        {
            FullDisk full(before.size() / 2);
            c.change();
            saved = c.save();
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(readBytes(c.file), before);
        EXPECT_EQ(tempFilesBeside(c.file), 0);
        const std::vector<std::string> lines = utf8Lines(log.lines());
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
        // With room again the same save goes through.
        EXPECT_TRUE(c.save());
        EXPECT_NE(readBytes(c.file), before);
    }
}

} // namespace
} // namespace lv::test
