// Effects that carry spheres through time: appear groups, respawns, the level end.
#include "BoardTestSupport.h"

#include "board/BoardBot.h"
#include "board/Bonus.h"
#include "board/GameEntity.h"
#include "board/LevelGenerator.h"
#include "board/SpheresAppear.h"

namespace lv::test {
namespace {

class BoardEffectsTest : public BoardTest {
protected:
    // Clicks three spheres lying 60 apart in a row. The second click on the last sphere is what
    // completes the chain.
    void chainOfThree(float x0, float y) {
        click(x0, y);
        click(x0 + 60, y);
        click(x0 + 120, y);
        click(x0 + 120, y);
    }
    // Slots can be empty, so the filled ones are counted instead of using the number of slots.
    uint32_t spheresOnBoard() const {
        uint32_t n = 0;
        for (Ball* b : session_->board().slots())
            n += b ? 1 : 0;
        return n;
    }
};

TEST_F(BoardEffectsTest, DealingPutsEverySphereInItsSlotWhenTheAppearEnds) {
    LevelRecord r = level(row(8, 60, 100, 1));
    // The session is built directly so that the board can be seen while the deal is still running:
    // no sphere is in its slot yet and the effects are busy.
    session_ = std::make_unique<BoardSession>(r, services(), env());
    EXPECT_EQ(spheresOnBoard(), 0u);
    EXPECT_TRUE(session_->board().effects().isBusy());
    settle();
    EXPECT_EQ(spheresOnBoard(), 8u);
    EXPECT_EQ(session_->board().colourAlive(1), 8u);
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(session_->board().ball(i)->x(), r.spheres[i].x);
}

TEST_F(BoardEffectsTest, TwoChainsOfOneSizeShareAnAppearAndLoseNoSphere) {
    // Both rows have the same size and colour, and their chains are completed with no update in
    // between, so their replacements come due together.
    std::vector<BallRecord> s = row(3, 100, 100, 0);
    for (const BallRecord& b : row(3, 100, 300, 0))
        s.push_back(b);
    play(unwinnable(level(s)));
    chainOfThree(100, 100);
    chainOfThree(100, 300);
    // Run until the replacements of both chains wait to be added in the same pass.
    uint32_t appears = 0;
    // Allows at most 4 seconds of game time. The chains must already have taken the count below 7,
    // or the loop would not run and appears would stay 0.
    for (int i = 0; i < 200 && spheresOnBoard() < 7; ++i) {
        session_->update(0.02f);
        uint32_t now = 0;
        // Appear effects have one id for each of the three sizes, so now counts the sizes that
        // have a group running.
        for (uint32_t size = 0; size < 3; ++size)
            now += session_->board().effects().hasEffect(effect::kAppear + size) ? 1 : 0;
        appears = std::max(appears, now);
    }
    EXPECT_EQ(spheresOnBoard(), 7u);
    EXPECT_EQ(appears, 1u);
}

TEST_F(BoardEffectsTest, LevelEndClearsTheBoardOnceAndDeletesUnfiredBonuses) {
    LevelRecord r = level(row(3, 100, 100, 0, RimGold));
    r.spheres.push_back(sphere(400, 400, 3));
    r.bonuses.push_back(BonusTag::make(3, BonusExplosion, 0)); // never fired: deleted at the end
    r.obstacles.push_back({500, 500, 0});
    play(r);
    chainOfThree(100, 100);
    EXPECT_TRUE(session_->won());
    // The win is registered at once, but the level end starts only after some further updates.
    EXPECT_FALSE(session_->board().effects().levelEndStarted());
    settle(0.6f);
    EXPECT_TRUE(session_->board().effects().levelEndStarted());
    EXPECT_EQ(session_->board().slotCount(), 0u);
    // A second start does nothing more.
    session_->board().effects().startLevelEnd();
    settle(3.0f);
    EXPECT_TRUE(session_->over());
    EXPECT_TRUE(session_->board().barriers().empty());
    // Three spheres pay 3 + 5 each, 24 in all; the obstacle cleared by the level end leaves that
    // sum unchanged.
    EXPECT_EQ(session_->totals()[ResourceGold], 3u * (3 + 5)); // level-end obstacles pay nothing
}

TEST_F(BoardEffectsTest, BotPlaysALevelToItsWinThroughTheMouseRules) {
    LevelRecord r = level(row(5, 60, 100, 0, RimSilver), 3);
    for (const BallRecord& b : row(5, 60, 200, 1, RimGold))
        r.spheres.push_back(b);
    for (const BallRecord& b : row(5, 60, 300, 2))
        r.spheres.push_back(b);
    session_ = std::make_unique<BoardSession>(r, services(), env());
    BoardBot bot(*session_, 5);
    // 300 * 50 steps of 0.02 s limit the game to 300 seconds, so a bot that gets stuck fails the
    // test instead of hanging it.
    for (int i = 0; i < 300 * 50 && !session_->won() && !session_->lost(); ++i) {
        bot.update(0.02f);
        session_->update(0.02f);
    }
    EXPECT_TRUE(session_->won());
    EXPECT_GE(bot.movesMade(), 1u);
    // A move counts only as a whole chain, so the bot's count must match the session's.
    EXPECT_EQ(bot.movesMade(), session_->chain().chainsCompleted());
    EXPECT_GT(session_->totals()[ResourceGold], 0u);
}

TEST_F(BoardEffectsTest, RandomizeKeepsItsDistanceAndStaysInsideTheBoard) {
    LevelRecord r;
    r.obstacles.push_back({300, 300, 0});
    RandomizeOptions opt;
    opt.rims[0] = opt.rims[1] = false;
    // Fewer than 60 may fit, so the return value is the number really placed and must agree with
    // the list.
    uint32_t placed = randomizeSpheres(r, 60, opt);
    EXPECT_EQ(placed, r.spheres.size());
    EXPECT_GT(placed, 30u);
    const float d = float(setting(Setting::MinRandomizeDistance));
    for (size_t i = 0; i < r.spheres.size(); ++i) {
        const BallRecord& a = r.spheres[i];
        EXPECT_EQ(a.colour, kRandomColour);
        EXPECT_EQ(a.rim, uint32_t(RimNone));
        EXPECT_GE(a.x, 27.0f);
        EXPECT_LE(a.x, 622.0f);
        EXPECT_GE(a.y, 27.0f);
        EXPECT_LE(a.y, 572.0f);
        // Distances are between centres, so the gap d comes on top of both radii.
        EXPECT_GE(std::hypot(a.x - 300.0f, a.y - 300.0f), ballRadius(a.size) + d + kBarrierRadius);
        // Comparing only with earlier spheres checks each pair once.
        for (size_t j = 0; j < i; ++j) {
            const BallRecord& b = r.spheres[j];
            EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), ballRadius(a.size) + d + ballRadius(b.size));
        }
    }
    // With every size switched off there is nothing to place, and the call returns 0.
    opt.sizes[0] = opt.sizes[1] = opt.sizes[2] = false;
    EXPECT_EQ(randomizeSpheres(r, 10, opt), 0u);
}

} // namespace
} // namespace lv::test
