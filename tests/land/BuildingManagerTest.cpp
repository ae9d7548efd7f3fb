// Structures: what each places on and takes off the land, the sites that open, the
// rewards they grant, and the land section of the progress file replayed mid-day.
#include "LandTestSupport.h"
#include "board/BonusKindFlags.h"
#include "board/RewardRegistry.h"
#include "data/MemoryStream.h"
#include "data/Titles.h"
#include "land/LandLayout.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace lv::test {
namespace {

// Base for the structure tests, with a day of 900 s. The land does not exist until a test calls
// makeLand(), so prices and rewards can be put into the settings first.
class BuildingManagerTest : public LandTest {
protected:
    BuildingManagerTest() : LandTest(u"DayTime 900") {}
    void setText(const std::u16string& key, const std::u16string& value) {
        settings_.readText(key + u" = \"" + value + u"\"\n");
    }
    // Dereferences the manager directly, so makeLand() must have run before.
    BuildingManager& b() { return *buildings_; }
    // What a reward registry reaches.
    Titles titles_{Titles::NoFile{}};
    BonusKindFlags bonusKinds_;
    // Several entities may share an id, so the tests compare counts; an id that is not on the land
    // counts as 0.
    size_t count(uint32_t id) { return land().countEntities(id); }
    void rich() { money_.addToWallet(ResourceSet{{9000000, 90000, 90000, 90000, 90000}}); }
};

TEST_F(BuildingManagerTest, StructuresChangeTheScene) {
    makeLand();
    // A new land holds the overlays 0, 1, 2, 3, 4, 5 and 10.
    EXPECT_EQ(count(overlayId(1)), 1u);
    EXPECT_EQ(count(overlayId(13)), 0u);
    // buildStructure() and upgradeStructure() skip payment, which is why this test needs no money.
    // A basic structure's picture has the id 14 + site and an upgrade's 24 + site: 15 and then 25
    // for site 1.
    b().buildStructure(1);
    EXPECT_EQ(count(15), 1u);
    EXPECT_EQ(count(overlayId(13)), 1u);
    b().upgradeStructure(1);
    EXPECT_EQ(count(15), 0u);
    EXPECT_EQ(count(overlayId(13)), 0u);
    EXPECT_EQ(count(overlayId(9)), 1u);
    EXPECT_EQ(count(25), 1u);

    b().buildStructure(7);
    // Sparkles have the id 74 + site, so one count covers all of a site's sparkles. Here the
    // upgrade takes them off again.
    EXPECT_EQ(count(74 + 7), 6u);
    b().upgradeStructure(7);
    EXPECT_EQ(count(21), 0u);
    EXPECT_EQ(count(74 + 7), 0u);

    // Entities without an id of their own all share kNoEntityId, so only the difference from this
    // earlier count says what site 3 added.
    size_t emitters = count(kNoEntityId);
    b().buildStructure(3);
    EXPECT_EQ(count(overlayId(1)), 0u);
    EXPECT_EQ(count(overlayId(11)), 1u);
    EXPECT_EQ(count(overlayId(12)), 1u);
    EXPECT_EQ(count(kNoEntityId), emitters + 7);

    b().buildStructure(2);
    EXPECT_EQ(count(50 + 9), 1u);
    b().upgradeStructure(2);
    EXPECT_EQ(count(16), 0u);
    EXPECT_EQ(count(50 + 9), 2u); // the Fort's flag went, the Castle's two came

    b().buildStructure(4);
    // The galley (18, the number the site's picture would have) instead of a picture.
    EXPECT_EQ(count(18), 1u);
    // The caravel (28) takes the galley's place in the harbour, whether bought or replayed
    // from a progress file.
    b().upgradeStructure(4);
    EXPECT_EQ(count(18), 0u);
    EXPECT_EQ(count(28), 1u);
    MemoryStream saved;
    ASSERT_TRUE(b().saveLand(saved));
    // Reads from a fresh stream over the saved bytes. Loading rebuilds the scene, and a count of
    // exactly 1 below shows that the caravel is not placed on top of the one already there.
    MemoryStream in(saved.bytes());
    ASSERT_TRUE(b().loadLand(&in));
    EXPECT_EQ(b().siteState(4), 2u);
    EXPECT_EQ(count(18), 0u);
    EXPECT_EQ(count(28), 1u);
}

TEST_F(BuildingManagerTest, SitesOpenInGroups) {
    makeLand();
    // Collects the open sites in ascending order; a site that is already built still counts as
    // open.
    auto open = [&] {
        std::vector<uint32_t> sites;
        for (uint32_t s = 0; s < kSiteCount; ++s)
            if (b().isSiteOpen(s))
                sites.push_back(s);
        return sites;
    };
    // Sites open in groups as the earlier ones are built: 0 and 1 bring site 2, site 2 brings 3 to
    // 5, and those three bring the last four.
    b().buildStructure(0);
    b().buildStructure(1);
    EXPECT_EQ(open(), (std::vector<uint32_t>{0, 1, 2}));
    b().buildStructure(2);
    EXPECT_EQ(open(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    b().buildStructure(3);
    b().buildStructure(4);
    b().buildStructure(5);
    EXPECT_EQ(open().size(), 10u);
}

TEST_F(BuildingManagerTest, FindStructureAtPrefersTheLowerSite) {
    makeLand();
    b().buildStructure(0);
    b().buildStructure(1);
    // (320, 440) lies in the Village's and in the wooden bridge's rectangle.
    ASSERT_NE(b().findStructureAt(320, 440), nullptr);
    EXPECT_EQ(b().findStructureAt(320, 440)->site(), 0u);
    EXPECT_EQ(b().findStructureAt(430, 462)->site(), 1u); // edges included
    // A point outside every built structure gives null, so callers must check before using the
    // result.
    EXPECT_EQ(b().findStructureAt(10, 10), nullptr);
}

TEST_F(BuildingManagerTest, DragonCaveWaitsForEveryOtherUpgrade) {
    makeLand();
    rich();
    for (uint32_t s = 0; s < kSiteCount; ++s)
        b().buildStructure(s);
    // Stops at site 7, so that site 8 is the one upgrade still missing before the last site's
    // turn.
    for (uint32_t s = 0; s < 8; ++s)
        b().upgradeStructure(s);
    // Being affordable is a question of the wallet alone. The purchase also needs every other site
    // to be upgraded, so it is refused here with plenty of money and the site stays at state 1.
    EXPECT_TRUE(b().isUpgradeAffordable(9));
    EXPECT_FALSE(b().allUpgradedButLast());
    EXPECT_FALSE(b().purchaseUpgrade(9));
    EXPECT_EQ(b().siteState(9), 1u);
    EXPECT_TRUE(b().purchaseUpgrade(8));
    EXPECT_TRUE(b().allUpgradedButLast());
    EXPECT_TRUE(b().purchaseUpgrade(9));
    EXPECT_EQ(b().siteState(9), 2u);
    EXPECT_EQ(count(74 + 9), 12u);
    run(4.0f, 0.05f); // the cave's sparkles shine once and go
    EXPECT_EQ(count(74 + 9), 0u);
    EXPECT_GT(count(74 + 6), 0u);
}

TEST_F(BuildingManagerTest, PurchasePaysThePriceAndAnythingToBuyFollowsTheWallet) {
    // A price lists five resource amounts, the first of which is gold. With 150 gold in the
    // wallet, the purchase leaves 50.
    setText(u"Village_price", u"100, 0, 0, 0, 0");
    makeLand();
    EXPECT_FALSE(b().anythingToBuy());
    EXPECT_FALSE(b().purchaseStructure(0));
    money_.addToWallet(ResourceSet{{150, 0, 0, 0, 0}});
    EXPECT_TRUE(b().anythingToBuy());
    EXPECT_TRUE(b().purchaseStructure(0));
    EXPECT_EQ(money_.wallet()[0], 50u);
    EXPECT_EQ(b().siteState(0), 1u);
    EXPECT_FALSE(b().purchaseStructure(0)); // a site moves only forward
}

TEST_F(BuildingManagerTest, RewardsBringCharactersThroughTheRegistry) {
    setText(u"Fort_reward", u"Knight");
    setText(u"Village_reward", u"Nobody");
    RewardRegistry registry(titles_, money_, bonusKinds_);
    // The registry reaches the land only through this hook. The lambda calls land() when a reward
    // is granted, not now, so it can be installed before makeLand().
    registry.setDwellerHook([this](uint32_t kind) { land().addDweller(kind); });
    makeLand();
    route(u"Knight", u"Route { Stay(100 0) }");
    b().buildStructure(0); // an unknown reward name does nothing
    EXPECT_EQ(land().findCharacter(KindKnight), nullptr);
    b().buildStructure(2);
    EXPECT_NE(land().findCharacter(KindKnight), nullptr);
    EXPECT_TRUE(land().dwellerMask() & (1u << KindKnight));
}

// ---- The progress file's land section -------------------------------------------------

class LandProgressTest : public BuildingManagerTest {
protected:
    // Rewards and routes are in place before the land is made, so the Knight can arrive as soon as
    // the Fort is built. The hook looks the land up on each call, so it also serves the rewards
    // granted again during a load. The route starts at x = 100, which the replay test relies on.
    void SetUp() override {
        setText(u"Fort_reward", u"Knight");
        registry_.setDwellerHook([this](uint32_t kind) { land().addDweller(kind); });
        route(u"Knight", u"Walk { 100 300 500 300 }\nRoute { SetPosition(100 300 2) Walk ~Walk }");
        makeLand();
    }
    std::string save() {
        MemoryStream out;
        EXPECT_TRUE(b().progressSection().writeProgress(out));
        return out.bytes();
    }
    // Base class members are constructed first, so the three objects handed over here already
    // exist.
    RewardRegistry registry_{titles_, money_, bonusKinds_};
};

TEST_F(LandProgressTest, SectionIsThreeHundredFiftyEightBytesInItsOrder) {
    b().buildStructure(0);
    b().upgradeStructure(0);
    b().buildStructure(2);
    std::string bytes = save();
    // The section starts with one state byte for each of the ten sites: 0 for empty, 1 for basic,
    // 2 for upgraded. The time left in the day follows as a float at offset 10, so changing the
    // number of sites would move everything after them.
    ASSERT_EQ(bytes.size(), 358u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 1);
    float day = 0.0f;
    // Offset 10 is not a multiple of four, so the float is copied out rather than read through a
    // cast pointer.
    std::memcpy(&day, bytes.data() + 10, 4);
    EXPECT_EQ(day, 900.0f);
}

TEST_F(LandProgressTest, MidDaySaveIsReplayedWithoutIncome) {
    b().buildStructure(2);
    Dweller* knight = land().findCharacter(KindKnight);
    ASSERT_NE(knight, nullptr);
    // Uses the same 0.15 s step as the replay. Of the 900 s day, 600 are lived here.
    run(600.0f, 0.15f); // 300 s of the day left
    const uint32_t paid = land().incomesToday();
    // Without some income before the save, the comparisons after the load would hold trivially at
    // zero.
    ASSERT_GT(paid, 0u);
    const ResourceSet wallet = money_.wallet();
    const ResourceSet record = land().incomeRecord(KindKnight);
    const float left = land().dayTimeLeft();
    ASSERT_NEAR(left, 300.0f, 0.5f);
    std::string bytes = save();

    MemoryStream in(bytes);
    ASSERT_TRUE(b().progressSection().readProgress(in));
    EXPECT_EQ(b().siteState(2), 1u);
    // Replayed in steps of 0.15 s until the clock is at most the saved time.
    EXPECT_LE(land().dayTimeLeft(), left);
    // The replay stops at the first step that reaches the saved time, so it overshoots by less
    // than one step; the extra 0.001 allows for float rounding.
    EXPECT_GT(land().dayTimeLeft(), left - 0.15f - 1e-3f);
    // The day's income and the Knight's record match the values before the save, while the wallet
    // is unchanged: the replayed hours pay nothing a second time.
    EXPECT_EQ(land().incomesToday(), paid);
    EXPECT_EQ(land().incomeRecord(KindKnight), record);
    EXPECT_EQ(money_.wallet(), wallet);
    // The Knight walked the replayed day: it is not where a new day places it.
    Dweller* replayed = land().findCharacter(KindKnight);
    ASSERT_NE(replayed, nullptr);
    EXPECT_NE(replayed->x(), 100.0f);
}

TEST_F(LandProgressTest, EveryUpgradeIsRebuiltInSiteOrder) {
    rich();
    for (uint32_t s = 0; s < kSiteCount; ++s) {
        // Each site is built and upgraded before the next, so the last site's upgrade comes after
        // all the others.
        b().buildStructure(s);
        b().upgradeStructure(s);
    }
    std::string bytes = save();
    MemoryStream in(bytes);
    ASSERT_TRUE(b().loadLand(&in));
    for (uint32_t s = 0; s < kSiteCount; ++s) {
        EXPECT_EQ(b().siteState(s), 2u) << s;
    }
    // An upgraded site still counts as built, so the count is 10 although every site is in state
    // 2.
    EXPECT_EQ(b().basicBuiltCount(), 10u);
    EXPECT_NE(land().findCharacter(KindKnight), nullptr); // rewards are granted again
}

// Times outside the day are brought into 0 to 900 s, and values that are not finite become a full
// day. A full day needs no replay. For -1e30 the target is 0, and replaying from 900 in 0.15 s
// steps ends between -0.15 and 0; for 450 it ends between 449.85 and 450.
TEST_F(LandProgressTest, DamagedDayTimeIsClampedBeforeTheReplay) {
    struct Case {
        float saved;
        float low, high;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 900.0f, 900.0f},
        {std::numeric_limits<float>::infinity(), 900.0f, 900.0f},
        {-1.0e30f, -0.15f, 0.0f},
        {1.0e30f, 900.0f, 900.0f},
        {450.0f, 449.85f, 450.0f},
    };
    std::string bytes = save();
    for (const Case& c : cases) {
        std::string patched = bytes;
        // Overwrites only the four bytes of the day time at offset 10, so the rest of the section
        // stays valid.
        std::memcpy(patched.data() + 10, &c.saved, 4);
        MemoryStream in(patched);
        ASSERT_TRUE(b().progressSection().readProgress(in));
        // A comparison with NaN is false, so a NaN that got through to the clock would fail both
        // checks.
        EXPECT_GE(land().dayTimeLeft(), c.low - 1e-3f) << c.saved;
        EXPECT_LE(land().dayTimeLeft(), c.high + 1e-3f) << c.saved;
    }
}

TEST_F(LandProgressTest, ShortSectionReportsFailureAndResetEmptiesTheLand) {
    b().buildStructure(0);
    std::string bytes = save();
    // The first 100 of 358 bytes still hold all site states and the day time, so the read fails
    // only further on. The reset that follows has to empty the land whatever that read left
    // behind.
    MemoryStream in(bytes.substr(0, 100));
    EXPECT_FALSE(b().progressSection().readProgress(in));
    b().progressSection().resetProgress();
    for (uint32_t s = 0; s < kSiteCount; ++s) {
        EXPECT_EQ(b().siteState(s), 0u);
    }
    EXPECT_NE(land().findEntity(54), nullptr); // the permanent inhabitants are back
}

} // namespace
} // namespace lv::test
