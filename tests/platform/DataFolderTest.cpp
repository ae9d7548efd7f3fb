/*
 * Checks how the per-user data folder is chosen, created and tested for writing, and what the
 * player is told when that fails. Most tests set XDG_DATA_HOME or HOME first and then call
 * userDataBase() or prepareAppDataFolder(), which take their answer from the environment, so the
 * variables must be in place before the call. Disk failures are staged in a forked child with
 * private mounts, and its status and error code come back through a pipe. The message test fills
 * an AppDataFolder by hand and needs no disk.
 */
#include "platform/AppDataFolder.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include "TestSupport.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lv {
namespace {

// HOME stays fixed while XDG_DATA_HOME varies, so a change in the result can come from the second
// variable alone. An empty or relative value gives the same answer as an unset one: .local/share
// below HOME.
TEST(DataFolder, BaseFollowsXdgRules) {
    test::TempFolder folder;
    const std::string home = (folder.path() / "home").string();
    const std::string xdg = (folder.path() / "xdg").string();
    test::ScopedEnv homeEnv("HOME", home.c_str());
    struct Case {
        const char* name;
        const char* xdgValue;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"set and absolute", xdg.c_str(), xdg},
        {"empty means unset", "", std::filesystem::path(home) / ".local" / "share"},
        {"relative is ignored", "relative/data", std::filesystem::path(home) / ".local" / "share"},
        {"unset", nullptr, std::filesystem::path(home) / ".local" / "share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null value stands for an unset variable, which is a different case from the empty
        // string.
        test::ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        EXPECT_EQ(userDataBase(), c.expected);
    }
}

TEST(DataFolder, WithoutHomeThePasswordEntryIsUsedNeverTheRoot) {
    test::ScopedEnv xdgEnv("XDG_DATA_HOME", "");
    test::ScopedEnv homeEnv("HOME", nullptr);
    const std::filesystem::path base = userDataBase();
    EXPECT_NE(base, std::filesystem::path("/"));
    // An empty base is accepted, since the account may have no usable home directory. If there is
    // one, the path must be absolute and end in "share", which shows that .local/share was added
    // to the home directory.
    if (!base.empty()) {
        EXPECT_TRUE(base.is_absolute());
        EXPECT_EQ(base.filename(), "share");
    }
}

TEST(DataFolder, CreatesTheGameFolderAndTheMissingBase) {
    test::TempFolder folder;
    // Three levels are missing here, so creating the last folder alone would not be enough.
    const std::filesystem::path base = folder.path() / "not" / "there" / "yet";
    test::ScopedEnv xdgEnv("XDG_DATA_HOME", base.c_str());
    AppDataFolder result = prepareAppDataFolder();
    EXPECT_EQ(result.status, AppDataFolderStatus::Ok);
    EXPECT_EQ(result.path, base / "Lanternvale Divarir");
    EXPECT_TRUE(std::filesystem::is_directory(result.path));
    // A second start finds it in place.
    EXPECT_EQ(prepareAppDataFolder().status, AppDataFolderStatus::Ok);
}

TEST(DataFolder, ReportsWhichStepFailed) {
    test::TempFolder folder;
    // A file where the game's folder should be.
    const std::filesystem::path base = folder.path() / "base";
    // The base itself exists, so the failure can only come from the game's own folder, whose name
    // is taken by a plain file.
    std::filesystem::create_directories(base);
    { std::ofstream(base / "Lanternvale Divarir") << "x"; }
    {
        test::ScopedEnv xdgEnv("XDG_DATA_HOME", base.c_str());
        AppDataFolder result = prepareAppDataFolder();
        EXPECT_EQ(result.status, AppDataFolderStatus::CreateFailed);
        // On failure the path stays empty, so a caller cannot go on to use a folder that was not
        // prepared.
        EXPECT_TRUE(result.path.empty());
    }
    {
        // A path too long for the files that go into the folder.
        const std::string deep = folder.path().string() + "/" + std::string(4090, 'd');
        test::ScopedEnv xdgEnv("XDG_DATA_HOME", deep.c_str());
        EXPECT_EQ(prepareAppDataFolder().status, AppDataFolderStatus::CreateFailed);
    }
}

// Each value stops the preparation at a different point: ReadOnly when the folder is created,
// ReadOnlyWithFolder and Full when the existing folder is tried for writing.
enum class Disk { ReadOnly, ReadOnlyWithFolder, Full };

// The folder prepared on a small file system of its own, made in a child process with
// its own mounts: root sees through permission bits, but not through a read-only mount
// or a full disk. No answer where mounts are not allowed.
std::optional<AppDataFolder> prepareOn(Disk disk, const std::filesystem::path& base) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return std::nullopt;
    // The child gets its own copy of the environment and, after unshare, its own mounts, so
    // nothing it changes there reaches the test process.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string folder = (base / "Lanternvale Divarir").string();
        // The order matters. The new namespace comes first, then every mount is made private,
        // because a shared one would pass the tmpfs on to the parent's namespace. Only then is the
        // small file system laid over base. The first step that is refused stops the chain.
        const bool mounted = ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                             ::mount("tmpfs", base.c_str(), "tmpfs", disk == Disk::ReadOnly ? MS_RDONLY : 0,
                                     disk == Disk::Full ? "size=4k" : "size=64k") == 0;
        // The child leaves through _exit, which runs no exit handlers and does not flush stdio
        // buffers copied from the parent, so test output is not printed twice.
        if (!mounted)
            ::_exit(3);
        // The folder has to be made before the disk is remounted read-only or filled, since
        // neither state would allow it afterwards.
        if (disk != Disk::ReadOnly && ::mkdir(folder.c_str(), 0755) != 0)
            ::_exit(4);
        if (disk == Disk::ReadOnlyWithFolder &&
            ::mount(nullptr, base.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            ::_exit(5);
        // Writes whole blocks until one fails. With a page size of 4 KiB the first block uses up
        // the 4k file system and the next write returns -1, which ends the loop.
        if (disk == Disk::Full) {
            const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
            static const char block[4096] = {};
            while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
            }
            ::close(fd);
        }
        ::setenv("XDG_DATA_HOME", base.c_str(), 1);
        const AppDataFolder result = prepareAppDataFolder();
        // Only two integers cross the pipe. The error category and the paths are left behind, so
        // the parent can compare the status and the error number but not the path.
        const int answer[2] = {int(result.status), result.error.value()};
        const bool sent = ::write(pipeFds[1], answer, sizeof answer) == ssize_t(sizeof answer);
        ::_exit(sent ? 0 : 6);
    }
    ::close(pipeFds[1]);
    int answer[2] = {-1, -1};
    // The parent has closed its write end by now, so if the child exits without an answer, read
    // returns 0 instead of waiting for ever. Two ints are far below the size that a pipe writes in
    // one piece, so a single read gets the whole answer. After a failed fork pid is -1 and the
    // read is skipped.
    const bool read = pid > 0 && ::read(pipeFds[0], answer, sizeof answer) == ssize_t(sizeof answer);
    ::close(pipeFds[0]);
    int status = 0;
    // Reaps the child so that no zombie stays behind. The result depends on the pipe alone, not on
    // the exit code, so any setup step that fails gives no answer.
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    if (!read)
        return std::nullopt;
    AppDataFolder result;
    result.status = AppDataFolderStatus(answer[0]);
    // The numbers are errno values such as EROFS, which the generic category describes.
    result.error = std::error_code(answer[1], std::generic_category());
    return result;
}

TEST(DataFolder, AReadOnlyOrFullDiskIsFoundAtStart) {
    const struct {
        const char* name;
        Disk disk;
        AppDataFolderStatus status;
        int error;
    } cases[] = {
        {"read-only, no folder yet", Disk::ReadOnly, AppDataFolderStatus::CreateFailed, EROFS},
        {"read-only, folder there", Disk::ReadOnlyWithFolder, AppDataFolderStatus::NotWritable, EROFS},
        {"full disk", Disk::Full, AppDataFolderStatus::NotWritable, ENOSPC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::optional<AppDataFolder> result = prepareOn(c.disk, folder.path());
        // The skip returns from the whole test, so the remaining cases are not tried either; they
        // need the same right to mount.
        if (!result)
            GTEST_SKIP() << "no mounts allowed here";
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->error.value(), c.error) << result->error.message();
    }
}

TEST(DataFolder, AnUsableFolderIsLeftAsItWas) {
    test::TempFolder folder;
    test::ScopedEnv xdgEnv("XDG_DATA_HOME", folder.path().c_str());
    const AppDataFolder result = prepareAppDataFolder();
    ASSERT_EQ(result.status, AppDataFolderStatus::Ok);
    EXPECT_FALSE(result.error);
    // Whatever is done to find out that the folder can be written must leave no file behind.
    EXPECT_TRUE(std::filesystem::is_empty(result.path));
}

TEST(DataFolder, TheProblemNamesTheFolderAndTheReason) {
    AppDataFolder folder;
    // The message takes the folder from tried, because path is empty when the preparation failed.
    folder.tried = "/home/player/.local/share/Lanternvale Divarir";
    folder.error = std::make_error_code(std::errc::read_only_file_system);
    for (AppDataFolderStatus status : {AppDataFolderStatus::CreateFailed, AppDataFolderStatus::NotWritable}) {
        folder.status = status;
        const std::u16string text = appDataFolderProblem(folder);
        EXPECT_NE(text.find(u"/home/player/.local/share/Lanternvale Divarir"), std::u16string::npos);
        EXPECT_NE(text.find(fromUtf8(std::strerror(EROFS))), std::u16string::npos);
    }
    folder.status = AppDataFolderStatus::NoBaseFolder;
    // Without a base there is no folder to name, so the text points to the variable the player can
    // set.
    EXPECT_NE(appDataFolderProblem(folder).find(u"HOME"), std::u16string::npos);
    folder.status = AppDataFolderStatus::Ok;
    EXPECT_TRUE(appDataFolderProblem(folder).empty());
}

} // namespace
} // namespace lv
