// The land scene: conversations inside the distance band, incomes and their special
// rules, the day clock over a simulated day, and where characters are drawn and hit.
#include "LandTestSupport.h"
#include "land/DwellerAITasks.h"
#include "land/LandEntities.h"
#include "platform/Text.h"

namespace lv::test {
namespace {

class DwellerManagerTest : public LandTest {
protected:
    // Two characters standing in their talk animation, the second at (dx, dy) from the first.
    std::pair<Dweller*, Dweller*> pair(uint32_t a, uint32_t b, float dx, float dy) {
        makeLand();
        route(kDwellerKindNames[a], u"Route { Stay(100 0) }");
        route(kDwellerKindNames[b], u"Route { Stay(100 0) }");
        Dweller* first = land().addDweller(a);
        Dweller* second = land().addDweller(b);
        first->setPosition(100, 100);
        second->setPosition(100 + dx, 100 + dy);
        return {first, second};
    }
};

TEST_F(DwellerManagerTest, ConversationStartsOnlyStrictlyInsideTheDistanceBand) {
    struct Case {
        float dx, dy;
        bool talks;
    };
    // (24, 32) is 40 pixels long and points along direction 1.
    const Case cases[] = {
        {24.0f, 32.0f, false}, // 40: the lower bound is exclusive
        {24.6f, 32.8f, true},  // 41
        {41.4f, 55.2f, true},  // 69
        {42.0f, 56.0f, false}, // 70: the upper bound is exclusive
        {0.0f, 50.0f, false},  // 50 but straight down: not a diagonal
    };
    for (const Case& c : cases) {
        auto [troll, knight] = pair(KindTroll, KindKnight, c.dx, c.dy);
        land().update(0.01f);
        EXPECT_EQ(troll->conversationTimer < 0.0f, c.talks) << c.dx << ", " << c.dy;
        EXPECT_EQ(knight->partner == troll, c.talks);
        if (c.talks) {
            // Both dropped their route's stay: each speaks, listens or first turns to the other.
            for (Dweller* d : {troll, knight}) {
                const std::u16string n = d->currentTask()->name();
                EXPECT_TRUE(n == u"Talk" || n == u"Talk(Stay)" || n == u"Rotate") << toUtf8(n);
            }
            EXPECT_LT(knight->conversationTimer, 0.0f);
        }
        buildings_.reset();
    }
}

TEST_F(DwellerManagerTest, TalkPauseKeepsThePairApartAfterwards) {
    auto [troll, knight] = pair(KindTroll, KindKnight, 24.6f, 32.8f);
    land().update(0.01f);
    ASSERT_LT(troll->conversationTimer, 0.0f);
    run(30.0f, 0.1f); // the conversation is over, the talk pause of 100 s is not
    EXPECT_GT(troll->conversationTimer, 0.0f);
    EXPECT_EQ(troll->partner, nullptr);
    EXPECT_LT(troll->talkTimer[KindKnight], 100.0f);
}

TEST_F(DwellerManagerTest, ElfSongWithTheKnightPaysDoubled) {
    auto [elf, knight] = pair(KindElf, KindKnight, 24.6f, 32.8f);
    land().update(0.01f);
    ASSERT_LT(elf->conversationTimer, 0.0f);
    EXPECT_EQ(elf->currentTask()->name(), u"Talk"); // the Elf always sings
    // Three bubbles of 0.8 s and half a second more.
    run(3.0f, 0.05f);
    EXPECT_EQ(land().incomeRecord(KindElf)[0], 6u); // 3 Gold doubled
}

TEST_F(DwellerManagerTest, SpecialIncomeRules) {
    makeLand();
    route(u"Mage", u"Route { Stay(100 0) }");
    Dweller* mage = land().addDweller(KindMage);
    // The Mage keeps one non-zero amount: 0 Gold and 2 Ruby always pay 2 Ruby.
    for (int i = 0; i < 5; ++i)
        land().payIncome(IncomeMage, mage);
    EXPECT_EQ(land().incomeRecord(KindMage)[1], 10u);
    EXPECT_EQ(land().incomeRecord(KindMage)[0], 0u);
    // Without a Troll the bridge pays nothing.
    LogCapture log;
    land().payIncome(IncomeTrollBridge, mage);
    EXPECT_EQ(log.lines().back(), u"IncomeTrollBridge: Troll was not found!");
    EXPECT_EQ(land().incomesToday(), 5u);
}

TEST_F(DwellerManagerTest, DwarfLuckOfOneHundredMinesOneDiamond) {
    ini_ = landIni(u"IncomeDwarfLuck 100");
    makeLand();
    route(u"Dwarf", u"Route { Stay(100 0) }");
    Dweller* dwarf = land().addDweller(KindDwarf);
    for (int i = 0; i < 4; ++i)
        land().payIncome(IncomeDwarfDoor, dwarf);
    const ResourceSet& r = land().incomeRecord(KindDwarf);
    EXPECT_EQ(r, (ResourceSet{{0, 0, 0, 0, 4}}));
    EXPECT_EQ(money_.wallet()[4], 4u);
}

TEST_F(DwellerManagerTest, KnightPaysThroughTheDayAndNothingAfterItsEnd) {
    makeLand();
    route(u"Knight", u"Route { Stay(100 0) }");
    land().addDweller(KindKnight);
    land().endDay(); // 100 s of day, an income every 16 to 24 s
    EXPECT_LE(land().dayTimeLeft(), 0.0f);
    uint32_t paid = land().incomesToday();
    EXPECT_GE(paid, 4u);
    EXPECT_LE(paid, 7u);
    EXPECT_EQ(land().incomeRecord(KindKnight)[0], 10u * paid);
    EXPECT_EQ(money_.wallet()[0], 10u * paid);
    run(60.0f, 0.5f);
    EXPECT_EQ(land().incomesToday(), paid);
    // A new day starts the clock and the records again.
    land().resetDay();
    EXPECT_EQ(land().dayTimeLeft(), 100.0f);
    EXPECT_EQ(land().incomesToday(), 0u);
}

TEST_F(DwellerManagerTest, EndOfDayGivesNewcomersNewsAndSendsTheVisitorAway) {
    makeLand();
    route(u"Knight", u"Route { Stay(100 0) }");
    routes_[u"system\\waypoints\\MageDay1_waypoints.txt"] = u"Route { Stay(100 0) }";
    Dweller* knight = land().addDweller(KindKnight);
    land().onEnterLandView();
    ASSERT_NE(land().findCharacter(KindMage), nullptr);
    EXPECT_TRUE(land().findCharacter(KindMage)->isStoryVisitor());
    land().endDay();
    EXPECT_EQ(knight->daysSinceArrival, 1u);
    EXPECT_TRUE(knight->news);
    EXPECT_EQ(land().storyDay(), 1u);
    EXPECT_EQ(land().findCharacter(KindMage), nullptr);
}

TEST_F(DwellerManagerTest, MerchantBringsTheDonkeyWhichFollowsBeyondItsDistance) {
    makeLand();
    route(u"Merchant", u"Route { SetPosition(100 300 2) Stay(5 0) Walk }\nWalk { 100 300 400 300 }");
    routes_[u"system\\waypoints\\Merchant_waypoints.txt"] =
        u"Walk { 100 300 400 300 }\nRoute { SetPosition(100 300 2) Stay(5 0) Walk Stay(100 0) }";
    buildings_.reset();
    makeLand();
    Dweller* merchant = land().addDweller(KindMerchant);
    Dweller* donkey = land().findCharacter(KindDonkey);
    ASSERT_NE(donkey, nullptr);
    run(0.1f);
    EXPECT_NEAR(donkey->x(), 96.0f, 0.01f);
    EXPECT_NEAR(donkey->y(), 304.0f, 0.01f);
    run(8.0f, 0.05f);
    EXPECT_GT(merchant->x(), 300.0f);
    // It followed: it is near the Merchant again, not where it started.
    EXPECT_GT(donkey->x(), 200.0f);
}

TEST_F(DwellerManagerTest, FieldHarvestWithoutAMerchantPaysNothing) {
    makeLand();
    route(u"Troll", u"Route { Farm(1) }");
    LogCapture log;
    land().addDweller(KindTroll);
    // Planting, then eight steps to bring the field round to its harvest.
    run(0.8f * 10, 0.05f);
    bool logged = false;
    for (const auto& l : log.lines())
        logged = logged || l == u"IncomeMerchantField: Merchant was not found!";
    EXPECT_TRUE(logged);
    EXPECT_EQ(land().incomesToday(), 0u);
}

TEST_F(DwellerManagerTest, FieldHarvestPaysTheMerchantOnce) {
    makeLand();
    route(u"Merchant", u"Route { Farm(1) }");
    land().addDweller(KindMerchant);
    run(0.8f * 9 + 0.1f, 0.05f); // nine farms: plant and eight steps
    EXPECT_EQ(land().incomeRecord(KindMerchant)[0], 7u);
    EXPECT_EQ(land().incomesToday(), 1u);
}

TEST_F(DwellerManagerTest, PerkMaskFollowsTheRoster) {
    makeLand();
    route(u"Knight", u"Route { Stay(100 0) }");
    EXPECT_EQ(land().dwellerMask(), 0u);
    land().addDweller(KindKnight);
    land().addDweller(KindElf);
    EXPECT_EQ(land().dwellerMask(), (1u << KindKnight) | (1u << KindElf));
    EXPECT_EQ(buildings_->landDwellerMask(), land().dwellerMask());
}

TEST_F(DwellerManagerTest, KnightsTalkDelaysItsIncome) {
    auto [troll, knight] = pair(KindTroll, KindKnight, 24.6f, 32.8f);
    (void)knight;
    const KnightIncome* timer = nullptr;
    for (const auto& e : land().entities())
        if (auto* k = dynamic_cast<const KnightIncome*>(e.get()))
            timer = k;
    ASSERT_NE(timer, nullptr);
    float before = timer->countdown();
    land().update(0.01f);
    ASSERT_LT(troll->conversationTimer, 0.0f);
    // The countdown ran 0.01 s and gained the conversation's whole length.
    EXPECT_GT(timer->countdown(), before + 3 * 3 * 0.8f - 0.02f);
}

TEST_F(DwellerManagerTest, ClickMakesACharacterWaveAndShowsItsNews) {
    struct Listener : LandListener {
        void onDwellerMessage(uint32_t, const std::u16string& key) override { keys.push_back(key); }
        std::vector<std::u16string> keys;
    } listener;
    makeLand();
    land().setListener(&listener);
    route(u"Knight", u"Route { SetPosition(300 300 1) Stay(100 0) }");
    Dweller* knight = land().addDweller(KindKnight);
    knight->news = true;
    // The sprite's centre is 30 pixels above the feet.
    EXPECT_TRUE(land().onClick(300, 270, false));
    EXPECT_EQ(knight->currentTask()->name(), u"Wave(code)");
    EXPECT_FALSE(knight->news);
    EXPECT_EQ(knight->daysSinceArrival, 3u);
    EXPECT_EQ(listener.keys, std::vector<std::u16string>{u"KnightTalk"});
    EXPECT_FALSE(land().onClick(600, 100, false));
}

// Characters are drawn smaller than their sheets, feet on their route point; what the
// pointer highlights and what a click reaches is the drawn picture, not the sheet's frame.
TEST_F(DwellerManagerTest, ClicksAndHoverReachTheDrawnPictureOnItsFeet) {
    makeLand();
    route(u"Knight", u"Route { Stay(100 0) }");
    Dweller* knight = land().addDweller(KindKnight);
    ASSERT_NE(knight, nullptr);
    knight->setPosition(100, 100); // the sheets: 40 x 60, centre 30 above the feet
    struct Recorder : NullLandCanvas {
        void sprite(const LandSprite& s) override {
            if (s.picture == LandPicture::Dweller && s.index == KindKnight)
                last = s;
        }
        LandSprite last;
    } canvas;
    buildings_->setCanvas(&canvas);

    const float k = Dweller::kPeopleScale;
    land().update(0.0f);
    EXPECT_FLOAT_EQ(canvas.last.scale, k);
    // The picture's foot stays on the route point.
    EXPECT_NEAR(canvas.last.y + 30.0f * k, 100.0f, 0.01f);

    struct Point {
        float x, y;
        bool hit;
    };
    const Point points[] = {
        {100, 99, true},   {100, 60, true}, {112, 80, true},  // inside the drawn knight
        {100, 50, false},  {83, 80, false}, {118, 45, false}, // inside the sheet's frame only
        {100, 101, false},
    };
    for (const Point& p : points) {
        EXPECT_EQ(knight->covers(p.x, p.y), p.hit) << p.x << ", " << p.y;
        EXPECT_EQ(land().hoverAt(p.x, p.y) == knight, p.hit) << p.x << ", " << p.y;
        EXPECT_EQ(knight->highlighted(), p.hit) << p.x << ", " << p.y;
        EXPECT_EQ(land().onClick(p.x, p.y, true), p.hit) << p.x << ", " << p.y;
    }
    // Highlighted, it is drawn a little larger, still on its feet; the highlight goes.
    land().hoverAt(100, 80);
    land().update(0.0f);
    EXPECT_FLOAT_EQ(canvas.last.scale, k * Dweller::kHoverGrow);
    EXPECT_NEAR(canvas.last.y + 30.0f * k * Dweller::kHoverGrow, 100.0f, 0.01f);
    land().clearHover();
    land().update(0.0f);
    EXPECT_FALSE(knight->highlighted());
    EXPECT_FLOAT_EQ(canvas.last.scale, k);
    buildings_->setCanvas(nullptr);
}

} // namespace
} // namespace lv::test
