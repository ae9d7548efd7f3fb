// Opening files that stand in the player's folder: only regular files are read, nothing
// waits on a FIFO, saves never write through a planted link, and a player file that
// exists but cannot be read is kept from being saved over for the rest of the run.
#include "DataFilesTestSupport.h"
#include "support/TempFiles.h"

#include "data/FileStream.h"
#include "data/PlayerFile.h"
#include "data/Titles.h"
#include "platform/Log.h"
#include "platform/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lv {
namespace {

namespace fs = std::filesystem;
using test::readBytes;

std::vector<std::string> utf8(const std::vector<std::u16string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        out.push_back(toUtf8(l));
    return out;
}

std::u16string nameOf(const fs::path& p) {
    return fromUtf8(p.string());
}

std::string head(const fs::path& p, size_t n) {
    std::ifstream in(p, std::ios::binary);
    std::string out(n, '\0');
    in.read(out.data(), std::streamsize(n));
    out.resize(size_t(in.gcount()));
    return out;
}

long maxRssKb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Kinds of things that stand where a file is expected.
enum class Planted { Missing, Regular, Folder, Fifo, TooLarge };

void plant(const fs::path& p, Planted kind) {
    fs::remove_all(p);
    switch (kind) {
    case Planted::Missing:
        break;
    case Planted::Regular:
        std::ofstream(p, std::ios::binary) << "player data";
        break;
    case Planted::Folder:
        fs::create_directories(p / "inner");
        break;
    case Planted::Fifo:
        ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
        break;
    case Planted::TooLarge:
        // Sparse: takes no room on the disk, and must take none in memory either.
        std::ofstream(p, std::ios::binary) << "player data";
        fs::resize_file(p, uint64_t(1) << 30);
        break;
    }
}

class PlayerFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearKeptFiles();
        ::alarm(60); // a regression would wait in open() for ever
    }
    void TearDown() override {
        ::alarm(0);
        clearKeptFiles();
    }
    test::TempGameFolder folder_;
};

TEST_F(PlayerFileTest, ReadingTakesRegularFilesOnlyAndNeverWaits) {
    const fs::path p = folder_.path() / "progress";
    const struct Case {
        Planted planted;
        bool open;
        bool missing;
    } cases[] = {
        {Planted::Missing, false, true},
        {Planted::Regular, true, false},
        {Planted::Folder, false, false},
        {Planted::Fifo, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.planted));
        plant(p, c.planted);
        FileStream in(nameOf(p), FileStream::ModeRead);
        EXPECT_EQ(in.isOpen(), c.open);
        EXPECT_EQ(in.missing(), c.missing);
        EXPECT_EQ(in.openFailure().empty(), c.open);
    }
}

TEST_F(PlayerFileTest, SavesReplaceAPlantedLinkAndNeverWriteThroughIt) {
    test::TempGameFolder outside;
    const fs::path target = outside.path() / "elsewhere";
    const fs::path file = folder_.path() / "highscores";
    const auto save = [&](FileStream::Mode mode) {
        FileStream out(nameOf(file), mode);
        const bool ok = out.isOpen() && out.write("new", 3) == 3;
        return out.close() && ok;
    };
    // A link at the file's own name: the save puts a file of its own there.
    std::ofstream(target, std::ios::binary) << "outside";
    fs::create_symlink(target, file);
    EXPECT_TRUE(save(FileStream::ModeWrite));
    EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_EQ(readBytes(target), "outside");
    // A link where the old fixed temporary name was.
    fs::path temp = file;
    temp += ".tmp";
    fs::create_symlink(target, temp);
    EXPECT_TRUE(save(FileStream::ModeWrite));
    EXPECT_EQ(readBytes(target), "outside");
    EXPECT_EQ(fs::symlink_status(temp).type(), fs::file_type::symlink);
    fs::remove(temp);
    EXPECT_EQ(test::tempFilesBeside(file), 0);
    // Appending through a link or into a FIFO is refused at once.
    fs::remove(file);
    fs::create_symlink(target, file);
    EXPECT_FALSE(save(FileStream::ModeAppend));
    EXPECT_EQ(readBytes(target), "outside");
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    EXPECT_FALSE(save(FileStream::ModeAppend));
}

// A save cut short leaves its temporary file; the next save of that file clears it,
// and nothing else of a similar name.
TEST_F(PlayerFileTest, ASaveClearsTheTemporaryFilesOfSavesCutShort) {
    const fs::path file = folder_.path() / "progress";
    const fs::path stale = folder_.path() / "progress.tmp.0123456789ab";
    const fs::path other = folder_.path() / "progress.tmp.mine";
    const fs::path link = folder_.path() / "progress.tmp.ba9876543210";
    std::ofstream(stale) << "cut short";
    std::ofstream(other) << "not ours";
    fs::create_symlink(other, link);
    FileStream out(nameOf(file), FileStream::ModeWrite);
    ASSERT_TRUE(out.isOpen());
    out.write("new", 3);
    EXPECT_TRUE(out.close());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(readBytes(other), "not ours");
    EXPECT_EQ(fs::symlink_status(link).type(), fs::file_type::symlink);
    EXPECT_EQ(readBytes(file), "new");
}

TEST_F(PlayerFileTest, AFileThatCannotBeReadIsLoggedKeptUnchangedAndToldOnce) {
    const fs::path p = folder_.path() / "profiles" / "highscores";
    fs::create_directories(p.parent_path());
    Titles titles{Titles::NoFile{}};
    titles.parse(u"UnreadablePlayerFile = \"A file could not be read:\"");
    const struct Case {
        Planted planted;
        PlayerFileRead result;
        const char* reason; // in the log line
    } cases[] = {
        {Planted::Missing, PlayerFileRead::Missing, nullptr},
        {Planted::Regular, PlayerFileRead::Read, nullptr},
        {Planted::Folder, PlayerFileRead::Unreadable, "not a regular file"},
        {Planted::Fifo, PlayerFileRead::Unreadable, "not a regular file"},
        {Planted::TooLarge, PlayerFileRead::Unreadable, "it could not be read whole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.planted));
        clearKeptFiles();
        plant(p, c.planted);
        const std::string before = c.planted == Planted::TooLarge ? head(p, 11) : "";
        MessageBoxRecorder boxes;
        LogCapture log;
        std::string bytes = "stale";
        const long rssBefore = maxRssKb();
        EXPECT_EQ(readPlayerFile(p, bytes, u"HighScoresManager()"), c.result);
        // A refused file takes no memory for its size.
        EXPECT_LT(maxRssKb() - rssBefore, 64 * 1024);
        EXPECT_EQ(bytes, c.result == PlayerFileRead::Read ? "player data" : "");
        std::vector<std::string> expected;
        if (c.planted == Planted::TooLarge)
            expected.push_back("HighScoresManager() - '" + p.string() +
                               "' is too large: 1073741824 bytes, at most 4194304 are read");
        if (c.reason)
            expected.push_back("HighScoresManager() - can not read '" + p.string() + "' (" + c.reason +
                               "); it is left unchanged in this run");
        EXPECT_EQ(utf8(log.lines()), expected);
        const bool kept = c.result == PlayerFileRead::Unreadable;
        ASSERT_EQ(boxes.boxes().size(), kept ? 1u : 0u);
        if (kept) {
            EXPECT_EQ(boxes.boxes()[0].caption, u"Warning");
            EXPECT_EQ(boxes.boxes()[0].text, u"A file could not be read:\n\n" + nameOf(p));
        }
        EXPECT_EQ(isKeptUnchanged(p), kept);

        // The save that would put defaults over it does not happen.
        {
            FileStream out(nameOf(p), FileStream::ModeWrite);
            EXPECT_EQ(out.isOpen(), !kept);
            out.write("defaults", 8);
        }
        if (c.planted == Planted::TooLarge) {
            EXPECT_EQ(fs::file_size(p), uint64_t(1) << 30);
            EXPECT_EQ(head(p, 11), before);
        }
        EXPECT_EQ(fs::symlink_status(p).type(), c.planted == Planted::Folder ? fs::file_type::directory
                                                : c.planted == Planted::Fifo ? fs::file_type::fifo
                                                                             : fs::file_type::regular);
        // Read again (the next profile load): no second box.
        readPlayerFile(p, bytes, u"HighScoresManager()");
        EXPECT_EQ(boxes.boxes().size(), kept ? 1u : 0u);
    }
}

// Mode 000 stops every reader but root; as root the check runs in a child that has
// given up its rights.
TEST_F(PlayerFileTest, AFileWithoutReadPermissionIsUnreadableNotMissing) {
    const fs::path p = folder_.path() / "progress";
    std::ofstream(p, std::ios::binary) << "player data";
    ::chmod(p.c_str(), 0);
    const auto check = [&] {
        std::string bytes;
        const PlayerFileRead r = readPlayerFile(p, bytes, u"UserProfile::loadProfile()");
        return r == PlayerFileRead::Unreadable && isKeptUnchanged(p);
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(check());
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MessageBoxRecorder boxes;
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(PlayerFileTest, MarksFollowARenamedFolderAndEndWithADeletedOne) {
    const fs::path profiles = folder_.path() / "profiles";
    keepUnchanged(profiles / "_Ann" / "progress", u"UserProfile()", u"not a regular file");
    keepUnchanged(profiles / "_Annie" / "progress", u"UserProfile()", u"not a regular file");
    moveKeptFiles(profiles / "_Ann", profiles / "_Bea");
    EXPECT_FALSE(isKeptUnchanged(profiles / "_Ann" / "progress"));
    EXPECT_TRUE(isKeptUnchanged(profiles / "_Bea" / "progress"));
    // A folder whose name only begins with the same letters is another folder.
    EXPECT_TRUE(isKeptUnchanged(profiles / "_Annie" / "progress"));
    releaseKeptFiles(profiles / "_Bea");
    EXPECT_FALSE(isKeptUnchanged(profiles / "_Bea" / "progress"));
    EXPECT_TRUE(isKeptUnchanged(profiles / "_Annie" / "progress"));
}

} // namespace
} // namespace lv
