// Bonus lifetimes, the random bonus timer and the reach of each effect.
#include "BoardTestSupport.h"

#include "board/Bonus.h"
#include "board/RandomBonusTimer.h"

namespace lv::test {
namespace {

// Attaches bonuses to chosen spheres through the level record, completes chains over them and
// checks what the effects do to time, colours, frozen spheres, obstacles and gold. Bonuses that
// arrive by timer or random draw are tested through the interval, the kind switches and the
// weights. Since play runs two seconds to let spheres appear, the timings in these tests start
// from there.
class BonusTest : public BoardTest {
protected:
    // Takes three spheres 60 px apart and clicks the last one again to complete the chain, which
    // sets off the bonuses its spheres carry.
    void chainOfThree(float x0, float y) {
        click(x0, y);
        click(x0 + 60, y);
        click(x0 + 120, y);
        click(x0 + 120, y);
    }
};

TEST_F(BonusTest, TimerIsOffForAnEmptyIntervalAndUnfreezeNeedsAFrozenSphere) {
    LevelRecord r = level(row(3, 100, 100, 0));
    // Equal ends leave no interval to draw from, and this is how a level turns random bonuses off.
    r.bonusIntervalMin = r.bonusIntervalMax = 30;
    play(r);
    RandomBonusTimer timer;
    timer.restart(session_->board());
    EXPECT_FALSE(timer.enabled());

    r.bonusIntervalMin = 1;
    r.bonusIntervalMax = 2;
    BoardEnvironment e = env();
    // Unfreeze is switched on here and nothing is frozen, so the timer finds no fitting kind
    // although its interval is just 1 to 2.
    e.bonusEnabled[BonusUnfreeze] = true;
    play(r, e);
    settle(10.0f);
    for (Ball* b : session_->board().slots())
        EXPECT_EQ(b->bonus(), nullptr);

    // With every kind on, bonuses land on idle spheres only.
    for (bool& on : e.bonusEnabled)
        on = true;
    r.bonusIntervalMin = 3; // the first lands after the click below
    r.bonusIntervalMax = 4;
    play(r, e);
    click(100, 100); // in the chain: never chosen
    settle(7.0f);    // two draws, within the 10 s lifetime of the first
    EXPECT_EQ(session_->board().ball(0)->bonus(), nullptr);
    // The two draws must land on different spheres: sphere 0 is in the chain, which leaves these
    // two.
    EXPECT_NE(session_->board().ball(1)->bonus(), nullptr);
    EXPECT_NE(session_->board().ball(2)->bonus(), nullptr);
}

TEST_F(BonusTest, ReversedIntervalNeverGivesAHugeOrZeroDivision) {
    for (int i = 0; i < 100; ++i) {
        // Unsigned 30 - 40 would wrap to a huge width, so reversed ends must still give values
        // from 30 to 40. Equal ends have width zero and must return that value.
        uint32_t v = randomInRange(40, 30);
        EXPECT_GE(v, 30u);
        EXPECT_LE(v, 40u);
    }
    EXPECT_EQ(randomInRange(7, 7), 7u);
}

TEST_F(BonusTest, LifetimesExpireUnlessUnlimitedAndFrozenSpheresHoldTheirBonus) {
    LevelRecord r = level(row(3, 100, 100, 0));
    r.bonuses.push_back(BonusTag::make(0, BonusTime, 0));   // unlimited
    // The last argument is a lifetime in hundredths of a second, and 0 means no limit.
    r.bonuses.push_back(BonusTag::make(1, BonusTime, 300)); // 3 s
    r.bonuses.push_back(BonusTag::make(2, BonusTime, 300)); // 3 s on a frozen sphere
    r.frozen.push_back(2);
    play(r);
    settle(5.0f);
    Bonus* forever = session_->board().ball(0)->bonus();
    ASSERT_NE(forever, nullptr);
    // A bonus without a time limit starts with its pulse count already at the maximum, which is
    // what keeps it from pulsing.
    EXPECT_EQ(forever->pulsesDone(), uint32_t(setting(Setting::Bonuses_Pulse_Count))); // never pulses
    EXPECT_EQ(session_->board().ball(1)->bonus(), nullptr);
    ASSERT_NE(session_->board().ball(2)->bonus(), nullptr);
    // Well over 3 s have passed, yet more than 2 s remain, so the countdown stands still while the
    // sphere is frozen.
    EXPECT_GT(session_->board().ball(2)->bonus()->lifetime(), 2.0f);
}

TEST_F(BonusTest, TimeBonusAddsLengthTimesFiveCappedAtFullTime) {
    LevelRecord r = level(row(7, 40, 100, 0));
    r.bonuses.push_back(BonusTag::make(3, BonusTime, 0));
    play(r);
    // Uses up a minute so that the full gain of 7 spheres * 5 s = 35 s fits below the total time
    // and the cap does not hide it.
    settle(60.0f);
    float before = session_->timeLeft();
    for (uint32_t i = 0; i < 7; ++i)
        click(40.0f + 60.0f * float(i), 100);
    click(400, 100);
    EXPECT_NEAR(session_->timeLeft(), before + 35.0f, 0.1f);
    EXPECT_TRUE(sound_.playedSound(u"time"));

    // The same chain right after the deal: only about 2 s are gone, so adding 35 s must stop at
    // the total time.
    play(r);
    for (uint32_t i = 0; i < 7; ++i)
        click(40.0f + 60.0f * float(i), 100);
    click(400, 100);
    EXPECT_FLOAT_EQ(session_->timeLeft(), session_->totalTime());
}

TEST_F(BonusTest, ExplosionCollectsAroundItAndSetsOffAnotherExplosion) {
    set(Setting::ExplosionRadius, 100);
    std::vector<BallRecord> s = row(3, 100, 100, 0);
    s.push_back(sphere(100, 180, 1)); // 80 px from the first explosion
    s.push_back(sphere(100, 260, 1)); // only the second explosion reaches it
    s.push_back(sphere(100, 420, 1)); // out of reach of both
    // Adds a slot after the listed spheres, so indexes 0 to 5 used below stay as they are.
    LevelRecord r = unwinnable(level(s));
    r.bonuses.push_back(BonusTag::make(0, BonusExplosion, 0));
    r.bonuses.push_back(BonusTag::make(3, BonusExplosion, 0));
    r.obstacles.push_back({150, 170, (1u << 16) | 0u}); // the wave takes one hit, the explosion the rest
    play(r);
    chainOfThree(100, 100);
    SceneManager& b = session_->board();
    EXPECT_EQ(b.ball(3), nullptr);
    EXPECT_EQ(b.ball(4), nullptr);
    EXPECT_NE(b.ball(5), nullptr);
    // The obstacle takes three hits in all, one is already counted in its upper 16 bits, and the
    // wave and the explosion must supply the other two.
    EXPECT_TRUE(b.barriers().empty());
    // Chain 3 x 3, two caught spheres at index 0, one 3-hit obstacle.
    EXPECT_EQ(session_->totals()[ResourceGold], 9u + 2u * 5u + 15u);
    // Slots 3 and 4 were empty after the explosion; their replacements need time to appear.
    settle();
    EXPECT_NE(b.ball(3), nullptr);
    EXPECT_NE(b.ball(4), nullptr);
}

TEST_F(BonusTest, ColorSpreadRepaintsSpheresInSlotsAndThoseStillRespawning) {
    std::vector<BallRecord> s = row(3, 100, 100, 2);
    s.push_back(sphere(100, 200, 4)); // within 200 + r
    s.push_back(sphere(600, 500, 4)); // far away
    LevelRecord r = unwinnable(level(s));
    r.bonuses.push_back(BonusTag::make(0, BonusColorSpread, 0));
    play(r);
    chainOfThree(100, 100);
    EXPECT_TRUE(sound_.playedSound(u"color"));
    settle(1.0f);
    SceneManager& b = session_->board();
    // Sphere 3 is 100 px from the bonus and takes the chain's colour 2, while sphere 4 across the
    // board keeps 4.
    EXPECT_EQ(b.ball(3)->colour(), 2u);
    EXPECT_EQ(b.ball(4)->colour(), 4u);
    settle();
    // The chain's own replacements were not in slots when the colour spread, so these checks show
    // that it also reached spheres still on their way.
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(b.ball(i)->colour(), 2u) << i;
    // Three replacements and the repainted sphere 3 make four, so the count per colour must follow
    // the repainting.
    EXPECT_EQ(b.colourAlive(2), 4u);
    EXPECT_EQ(b.colourAlive(4), 1u);
}

TEST_F(BonusTest, UnfreezeThawsEverySphereAndDelaysFreezing) {
    std::vector<BallRecord> s = row(3, 100, 100, 0);
    s.push_back(sphere(600, 500, 1));
    LevelRecord r = level(s);
    r.frozen.push_back(3);
    r.bonuses.push_back(BonusTag::make(1, BonusUnfreeze, 0));
    play(r);
    // Freezing takes time, and the sphere must be completely frozen before the bonus fires for the
    // thaw to prove anything.
    settle(3.0f);
    ASSERT_TRUE(session_->board().ball(3)->isFullyFrozen());
    chainOfThree(100, 100);
    EXPECT_FALSE(session_->board().ball(3)->frozen());
    EXPECT_EQ(session_->board().frozenCount(), 0u);
    EXPECT_FLOAT_EQ(session_->board().freezeDelay(), 60.0f);
    EXPECT_TRUE(sound_.playedSound(u"unfreeze"));
}

TEST_F(BonusTest, RandomDrawHonoursWeightsAndTheKnight) {
    LevelRecord r = level(row(3, 100, 100, 0));
    // A zero weight keeps a kind out of the draw whatever its switch says. Boost keeps the weight
    // it had, so time and boost are the two kinds accepted below; fifty draws make a stray kind
    // likely to show.
    r.bonusWeights[BonusColorSpread] = 0;
    r.bonusWeights[BonusExplosion] = 0;
    r.bonusWeights[BonusTime] = 5;
    play(r);
    bool all[BonusKindCount] = {true, true, true, true, false, false};
    Ball& b = *session_->board().ball(0);
    for (int i = 0; i < 50; ++i) {
        std::unique_ptr<Bonus> bonus = generateRandomBonus(b, session_->board(), all);
        ASSERT_NE(bonus, nullptr);
        EXPECT_TRUE(bonus->kind() == BonusTime || bonus->kind() == BonusBoost);
        EXPECT_FLOAT_EQ(bonus->lifetime(), 10.0f);
    }
    // The knight is set on the running session, so the draw must read the dwellers when it
    // happens; the lifetime goes from 10 s to 14 s.
    session_->board().environment().dwellers = 1u << DwellerKnight;
    EXPECT_FLOAT_EQ(generateRandomBonus(b, session_->board(), all)->lifetime(), 14.0f);
}

} // namespace
} // namespace lv::test
