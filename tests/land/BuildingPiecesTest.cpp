// The moving structure pieces as they are drawn: the mine door's blinking, opening and
// closing rows, the caravel's captain at the wheel and in port, and the dust of a
// structure going up.
#include "land/BuildingPieces.h"
#include "LandTestSupport.h"
#include "land/LandEntities.h"

#include <cmath>
#include <optional>

namespace lv::test {
namespace {

// Keeps the pictures of the last frame.
class FrameCanvas : public NullLandCanvas {
public:
    void sprite(const LandSprite& s) override { frame.push_back(s); }
    std::optional<LandSprite> find(LandPicture picture, uint32_t index) const {
        for (const LandSprite& s : frame)
            if (s.picture == picture && s.index == index)
                return s;
        return std::nullopt;
    }
    std::vector<LandSprite> frame;
};

class BuildingPiecesTest : public LandTest {
protected:
    void SetUp() override {
        makeLand();
        buildings_->setCanvas(&canvas_);
    }
    // One frame of dt; the canvas then holds what that frame drew.
    void frame(float dt) {
        canvas_.frame.clear();
        land().update(dt);
    }
    std::optional<LandSprite> door() const { return canvas_.find(LandPicture::Upgrade, 6); }
    void buildDoor() {
        land().setStructureGrid(6, true, {13, 60.0f, 84.0f});
        buildings_->buildStructure(6);
        buildings_->upgradeStructure(6);
    }
    // The door's (row, frame) at the middle of each tenth of a second, for `tenths` of them.
    std::vector<std::pair<uint32_t, uint32_t>> doorTenths(int tenths) {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        frame(0.05f);
        for (int i = 0; i < tenths; ++i) {
            auto d = door();
            out.emplace_back(d ? d->row : 99, d ? d->frame : 99);
            frame(0.05f);
            frame(0.05f);
        }
        return out;
    }

    FrameCanvas canvas_;
};

TEST_F(BuildingPiecesTest, ClosedDoorBlinksOnItsLastRowInARandomDirection) {
    buildDoor();
    // A blink shows one frame of the list for 0.1 s and the other for 0.5 s: six tenths.
    const auto tenths = doorTenths(6 * 60);
    int forwards = 0, backwards = 0;
    for (size_t b = 0; b + 6 <= tenths.size(); b += 6) {
        const uint32_t first = tenths[b].second;
        for (size_t i = b; i < b + 6; ++i)
            ASSERT_EQ(tenths[i].first, 2u) << i;
        for (size_t i = b + 1; i < b + 6; ++i)
            ASSERT_EQ(tenths[i].second, tenths[b + 1].second) << i;
        const uint32_t second = tenths[b + 1].second;
        ASSERT_TRUE((first == 11 && second == 12) || (first == 12 && second == 11)) << first << " " << second;
        (first == 11 ? forwards : backwards)++;
    }
    EXPECT_GT(forwards, 10);
    EXPECT_GT(backwards, 10);
    // The directions come from the land's seeded generator: the same seed, the same blinks.
    buildings_.reset();
    seedRandom(4242);
    makeLand();
    buildings_->setCanvas(&canvas_);
    buildDoor();
    const auto replay = doorTenths(6 * 60);
    EXPECT_EQ(replay, tenths);
}

TEST_F(BuildingPiecesTest, DoorOpensOnRowZeroThenClosesPlayingRowOneBackwards) {
    buildDoor();
    auto* d = static_cast<Building_Door*>(land().findEntity(LandEntityId::MineDoor));
    ASSERT_NE(d, nullptr);
    d->open();
    const auto tenths = doorTenths(13 + 13 + 2);
    for (uint32_t i = 0; i < 13; ++i) {
        EXPECT_EQ(tenths[i], std::make_pair(0u, i)) << i;
        EXPECT_EQ(tenths[13 + i], std::make_pair(1u, 12u - i)) << i;
    }
    EXPECT_EQ(tenths[26].first, 2u); // closed again, blinking
    EXPECT_FALSE(d->opening());
}

TEST_F(BuildingPiecesTest, DoorBlinkLeavesOutFramesItsPictureLacks) {
    struct Case {
        uint32_t frames;
        std::vector<uint32_t> blink;
        std::vector<std::u16string> logged;
    };
    const Case cases[] = {
        {13, {11, 12}, {}},
        {12, {11}, {u"Door Blink anim: unknown or invalid param: 12"}},
        {3,
         {0, 1, 2},
         {u"Door Blink anim: unknown or invalid param: 11",
          u"Door Blink anim: unknown or invalid param: 12"}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Building_Door door(458.0f, 52.0f, 2, c.frames);
        EXPECT_EQ(door.blinkFrames(), c.blink) << c.frames;
        EXPECT_EQ(log.lines(), c.logged) << c.frames;
        // Whatever it blinks, it draws only frames its picture has.
        for (int i = 0; i < 40; ++i) {
            door.update(0.05f, land());
            EXPECT_LT(door.frame(), c.frames);
        }
    }
}

TEST_F(BuildingPiecesTest, CaptainIsAtTheWheelComingInAndBesideTheShipInPortOnly) {
    land().setLandFrames(AnimCaptainStay, 8);
    land().setLandFrames(AnimCaptainWheel, 8);
    buildings_->buildStructure(4);
    buildings_->upgradeStructure(4);
    auto* ship = static_cast<Building_Karavella*>(land().findEntity(LandEntityId::Caravel));
    ASSERT_NE(ship, nullptr);
    bool seen[5] = {};
    for (int i = 0; i < 2000 && !(seen[4] && ship->state() == Building_Karavella::Arriving); ++i) {
        const int state = ship->state(); // the state this frame is drawn in
        frame(0.05f);
        seen[state] = true;
        const auto hull = canvas_.find(LandPicture::Upgrade, 4);
        const auto wheel = canvas_.find(LandPicture::Animation, AnimCaptainWheel);
        const auto stay = canvas_.find(LandPicture::Animation, AnimCaptainStay);
        if (state == Building_Karavella::Away) {
            EXPECT_FALSE(hull || wheel || stay) << i;
            continue;
        }
        ASSERT_TRUE(hull) << i;
        EXPECT_EQ(bool(wheel), state == Building_Karavella::Arriving) << i;
        EXPECT_EQ(bool(stay), state == Building_Karavella::InPort) << i;
        if (wheel) {
            EXPECT_EQ(hull->row, 0u);
            EXPECT_FLOAT_EQ(wheel->x - hull->x, 123.0f);
            EXPECT_FLOAT_EQ(wheel->y - hull->y, 49.0f);
            EXPECT_TRUE(wheel->topLeft);
        }
        if (stay) {
            EXPECT_EQ(hull->row, 0u);
            EXPECT_FLOAT_EQ(stay->x - hull->x, 124.0f);
            EXPECT_FLOAT_EQ(stay->y - hull->y, 49.0f);
        }
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
    // On arrival he starts at the wheel at (926, 335).
    uint32_t animation = 0;
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(ship->captain(animation, x, y));
    EXPECT_EQ(animation, uint32_t(AnimCaptainWheel));
    EXPECT_NEAR(x, 926.0f, 1.0f);
    EXPECT_NEAR(y, 335.0f, 0.5f);
}

TEST_F(BuildingPiecesTest, PortStayEndsWhenTheCaptainHasFinishedHisAnimation) {
    struct Case {
        uint32_t frames; // of the captain's stay, at 0.1 s each
        float stay;      // the port stay of 10 s, to the end of his play
    };
    const Case cases[] = {{7, 10.5f}, {3, 10.2f}, {30, 12.0f}};
    for (const Case& c : cases) {
        buildings_.reset();
        makeLand();
        land().setLandFrames(AnimCaptainStay, c.frames);
        buildings_->buildStructure(4);
        buildings_->upgradeStructure(4);
        auto* ship = static_cast<Building_Karavella*>(land().findEntity(LandEntityId::Caravel));
        ASSERT_NE(ship, nullptr);
        float inPort = 0.0f;
        for (int i = 0; i < 4000 && ship->state() != Building_Karavella::Turning; ++i) {
            land().update(0.01f);
            if (ship->state() == Building_Karavella::InPort)
                inPort += 0.01f;
        }
        EXPECT_NEAR(inPort, c.stay, 0.03f) << c.frames;
    }
}

TEST_F(BuildingPiecesTest, CaravelTakesClicksInsideItsFrameWhileItIsToBeSeen) {
    land().setStructureGrid(4, true, {8, 170.0f, 135.0f});
    buildings_->buildStructure(4);
    buildings_->upgradeStructure(4);
    auto* ship = static_cast<Building_Karavella*>(land().findEntity(LandEntityId::Caravel));
    ASSERT_NE(ship, nullptr);
    run(12.0f, 0.05f); // in port, its frame's corner at (635, 258)
    ASSERT_EQ(ship->state(), Building_Karavella::InPort);
    EXPECT_FLOAT_EQ(ship->x(), ship->left() + 85.0f);
    EXPECT_FLOAT_EQ(ship->y(), ship->top() + 67.5f);
    struct Case {
        float dx, dy; // from the frame's corner
        bool taken;
    };
    const Case cases[] = {
        {150.0f, 120.0f, true}, {5.0f, 5.0f, true}, {-5.0f, 60.0f, false}, {100.0f, 140.0f, false}};
    for (const Case& c : cases) {
        land().setActivityTimer(LastCaptainWave, 10.0f);
        EXPECT_EQ(land().onClick(ship->left() + c.dx, ship->top() + c.dy, false), c.taken)
            << c.dx << ", " << c.dy;
        EXPECT_EQ(land().activityTimer(LastCaptainWave) == 0.0f, c.taken);
    }
    // Away at sea there is nothing to click.
    for (int i = 0; i < 1000 && ship->state() != Building_Karavella::Away; ++i)
        land().update(0.05f);
    land().setActivityTimer(LastCaptainWave, 10.0f);
    EXPECT_FALSE(land().onClick(ship->x(), ship->y(), false));
}

// A bought structure goes up in a short cloud of dust with sparkles and the building
// sound, all gone after the effect's lifetime; one rebuilt from a saved land (or built
// without a purchase) appears without it.
TEST_F(BuildingPiecesTest, APurchaseRaisesDustAndSparklesBrieflyAndSoundsOnce) {
    auto dustShown = [&] {
        return canvas_.find(LandPicture::Animation, AnimCastCloud).has_value() ||
               canvas_.find(LandPicture::Animation, AnimCastSalute).has_value();
    };
    auto effects = [&] {
        size_t n = 0;
        for (const auto& e : land().entities())
            n += dynamic_cast<const ConstructionDust*>(e.get()) != nullptr;
        return n;
    };
    buildings_->buildStructure(1);
    frame(0.05f);
    EXPECT_EQ(effects(), 0u) << "a structure built without a purchase";
    EXPECT_FALSE(dustShown());

    money_.addToWallet(ResourceSet{{100000, 9999, 9999, 9999, 9999}});
    ASSERT_TRUE(buildings_->purchaseStructure(0));
    ASSERT_EQ(effects(), 1u);
    bool sparkled = false, dusted = false;
    float t = 0.0f;
    for (; t < ConstructionDust::kLifetime - 0.1f; t += 0.05f) {
        frame(0.05f);
        dusted = dusted || canvas_.find(LandPicture::Animation, AnimCastCloud).has_value();
        sparkled = sparkled || canvas_.find(LandPicture::Animation, AnimCastSalute).has_value();
    }
    EXPECT_TRUE(dusted);
    EXPECT_TRUE(sparkled);
    EXPECT_EQ(canvas_.played[uint32_t(SoundEffect::BasicStructure)], 1u);
    for (int i = 0; i < 6; ++i)
        frame(0.05f);
    EXPECT_EQ(effects(), 0u) << "gone after " << ConstructionDust::kLifetime << " s";
    EXPECT_FALSE(dustShown());

    // An upgrade goes up the same way; while the day is fast-forwarded it only runs out.
    ASSERT_TRUE(buildings_->purchaseUpgrade(0));
    EXPECT_EQ(effects(), 1u);
    land().setSimulating(true);
    land().update(ConstructionDust::kLifetime + 0.1f);
    land().setSimulating(false);
    land().update(0.0f);
    EXPECT_EQ(effects(), 0u);
    EXPECT_EQ(canvas_.played[uint32_t(SoundEffect::BasicStructure)], 1u) << "no sound while simulating";
}

} // namespace
} // namespace lv::test
