// The drawn-cursor demonstrations: the three-hit obstacle lesson, and what a shuffle
// does to a shown chain.
#include "TutorialTestSupport.h"

#include "board/Barrier.h"
#include "board/MoveFinder.h"
#include "tutorial/Tutorial_DragNDrop.h"
#include "tutorial/Tutorial_Obstacle3x.h"

namespace lv::test {
namespace {

using namespace tutorial_class;

// Fixture for lessons that show a chain with a drawn cursor. Its settings give the obstacle lesson
// one point for the obstacle and three for the chain's spheres, and obstacleLevel() builds a board
// that matches them, so the two must change together.
class Demonstration : public TutorialTest {
protected:
    Demonstration() {
        settings_.readText(u"Obstacle3 = \"325 310\"\nObstacle3Sphere1 = \"235 250\"\n"
                           u"Obstacle3Sphere2 = \"325 225\"\nObstacle3Sphere3 = \"415 250\"\n");
    }
    // The first three spheres share colour 0 and stand exactly on the Obstacle3Sphere points. The
    // obstacle at (330, 318) is about 9 px from the configured (325, 310); the one at (560, 100)
    // is over 300 px away.
    static LevelRecord obstacleLevel() {
        LevelRecord r =
            level({sphere(235, 250, 0, RimGold), sphere(325, 225, 0, RimGold), sphere(415, 250, 0, RimGold),
                   sphere(100, 500, 1, RimGold), sphere(160, 500, 1), sphere(220, 500, 1)});
        r.obstacles = {{330, 318, 0}, {560, 100, 0}};
        return r;
    }
};

TEST_F(Demonstration, ObstacleLessonPointsAtTheNearOneShowsItsChainEndsOnDamage) {
    LogCapture log;
    play(obstacleLevel(), 12);
    ASSERT_EQ(currentId(), Obstacle3x);
    EXPECT_TRUE(tutorials_.flags().obstacle3Seen);
    EXPECT_EQ(view_.key(), u"Obstacle3Hint");
    const auto* lesson = static_cast<const Tutorial_Obstacle3x*>(tutorials_.current());
    // 330 is the obstacle's own x; the configured point would give 325.
    EXPECT_FLOAT_EQ(lesson->window().targetX(), 330.0f) << "the obstacle within 15 px of the point";
    run(0.5f);
    EXPECT_TRUE(lesson->demonstrating());
    EXPECT_TRUE(view_.cursor);
    for (const std::u16string& l : log.lines())
        EXPECT_NE(l.rfind(u"Tutorial", 0), 0u) << toUtf8(l);
    // The player builds the shown chain; its wave damages the obstacle.
    session_->click(235, 250);
    session_->click(325, 225);
    session_->click(415, 250);
    // The last sphere is clicked a second time to finish the chain; the count below confirms it
    // before the lesson's end is checked.
    session_->click(415, 250);
    ASSERT_EQ(session_->chain().chainsCompleted(), 1u);
    run(0.05f);
    EXPECT_EQ(tutorials_.current(), nullptr);
    EXPECT_FALSE(view_.shown);
    EXPECT_FALSE(view_.cursor);
}

TEST_F(Demonstration, ObstacleLessonWithoutItsPointsFallsBackOrEnds) {
    LevelRecord r = obstacleLevel();
    r.obstacles = {{560, 100, 0}}; // none near the point: the first obstacle
    LogCapture log;
    play(r, 12);
    ASSERT_EQ(currentId(), Obstacle3x);
    // The window aims at the only obstacle left, although it lies far outside the 15 px, and the
    // log reports the failed lookup.
    EXPECT_FLOAT_EQ(static_cast<const Tutorial_SimpleHint*>(tutorials_.current())->window().targetX(),
                    560.0f);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0],
              u"Tutorial_Obstacle3 - param Obstacle3 is not found or no barrier found at given position");
    // No obstacle at all.
    tutorials_.onLevelLeave();
    r.obstacles.clear();
    play(r, 13);
    // Capturing starts after play(), so the first line comes from the request and not from the
    // level's start.
    LogCapture log2;
    tutorials_.request(Obstacle3x);
    ASSERT_FALSE(log2.lines().empty());
    EXPECT_EQ(log2.lines()[0], u"Tutorial_Obstacle3 - no barriers found");
    run(0.05f);
    EXPECT_EQ(tutorials_.current(), nullptr);
}

TEST_F(Demonstration, ShuffleEndsTheMoveTipAndRedealsTheDragDemonstration) {
    play(rowLevel(6, 100, 100, 0), 4);
    run(float(setting(Setting::MoveTipTime)));
    ASSERT_EQ(currentId(), MoveTip);
    moves::startShuffle(session_->board());
    run(0.05f);
    // Only the tip has to be gone; another tutorial may have taken its place.
    EXPECT_NE(currentId(), MoveTip);

    tutorials_.onLevelLeave();
    play(rowLevel(6, 100, 100, 0), 4);
    tutorials_.request(DragNDrop);
    run(0.1f);
    const auto* drag = static_cast<const Tutorial_DragNDrop*>(tutorials_.current());
    ASSERT_TRUE(drag->demonstrating());
    // All one colour, so the shuffle's new colours still leave chains of four.
    session_->board().setColourCount(1);
    moves::startShuffle(session_->board());
    // Long enough for the lesson to notice the shuffle, too short for it to show a new chain.
    run(0.02f);
    EXPECT_FALSE(drag->demonstrating());
    EXPECT_FALSE(view_.cursor);
    run(3.0f);
    // The lesson itself outlives the shuffle: the same object is still current and has started a
    // new demonstration.
    ASSERT_EQ(tutorials_.current(), drag);
    EXPECT_TRUE(drag->demonstrating());
    EXPECT_TRUE(view_.cursor);
    EXPECT_EQ(view_.key(), u"DragHint");
}

} // namespace
} // namespace lv::test
