// An idle frame of the board allocates nothing: counted by replacing the global
// allocation functions of this test program.
#include "BoardTestSupport.h"

#include "board/BoardCanvas.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

// The replacements pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// The address checker brings its own allocator; counting is left to normal builds.
#ifndef __SANITIZE_ADDRESS__
void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

#endif

namespace lv::test {
namespace {

class IdleFrameTest : public BoardTest {};

TEST_F(IdleFrameTest, BoardUpdateAndDrawAllocateNothing) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "allocation counting needs the normal allocator";
#endif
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
    // The counter sees allocations at all.
    counting = true;
    std::vector<int>* probe = new std::vector<int>(4);
    counting = false;
    delete probe;
    ASSERT_GE(allocations.load(), 1);
    allocations = 0;
    counting = true;
    for (int i = 0; i < 140; ++i) {
        session_->update(1.0f / 70.0f);
        session_->draw(canvas);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(canvas.sprites, 0u);
}

} // namespace
} // namespace lv::test
