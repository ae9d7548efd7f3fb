// The move finder, the shuffle check and the re-deal.
#include "BoardTestSupport.h"

#include "board/Bonus.h"
#include "board/GameEntity.h"
#include "board/MoveFinder.h"
#include "platform/Log.h"

#include <set>

namespace lv::test {
namespace {

// Builds small boards whose possible moves are known in advance and checks what the move finder
// and the shuffle do with them. play() starts a session, the moves functions work on its board,
// and settle() lets time pass so that delayed work such as a shuffle or a respawn can finish.
// Board state must be read on the right side of settle(), because a shuffle empties the slots
// first and fills them later.
class MoveFinderTest : public BoardTest {};

TEST_F(MoveFinderTest, TwoSpheresHaveNoMoveAndTheCheckShuffles) {
    // The log below counts three balls although two are listed here; the helpers around the list
    // account for the third.
    BoardSession& game = play(unwinnable(level({sphere(100, 100, 0), sphere(160, 100, 0)})));
    LogCapture log;
    std::vector<ChainLink> chain;
    EXPECT_FALSE(moves::findRandomMove(chain, game.board(), 4));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              u"SceneManager::findRandomMove() - desiredChainLength(4) exceeds total number of balls (3)");
    // Cleared so that the next check proves existsMoveOfThree() stays silent on the same small
    // board.
    log.clear();
    EXPECT_FALSE(moves::existsMoveOfThree(game.board()));
    EXPECT_TRUE(log.lines().empty());
    // Nothing here starts a shuffle by hand: the board's own check has to find the missing move
    // while this time passes, and do so once.
    settle(8.5f);
    EXPECT_EQ(game.shuffles(), 1u);
}

TEST_F(MoveFinderTest, TheOnlyMoveIsAlwaysFound) {
    // One line of three of colour 0 among spheres of distinct colours.
    std::vector<BallRecord> s = row(3, 100, 100, 0);
    for (uint32_t c = 1; c < 7; ++c)
        s.push_back(sphere(60.0f + 80.0f * float(c), 400, c));
    BoardSession& game = play(level(s));
    // A set, because the finder may return the three links in any order. The search is random, so
    // it is repeated twenty times.
    std::set<Ball*> expected{game.board().ball(0), game.board().ball(1), game.board().ball(2)};
    for (int i = 0; i < 20; ++i) {
        std::vector<ChainLink> chain;
        ASSERT_TRUE(moves::findRandomMove(chain, game.board(), 3));
        ASSERT_EQ(chain.size(), 3u);
        std::set<Ball*> got;
        for (const ChainLink& l : chain)
            got.insert(l.ball);
        EXPECT_EQ(got, expected);
    }
    EXPECT_TRUE(moves::existsMoveOfThree(game.board()));
}

TEST_F(MoveFinderTest, ShuffleChangesOnlyColoursAndKeepsCountsRight) {
    std::vector<BallRecord> s;
    // Twelve spheres over seven colours: 0 to 4 appear twice, 5 and 6 once. Rim and size vary too,
    // so a swap that lost them would show.
    for (uint32_t i = 0; i < 12; ++i)
        s.push_back(sphere(60.0f + 45.0f * float(i), 100.0f + 70.0f * float(i % 3), i % 7, i % 3, i % 3));
    LevelRecord r = level(s);
    r.bonuses.push_back(BonusTag::make(4, BonusTime, 0));
    r.bonuses.push_back(BonusTag::make(7, BonusBoost, 5000));
    r.frozen.push_back(5);
    BoardSession& game = play(r);
    SceneManager& b = game.board();
    float lifeBefore = b.ball(7)->bonus()->lifetime();
    moves::startShuffle(b);
    EXPECT_EQ(b.ball(0), nullptr); // no sphere is in a slot until the new ones appear
    // The slots are all null at this moment, and the search has to cope with that and report no
    // move.
    EXPECT_FALSE(moves::existsMoveOfThree(b));
    settle(2.0f);
    // Counted afresh from the spheres, to compare with the tally the board keeps by itself through
    // the swap.
    uint32_t counts[kColourSlots] = {};
    for (uint32_t i = 0; i < s.size(); ++i) {
        Ball* ball = b.ball(i);
        ASSERT_NE(ball, nullptr);
        ++counts[ball->colour()];
        EXPECT_EQ(ball->rim(), s[i].rim);
        EXPECT_EQ(ball->size(), s[i].size);
        EXPECT_EQ(ball->frozen(), i == 5);
    }
    for (uint32_t c = 0; c < kColourSlots; ++c)
        EXPECT_EQ(b.colourAlive(c), counts[c]);
    EXPECT_EQ(b.frozenCount(), 1u);
    ASSERT_NE(b.ball(4)->bonus(), nullptr);
    // This bonus was made with a lifetime of 0, which reads back as kForever and must not become a
    // finite time in the move.
    EXPECT_EQ(b.ball(4)->bonus()->lifetime(), kForever);
    ASSERT_NE(b.ball(7)->bonus(), nullptr);
    EXPECT_EQ(b.ball(7)->bonus()->kind(), BonusBoost);
    // The remaining lifetime moved over; it runs again once the new sphere is in its slot.
    EXPECT_LT(b.ball(7)->bonus()->lifetime(), lifeBefore - 1.0f);
    // Of the 2.0 settled, more than 1.0 but less than 2.0 is used up, because the clock stands
    // still during the swap.
    EXPECT_GT(b.ball(7)->bonus()->lifetime(), lifeBefore - 2.0f);
    EXPECT_FALSE(b.effects().hasEffect(effect::kShuffle)); // the container has gone
}

TEST_F(MoveFinderTest, BoardIsBusyWhileSpheresRespawn) {
    BoardSession& game = play(unwinnable(level(row(3, 100, 100, 0))));
    EXPECT_FALSE(game.board().effects().isBusy());
    click(100, 100);
    click(160, 100);
    click(220, 100);
    // The repeated click on the last sphere closes the chain, and the board is busy from then
    // until the new spheres are in.
    click(220, 100);
    EXPECT_TRUE(game.board().effects().isBusy());
    settle(2.0f);
    EXPECT_FALSE(game.board().effects().isBusy());
}

} // namespace
} // namespace lv::test
