// A player file that exists but cannot be read (a FIFO, far too large, no permission)
// starts the game with defaults and is never saved over in that run; the player is told
// once. A missing file is a first start, without a word.
#include "PlayersTestSupport.h"

#include "platform/MessageBoxRecorder.h"

#include <sys/stat.h>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

enum class Bad { Fifo, TooLarge };

// Puts something unreadable where `p` is, keeping what a too-large file starts with.
void spoil(const fs::path& p, Bad bad, const std::string& content) {
    fs::create_directories(p.parent_path());
    fs::remove(p);
    if (bad == Bad::Fifo) {
        ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
        return;
    }
    writeBytes(p, content);
    fs::resize_file(p, 5u << 20); // beyond any real player file
}

std::string head(const fs::path& p, size_t n) {
    std::ifstream in(p, std::ios::binary);
    std::string out(n, '\0');
    in.read(out.data(), std::streamsize(n));
    out.resize(size_t(in.gcount()));
    return out;
}

constexpr LogCapture::Match kStart = LogCapture::Match::Start;

class UnreadableFilesTest : public PlayersTest {
protected:
    void expectUnchanged(const fs::path& p, Bad bad, const std::string& content) {
        if (bad == Bad::Fifo) {
            EXPECT_EQ(fs::symlink_status(p).type(), fs::file_type::fifo);
        } else {
            EXPECT_EQ(fs::file_size(p), 5u << 20);
            EXPECT_EQ(head(p, content.size()), content);
        }
    }
};

TEST_F(UnreadableFilesTest, ProgressStartsANewGameAndIsNeverSavedOver) {
    ::alarm(60);
    ProgressFixture f;
    f.wallet[0] = 12345;
    const std::string file = f.bytes();
    const fs::path progress = profilesFolder() / "_Ann" / "progress";
    for (Bad bad : {Bad::Fifo, Bad::TooLarge}) {
        SCOPED_TRACE(bad == Bad::Fifo ? "fifo" : "too large");
        clearKeptFiles();
        writeProfileList(u"globals { selectedProfile \"0\" } Profile0 { name \"Ann\" }");
        spoil(progress, bad, file);
        MessageBoxRecorder boxes;
        LogCapture log;
        UserProfileManager& m = makeProfiles();
        m.postInitialize();
        EXPECT_EQ(money_->wallet(), ResourceSet());
        EXPECT_EQ(sequence_->day(), 1);
        EXPECT_TRUE(log.has(u"UserProfile() - can not read '" + fromUtf8(progress.string()) + u"'", kStart));
        EXPECT_TRUE(log.has(
            u"UserProfile::loadProfile() - can not read '" + fromUtf8(progress.string()) + u"'", kStart));
        // Once, although the head and the whole file were both read.
        EXPECT_EQ(boxes.boxes().size(), 1u);

        money_->addToWallet(ResourceSet{{7, 0, 0, 0, 0}});
        EXPECT_FALSE(m.saveProfileList(true));
        expectUnchanged(progress, bad, file);
        // The list itself could be read, and is saved as usual.
        EXPECT_NE(readBytes(profilesFolder() / "profiles.txt").find(encodeUtf16LE(u"Ann")),
                  std::string::npos);

        // Renamed, the folder takes the file with it, and it stays unchanged there.
        ASSERT_TRUE(m.renameProfile(0, u"Bea"));
        const fs::path moved = profilesFolder() / "_Bea" / "progress";
        EXPECT_FALSE(m.currentProfile()->saveProfile());
        expectUnchanged(moved, bad, file);
        // Deleting the player's progress on purpose ends it: the new game is saved.
        m.resetProgress(0);
        EXPECT_EQ(fs::symlink_status(moved).type(), fs::file_type::regular);
        EXPECT_LT(fs::file_size(moved), 4096u);
        profiles_.reset();
        fs::remove_all(profilesFolder());
        fs::create_directories(profilesFolder());
    }
    ::alarm(0);
}

TEST_F(UnreadableFilesTest, ProfileListLeavesNoPlayerAndIsNeverSavedOver) {
    ::alarm(60);
    const std::string list =
        utf16File(u"globals { selectedProfile \"0\" } Profile0 { name \"Ann\" } Profile1 { name \"Ben\" }");
    const fs::path file = profilesFolder() / "profiles.txt";
    for (Bad bad : {Bad::Fifo, Bad::TooLarge}) {
        SCOPED_TRACE(bad == Bad::Fifo ? "fifo" : "too large");
        clearKeptFiles();
        spoil(file, bad, list);
        MessageBoxRecorder boxes;
        LogCapture log;
        UserProfileManager& m = makeProfiles();
        EXPECT_EQ(m.count(), 0u);
        EXPECT_TRUE(
            log.has(u"UserProfileManager() - can not read '" + fromUtf8(file.string()) + u"'", kStart));
        EXPECT_EQ(boxes.boxes().size(), 1u);
        // A player made now plays, but the list that holds Ann and Ben stays as it is.
        ASSERT_TRUE(m.createProfile(u"Cid"));
        ASSERT_TRUE(m.selectProfile(0));
        EXPECT_FALSE(m.saveProfileList(true));
        expectUnchanged(file, bad, list);
    }
    ::alarm(0);
}

TEST_F(UnreadableFilesTest, HighScoresStartFromTheLayoutAndAreNeverSavedOver) {
    ::alarm(60);
    const std::string records(kTestLevels * sizeof(LevelHighScores) + 4, '\x07');
    const fs::path file = profilesFolder() / "highscores";
    for (Bad bad : {Bad::Fifo, Bad::TooLarge}) {
        SCOPED_TRACE(bad == Bad::Fifo ? "fifo" : "too large");
        clearKeptFiles();
        spoil(file, bad, records);
        MessageBoxRecorder boxes;
        LogCapture log;
        HighScoresManager& s = makeScores();
        EXPECT_EQ(*s.level(0), LevelHighScores());
        EXPECT_TRUE(
            log.has(u"HighScoresManager() - can not read '" + fromUtf8(file.string()) + u"'", kStart));
        EXPECT_EQ(boxes.boxes().size(), 1u);
        EXPECT_FALSE(s._saveHighScores());
        EXPECT_TRUE(log.has(u"HighScoresManager::_saveHighScores() - failed", kStart));
        expectUnchanged(file, bad, records);
    }
    ::alarm(0);
}

TEST_F(UnreadableFilesTest, NoEnabledResourceKindIsInvalidLikeTooMany) {
    ProgressFixture f;
    f.kinds = 0;
    writeProfileList(u"globals { selectedProfile \"0\" } Profile0 { name \"Ann\" }");
    writeBytes(profilesFolder() / "_Ann" / "progress", f.bytes());
    LogCapture log;
    UserProfileManager& m = makeProfiles();
    m.postInitialize();
    EXPECT_TRUE(log.has(u"MoneyManager::load...() - Warning! Invalid number of enabled resources", kStart));
    EXPECT_EQ(money_->unlockedKinds(), 1u);
    ASSERT_TRUE(m.currentProfile()->saveProfile());
    f.kinds = 1;
    EXPECT_EQ(readBytes(profilesFolder() / "_Ann" / "progress"), f.bytes());
}

} // namespace
} // namespace lv::test
