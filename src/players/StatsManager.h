#pragma once
// The designers' statistics log: one UTF-16 text file per player in "Stats" under the
// working directory, begun when the profile is created; the land appends a line per
// structure built. Switched by "DumpStats"; keeps no state between calls.
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace lv {

class UserProfileManager;

class StatsManager {
public:
    static void onProfileCreated(std::u16string_view name);
    // For the current profile of `profiles`; the file is never created here.
    static void writeLine(const UserProfileManager& profiles, const char16_t* format, ...);

    // "Stats\<name>.txt" below the working directory (or the folder set for tests).
    static std::filesystem::path filePath(std::u16string_view name);
    // The title and column lines of a new file for the given local time.
    static std::u16string header(std::u16string_view name, const std::tm& local);
    // Tests put the "Stats" folder elsewhere; empty returns to the working directory.
    static void setBaseFolder(std::filesystem::path folder);
};

} // namespace lv
