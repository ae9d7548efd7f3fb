// Tasks driven by a stepped clock: their lengths, the rows and directions they face,
// the turns the queue inserts, and a route that never ends a frame.
#include "LandTestSupport.h"
#include "land/DwellerAITasks.h"

namespace lv::test {
namespace {

TEST(Compass, RowsOfFourRowAnimationsAreTruncatedAndClamped) {
    struct Case {
        uint32_t direction, rows, row;
    };
    // Four rows stand for directions 1, 3, 5 and 7, so the row is (direction - 1) / 2 cut down: 5
    // gives 2, and 2 gives 0 rather than 1. Direction 0 would fall before the first row and is
    // clamped to it. Direction 8 counts as 0, with four rows as with eight.
    const Case cases[] = {
        {0, 4, 0}, {1, 4, 0}, {2, 4, 0}, {3, 4, 1}, {5, 4, 2}, {7, 4, 3},
        {8, 4, 0}, {6, 8, 6}, {8, 8, 0}, {7, 2, 1}, {3, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowForDirection(c.direction, c.rows), c.row) << c.direction << " of " << c.rows;
    }
}

// With y growing downwards, 0 is down, 2 right, 4 up and 6 left. Length does not matter, and a
// slanted vector goes to the nearest of the eight: (3, 2) lies about 56 degrees from down, nearer
// to 45 than to 90, hence 1. The compass is a ring, so 7 and 0 are neighbours while 6 and 0 are
// two steps apart.
TEST(Compass, DirectionOfAVector) {
    EXPECT_EQ(directionOf(0, 1), 0u);
    EXPECT_EQ(directionOf(1, 0), 2u);
    EXPECT_EQ(directionOf(0, -5), 4u);
    EXPECT_EQ(directionOf(-3, 0), 6u);
    EXPECT_EQ(directionOf(3, 2), 1u);
    EXPECT_EQ(directionOf(0, 0), kNoDirection);
    EXPECT_TRUE(directionsAdjacent(7, 0));
    EXPECT_FALSE(directionsAdjacent(6, 0));
}

class TaskTest : public LandTest {};

TEST_F(TaskTest, StayThenWaveFollowEachOtherOnTheClock) {
    makeLand();
    route(u"Troll", u"Route { SetPosition(100 200 1) Stay(2 0) Wave(1) }");
    Dweller* troll = land().addDweller(KindTroll);
    ASSERT_NE(troll, nullptr);
    // SetPosition takes no time: it is already done when addDweller() returns, and Stay is the
    // current task before any update.
    EXPECT_EQ(troll->x(), 100.0f);
    ASSERT_NE(troll->currentTask(), nullptr);
    EXPECT_EQ(troll->currentTask()->name(), u"Stay");
    // Row 0 of the four-row Stay faces direction 1.
    EXPECT_EQ(troll->facing(), 1u);
    EXPECT_EQ(troll->currentRow(), 0u);
    run(1.5f, 0.1f); // two plays of eight frames at 0.1 s last 1.6 s
    EXPECT_EQ(troll->currentTask()->name(), u"Stay");
    // At 1.7 s the 1.6 s of Stay are over. The single Wave lasts 0.8 s more, to 2.4 s, so the next
    // run, ending at 2.5 s, finds the route at its start again.
    run(0.2f, 0.1f);
    EXPECT_EQ(troll->currentTask()->name(), u"Wave");
    EXPECT_EQ(troll->facing(), 0u);
    run(0.8f, 0.1f);
    // The route loops: placed and standing again.
    EXPECT_EQ(troll->currentTask()->name(), u"Stay");
}

TEST_F(TaskTest, PathFacesEachSegment) {
    makeLand();
    route(u"Troll", u"Walk { 100 100 300 100 300 300 }\nRoute { SetPosition(100 100 2) Walk }");
    Dweller* troll = land().addDweller(KindTroll);
    ASSERT_NE(troll, nullptr);
    EXPECT_EQ(troll->currentTask()->name(), u"Path");
    land().update(0.1f);
    EXPECT_EQ(troll->facing(), 2u);
    EXPECT_EQ(troll->currentRow(), 2u);
    EXPECT_NEAR(troll->x(), 105.0f, 0.01f); // 50 pixels per second
    // The time is now 4.1 s, which at 50 pixels per second makes 205 pixels: the corner at 200 has
    // just been passed and the second segment has begun.
    run(4.0f, 0.1f);
    EXPECT_EQ(troll->facing(), 0u);
    EXPECT_EQ(troll->currentRow(), 0u);
    EXPECT_NEAR(troll->y(), 105.0f, 0.6f); // 200 pixels along x, then 5 down
}

TEST_F(TaskTest, ZeroLengthSegmentKeepsTheFacing) {
    makeLand();
    route(u"Troll", u"Route { Stay(100 0) }");
    Dweller* troll = land().addDweller(KindTroll);
    // The route's Stay is cleared so that it cannot change the facing; the path is then driven by
    // hand and never enters the queue.
    troll->clearTasks();
    troll->setPosition(100, 100);
    troll->face(6);
    DwellerAITask_Path path(troll, {{100, 100}, {100, 100}, {100, 100}});
    EXPECT_EQ(path.startDirection(), kNoDirection);
    ASSERT_TRUE(path.start());
    // No direction at all: still facing 6, in row 6 of the eight-row Walk.
    EXPECT_EQ(troll->facing(), 6u);
    EXPECT_EQ(troll->currentRow(), 6u);
    // With no distance to cover, the first update already reports the end.
    EXPECT_FALSE(path.update(0.1f));
    EXPECT_EQ(troll->facing(), 6u);
}

TEST_F(TaskTest, QueueInsertsTurnsOnlyBetweenDirectionsThatAreNotNeighbours) {
    makeLand();
    route(u"Troll", u"Route { Stay(100 0) }");
    Dweller* troll = land().addDweller(KindTroll);
    troll->clearTasks();
    troll->face(7);
    auto wait0 = std::make_unique<DwellerAITask_Wait>(troll);
    // The second argument is the direction to face while waiting.
    wait0->setArguments({500, 0}, u"Troll");
    troll->queueTask(*wait0);
    EXPECT_EQ(troll->queuedTasks(), 1u); // 7 and 0 are neighbours
    auto wait4 = std::make_unique<DwellerAITask_Wait>(troll);
    wait4->setArguments({500, 4}, u"Troll");
    troll->queueTask(*wait4);
    // The turn is judged from the end of the queue, not from where the Troll faces now: wait0 will
    // leave it at 0, and 4 is not next to that. The three are wait0, the inserted turn and wait4.
    EXPECT_EQ(troll->queuedTasks(), 3u); // 0 to 4: a turn goes first
    // The queue only refers to wait0 and wait4, so it is emptied before they go out of scope.
    troll->clearTasks();
}

// A task of a fixed number of frames that reports its own end.
class CountedTask final : public DwellerAITask {
public:
    // The flag is held by reference and written in the destructor, so it must outlive the task.
    CountedTask(Dweller* owner, int frames, bool& destroyed)
        : DwellerAITask(owner), frames_(frames), destroyed_(destroyed) {}
    ~CountedTask() override { destroyed_ = true; }
    bool start() override { return true; }
    // Returns false on the update that uses up the last frame: with 2 frames the first call leaves
    // 1 and goes on, the second leaves 0 and ends.
    bool update(float) override { return --frames_ > 0; }
    std::u16string name() const override { return u"Counted"; }
    void onFinished() override { ++finished; }
    int finished = 0;

private:
    int frames_;
    bool& destroyed_;
};

// What the queue is handed it destroys once the task has finished or is cleared away;
// a task it only refers to stays with its owner, finished or not.
TEST_F(TaskTest, TheQueueDestroysTheTasksItWasHandedAndOnlyThose) {
    makeLand();
    route(u"Troll", u"Route { Stay(100 0) }");
    Dweller* troll = land().addDweller(KindTroll);
    troll->clearTasks();
    // Declared before kept, because kept writes to its flag when it is destroyed at the end of the
    // test.
    bool ownedGone = false, keptGone = false, clearedGone = false;
    CountedTask kept(troll, 2, keptGone);
    troll->queueTask(std::make_unique<CountedTask>(troll, 2, ownedGone));
    troll->queueTask(kept);
    troll->queueTask(std::make_unique<CountedTask>(troll, 5, clearedGone));
    ASSERT_EQ(troll->queuedTasks(), 3u);
    troll->updateTasks(0.1f); // the first task starts
    troll->updateTasks(0.1f); // and ends
    EXPECT_TRUE(ownedGone);
    // The next task becomes current in the same update that ended the one before.
    EXPECT_EQ(troll->currentTask(), &kept);
    troll->updateTasks(0.1f);
    troll->updateTasks(0.1f);
    EXPECT_EQ(kept.finished, 1);
    EXPECT_FALSE(keptGone);
    // The third task has 5 frames and is not finished, so only clearTasks() can be what destroys
    // it below.
    ASSERT_EQ(troll->queuedTasks(), 1u);
    EXPECT_FALSE(clearedGone);
    troll->clearTasks();
    EXPECT_TRUE(clearedGone);
    EXPECT_FALSE(keptGone);
}

TEST_F(TaskTest, TurnTakesTheShorterWayThroughTheWalkRows) {
    makeLand();
    route(u"Troll", u"Route { Stay(100 0) }");
    Dweller* troll = land().addDweller(KindTroll);
    troll->clearTasks();
    DwellerAITask_Rotate turn(troll, 1, 6); // 1 → 0 → 7 → 6
    // start() already takes the first step, from 1 to 0. Going the other way, through 2, 3, 4 and
    // 5, would take five steps instead of three.
    ASSERT_TRUE(turn.start());
    EXPECT_EQ(troll->facing(), 0u);
    EXPECT_FLOAT_EQ(turn.timeEstimate(), 0.3f);
    // Two updates of 0.16 s make 0.32 s, just over the estimate of 0.3 s, so the second one ends
    // the turn.
    EXPECT_TRUE(turn.update(0.16f));
    EXPECT_EQ(troll->facing(), 7u);
    EXPECT_FALSE(turn.update(0.16f));
    EXPECT_EQ(troll->facing(), 6u);
}

TEST_F(TaskTest, WaveWithoutWaveOrWalkIsDroppedAndTheRouteGoesOn) {
    ini_ += characterBlock(u"Fisher", u"Stay { FPS 10 }");
    makeLand();
    route(u"Fisher", u"Route { Wave(1) Stay(1 0) }");
    // The capture has to be in place before addDweller(), which already tries the Wave, drops it
    // and moves on to Stay.
    LogCapture log;
    Dweller* fisher = land().addDweller(KindFisher);
    ASSERT_NE(fisher, nullptr);
    bool logged = false;
    for (const auto& l : log.lines())
        logged = logged || l == u"Fisher Wave - no wave or walk animation";
    EXPECT_TRUE(logged);
    EXPECT_EQ(fisher->currentTask()->name(), u"Stay");
}

TEST_F(TaskTest, RouteOfInstantTasksDoesNotSpinForever) {
    makeLand();
    route(u"Troll", u"Route { SetPosition(10 10 0) StartSilence() EndSilence() }");
    Dweller* troll = land().addDweller(KindTroll);
    ASSERT_NE(troll, nullptr);
    run(0.2f); // returns: each frame takes a bounded number of tasks
    EXPECT_EQ(troll->x(), 10.0f);
    // A frame may stop between StartSilence and EndSilence, which leaves busy at 1. A higher value
    // would mean that the passes through the route pile up.
    EXPECT_LE(troll->busy, 1);
}

TEST_F(TaskTest, SilenceAndDisappearKeepCharactersOutOfConversations) {
    makeLand();
    route(u"Troll", u"Route { StartSilence() Stay(100 0) }");
    route(u"Knight", u"Route { Stay(100 0) }");
    Dweller* troll = land().addDweller(KindTroll);
    Dweller* knight = land().addDweller(KindKnight);
    // 41 pixels apart on a diagonal: they would talk if the Troll were not silent.
    troll->setPosition(100, 100);
    knight->setPosition(124.6f, 132.8f);
    run(0.5f);
    EXPECT_GT(troll->conversationTimer, 0.0f);
    EXPECT_GT(knight->conversationTimer, 0.0f);
    // StartSilence raises busy, and it stays raised through the Stay because this route has no
    // EndSilence.
    EXPECT_EQ(troll->busy, 1);
}

TEST_F(TaskTest, MageBadLuckSendsEveryUnforcedTeleportIntoTheLake) {
    ini_ = landIni(u"MageBadLuck 100");
    makeLand();
    route(u"Mage", u"Route { SetPosition(500 300 0) Teleport(600 300) Stay(100 0) }");
    Dweller* mage = land().addDweller(KindMage);
    ASSERT_NE(mage, nullptr);
    bool fell = false;
    // Stops at the first sight of the fall, within 5 s at most, so that the position below is read
    // while the Mage is falling.
    for (int i = 0; i < 100 && !fell; ++i) {
        land().update(0.05f);
        fell = mage->currentTask() && mage->currentTask()->name() == u"Fall";
    }
    EXPECT_TRUE(fell);
    // Neither the start at 500 nor the target at 600: the fall puts the Mage at its own place.
    EXPECT_FLOAT_EQ(mage->x(), 213.0f);
    // Long enough for the fall to end. The route then goes on with its Stay, and ySorted has to be
    // on again.
    run(6.0f);
    EXPECT_EQ(mage->currentTask()->name(), u"Stay");
    EXPECT_TRUE(mage->ySorted);
}

TEST_F(TaskTest, StoryVisitorNeverFalls) {
    ini_ = landIni(u"MageBadLuck 100");
    makeLand();
    routes_[u"system\\waypoints\\MageDay1_waypoints.txt"] =
        u"Route { SetPosition(500 300 0) Teleport(600 300) Stay(100 0) }";
    // The suffix "Day1" selects the MageDay1 route and makes this Mage a story visitor. The bad
    // luck is the same 100 as in the test above, yet the teleport ends on its target at 600.
    Dweller* mage = land().addDweller(KindMage, u"Day1");
    ASSERT_NE(mage, nullptr);
    run(3.0f);
    EXPECT_EQ(mage->currentTask()->name(), u"Stay");
    EXPECT_FLOAT_EQ(mage->x(), 600.0f);
}

} // namespace
} // namespace lv::test
