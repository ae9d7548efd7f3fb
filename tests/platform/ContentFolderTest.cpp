// Where the game looks for its content: beside itself, in its install folders, then
// where LANTERNVALE_DATA_DIR points.
#include "platform/Paths.h"

#include "TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace lv {
namespace {

// Builds a small directory tree for the content search to run over. GoogleTest makes a new fixture
// object for each test, so no test sees folders made by another.
class ContentFolderTest : public ::testing::Test {
protected:
    // A folder with the file that marks the content.
    std::filesystem::path content(const std::string& name) {
        const std::filesystem::path folder = root.path() / name;
        std::filesystem::create_directories(folder / "system");
        // This file is what makes a folder count as content. The test below relies on a folder
        // with system/ but without game.ini being passed over.
        std::ofstream(folder / "system" / "game.ini") << "x\n";
        return folder;
    }
    std::filesystem::path folder(const std::string& name) {
        std::filesystem::create_directories(root.path() / name);
        return root.path() / name;
    }
    test::TempFolder root;
};

TEST_F(ContentFolderTest, TheFirstFolderHoldingTheContentWins) {
    const std::filesystem::path bare = folder("usr/games");
    const std::filesystem::path beside = content("build/game");
    const std::filesystem::path share = content("usr/share/games/lanternvale");
    const std::filesystem::path elsewhere = content("opt/content");
    const std::filesystem::path absolute = content("absolute");
    // An install folder named but empty, and a folder with only a system/ folder, count for nothing.
    folder("usr/share/games/empty/system");
    // The cases hold pointers into this string through c_str(), so it must outlive them and stay
    // unchanged.
    const std::string env = elsewhere.string();
    struct Case {
        const char* name;
        std::filesystem::path executable;
        std::vector<std::filesystem::path> installed;
        const char* environment;
        ContentFolder expected;
    };
    // Each case takes away the place that won before it. With the executable in usr/games,
    // "../share/games/lanternvale" leads to usr/share/games/lanternvale, so relative install
    // folders start from the executable's folder and not from the working directory. When nothing
    // is found, the path is still the executable's folder and the source None tells the
    // difference.
    const Case cases[] = {
        {"beside the executable before all else",
         beside,
         {"../share/games/lanternvale"},
         env.c_str(),
         {beside, ContentSource::BesideExecutable}},
        {"the install folder relative to the executable",
         bare,
         {"../share/games/lanternvale"},
         env.c_str(),
         {share, ContentSource::InstallFolder}},
        {"an empty install folder is passed over",
         bare,
         {"../share/games/empty", absolute},
         env.c_str(),
         {absolute, ContentSource::InstallFolder}},
        {"the environment last",
         bare,
         {"../share/games/empty"},
         env.c_str(),
         {elsewhere, ContentSource::Environment}},
        {"an empty variable is no folder", bare, {}, "", {bare, ContentSource::None}},
        {"nowhere: the executable's folder",
         bare,
         {"../share/games/empty"},
         nullptr,
         {bare, ContentSource::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder found = findContentFolder(c.executable, c.installed, c.environment);
        EXPECT_EQ(found.source, c.expected.source);
        // Both sides are normalised because a path joined from a relative install folder may still
        // hold "..", as in usr/games/../share/games/lanternvale, which would differ from the plain
        // spelling.
        EXPECT_EQ(found.path.lexically_normal(), c.expected.path.lexically_normal());
    }
}

} // namespace
} // namespace lv
