#include "platform/AppDataFolder.h"

#include "platform/Paths.h"

#include <climits>
#include <system_error>

namespace lv {

AppDataFolder prepareAppDataFolder() {
    AppDataFolder result;
    const std::filesystem::path base = userDataBase();
    if (base.empty())
        return result;
    std::error_code ec;
    // The base may not exist yet on a fresh account.
    std::filesystem::create_directories(base, ec);
    std::filesystem::path folder = base / kGameTitle;
    // Longest name that goes straight into the folder: the crash reports.
    constexpr size_t kLongestFileName = sizeof("crash_dump70-20210305-140709.dmp");
    if (folder.native().size() + 1 + kLongestFileName >= PATH_MAX) {
        result.status = AppDataFolderStatus::CreateFailed;
        return result;
    }
    ec.clear();
    std::filesystem::create_directory(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        result.status = AppDataFolderStatus::CreateFailed;
        return result;
    }
    result.path = folder;
    result.status = AppDataFolderStatus::Ok;
    return result;
}

} // namespace lv
