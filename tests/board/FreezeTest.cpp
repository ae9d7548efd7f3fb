// Gradual freezing with its schedule and limit, and thawing.
#include "BoardTestSupport.h"

namespace lv::test {
namespace {

// Plays short rows of spheres through a session and checks when they freeze, how many may be
// frozen at once and how they thaw. A test first adjusts the level record or environment, then
// calls play(), which has to come before anything is read from session_. Time moves on through
// settle() or update(), and results come from the board, its spheres and the recorded tutorial
// requests and sounds.
class FreezeTest : public BoardTest {};

TEST_F(FreezeTest, NoFreezeTimeMeansNoFreezing) {
    play(level(row(5, 100, 100, 0)));
    settle(120.0f);
    EXPECT_EQ(session_->board().frozenCount(), 0u);
}

TEST_F(FreezeTest, MaxFreezeLimitsTheFrozenShareOfSlots) {
    std::vector<BallRecord> s = row(10, 20, 100, 0);
    LevelRecord r = level(s);
    r.freezeTime = 4;
    play(r);
    uint32_t most = 0;
    // 3000 steps of 0.02 s make 60 s of play. The peak is taken after each step, so going over the
    // limit for a moment would show even if the count fell again.
    for (int i = 0; i < 60 * 50; ++i) {
        session_->update(0.02f);
        most = std::max(most, session_->board().frozenCount());
    }
    EXPECT_EQ(most, 5u);
    uint32_t counted = 0;
    // Recounting from the spheres shows that the board's own counter has not drifted from their
    // state.
    for (Ball* b : session_->board().slots())
        counted += b->frozen() ? 1 : 0;
    EXPECT_EQ(counted, session_->board().frozenCount());
}

TEST_F(FreezeTest, ElfLengthensFreezeTime) {
    LevelRecord r = level(row(3, 100, 100, 0));
    r.freezeTime = 10;
    BoardEnvironment e = env();
    e.dwellers = 1u << DwellerElf;
    play(r, e);
    EXPECT_EQ(session_->board().freezeTime(), 14u);
}

TEST_F(FreezeTest, FreezeTimesOfEveryMagnitudeScheduleWithinAQuarterEitherWay) {
    // However large the freeze time a board is given, a sphere's first freeze falls
    // within a quarter of it either way, less the 2 s of the freeze animation; with the
    // Elf the time grows by 40 % up to the largest whole number of seconds.
    struct Case {
        uint32_t freezeTime;
        bool elf;
        uint32_t effective;
    } cases[] = {
        {10, false, 10},
        {86400, false, 86400},
        {17179870, false, 17179870}, // a quarter of it in milliseconds just passes 32 bits
        {0x80000000u, false, 0x80000000u},
        {0xFFFFFFFFu, false, 0xFFFFFFFFu},
        {10, true, 14},
        {0xC0000000u, true, 0xFFFFFFFFu},
        {0xFFFFFFFFu, true, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        LevelRecord r = level(row(6, 60, 100, 0));
        r.freezeTime = c.freezeTime;
        BoardEnvironment e = env();
        if (c.elf)
            e.dwellers = 1u << DwellerElf;
        session_ = std::make_unique<BoardSession>(r, services(), e);
        settle();
        SceneManager& board = session_->board();
        ASSERT_EQ(board.effectiveFreezeSeconds(), c.effective) << c.freezeTime;
        const double f = double(c.effective);
        for (Ball* b : board.slots()) {
            ASSERT_NE(b, nullptr);
            // The countdown has run for up to 2 s since it was scheduled.
            EXPECT_GE(double(b->freezeCountdown()), (f - f / 4.0 - 2.0 - 2.0) * (1.0 - 1e-6)) << c.freezeTime;
            EXPECT_LE(double(b->freezeCountdown()), (f + f / 4.0 - 2.0) * (1.0 + 1e-6)) << c.freezeTime;
        }
    }
}

TEST_F(FreezeTest, FreezingSphereCanBeLinkedUntilFullyFrozenAndAWaveThawsIt) {
    LevelRecord r = unwinnable(level(row(4, 100, 100, 0)));
    r.frozen.push_back(3);
    play(r, env());
    // The freeze animation lasts 2 s; the appear took less, so it is still running.
    Ball* late = session_->board().ball(3);
    ASSERT_TRUE(late->frozen());
    EXPECT_FALSE(late->isFullyFrozen());
    settle(2.5f);
    EXPECT_TRUE(late->isFullyFrozen());
    EXPECT_EQ(tutorial_.requests.at(0), BoardTutorialSink::kFrozenSpheres);
    click(280, 100); // a fully frozen sphere cannot start a chain
    EXPECT_TRUE(session_->chain().chain().empty());
    click(100, 100);
    click(160, 100);
    click(220, 100);
    click(220, 100);
    // The chain's wave (100 px + radius) reached it.
    EXPECT_FALSE(late->frozen());
    EXPECT_EQ(session_->board().frozenCount(), 0u);
    // The frozen state ends with the wave, but the sprite is only expected to be gone once the
    // thaw has had time to play.
    settle(2.0f);
    EXPECT_FALSE(late->hasFreezeSprite());
}

// While the level's clock stands still no freeze goes on, but a thaw (the answer to a
// chain) plays to its end.
TEST_F(FreezeTest, AHeldClockStopsFreezingButNotThawing) {
    LevelRecord r = unwinnable(level(row(4, 100, 100, 0)));
    r.frozen.push_back(3);
    r.freezeTime = 30;
    play(r, env());
    Ball* late = session_->board().ball(3);
    ASSERT_TRUE(late->frozen());
    ASSERT_FALSE(late->isFullyFrozen());
    ASSERT_LT(session_->board().ball(0)->freezeCountdown(), 60.0f);
    const float countdown = session_->board().ball(0)->freezeCountdown();
    for (int i = 0; i < 150; ++i)
        session_->board().updateFreeze(0.02f, false);
    EXPECT_FALSE(late->isFullyFrozen()) << "the freeze went on while the clock was held";
    EXPECT_EQ(session_->board().ball(0)->freezeCountdown(), countdown);
    EXPECT_EQ(session_->board().frozenCount(), 1u);
    // A chain's wave thaws it; the thaw plays on with the clock held.
    click(100, 100);
    click(160, 100);
    click(220, 100);
    click(220, 100);
    ASSERT_FALSE(late->frozen());
    ASSERT_TRUE(late->hasFreezeSprite());
    for (int i = 0; i < 150; ++i)
        session_->board().updateFreeze(0.02f, false);
    EXPECT_FALSE(late->hasFreezeSprite());
}

TEST_F(FreezeTest, FreezeSoundIsSharedAndStoppedWhenTheLastFreezeEnds) {
    LevelRecord r = level(row(3, 100, 100, 0));
    r.frozen = {0, 1, 2};
    play(r);
    settle(3.0f);
    int plays = 0, stops = 0;
    for (const auto& p : sound_.played)
        plays += p == u"freeze";
    for (const auto& p : sound_.stopped)
        stops += p == u"freeze";
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(stops, 1);
}

} // namespace
} // namespace lv::test
