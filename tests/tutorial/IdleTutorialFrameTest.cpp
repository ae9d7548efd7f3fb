// Frames with a hint, the drag demonstration or the move tip showing allocate nothing.
#include "TutorialTestSupport.h"
#include "support/AllocationCounter.h"

#include "board/BoardCanvas.h"

namespace lv::test {
namespace {

TEST_F(TutorialTest, ShowingTutorialFramesAllocateNothing) {
    play(rowLevel(5, 100, 100, 0));
    NullBoardCanvas canvas;
    auto frames = [&] {
        const AllocationCounter counter;
        for (int i = 0; i < 140; ++i) {
            session_->update(1.0f / 70.0f);
            tutorials_.update(1.0f / 70.0f);
            tutorials_.draw(canvas);
        }
        return counter.count();
    };
    tutorials_.request(tutorial_class::Gold); // a hint with its swaying arrow
    run(0.1f);
    ASSERT_TRUE(view_.shown);
    EXPECT_EQ(frames(), 0);
    tutorials_.onLevelLeave();
    play(rowLevel(5, 100, 100, 0), 3);
    tutorials_.request(tutorial_class::DragNDrop); // the cursor along a chain of four
    run(0.5f);
    ASSERT_TRUE(view_.cursor);
    EXPECT_EQ(frames(), 0);
    tutorials_.onLevelLeave();
    play(rowLevel(5, 100, 100, 0), 3);
    run(float(setting(Setting::MoveTipTime)));
    ASSERT_EQ(currentId(), tutorial_class::MoveTip);
    const uint32_t before = canvas.sprites;
    EXPECT_EQ(frames(), 0);
    EXPECT_GT(canvas.sprites, before);
}

} // namespace
} // namespace lv::test
