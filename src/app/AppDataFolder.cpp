/*
 * Joins the user's data base and the game's title into one folder path, creating both levels as
 * needed.
 */
#include "app/AppDataFolder.h"

#include "platform/Paths.h"

namespace lv {

std::filesystem::path openAppDataFolder(AppDataStatus& status) {
    std::filesystem::path base = userDataBase();
    if (base.empty()) {
        status = AppDataStatus::NoUserFolder;
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    std::filesystem::path folder = base / kGameTitle;
    std::filesystem::create_directory(folder, ec);
    // Errors from both create calls are ignored; this check alone decides, so an existing folder
    // passes.
    if (!std::filesystem::is_directory(folder, ec)) {
        status = AppDataStatus::CreateFailed;
        return {};
    }
    status = AppDataStatus::Ready;
    return folder;
}

} // namespace lv
