#include "platform/AppDataFolder.h"

#include "platform/Paths.h"
#include "platform/Text.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace lv {
namespace {

std::error_code lastError() {
    return std::error_code(errno, std::generic_category());
}

// Creates, writes, flushes and removes a small file: a read-only file system or a full
// disk fails here rather than on the first save, when the player's progress is at stake.
std::error_code tryWriting(const std::filesystem::path& folder) {
    std::string name = (folder / ".write-test-XXXXXX").string();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return lastError();
    std::error_code error;
    static constexpr char kProbe[512] = {};
    const ssize_t written = ::write(fd, kProbe, sizeof kProbe);
    if (written < 0)
        error = lastError();
    else if (size_t(written) != sizeof kProbe)
        error = std::make_error_code(std::errc::no_space_on_device);
    else if (::fsync(fd) != 0)
        error = lastError();
    if (::close(fd) != 0 && !error)
        error = lastError();
    ::unlink(name.c_str());
    return error;
}

} // namespace

AppDataFolder prepareAppDataFolder() {
    AppDataFolder result;
    const std::filesystem::path base = userDataBase();
    if (base.empty())
        return result;
    // The base may not exist yet on a fresh account.
    std::error_code baseError;
    std::filesystem::create_directories(base, baseError);
    std::filesystem::path folder = base / kGameTitle;
    result.tried = folder;
    // Longest name that goes straight into the folder: the crash reports.
    constexpr size_t kLongestFileName = sizeof("crash_dump70-20210305-140709.dmp");
    if (folder.native().size() + 1 + kLongestFileName >= PATH_MAX) {
        result.status = AppDataFolderStatus::CreateFailed;
        result.error = std::make_error_code(std::errc::filename_too_long);
        return result;
    }
    std::error_code created, ec;
    std::filesystem::create_directory(folder, created);
    if (!std::filesystem::is_directory(folder, ec)) {
        result.status = AppDataFolderStatus::CreateFailed;
        // Below a base that could not be made, the base's reason (read-only, no
        // permission) says more than the folder's "no such file".
        result.error = baseError ? baseError
                       : created ? created
                       : ec      ? ec
                                 : std::make_error_code(std::errc::not_a_directory);
        return result;
    }
    if (std::error_code unwritable = tryWriting(folder)) {
        result.status = AppDataFolderStatus::NotWritable;
        result.error = unwritable;
        return result;
    }
    result.path = folder;
    result.status = AppDataFolderStatus::Ok;
    return result;
}

std::u16string appDataFolderProblem(const AppDataFolder& folder) {
    switch (folder.status) {
    case AppDataFolderStatus::Ok:
        break;
    case AppDataFolderStatus::NoBaseFolder:
        return u"Lanternvale Divarir cannot find a folder for the players' files: neither XDG_DATA_HOME "
               u"nor HOME is set, and the user has no home folder.";
    case AppDataFolderStatus::CreateFailed:
        return u"Lanternvale Divarir cannot create the folder for the players' files:\n" +
               fromUtf8(folder.tried.string()) + u"\n\nReason: " + fromUtf8(folder.error.message()) +
               u"\n\nFree some space or allow writing there, then start the game again.";
    case AppDataFolderStatus::NotWritable:
        return u"Lanternvale Divarir cannot write into the folder for the players' files:\n" +
               fromUtf8(folder.tried.string()) + u"\n\nReason: " + fromUtf8(folder.error.message()) +
               u"\n\nFree some space or allow writing there, then start the game again.";
    }
    return {};
}

} // namespace lv
