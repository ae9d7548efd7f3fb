// The final celebration's fireworks: rocket flight and fading, the salute settings and
// what each character does when the last upgrade is built.
#include "land/FinalSalute.h"
#include "LandTestSupport.h"

namespace lv::test {
namespace {

class FinalSaluteTest : public LandTest {
protected:
    void setText(const std::u16string& key, const std::u16string& value) {
        settings_.readText(key + u" = \"" + value + u"\"\n");
    }
};

TEST_F(FinalSaluteTest, RocketFliesTwoSecondsOver160PixelsAndFadesInTheLast) {
    makeLand();
    setText(u"Final_Salute_Rocket", u"60 100");
    FinalSaluteSettings s = FinalSaluteSettings::read(settings_);
    auto owned = std::make_unique<FinalSaluteRocket>(LandPoint{260, 100}, s, LandPoint{100, 100});
    FinalSaluteRocket* rocket = owned.get();
    EXPECT_FLOAT_EQ(rocket->flightTime(), 2.0f);
    land().placeEntity(std::move(owned));
    run(0.9f, 0.1f);
    EXPECT_FLOAT_EQ(rocket->alpha(), 1.0f);
    EXPECT_NEAR(rocket->x(), 172.0f, 0.01f);
    run(0.6f, 0.1f);
    EXPECT_LT(rocket->alpha(), 1.0f);
    EXPECT_GT(rocket->alpha(), 0.0f);
    run(0.7f, 0.1f);
    // It burst: the rocket is gone and a burst stands at the target.
    bool rocketLeft = false;
    for (const auto& e : land().entities())
        rocketLeft = rocketLeft || dynamic_cast<const FinalSaluteRocket*>(e.get());
    EXPECT_FALSE(rocketLeft);
    EXPECT_EQ(land().countEntities(LandEntityId::Salute), 1u);
}

// Records the colours of what is drawn.
class ColourCanvas final : public NullLandCanvas {
public:
    void sprite(const LandSprite& s) override { colours.push_back(s.colour); }
    std::vector<uint32_t> colours;
};

// The Mage's task goes when the salute is over while its last rockets still fly: they
// and their bursts keep the colours they were launched with.
TEST_F(FinalSaluteTest, ARocketOutlivesTheSettingsItWasLaunchedWith) {
    makeLand();
    ColourCanvas canvas;
    land().setCanvas(&canvas);
    auto settings = std::make_unique<FinalSaluteSettings>(FinalSaluteSettings::read(settings_));
    for (uint32_t& c : settings->colours)
        c = 0xFF112233u;
    land().placeEntity(
        std::make_unique<FinalSaluteRocket>(LandPoint{110, 100}, *settings, LandPoint{100, 100}));
    for (uint32_t& c : settings->colours)
        c = 0xFFABCDEFu;
    settings.reset();
    canvas.colours.clear();
    run(1.0f, 0.05f);
    bool burst = false;
    for (uint32_t c : canvas.colours) {
        burst = burst || c == 0xFF112233u;
        EXPECT_NE(c, 0xFFABCDEFu);
    }
    EXPECT_TRUE(burst);
}

TEST_F(FinalSaluteTest, SettingsDefaultsAndPartialColours) {
    setText(u"Final_Salute_Color03", u"255 0");
    FinalSaluteSettings s = FinalSaluteSettings::read(settings_);
    EXPECT_EQ(s.cascadeCountMin, 10);
    EXPECT_EQ(s.cascadeCountMax, 15);
    EXPECT_EQ(s.colours[3], 0xFFFF00FFu); // the unread blue stays 255
    EXPECT_EQ(s.colours[4], 0xFFFFFFFFu); // a missing key is white
}

TEST_F(FinalSaluteTest, DragonCaveStartsTheFinalCelebration) {
    makeLand();
    route(u"Mage", u"Route { SetPosition(300 300 5) Stay(100 0) }");
    route(u"Elf", u"Route { SetPosition(200 300 1) Stay(100 0) }");
    Dweller* mage = land().addDweller(KindMage);
    Dweller* elf = land().addDweller(KindElf);
    land().finalCelebration();
    ASSERT_NE(mage->currentTask(), nullptr);
    EXPECT_EQ(mage->currentTask()->name(), u"CastFinalSalute");
    EXPECT_EQ(elf->currentTask()->name(), u"Dance");
    EXPECT_GT(elf->currentTask()->timeEstimate(), 100.0f);
    EXPECT_GT(mage->busy, 0);
    run(5.0f, 0.05f);
    EXPECT_GT(static_cast<DwellerAITask_CastFinalSalute*>(mage->currentTask())->rocketsLaunched(), 0u);
}

} // namespace
} // namespace lv::test
