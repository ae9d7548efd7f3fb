// Which spheres can ever be joined, and the link test on hand-placed boards.
#include "BoardTestSupport.h"

#include "board/Barrier.h"
#include "board/Bonus.h"
#include "board/ChainRules.h"

namespace lv::test {
namespace {

// Loads small boards with spheres and obstacles at exact pixel positions and checks two layers
// that decide a join: the graph stored at load time, and the chain rules applied to the spheres as
// they are now. A pair needs no matching colours to be in the graph, so a stored link is not yet
// permission to connect. Most boards go through the editor load and live in scene_, which the next
// edit replaces; tests that need clicks or a drawn colour start a play session instead. Slot
// numbers follow the order of the spheres in the record.
class LinkGraphTest : public BoardTest {
protected:
    // The returned reference is into scene_, so it stays usable until the next call, which
    // destroys the old scene.
    SceneManager& edit(const LevelRecord& r) {
        scene_ = std::make_unique<SceneManager>(services(), env());
        scene_->loadForEdit(r);
        return *scene_;
    }
    bool linked(const SceneManager& s, uint32_t a, uint32_t b) { return s.linkBetween(a, b) != nullptr; }
    // Rebuilds a chain by passing its spheres through the rule in order, then returns the verdict
    // on the final step to the target slot. A refused step inside the prefix is reported as a test
    // failure, so a false result speaks about the last step. chainSlots must not be empty, because
    // the last sphere is read from the chain.
    bool canLink(SceneManager& s, std::vector<uint32_t> chainSlots, uint32_t to) {
        std::vector<ChainLink> chain;
        for (uint32_t slot : chainSlots) {
            ChainLink l;
            if (!chain.empty()) {
                EXPECT_TRUE(chain::canLink(s, chain, nullptr, *chain.back().ball, *s.ball(slot), l));
            }
            // The sphere is stored after the rule has filled in the rest of the link. The first
            // link has no predecessor and keeps its defaults.
            l.ball = s.ball(slot);
            chain.push_back(l);
        }
        ChainLink out;
        return chain::canLink(s, chain, nullptr, *chain.back().ball, *s.ball(to), out);
    }
    std::unique_ptr<SceneManager> scene_;
};

TEST_F(LinkGraphTest, MiddleSphereBlocksTheOuterPairNeighboursSortByDistance) {
    // 0 and 2 see each other only through 1; 3 sits off to the side.
    SceneManager& s =
        edit(level({sphere(100, 100, 0), sphere(160, 100, 0), sphere(220, 100, 0), sphere(100, 200, 0)}));
    EXPECT_TRUE(linked(s, 0, 1));
    EXPECT_TRUE(linked(s, 1, 2));
    EXPECT_FALSE(linked(s, 0, 2));
    EXPECT_FALSE(linked(s, 2, 0));
    EXPECT_TRUE(linked(s, 0, 3));
    // Checked with ASSERT because the next lines index both entries.
    ASSERT_EQ(s.neighbours(0).size(), 2u);
    EXPECT_EQ(s.neighbours(0)[0].slot, 1u); // 60 px before 100 px
    EXPECT_EQ(s.neighbours(0)[1].slot, 3u);
    // Masks are transposed for the reverse direction.
    const LinkEntry* ab = s.linkBetween(0, 1);
    const LinkEntry* ba = s.linkBetween(1, 0);
    // Bit q in row p one way must equal bit p in row q the other way, for 16 by 16 pairs.
    for (uint32_t p = 0; p < 16; ++p)
        for (uint32_t q = 0; q < 16; ++q)
            EXPECT_EQ(bool(ab->mask[p] & (1u << q)), bool(ba->mask[q] & (1u << p)));
}

TEST_F(LinkGraphTest, IndestructibleObstacleBlocksBreakableOnesGoToTheLinkTest) {
    // The obstacle at x 175 is exactly halfway between 100 and 250, on the centre line.
    LevelRecord r = level({sphere(100, 100, 0), sphere(250, 100, 0)});
    r.invObstacles.push_back({175, 100});
    EXPECT_FALSE(linked(edit(r), 0, 1));

    LevelRecord o = level({sphere(100, 100, 0), sphere(250, 100, 0)});
    o.obstacles.push_back({175, 100, 0});
    SceneManager& s = edit(o);
    // A breakable obstacle leaves the graph link in place, and the refusal comes from the chain
    // rule.
    EXPECT_TRUE(linked(s, 0, 1));
    EXPECT_FALSE(canLink(s, {0}, 1));
    // Off the line the obstacle does not matter.
    s.barriers()[0]->moveBy(0, 100);
    // The same scene is asked again without a reload, so the rule must use the barrier's current
    // position.
    EXPECT_TRUE(canLink(s, {0}, 1));
}

TEST_F(LinkGraphTest, ObstacleBlocksTheCentreLineWithoutEasyConnection) {
    set(Setting::EasyConnection, 0);
    LevelRecord o = level({sphere(100, 100, 0), sphere(250, 100, 0)});
    o.obstacles.push_back({175, 125, 0}); // 25 px off the centre line, inside 15 + 15
    EXPECT_FALSE(canLink(edit(o), {0}, 1));
    // The record changed, not the loaded scene, so the board has to be loaded again.
    o.obstacles[0].y = 135; // 35 px off
    EXPECT_TRUE(canLink(edit(o), {0}, 1));
}

TEST_F(LinkGraphTest, ALineMayNotCrossTheChain) {
    // A bow tie: 0 top left, 1 bottom right, 2 top right, 3 bottom left; 2->3 would cross 0->1.
    set(Setting::EasyConnection, 0);
    SceneManager& s =
        edit(level({sphere(100, 100, 0), sphere(250, 250, 0), sphere(250, 100, 0), sphere(100, 250, 0)}));
    EXPECT_FALSE(canLink(s, {0, 1, 2}, 3));
    // Without the first line there is nothing to cross.
    EXPECT_TRUE(canLink(s, {1, 2}, 3));
}

TEST_F(LinkGraphTest, MagicSphereJoinsTwoColoursAndFrozenSpheresCannotBeLinked) {
    SceneManager& s = edit(level({sphere(100, 100, 1), sphere(160, 100, 4), sphere(220, 100, 2)}));
    // Colours 1 and 4 differ, so the plain sphere is refused before the bonus is attached.
    EXPECT_FALSE(canLink(s, {0}, 1));
    s.ball(1)->attachBonus(createBonus(*s.ball(1), BallBonusTag{BonusMagicSphere, 0}));
    EXPECT_TRUE(canLink(s, {0}, 1));
    // Past the magic sphere the chain goes on in colour 2 although it began in colour 1.
    EXPECT_TRUE(canLink(s, {0, 1}, 2));
    // Fully frozen: the freeze animation at its last frame.
    s.ball(2)->freezeNow();
    EXPECT_TRUE(s.ball(2)->isFullyFrozen());
    EXPECT_FALSE(canLink(s, {0, 1}, 2));
}

TEST_F(LinkGraphTest, CandidatesAreNearestFirstAndKeepApartWithEasyConnection) {
    // Three spheres around 0 in one colour, one of another colour.
    SceneManager& s = edit(level({sphere(300, 300, 0), sphere(380, 300, 0), sphere(300, 390, 0),
                                  sphere(200, 300, 5), sphere(300, 200, 0)}));
    // The search starts from the last sphere of a chain that holds just slot 0.
    std::vector<ChainLink> chain{ChainLink{0, 0, 0, 0, s.ball(0)}};
    std::vector<ChainLink> c;
    chain::findCandidates(s, chain, c);
    // Slots 1, 2 and 4 lie 80, 90 and 100 px away. Slot 3 is also at 100 px but has another
    // colour.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].ball, s.ball(1));
    EXPECT_EQ(c[1].ball, s.ball(2));
    EXPECT_EQ(c[2].ball, s.ball(4));
    // No two proposed lines may cross, so every pair is compared once.
    for (size_t i = 0; i < c.size(); ++i)
        for (size_t j = i + 1; j < c.size(); ++j)
            EXPECT_FALSE(chain::segmentsCross(c[i].fromX, c[i].fromY, c[i].toX, c[i].toY, c[j].fromX,
                                              c[j].fromY, c[j].toX, c[j].toY));
}

TEST_F(LinkGraphTest, GraphIsBuiltOncePerLoadSoACollectedSphereStillBlocks) {
    // A cross of spheres: slot 1 sits between 0 and 2, and also forms a vertical line of colour 1
    // with slots 3 and 4.
    LevelRecord r = level({sphere(100, 100, 0), sphere(160, 100, 1), sphere(220, 100, 0), sphere(160, 160, 1),
                           sphere(160, 40, 1)});
    BoardSession& game = play(r);
    EXPECT_FALSE(game.board().linkBetween(0, 2));
    // Collect the middle sphere with a chain of its colour.
    click(160, 40);
    click(160, 100);
    click(160, 160);
    // A second click on the last sphere completes the chain.
    click(160, 160);
    EXPECT_EQ(game.chain().chainsCompleted(), 1u);
    // The slot stays behind empty, so the other spheres keep their numbers during play.
    EXPECT_EQ(game.board().ball(1), nullptr);
    EXPECT_FALSE(game.board().linkBetween(0, 2));
}

TEST_F(LinkGraphTest, EditorKeepsPlaceholderColourAndPlayDrawsOne) {
    LevelRecord r = level({sphere(100, 100, kRandomColour), sphere(200, 100, 3)}, 4);
    SceneManager& s = edit(r);
    EXPECT_EQ(s.ball(0)->colour(), kRandomColour);
    EXPECT_EQ(s.colourAlive(kRandomColour), 1u); // counted in its own entry
    BoardSession& game = play(r);
    ASSERT_NE(game.board().ball(0), nullptr);
    EXPECT_LT(game.board().ball(0)->colour(), 4u);
    // The sum over the ordinary colours must account for both spheres, the drawn one included.
    uint32_t total = 0;
    for (uint32_t c = 0; c < kColourCount; ++c)
        total += game.board().colourAlive(c);
    EXPECT_EQ(total, 2u);
}

TEST_F(LinkGraphTest, SaveWritesTheBoardBackWithBonusesFrozenAndObstacleDamage) {
    LevelRecord r =
        level({sphere(100, 100, 1, RimGold), sphere(200, 100, 2, RimSilver, BallBig), sphere(300, 100, 3)});
    r.bonuses.push_back(BonusTag::make(1, BonusTime, 1234));
    r.bonuses.push_back(BonusTag::make(2, BonusBoost, 0));
    r.frozen.push_back(2);
    // Both halves of the packed value are nonzero, so losing either one would show in the
    // comparison.
    r.obstacles.push_back({400, 400, (1u << 16) | 1u});
    r.invObstacles.push_back({500, 500});
    r.freezeTime = 20;
    LevelRecord out;
    // The output record starts out empty, so what the record holds has to come from the scene.
    edit(r).saveTo(out);
    EXPECT_EQ(out, r);
}

TEST_F(LinkGraphTest, DamagedRecordsAreClampedInsteadOfIndexingPastTables) {
    LevelRecord r = level({sphere(100, 100, 99, 77, 9), sphere(200, 100, 1)});
    r.colourCount = 40;
    r.obstacles.push_back({300, 300, (50u << 16) | 9u});
    // Slots 7 and 5 do not exist on a board with two spheres, and loading must cope with both
    // entries.
    r.frozen.push_back(7);
    r.bonuses.push_back(BonusTag::make(5, BonusTime, 10));
    SceneManager& s = edit(r);
    EXPECT_EQ(s.colourCount(), kColourCount);
    EXPECT_EQ(s.ball(0)->size(), uint32_t(BallBig));
    // An unknown colour becomes the placeholder, while an unknown rim becomes no rim and too large
    // a size the biggest one.
    EXPECT_EQ(s.ball(0)->colour(), kRandomColour);
    EXPECT_EQ(s.ball(0)->rim(), uint32_t(RimNone));
    EXPECT_EQ(s.barriers()[0]->remaining(), 0u);
    EXPECT_EQ(s.frozenCount(), 0u);
}

TEST_F(LinkGraphTest, EditorRemovalRenumbersSlotsAndRebuildsTheGraph) {
    SceneManager& s = edit(level({sphere(100, 100, 0), sphere(160, 100, 0), sphere(220, 100, 1)}));
    EXPECT_FALSE(linked(s, 0, 2));
    s.removeAt(160, 100);
    ASSERT_EQ(s.slotCount(), 2u);
    // The sphere that was in slot 2 moves down to slot 1 and brings its colour 1 along.
    EXPECT_EQ(s.ball(1)->slot(), 1u);
    EXPECT_EQ(s.ball(1)->colour(), 1u);
    EXPECT_TRUE(linked(s, 0, 1)); // nothing between them any more
    EXPECT_EQ(s.colourAlive(0), 1u);
    s.addBarrier(0, 400, 400);
    s.addInvBarrier(500, 500);
    // The spot asked about is 10 px from the barrier's centre, so it counts as taken until the
    // barrier is removed.
    EXPECT_TRUE(s.isSpotTaken(410, 400, 0));
    s.removeAt(400, 400);
    s.removeAt(500, 500);
    EXPECT_TRUE(s.barriers().empty());
    EXPECT_TRUE(s.invBarriers().empty());
    EXPECT_FALSE(s.isSpotTaken(410, 400, 0));
}

} // namespace
} // namespace lv::test
