// The content pack's Dwellers.ini and route scripts through the land's rules: every
// structure and character comes up without a reader fault, and a whole day runs.
#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "land/BuildingManager.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lv {
namespace {

// The services are held by pointer because they must be made in SetUp(), after the game folder is
// set; plain members would be built with the fixture, before that. BuildingManager gets references
// to them, so they must outlive it.
class LandContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the pack the test is skipped. TearDown() still runs then, and resetting the
        // empty pointers does nothing.
        if (!std::filesystem::exists(std::filesystem::path(LV_GAME_DIR) / "system" / "waypoints")) {
            GTEST_SKIP() << "no content pack";
        }
        setGameFolder(LV_GAME_DIR);
        settings_ = std::make_unique<GameSettings>();
        money_ = std::make_unique<MoneyManager>(*settings_);
        registry_ = std::make_unique<RewardRegistry>(titles_, *money_, bonusKinds_);
        sequence_ = std::make_unique<LevelsSequence>(*settings_);
        seedRandom(77);
    }
    // Users go before what they refer to: the buildings first, the settings last. The game folder
    // is put back at the end so that later tests don't inherit it.
    void TearDown() override {
        buildings_.reset();
        sequence_.reset();
        registry_.reset();
        money_.reset();
        settings_.reset();
        setGameFolder({});
    }

    std::unique_ptr<GameSettings> settings_;
    std::unique_ptr<MoneyManager> money_;
    Titles titles_{Titles::NoFile{}};
    BonusKindFlags bonusKinds_;
    std::unique_ptr<RewardRegistry> registry_;
    std::unique_ptr<LevelsSequence> sequence_;
    UnsavedLandPlayer player_;
    std::unique_ptr<BuildingManager> buildings_;

    void makeLand() {
        buildings_ = std::make_unique<BuildingManager>(
            LandServices{*settings_, *money_, *registry_, *sequence_, player_});
    }
};

// A line is a fault if it holds one of the fragments below. The success line is let through first
// because it can hold such a fragment too, for example the word waypoints. The search is
// case-sensitive, hence both spellings.
bool isReaderFault(const std::u16string& line) {
    if (line.find(u"parsed successfully") != std::u16string::npos)
        return false;
    static const char16_t* kFaults[] = {u"waypoints", u"Waypoints", u"Dweller ", u"Dwellers.ini",
                                        u"failed to create"};
    for (const char16_t* f : kFaults)
        if (line.find(f) != std::u16string::npos)
            return true;
    return false;
}

TEST_F(LandContentTest, WholeLandComesUpAndRunsADay) {
    makeLand();
    // The hook brings characters given as rewards onto the land. It is set before loading and
    // building, so that rewards handed out there find it.
    registry_->setDwellerHook([this](uint32_t kind) { buildings_->dwellers().addDweller(kind); });
    LogCapture log;
    // A null argument starts a new land. The log capture is already open here, so faults from
    // loading count as well as those from building.
    buildings_->loadLand(nullptr);
    for (uint32_t s = 0; s < kSiteCount; ++s) {
        buildings_->buildStructure(s);
        buildings_->upgradeStructure(s);
    }
    DwellerManager& land = buildings_->dwellers();
    land.onEnterLandView();
    std::string faults;
    // The faults are gathered before endDay(), so this check covers the setting up of the land and
    // not the day that follows.
    for (const auto& l : log.lines())
        if (isReaderFault(l))
            faults += toUtf8(l) + "\n";
    EXPECT_TRUE(faults.empty()) << faults;
    // Every land character has a route that gives it something to do.
    for (Dweller* d : land.characters())
        if (d->kind() != KindDonkey) {
            // The donkey is left out of this check. For the others a null task would mean that the
            // route had nothing it could enter.
            EXPECT_NE(d->currentTask(), nullptr) << toUtf8(d->kindName());
        }
    // The rest of the day is played within this call: afterwards no time is left and at least one
    // income was counted.
    land.endDay();
    EXPECT_LE(land.dayTimeLeft(), 0.0f);
    EXPECT_GT(land.incomesToday(), 0u);
}

TEST_F(LandContentTest, EveryCharacterHasAnAnimatedPortrait) {
    makeLand();
    DwellerManager& land = buildings_->dwellers();
    LogCapture log;
    // The ten that can talk to the player or be a structure's reward.
    for (uint32_t kind = 0; kind <= KindDragon; ++kind) {
        const DwellerPortrait still = land.portrait(kind);
        const DwellerPortrait moving = land.animatedPortrait(kind);
        EXPECT_TRUE(still.valid()) << toUtf8(kDwellerKindNames[kind]);
        EXPECT_TRUE(moving.valid() && moving.animated) << toUtf8(kDwellerKindNames[kind]);
    }
    EXPECT_TRUE(log.lines().empty()) << (log.lines().empty() ? "" : toUtf8(log.lines().front()));
}

} // namespace
} // namespace lv
