// The mouse rules as scripted sequences, and what completing a chain pays.
#include "BoardTestSupport.h"

#include "board/Barrier.h"
#include "board/Bonus.h"

namespace lv::test {
namespace {

// Feeds presses, moves and releases to a session and checks how the chain grows, shrinks, restarts
// or completes. Most tests use one row of equal spheres 60 px apart, where neighbours can be
// joined and sphere i has a known position. The later tests complete chains and check what
// follows: gold, damage to obstacles, and replacements with their new rims. The payment table
// reuses the same fixture with parameters.
class ChainMouseTest : public BoardTest {
protected:
    // Sphere i of the row at x = 100 + 60 i, y = 100.
    static float sx(uint32_t i) { return 100.0f + 60.0f * float(i); }
    static constexpr float kY = 100.0f;
    // Presses on the first listed sphere and moves over the others without releasing, so the
    // button is still down afterwards and the caller decides how the drag ends. The list must not
    // be empty.
    void drag(std::vector<uint32_t> spheres) {
        session_->leftDown(sx(spheres[0]), kY);
        for (size_t i = 1; i < spheres.size(); ++i)
            session_->mouseMove(sx(spheres[i]), kY);
    }
    size_t length() const { return session_->chain().chain().size(); }
};

TEST_F(ChainMouseTest, DraggingBackIsLimitedByMaxBackMoves) {
    play(level(row(6, 100, kY, 0)));
    drag({0, 1, 2, 3, 4, 5});
    ASSERT_EQ(length(), 6u);
    session_->mouseMove(sx(1), kY); // four after it: beyond the limit of 3
    EXPECT_EQ(length(), 6u);
    // Going back to sphere 2 drops spheres 3, 4 and 5 and keeps 0 to 2. The pressed sphere moves
    // back as well, so the release below counts as one on the chain's last sphere.
    session_->mouseMove(sx(2), kY); // three after it
    EXPECT_EQ(length(), 3u);
    EXPECT_EQ(session_->chain().pressedBall(), session_->board().ball(2));
    // Releasing after the drag completes the chain of three.
    session_->leftUp(sx(2), kY);
    EXPECT_EQ(session_->chain().chainsCompleted(), 1u);
    EXPECT_EQ(length(), 0u);
}

TEST_F(ChainMouseTest, MaxBackMovesZeroMeansNoLimit) {
    set(Setting::MaxBackMoves, 0);
    play(level(row(6, 100, kY, 0)));
    drag({0, 1, 2, 3, 4, 5});
    // Five spheres follow sphere 0, more than the usual limit would let through, and the chain
    // still shrinks to its first.
    session_->mouseMove(sx(0), kY);
    EXPECT_EQ(length(), 1u);
}

TEST_F(ChainMouseTest, ClickOnEmptyGroundStepsBackOnce) {
    play(level(row(4, 100, kY, 0)));
    click(sx(0), kY);
    click(sx(1), kY);
    click(sx(2), kY);
    ASSERT_EQ(length(), 3u);
    // Position (400, 500) is far from the row, so the click meets neither a sphere nor a candidate
    // line and removes one sphere from the end, down to an empty chain.
    click(400, 500);
    EXPECT_EQ(length(), 2u);
    click(400, 500);
    click(400, 500);
    EXPECT_EQ(length(), 0u);
    click(400, 500); // nothing left to remove
    EXPECT_EQ(length(), 0u);
}

TEST_F(ChainMouseTest, ClickOnACandidateLineAddsItsSphereAndMovesThePointer) {
    play(level(row(3, 100, kY, 0)));
    click(sx(0), kY);
    // Sphere 1 is the single candidate: sphere 2 has the same colour but lies 120 px away.
    ASSERT_EQ(session_->chain().candidates().size(), 1u);
    // Between the two spheres, on the line but on no sphere.
    session_->mouseMove(130, kY + 3);
    ASSERT_EQ(session_->chain().hoveredCandidate(), 0);
    // The line under the pointer fades from its floor to full over PossibleLine_Time.
    EXPECT_FLOAT_EQ(session_->chain().candidateAlpha(0), 0.4f);
    // The two steps of 0.2 s catch the fade once on its way and once after it has reached full,
    // where it must stay.
    settle(0.2f);
    EXPECT_GT(session_->chain().candidateAlpha(0), 0.6f);
    EXPECT_LT(session_->chain().candidateAlpha(0), 1.0f);
    settle(0.2f);
    EXPECT_FLOAT_EQ(session_->chain().candidateAlpha(0), 1.0f);
    session_->leftDown(130, kY + 3);
    session_->leftUp(130, kY + 3);
    EXPECT_EQ(length(), 2u);
    float px, py;
    ASSERT_TRUE(session_->pointerPosition(px, py));
    // The pointer jumps from x = 130 to sphere 1 at x = 160, so it rests on the new end of the
    // chain.
    EXPECT_FLOAT_EQ(px, sx(1));
}

TEST_F(ChainMouseTest, TwoSphereChainIgnoresItsLastAndDropsToItsFirst) {
    play(level(row(4, 100, kY, 0)));
    click(sx(0), kY);
    click(sx(1), kY);
    // Clicking the last sphere again completes a chain of three, but two are too few, so this
    // click must neither pay nor shorten the chain.
    click(sx(1), kY);
    EXPECT_EQ(length(), 2u);
    EXPECT_EQ(session_->chain().chainsCompleted(), 0u);
    // Clicking an earlier sphere cuts the chain back to it, here to sphere 0 alone.
    click(sx(0), kY);
    EXPECT_EQ(length(), 1u);
}

// A chain of three is protected from one stray click on a sphere that cannot join it. The first
// click just records where the button was released; the second finds that record and starts a new
// chain there.
TEST_F(ChainMouseTest, NonCandidateIsIgnoredOnALongChainUnlessLastReleasedThere) {
    // Row of four of colour 0 and an odd sphere of colour 1 below.
    std::vector<BallRecord> s = row(4, 100, kY, 0);
    s.push_back(sphere(100, 300, 1));
    play(level(s));
    click(sx(0), kY);
    click(sx(1), kY);
    click(sx(2), kY);
    Ball* odd = session_->board().ball(4);
    click(100, 300);
    EXPECT_EQ(length(), 3u); // ignored, but the release there is remembered
    EXPECT_EQ(session_->chain().lastReleased(), odd);
    click(100, 300); // a second click on the same sphere starts over there
    ASSERT_EQ(length(), 1u);
    EXPECT_EQ(session_->chain().chain()[0].ball, odd);
}

TEST_F(ChainMouseTest, ShortChainIsDroppedForANewStart) {
    std::vector<BallRecord> s = row(3, 100, kY, 0);
    s.push_back(sphere(100, 300, 1));
    play(level(s));
    click(sx(0), kY);
    click(sx(1), kY);
    // With two spheres there is too little to protect, so the first click on a sphere that cannot
    // join already starts a new chain, unlike with three.
    click(100, 300);
    ASSERT_EQ(length(), 1u);
    EXPECT_EQ(session_->chain().chain()[0].ball, session_->board().ball(3));
    // A right press empties the chain wherever the pointer is; (0, 0) is on no sphere.
    session_->rightDown(0, 0);
    EXPECT_EQ(length(), 0u);
}

TEST_F(ChainMouseTest, SixtySphereChainPaysEverySphereAtIndexFifty) {
    // A snake of six rows of ten.
    std::vector<BallRecord> s;
    for (uint32_t r = 0; r < 6; ++r)
        for (uint32_t c = 0; c < 10; ++c)
            s.push_back(sphere(50.0f + 60.0f * float(r % 2 ? 9 - c : c), 50.0f + 60.0f * float(r), 0));
    play(level(s));
    for (const BallRecord& b : s)
        click(b.x, b.y);
    ASSERT_EQ(length(), 60u);
    click(s.back().x, s.back().y);
    EXPECT_EQ(session_->chain().longestChain(), 60u);
    // The pay per sphere follows the chain length but stops at 50, so 60 spheres bring 60 * 50 =
    // 3000 and not 60 * 60 = 3600.
    EXPECT_EQ(session_->totals()[ResourceGold], 60u * 50u);
}

// One chain and the gold it must pay: length * (length + rim gold), doubled when the chain holds a
// boost. A rim adds 5, or 15 with the merchant.
struct PayCase {
    const char* name;
    uint32_t length;
    uint32_t rim;
    bool boost;
    bool merchant;
    uint32_t gold;
};

// ChainMouseTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ChainPayTest : public ChainMouseTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(ChainPayTest, GoldForSpheresRimsAndBoost) {
    const PayCase& c = GetParam();
    LevelRecord r = level(row(c.length, 100, kY, 0, c.rim));
    // Sphere 1 is part of every chain in the table, so the boost is always collected.
    if (c.boost)
        r.bonuses.push_back(BonusTag::make(1, BonusBoost, 0));
    BoardEnvironment e = env();
    if (c.merchant)
        e.dwellers |= 1u << DwellerMerchant;
    play(r, e);
    for (uint32_t i = 0; i < c.length; ++i)
        click(sx(i), kY);
    click(sx(c.length - 1), kY);
    EXPECT_EQ(session_->chain().chainsCompleted(), 1u);
    EXPECT_EQ(session_->totals()[ResourceGold], c.gold);
    EXPECT_FALSE(money_.boostInChain()); // not carried into later chains
}

// Worked through for two rows: four rimmed spheres with a boost pay 2 * 4 * (4 + 5) = 72, and five
// rimmed spheres with the merchant pay 5 * (5 + 15) = 100.
INSTANTIATE_TEST_SUITE_P(Table, ChainPayTest,
                         ::testing::Values(PayCase{"Three", 3, RimNone, false, false, 3 * 3},
                                           PayCase{"FourPlain", 4, RimNone, false, false, 4 * 4},
                                           PayCase{"FourRims", 4, RimSilver, false, false, 4 * (4 + 5)},
                                           PayCase{"FourRimsBoost", 4, RimGold, true, false, 2 * 4 * (4 + 5)},
                                           PayCase{"MerchantRims", 5, RimSilver, false, true, 5 * (5 + 15)},
                                           PayCase{"BoostPlain", 6, RimNone, true, false, 2 * 6 * 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChainMouseTest, WaveDestroysAnObstacleAndBoostDoublesItsGold) {
    LevelRecord r = level(row(3, 100, kY, 0));
    r.obstacles.push_back({160, 170, (2u << 16) | 0u}); // one hit left, 70 px from a chain sphere
    r.obstacles.push_back({160, 400, 0});               // out of reach
    r.bonuses.push_back(BonusTag::make(0, BonusBoost, 0));
    play(r);
    click(sx(0), kY);
    click(sx(1), kY);
    click(sx(2), kY);
    click(sx(2), kY);
    EXPECT_EQ(session_->board().barriers().size(), 1u);
    // The surviving obstacle still has its full three hits, which shows that the wave did not
    // reach it.
    EXPECT_EQ(session_->board().barriers()[0]->remaining(), 3u);
    // The boost doubles the obstacle's 15 as well as the chain's 9, so 2 * (9 + 15) = 48.
    EXPECT_EQ(session_->totals()[ResourceGold], 2u * (3 * 3 + 15));
    EXPECT_TRUE(sound_.playedSound(u"barrier_damage"));
    EXPECT_TRUE(sound_.playedSound(u"boost"));
}

TEST_F(ChainMouseTest, ZeroHitObstacleVanishesAtTheFirstWaveThatHitsAnyObstacle) {
    std::vector<BallRecord> s = row(3, 100, kY, 0);
    for (const BallRecord& b : row(3, 100, 400, 0))
        s.push_back(b);
    LevelRecord r = unwinnable(level(s));
    // An obstacle without hits cannot be worn down; it goes when a wave damages some other
    // obstacle, however far away that is.
    r.obstacles.push_back({600, 250, 2});               // the type without hits, far from both rows
    r.obstacles.push_back({160, 470, (1u << 16) | 0u}); // near the second row
    play(r);
    for (uint32_t i = 0; i < 3; ++i)
        click(sx(i), kY);
    click(sx(2), kY);
    EXPECT_EQ(session_->board().barriers().size(), 2u); // this wave hit nothing
    for (uint32_t i = 0; i < 3; ++i)
        click(sx(i), 400);
    click(sx(2), 400);
    ASSERT_EQ(session_->board().barriers().size(), 1u);
    // The one left is the obstacle near the second row. It had two hits left and the wave took
    // one, so it stays and pays nothing yet.
    EXPECT_EQ(session_->board().barriers()[0]->type(), 0u);
    EXPECT_EQ(session_->totals()[ResourceGold], 2u * 9u); // no gold for the vanished one
}

TEST_F(ChainMouseTest, ReplacementsMoveTheRimOnAndTheLastRimWins) {
    // With a single colour the replacements match again, so the same three clicks form a chain in
    // the second round.
    LevelRecord r = level(row(3, 100, kY, 0, RimSilver), 1);
    play(r);
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(session_->won());
        click(sx(0), kY);
        click(sx(1), kY);
        click(sx(2), kY);
        click(sx(2), kY);
        // The replacements must be back in their slots before the next round clicks them and
        // before their rims are read.
        settle();
        if (round == 0) {
            // Collecting silver rims brings gold ones on the replacements, so the level is not yet
            // won; the second chain takes the last rims.
            for (uint32_t i = 0; i < 3; ++i)
                EXPECT_EQ(session_->board().ball(i)->rim(), uint32_t(RimGold));
        }
    }
    EXPECT_TRUE(session_->won());
    // Winning does not end the session at once; the level end needs this time to run and clear the
    // slots.
    settle(3.0f);
    EXPECT_TRUE(session_->over());
    EXPECT_EQ(session_->board().slotCount(), 0u);
}

} // namespace
} // namespace lv::test
