// One adventure day as the game and the headless tool share it: the level the sequence
// names, the land's perks, a won level's totals and the land's end of day.
#include "LandTestSupport.h"

#include "board/BoardEnvironment.h"
#include "land/AdventureDay.h"
#include "land/LandCanvas.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"

namespace lv::test {
namespace {

class AdventureDayTest : public LandTest {
protected:
    AdventureDayTest() {
        settings_.set(Setting::NumLevels, 8);
        settings_.readText(u"TutorialLevels=\"0\" GeneralLevels=\"1-5\" RubyLevels=\"6-7\"");
        levels_ = std::make_unique<LevelsDatabase>(u"no such levels", false);
        sequence_ = std::make_unique<LevelsSequence>(settings_);
    }
    // The day on the land once there is one.
    AdventureDay day() {
        return buildings_ ? AdventureDay(*levels_, *buildings_) : AdventureDay(*levels_, *sequence_, money_);
    }
    void makeLandWith(std::initializer_list<uint32_t> kinds) {
        makeLand();
        land().setCanvas(&canvas_);
        for (uint32_t k : kinds)
            land().addDweller(k);
    }

    std::unique_ptr<LevelsDatabase> levels_;
    NullLandCanvas canvas_;
};

TEST_F(AdventureDayTest, AWonLevelPaysItsTimeBonusIntoTheWalletStartsTheNextDay) {
    EXPECT_EQ(day().levelOfTheDay(), 0);
    ResourceSet totals{{100, 2, 0, 0, 0}};
    // Whole seconds only: 42.9 s left are 42 gold at one gold a second.
    EXPECT_EQ(day().levelWon(0, 42.9f, totals), 42u);
    EXPECT_EQ(totals[0], 142u);
    EXPECT_EQ(money_.wallet()[0], 142u);
    EXPECT_EQ(money_.wallet()[1], 2u);
    EXPECT_TRUE(sequence_->isDone(0));
    EXPECT_EQ(sequence_->day(), 2);
    EXPECT_EQ(day().levelOfTheDay(), 1);
    // A clock that ran out (or below) pays no bonus.
    ResourceSet none;
    EXPECT_EQ(day().levelWon(1, -3.0f, none), 0u);
    EXPECT_EQ(day().levelOfTheDay(), 2);
}

TEST_F(AdventureDayTest, NoLevelOfTheDayWithoutItsRecord) {
    settings_.set(Setting::NumLevels, 3);
    levels_ = std::make_unique<LevelsDatabase>(u"no such levels", false);
    // The sequence names level 0 first; the database holds three records.
    EXPECT_EQ(day().levelOfTheDay(), 0);
    for (int i = 0; i < 3; ++i)
        sequence_->advance();
    // Level 3 lies past the table: no level, no board.
    EXPECT_EQ(sequence_->currentLevel(), 3);
    EXPECT_EQ(day().levelOfTheDay(), std::nullopt);
}

TEST_F(AdventureDayTest, TheBoardGetsThePerksOfTheLandsResidents) {
    EXPECT_EQ(day().boardDwellers(), 0u) << "no land, no perks";
    makeLandWith({KindMerchant, KindKnight});
    BoardEnvironment env;
    env.dwellers = day().boardDwellers();
    EXPECT_TRUE(env.has(DwellerMerchant));
    EXPECT_TRUE(env.has(DwellerKnight));
    EXPECT_FALSE(env.has(DwellerElf));
    // Butterflies and the Merchant's donkey are no perks.
    EXPECT_EQ(env.dwellers & ~((1u << 10) - 1), 0u);
    // The Mage who calls on the first days is only a visitor.
    land().onEnterLandView();
    ASSERT_NE(land().findCharacter(KindMage), nullptr);
    EXPECT_FALSE((day().boardDwellers() >> KindMage) & 1u);
    land().addDweller(KindMage);
    EXPECT_TRUE((day().boardDwellers() >> KindMage) & 1u);
}

TEST_F(AdventureDayTest, TheLandsDayIsLivedToItsEndWithItsIncomesThenStartsAgain) {
    EXPECT_EQ(day().closeLandDay()[0], 0u) << "no land, no incomes";
    makeLandWith({KindKnight});
    // Some of the day is watched on the land; the rest is lived at the end of the day.
    run(30.0f);
    const uint32_t watched = money_.wallet()[0];
    const ResourceSet paid = day().closeLandDay();
    EXPECT_LE(land().dayTimeLeft(), 0.0f);
    // A 100 s day with the knight paying 10 gold every 20 s (give or take a fifth).
    EXPECT_GE(paid[0], 30u);
    EXPECT_LE(paid[0], 70u);
    EXPECT_EQ(money_.wallet()[0], paid[0]);
    EXPECT_GT(money_.wallet()[0], watched);
    EXPECT_EQ(day().dayIncomes()[0], paid[0]);
    // Nothing more is paid once the day is over.
    run(50.0f);
    EXPECT_EQ(money_.wallet()[0], paid[0]);
    day().startLandDay();
    EXPECT_EQ(land().dayTimeLeft(), 100.0f);
    EXPECT_EQ(day().dayIncomes()[0], 0u);
    EXPECT_EQ(land().incomesToday(), 0u);
    const ResourceSet next = day().closeLandDay();
    EXPECT_GE(next[0], 30u);
    EXPECT_EQ(money_.wallet()[0], paid[0] + next[0]);
}

TEST_F(AdventureDayTest, RewardsReachTheSequenceAndTheRebuiltLand) {
    makeLand();
    AdventureDay::connectRewards(*buildings_);
    rewards_.findReward(u"Ruby")->apply();
    EXPECT_EQ(money_.unlockedKinds(), 2u);
    // The first of the ruby's levels comes next, the other one later.
    EXPECT_EQ(day().levelOfTheDay(), 6);
    ASSERT_EQ(sequence_->extraQueue().size(), 1u);
    EXPECT_EQ(sequence_->extraQueue().front(), 7);
    // A profile load rebuilds the land's characters; the rewards follow.
    buildings_->loadLand(nullptr);
    rewards_.findReward(u"Knight")->apply();
    EXPECT_NE(land().findCharacter(KindKnight), nullptr);
}

} // namespace
} // namespace lv::test
