// An idle frame of the board allocates nothing: counted by replacing the global
// allocation functions of this test program.
#include "BoardTestSupport.h"
#include "support/AllocationCounter.h"

#include "board/BoardCanvas.h"

#include <vector>

namespace lv::test {
namespace {

class IdleFrameTest : public BoardTest {};

TEST_F(IdleFrameTest, BoardUpdateAndDrawAllocateNothing) {
    std::vector<BallRecord> s;
    for (uint32_t j = 0; j < 6; ++j)
        for (uint32_t i = 0; i < 10; ++i)
            s.push_back(sphere(40.0f + 60.0f * float(i), 40.0f + 80.0f * float(j), (i + j) % 5, (i + j) % 3));
    LevelRecord r = level(s);
    r.freezeTime = 30;
    r.bonuses.push_back(BonusTag::make(7, BonusTime, 0));
    r.obstacles.push_back({70, 80, 0});
    play(r);
    click(s[0].x, s[0].y); // a chain of one with its candidate lines
    NullBoardCanvas canvas;
    settle(1.0f);
    {
        // The counter sees allocations at all.
        const AllocationCounter probeCounter;
        delete new std::vector<int>(4);
        ASSERT_GE(probeCounter.count(), 1);
    }
    const AllocationCounter counter;
    for (int i = 0; i < 140; ++i) {
        session_->update(1.0f / 70.0f);
        session_->draw(canvas);
    }
    EXPECT_EQ(counter.count(), 0);
    EXPECT_GT(canvas.sprites, 0u);
}

} // namespace
} // namespace lv::test
