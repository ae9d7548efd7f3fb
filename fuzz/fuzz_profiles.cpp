// The list of profiles ("profiles.txt" in the profiles folder) as the manager reads it
// at start-up, with the folders it makes. Whatever the list holds, the names kept are
// distinct, the selection is one of them or none, every folder is in the profiles
// folder, and the list the manager writes reads back to the same names and selection.
#include "FuzzSupport.h"

#include "data/FileStream.h"
#include "platform/Paths.h"
#include "players/UserProfileManager.h"

#include <cstdlib>
#include <fstream>
#include <set>

using namespace lv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path root = fuzz::scratchFolder() / "data";
    const std::filesystem::path folder = root / "profiles";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "profiles.txt", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    UserProfileManager manager(root, false, false);
    std::set<std::u16string> names;
    for (uint32_t i = 0; i < manager.count(); ++i) {
        const UserProfile* p = manager.profile(i);
        if (!names.insert(p->name()).second || p->folder().parent_path() != manager.profilesFolder())
            std::abort();
    }
    if (manager.currentIndex() != UserProfileManager::kNoProfile && manager.currentIndex() >= manager.count())
        std::abort();
    if (manager.currentProfile()) {
        if (!manager.saveProfileList(false))
            std::abort();
        FileStream in(fromUtf8(manager.listPath().string()), FileStream::ModeRead);
        const UserProfileManager::ProfileList again = UserProfileManager::parseProfileList(in);
        if (again.selected != manager.currentIndex() || again.names.size() != manager.count())
            std::abort();
        for (uint32_t i = 0; i < manager.count(); ++i)
            if (again.names[i] != manager.profile(i)->name())
                std::abort();
    }
    return 0;
}
