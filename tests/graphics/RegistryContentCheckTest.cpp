// lvtool content check on a fixture folder: what it prints and what it returns.
#include "RegistryFixture.h"
#include "data/GameSettings.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace lv {
namespace {

using test::ToolRun;

// Runs the tool as a separate process, so a test can influence it just through the files in the
// folder and the options. The options go in unquoted, which lets the shell split them into words.
ToolRun runContentCheck(const std::filesystem::path& folder, const std::string& options = "") {
    const std::string tool = LV_GAME_DIR "/lvtool";
    // An ASSERT cannot be used in a function that returns a value, so a missing tool is reported
    // here and the command still runs.
    EXPECT_TRUE(std::filesystem::exists(tool)) << "build lvtool first";
    // The dummy drivers let the tool start without a screen or sound device. The quotes keep a
    // path with spaces in one piece, and 2>&1 joins errors and normal output in one text to
    // search.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + tool + "' content check '" +
                                folder.string() + "' " + options + " 2>&1";
    return test::runCommand(command);
}

class ContentCheckTool : public ::testing::Test {
protected:
    void SetUp() override {
        // These settings exist while writeAll() runs and are gone before the test body starts.
        GameSettings settings(GameSettings::NoFile{});
        settings.readText(fixture_.iniText());
        fixture_.writeAll();
    }
    test::ContentFixture fixture_;
};

TEST_F(ContentCheckTool, CompleteFolderPasses) {
    ToolRun run = runContentCheck(fixture_.root());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("content check passed"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("game: "), std::string::npos);
    EXPECT_NE(run.out.find("editor: "), std::string::npos);
    EXPECT_NE(run.out.find("bytes of texture memory"), std::string::npos);
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

TEST_F(ContentCheckTool, ListsEveryFailureWithItsReason) {
    fixture_.remove("gfx/land/structures/01-Village.png");
    // The coin's frame is 8 wide, so a width of 20 holds 2 whole columns with 4 pixels left over,
    // and the remainder is what makes this a failure.
    fixture_.writePng("gfx/interface/coin.png", 20, 8);
    ToolRun run = runContentCheck(fixture_.root());
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("FAIL [game] 119 gfx\\land\\structures\\01-Village.png: "
                           "gfx\\land\\structures\\01-Village.png - error while reading the file"),
              std::string::npos)
        << run.out;
    // Both modes load the coin.
    for (const char* mode : {"game", "editor"})
        EXPECT_NE(run.out.find(std::string("FAIL [") + mode +
                               "] 113 gfx\\interface\\coin.png: gfx\\interface\\coin.png - num columns: 2, "
                               "frame width: 8 (number of frames may be invalid)"),
                  std::string::npos)
            << run.out;
    EXPECT_NE(run.out.find("content check FAILED"), std::string::npos);

    // Land pictures can be skipped; the others still count.
    run = runContentCheck(fixture_.root(), "--skip-land");
    // The missing village is a land picture and is skipped, but the coin is not, so the status
    // stays 1.
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("SKIP [game] 119 "), std::string::npos) << run.out;

    // 16 is exactly two frames of 8. The village is still missing, which accounts for the one
    // skipped failure below.
    fixture_.writePng("gfx/interface/coin.png", 16, 8);
    run = runContentCheck(fixture_.root(), "--skip-land");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("1 land slot failures skipped"), std::string::npos) << run.out;
}

TEST_F(ContentCheckTool, CharacterPicturesFollowDwellersIni) {
    fixture_.remove("gfx/land/dwellers/01-Merchant_Talk.png");
    ToolRun run = runContentCheck(fixture_.root());
    EXPECT_EQ(run.status, 1);
    // Dweller slots start at 183 with 14 for each kind, so Merchant's Talk, animation 4, is 183 +
    // 4 = 187. Troll's first slot is 183 + 14 = 197, the number in the note below.
    EXPECT_NE(run.out.find("FAIL [game] 187 gfx\\land\\dwellers\\01-Merchant_Talk.png: "
                           "gfx\\land\\dwellers\\01-Merchant_Talk.png - error while reading the file"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("NOTE [game] 197: Missing block 'Troll' in Dwellers.ini"), std::string::npos)
        << run.out;
    run = runContentCheck(fixture_.root(), "--skip-land");
    // With the one missing picture skipped the check passes, so the note about Troll does not
    // count as a failure.
    EXPECT_EQ(run.status, 0) << run.out;
}

TEST_F(ContentCheckTool, MissingKeyNamesTheKey) {
    fixture_.ini().erase("interface_shining");
    // Erasing the key changes the copy in memory alone; the tool sees the change once the file is
    // written again.
    fixture_.writeIni();
    ToolRun run = runContentCheck(fixture_.root());
    EXPECT_EQ(run.status, 1);
    // The picture itself is still in the folder. The slot fails because its frame size comes from
    // the key, and the message has to name that key.
    EXPECT_NE(
        run.out.find("FAIL [game] 437 gfx\\interface\\interface_shining.png: "
                     "gfx\\interface\\interface_shining.png - unknown frame size. Param interface_shining "
                     "not found in game.ini"),
        std::string::npos)
        << run.out;
}

} // namespace
} // namespace lv
