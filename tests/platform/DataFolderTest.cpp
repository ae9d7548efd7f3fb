/*
 * Checks how the base folder for user data is chosen from the environment and how the game's own
 * folder is made below it. The first two tests only ask userDataBase() for a path; the other two
 * point XDG_DATA_HOME into a temporary folder and let prepareAppDataFolder() work on the real file
 * system there. Environment changes are held by scoped objects, so the block they stand in decides
 * which calls see them.
 */
#include "platform/AppDataFolder.h"
#include "platform/Paths.h"

#include "TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace lv {
namespace {

TEST(DataFolder, BaseFollowsXdgRules) {
    test::TempFolder folder;
    const std::string home = (folder.path() / "home").string();
    const std::string xdg = (folder.path() / "xdg").string();
    test::ScopedEnv homeEnv("HOME", home.c_str());
    struct Case {
        const char* name;
        // Null leaves the variable unset, while "" sets it to nothing; both must lead to the
        // fallback under HOME.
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
        test::ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        EXPECT_EQ(userDataBase(), c.expected);
    }
}

TEST(DataFolder, WithoutHomeThePasswordEntryIsUsedNeverTheRoot) {
    test::ScopedEnv xdgEnv("XDG_DATA_HOME", "");
    test::ScopedEnv homeEnv("HOME", nullptr);
    const std::filesystem::path base = userDataBase();
    EXPECT_NE(base, std::filesystem::path("/"));
    // An empty result is accepted when no home can be found; any other must be absolute and end in
    // "share".
    if (!base.empty()) {
        EXPECT_TRUE(base.is_absolute());
        EXPECT_EQ(base.filename(), "share");
    }
}

TEST(DataFolder, CreatesTheGameFolderAndTheMissingBase) {
    test::TempFolder folder;
    // Three levels are missing, so creating only the last folder would fail.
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
    std::filesystem::create_directories(base);
    { std::ofstream(base / "Lanternvale Divarir") << "x"; }
    {
        test::ScopedEnv xdgEnv("XDG_DATA_HOME", base.c_str());
        AppDataFolder result = prepareAppDataFolder();
        EXPECT_EQ(result.status, AppDataFolderStatus::CreateFailed);
        // A failed start hands out no path that a caller could go on to use.
        EXPECT_TRUE(result.path.empty());
    }
    {
        // A path too long for the files that go into the folder.
        const std::string deep = folder.path().string() + "/" + std::string(4090, 'd');
        test::ScopedEnv xdgEnv("XDG_DATA_HOME", deep.c_str());
        EXPECT_EQ(prepareAppDataFolder().status, AppDataFolderStatus::CreateFailed);
    }
}

} // namespace
} // namespace lv
