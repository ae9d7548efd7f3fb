// What the one builder makes: the same set every time it is asked the same, whatever an
// earlier caller left registered, and nothing it was not asked for.
#include "AppFakes.h"

#include "app/Services.h"
#include "audio/SoundManager.h"
#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "land/BuildingManager.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/Paths.h"
#include "players/UserProfileManager.h"
#include "testing/FakeDeviceBackend.h"
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace lv::test {
namespace {

// Builds Services from different configurations and checks which objects and registered singletons
// each one yields, for the game, the editor and a drawing tool. SetUp makes a temporary folder for
// each test and points XDG_DATA_HOME at a subfolder it does not create, so that subfolder's
// existence afterwards would show a builder preparing a data folder of its own. game() supplies a
// ready data folder and a fake device, and the tests hand its result to Services with the
// fixture's clock. The environment variable and the instance() pointers are process-wide, so
// TearDown puts the variable back and each Services is a local that ends with its scope.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the six X characters, so it needs a writable string
        // that ends in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "lv-services-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "data");
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            oldDataHome_ = old;
        // Where the builder would prepare a folder of its own.
        ::setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    }
    void TearDown() override {
        // An old value that was empty is handled like an unset one: the variable is removed.
        if (oldDataHome_.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
        // With an error_code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // The folder as the program prepared it.
    ServicesConfig game(bool editor) {
        // Made anew for each call, because the device is a unique_ptr and a configuration can be
        // given away only once.
        AppDataFolder folder;
        folder.path = root_ / "data";
        folder.status = AppDataFolderStatus::Ok;
        return ServicesConfig{
            .editorMode = editor, .dataFolder = folder, .device = std::make_unique<FakeDeviceBackend>()};
    }

    // A fixture member, so it outlives the Services objects that the test bodies build on it.
    FakeClock clock;
    std::filesystem::path root_;
    std::string oldDataHome_;
};

TEST_F(ServicesTest, TheGameGetsItsWalletAndItsLandOutsideTheEditor) {
    struct Case {
        const char* name;
        bool editor;
    };
    const Case cases[] = {
        {"game", false},
        {"editor", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Local to the loop body: the game's set is destroyed before the editor's is built, so the
        // instance() checks below cannot see the previous pass.
        Services services(clock, game(c.editor));
        EXPECT_EQ(services.editorMode(), c.editor);
        // These three are null exactly in the editor; the wallet below exists in both cases.
        EXPECT_EQ(services.rewards() != nullptr, !c.editor);
        EXPECT_EQ(services.buildings() != nullptr, !c.editor);
        EXPECT_EQ(services.landCanvas() != nullptr, !c.editor);
        EXPECT_NE(services.money(), nullptr);
        EXPECT_EQ(MoneyManager::instance(), services.money());
        // In the editor both sides are null, so this also checks that no registry was registered.
        EXPECT_EQ(RewardRegistry::instance(), services.rewards());
        EXPECT_EQ(BonusKindFlags::instance(), &services.bonusKinds());
        EXPECT_EQ(UserProfileManager::instance(), &services.profiles());
        EXPECT_EQ(TutorialManager::instance(), &services.tutorials());
        EXPECT_EQ(Renderer::instance(), &services.renderer());
        // The screens are handed the very same objects.
        const ScreenServices screens = services.screens();
        // Addresses are compared, because an equal copy would not be the same service.
        EXPECT_EQ(&screens.renderer, &services.renderer());
        EXPECT_EQ(&screens.content, &services.contentProvider());
        EXPECT_EQ(&screens.backgrounds, &services.backgrounds());
        EXPECT_EQ(screens.buildings, services.buildings());
        EXPECT_EQ(&screens.editorClipboard, &services.editorClipboard());
        EXPECT_EQ(services.highScores(), nullptr); // until the bulk load has finished
    }
    // Each went down with its builder.
    EXPECT_EQ(MoneyManager::instance(), nullptr);
    EXPECT_EQ(RewardRegistry::instance(), nullptr);
    EXPECT_EQ(BonusKindFlags::instance(), nullptr);
    EXPECT_EQ(UserProfileManager::instance(), nullptr);
    EXPECT_EQ(Renderer::instance(), nullptr);
    EXPECT_EQ(GameContentProvider::instance(), nullptr);
}

TEST_F(ServicesTest, WhatAnEarlierCallerLeftRegisteredChangesNothingThatIsBuilt) {
    // Declared before the Services object, these outlive it, and the registry comes last because
    // it is built on the other three.
    GameSettings leftSettings{GameSettings::NoFile{}};
    Titles leftTitles{Titles::NoFile{}};
    MoneyManager leftMoney(leftSettings);
    BonusKindFlags leftFlags;
    RewardRegistry leftRewards(leftTitles, leftMoney, leftFlags);
    Services services(clock, game(false));
    ASSERT_NE(services.rewards(), nullptr);
    // A builder that took what instance() returned could hand back the leftover registry here.
    EXPECT_NE(services.rewards(), &leftRewards);
    EXPECT_NE(&services.bonusKinds(), &leftFlags);
    EXPECT_NE(services.buildings(), nullptr);
}

TEST_F(ServicesTest, TheProgramsDataFolderIsUsedAsGivenAndNotPreparedAgain) {
    Services services(clock, game(false));
    EXPECT_EQ(services.appDataFolder(), root_ / "data");
    EXPECT_EQ(services.profiles().profilesFolder(), root_ / "data" / "profiles");
    // The folder was given with status Ok, so nothing may appear where XDG_DATA_HOME points.
    EXPECT_FALSE(std::filesystem::exists(root_ / "xdg"));
}

TEST_F(ServicesTest, ADrawingToolGetsTheDeviceAndTheContentAndNothingElse) {
    for (bool levels : {false, true}) {
        SCOPED_TRACE(levels ? "with levels" : "without levels");
        // No data folder is given here, and the path checked below must stay empty rather than be
        // filled with a default.
        Services services(clock, ServicesConfig{.scope = ServicesScope::Drawing,
                                                .device = std::make_unique<FakeDeviceBackend>(),
                                                .levels = levels});
        EXPECT_EQ(Renderer::instance(), &services.renderer());
        EXPECT_EQ(GameContentProvider::instance(), &services.contentProvider());
        // The levels database follows the flag, while the sequence below stays absent even when
        // levels are asked for.
        EXPECT_EQ(LevelsDatabase::instance() != nullptr, levels);
        EXPECT_EQ(LevelsSequence::instance(), nullptr);
        EXPECT_EQ(UserProfileManager::instance(), nullptr);
        EXPECT_EQ(SoundManager::instance(), nullptr);
        EXPECT_EQ(BonusKindFlags::instance(), nullptr);
        EXPECT_EQ(services.buildings(), nullptr);
        EXPECT_EQ(services.money(), nullptr);
        EXPECT_TRUE(services.appDataFolder().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(root_ / "xdg"));
}

} // namespace
} // namespace lv::test
