// The land's ambience: the sunflower field under farming and rain, leaves and fish that
// stay away while a day is fast-forwarded, popups kept on screen, the caravel's voyage.
#include "LandTestSupport.h"
#include "data/Titles.h"
#include "land/BuildingPieces.h"
#include "land/LandEntities.h"
#include "platform/Text.h"

namespace lv::test {
namespace {

// Each test gets the small land of LandTest from the support header and adds the canvas, routes or
// ini text it needs before or after makeLand().
class LandAmbienceTest : public LandTest {
protected:
    // The cast is unchecked, so it relies on kId belonging to a Sunflowers entity. The result is
    // null when the land has no field, and nothing is cached: each call looks the entity up again.
    Sunflowers* field() { return static_cast<Sunflowers*>(land().findEntity(Sunflowers::kId)); }
};

// Planting is a step of its own. The first grow() shows the field at frame 0, seven more bring it
// to frame 7, and the ninth call harvests: it hides the field, moves its depth from 560 back to
// 535 and counts one income.
TEST_F(LandAmbienceTest, FirstFarmPlantsAndTheEighthStepHarvests) {
    makeLand();
    route(u"Merchant", u"Route { Stay(100 0) }");
    land().addDweller(KindMerchant);
    ASSERT_NE(field(), nullptr);
    EXPECT_FALSE(field()->shown());
    field()->grow(land());
    EXPECT_TRUE(field()->shown());
    EXPECT_EQ(field()->position(), 0u);
    for (int i = 0; i < 7; ++i)
        field()->grow(land());
    EXPECT_EQ(field()->position(), 7u);
    EXPECT_EQ(field()->depth(), 560);
    EXPECT_EQ(land().incomesToday(), 0u);
    field()->grow(land());
    EXPECT_FALSE(field()->shown());
    EXPECT_EQ(field()->depth(), 535);
    EXPECT_EQ(land().incomesToday(), 1u);
}

TEST_F(LandAmbienceTest, RainPlantsTheFieldWhichGrowsOneFrameASecondAndStops) {
    makeLand();
    land().addEntity(std::make_unique<RainCloud>(8)); // appears over 0.8 s
    // Eighteen updates of 0.05 s take the cloud just past its 0.8 s fade-in, which is when the
    // field is planted with a period of one second a frame.
    run(0.9f, 0.05f);
    ASSERT_TRUE(field()->shown());
    EXPECT_FLOAT_EQ(field()->period(), 1.0f);
    run(3.0f, 0.05f);
    EXPECT_EQ(field()->position(), 3u);
    // By now 13.9 s have passed. Growth under rain stops at frame 7 and, unlike a further grow()
    // call, does not harvest: the field stays shown and its period is made so long that the frame
    // no longer changes.
    run(10.0f, 0.05f);
    EXPECT_EQ(field()->position(), 7u); // the last frame, standing still
    EXPECT_GT(field()->period(), 1000.0f);
    EXPECT_EQ(land().findEntity(RainCloud::kId), nullptr); // 0.8 + 4 + 0.5 s
}

TEST_F(LandAmbienceTest, FastForwardedDayMakesNoLeavesOrFishButRainStillWorks) {
    makeLand();
    size_t before = land().entities().size();
    land().setSimulating(true);
    land().addEntity(std::make_unique<RainCloud>(8));
    // This is 30 s of land time, far beyond the cloud's 5.3 s, so the entity count can return to
    // its earlier value if no leaf or fish was born meanwhile.
    for (int i = 0; i < 200; ++i)
        land().update(0.15f);
    land().setSimulating(false);
    EXPECT_EQ(land().entities().size(), before);
    EXPECT_TRUE(field()->shown());
    EXPECT_EQ(land().countEntities(LandEntityId::Leaf) + land().countEntities(LandEntityId::Fish), 0u);
    run(30.0f, 0.1f); // shown again: leaf pauses are 3 to 5 s
    EXPECT_GT(land().countEntities(LandEntityId::Leaf), 0u);
}

TEST_F(LandAmbienceTest, PopupTextStaysOnScreenByItsOwnWidthAndLineHeight) {
    NullLandCanvas font; // 8 pixels a character
    font.lineHeight = 20.0f;
    struct Case {
        const char16_t* text;
        float x, y;
        float expectX, expectY;
    };
    // The given point is the middle of the text. Ten characters are 80 pixels wide, so half is 40
    // and the rightmost centre is 800 - 5 - 40 = 755; thirty characters give 800 - 5 - 120 = 675
    // on the right and 5 + 120 = 125 on the left. At the bottom the centre stops at 600 - 5 - 10 =
    // 585.
    const Case cases[] = {
        {u"ten chars!", 790.0f, 300.0f, 755.0f, 300.0f}, // its right end 5 pixels inside
        {u"a thirty-character long notice", 790.0f, 300.0f, 675.0f, 300.0f},
        {u"ok", 790.0f, 300.0f, 787.0f, 300.0f},
        {u"a thirty-character long notice", 100.0f, 300.0f, 125.0f, 300.0f},
        {u"ten chars!", 10.0f, 590.0f, 45.0f, 585.0f},
        {u"ten chars!", 400.0f, 5.0f, 400.0f, 25.0f}, // 15 pixels and half a line below the top
        {u"ten chars!", 400.0f, 300.0f, 400.0f, 300.0f},
    };
    for (const Case& c : cases) {
        PopupText popup(c.text, c.x, c.y, &font);
        EXPECT_TRUE(popup.laidOut());
        EXPECT_FLOAT_EQ(popup.x(), c.expectX) << toUtf8(c.text) << " at " << c.x;
        EXPECT_FLOAT_EQ(popup.y(), c.expectY) << toUtf8(c.text) << " at " << c.y;
    }
    // The top margin follows the font: half of 40 plus 15 gives 35, where the 20-pixel line gave
    // 25.
    font.lineHeight = 40.0f;
    PopupText tall(u"ten chars!", 400.0f, 5.0f, &font);
    EXPECT_FLOAT_EQ(tall.y(), 35.0f);
}

TEST_F(LandAmbienceTest, PopupTextThatCannotBeLaidOutShowsNothingButLivesItsTime) {
    NullLandCanvas canvas;
    makeLand();
    buildings_->setCanvas(&canvas);
    for (bool fails : {false, true}) {
        canvas.layoutFails = fails;
        canvas.texts = 0;
        LogCapture log;
        land().addEntity(std::make_unique<PopupText>(u"Lucky voyage!", 400.0f, 300.0f, &canvas));
        land().applyPendingChanges();
        EXPECT_EQ(log.lines(),
                  fails ? std::vector<std::u16string>{u"PopupText: 'Lucky voyage!' failed to generate "
                                                      u"vertices"}
                        : std::vector<std::u16string>{});
        // The canvas counts one text per update, so 29 steps of 0.1 s give 29 when the layout
        // worked and none when it failed. The popup itself is present in both cases.
        run(2.9f, 0.1f);
        EXPECT_EQ(land().countEntities(LandEntityId::Popup), 1u);
        EXPECT_EQ(canvas.texts, fails ? 0u : 29u);
        run(0.3f, 0.1f);
        EXPECT_EQ(land().countEntities(LandEntityId::Popup), 0u);
    }
}

TEST_F(LandAmbienceTest, LuckyVoyageFloatsItsTextNotItsKey) {
    titles_.parse(u"Lucky_Travel = \"Lucky voyage!\"\n");
    NullLandCanvas canvas;
    // The ini text has to be replaced before makeLand(), which hands it to the buildings. A luck
    // of 100 makes the first arrival a lucky one.
    ini_ = landIni(u"IncomeCaptainLuck 100");
    makeLand();
    buildings_->setCanvas(&canvas);
    buildings_->buildStructure(4);
    buildings_->upgradeStructure(4);
    // The voyage takes 170.317 / 15, about 11.35 s. Stopping 0.2 s after it finds the popup while
    // it is still alive, as it lasts about three seconds.
    run(170.317f / 15.0f + 0.2f, 0.1f);
    auto* popup = static_cast<PopupText*>(land().findEntity(LandEntityId::Popup));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text(), u"Lucky voyage!");
    EXPECT_TRUE(popup->laidOut());
}

TEST_F(LandAmbienceTest, IncomeShowsOneLabelPerResourceAndPlaysItsSound) {
    NullLandCanvas canvas;
    makeLand();
    buildings_->setCanvas(&canvas);
    route(u"Mage", u"Route { Stay(100 0) }");
    Dweller* mage = land().addDweller(KindMage);
    // Three of the five amounts are not zero, hence three labels. The labels carry the id None,
    // which other entities may share, so the test compares the count with the one taken before the
    // payment.
    land().globals().incomes[IncomeMerchantMarket] = ResourceSet{{5, 1, 0, 2, 0}};
    size_t before = land().countEntities(LandEntityId::None);
    land().payIncome(IncomeMerchantMarket, mage);
    land().applyPendingChanges();
    EXPECT_EQ(land().countEntities(LandEntityId::None), before + 3);
    EXPECT_TRUE(canvas.playedEffect(SoundEffect::Income));
    EXPECT_EQ(money_.wallet()[3], 2u);
}

TEST_F(LandAmbienceTest, CaravelPaysOnArrivalAndNothingOnceTheDayIsOver) {
    makeLand();
    buildings_->buildStructure(4);
    buildings_->upgradeStructure(4);
    ASSERT_NE(land().findEntity(LandEntityId::Caravel), nullptr);
    // The run stops just short of the 11.35 s arrival, and the next one passes it, which pins the
    // payment to the arrival and not to the departure.
    run(170.317f / 15.0f - 0.2f, 0.1f);
    EXPECT_EQ(land().incomeRecord(KindCaptain)[0], 0u);
    run(0.4f, 0.1f);
    uint32_t first = land().incomeRecord(KindCaptain)[0];
    EXPECT_GT(first, 0u); // 1 Gold, or 2 with the captain's luck
    // Port 10 s, the turn, the departure, 10 s away and the next arrival all fit in the day's 100 s.
    run(80.0f, 0.1f);
    uint32_t later = land().incomeRecord(KindCaptain)[0];
    EXPECT_GT(later, first);
    // About 91.6 s of the 100 s day are gone, so this run crosses its end. The remaining seconds
    // leave room for one more arrival at most, worth up to 2 Gold; after that the record must
    // stand still.
    run(200.0f, 0.5f);
    EXPECT_LE(land().incomeRecord(KindCaptain)[0], later + 2);
    uint32_t atEnd = land().incomeRecord(KindCaptain)[0];
    run(100.0f, 0.5f);
    EXPECT_EQ(land().incomeRecord(KindCaptain)[0], atEnd);
}

} // namespace
} // namespace lv::test
