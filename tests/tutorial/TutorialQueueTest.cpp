// The queue, the one-time flags and the level hooks of the tutorial manager.
#include "TutorialTestSupport.h"

#include "board/Bonus.h"
#include "tutorial/Tutorial_SimpleHint.h"

namespace lv::test {
namespace {

using namespace tutorial_class;

TEST_F(TutorialTest, ScheduledListsAndFirstTimeElements) {
    // The timer lesson belongs to the first level (every level has a timer), after the
    // first chain; no later level repeats it.
    EXPECT_EQ(*tutorials_.scheduled(0), (std::vector<uint32_t>{2, 7, 3, 65537, 4}));
    EXPECT_EQ(*tutorials_.scheduled(1), std::vector<uint32_t>{5});
    EXPECT_EQ(tutorials_.scheduled(2), nullptr);
    // A level with a silver rim and all three obstacle kinds, before any other.
    LevelRecord first = rowLevel(3, 100, 100, 0, RimSilver);
    first.obstacles = {{300, 300, 0}, {400, 300, 1}};
    first.invObstacles = {{500, 300}};
    tutorials_.onLevelStart(7, &first);
    EXPECT_EQ(std::vector<uint32_t>(tutorials_.queue().begin(), tutorials_.queue().end()),
              (std::vector<uint32_t>{SilverRim, Obstacle3x, Obstacle5x, InvObstacle}));
    tutorials_.onLevelLeave();
    // The next level gets the rims panel whatever it holds; then nothing more.
    const LevelRecord plain = rowLevel(3, 100, 100, 0);
    tutorials_.onLevelStart(8, &plain);
    EXPECT_EQ(std::vector<uint32_t>(tutorials_.queue().begin(), tutorials_.queue().end()),
              std::vector<uint32_t>{RimsPanel});
    tutorials_.onLevelLeave();
    tutorials_.onLevelStart(9, &first);
    EXPECT_TRUE(tutorials_.queue().empty());
}

TEST_F(TutorialTest, RequestWhileAnotherShowsWaitsInTheQueue) {
    play(rowLevel(4, 100, 100, 0));
    tutorials_.request(Gold);
    // With nothing showing, a request becomes current at once, without waiting for an update.
    ASSERT_EQ(currentId(), Gold);
    EXPECT_EQ(view_.key(), u"GoldHint");
    tutorials_.request(Time);
    EXPECT_EQ(currentId(), Gold);
    ASSERT_EQ(tutorials_.queue().size(), 1u);
    // The gold hint ends when a sphere joins a chain; the timer hint follows.
    session_->click(100, 100);
    run(0.1f);
    EXPECT_EQ(currentId(), Time);
    EXPECT_EQ(view_.key(), u"TimeHint");
    EXPECT_TRUE(tutorials_.queue().empty());
}

TEST_F(TutorialTest, QueueSurvivesASavedLevelWithTheShowingTutorialFirst) {
    play(rowLevel(4, 100, 100, 0));
    tutorials_.request(Gold);
    tutorials_.request(make(Gem, 2));
    tutorials_.request(Time);
    MemoryStream saved;
    ASSERT_TRUE(tutorials_.writeLevelBlock(saved));
    // The block is a count followed by the ids, with the showing tutorial written ahead of the
    // waiting ones.
    EXPECT_EQ(saved.bytes(), u32s({3, Gold, make(Gem, 2), Time}));
    tutorials_.onLevelLeave();
    EXPECT_TRUE(tutorials_.queue().empty());
    EXPECT_EQ(tutorials_.current(), nullptr);
    // Resumed: the restored queue stands in for the level's own schedule.
    MemoryStream in(saved.bytes());
    // The block must be read before the level starts, so that the start finds a restored queue.
    ASSERT_TRUE(tutorials_.readLevelBlock(in));
    const LevelRecord r = rowLevel(4, 100, 100, 0);
    // Level 1 has its own schedule, {5}. Its absence from the result shows that the restored queue
    // replaced it.
    play(r, 1);
    EXPECT_EQ(currentId(), Gold);
    EXPECT_EQ(std::vector<uint32_t>(tutorials_.queue().begin(), tutorials_.queue().end()),
              (std::vector<uint32_t>{make(Gem, 2), Time}));
}

// A refused id, with the label that names the case in failure messages.
struct BadId {
    uint32_t id;
    const char* why;
};

TEST_F(TutorialTest, SavedQueueWithUnknownClassOrParameterIsRefused) {
    // The cases sit just outside the accepted ranges as well as far from them: bonus kinds run
    // from 0 to 5 and gem kinds from 1 to 4.
    const BadId bad[] = {{0, "class 0"},
                         {17, "class 17"},
                         {make(99, 0), "class 99"},
                         {make(BonusHint, 6), "bonus kind 6"},
                         {make(BonusHint, 0xFFFF), "bonus kind 65535"},
                         {make(Gem, 0), "gem kind 0"},
                         {make(Gem, 5), "gem kind 5"}};
    for (const BadId& b : bad) {
        tutorials_.onLevelLeave();
        // A valid id comes first, so the empty queue below proves that a block is refused as a
        // whole and Gold is not kept from it.
        MemoryStream in(u32s({2, Gold, b.id}));
        LogCapture log;
        EXPECT_FALSE(tutorials_.readLevelBlock(in)) << b.why;
        EXPECT_TRUE(tutorials_.queue().empty()) << b.why;
        ASSERT_EQ(log.lines().size(), 1u) << b.why;
        EXPECT_EQ(
            log.lines()[0],
            formatU16(u"TutorialManager::_createTutorialByClassID() - unknown classID: %u", unsigned(b.id)));
        // Creating one is refused with the same line.
        LogCapture log2;
        EXPECT_EQ(tutorials_.createTutorialByClassID(b.id, nullptr), nullptr) << b.why;
        EXPECT_EQ(log2.lines().size(), 1u);
    }
    // Every parameter inside its range is taken.
    MemoryStream good(u32s({4, make(BonusHint, 5), make(Gem, 1), make(Gem, 4), make(WaitForEvent, 3)}));
    EXPECT_TRUE(tutorials_.readLevelBlock(good));
    EXPECT_EQ(tutorials_.queue().size(), 4u);
    // A count no saved game holds, and a block cut short.
    MemoryStream many(u32s({1000000}));
    EXPECT_FALSE(tutorials_.readLevelBlock(many));
    MemoryStream cut(u32s({3, Gold}));
    EXPECT_FALSE(tutorials_.readLevelBlock(cut));
    EXPECT_EQ(tutorials_.queue().size(), 4u) << "a refused block leaves the queue as it was";
}

TEST_F(TutorialTest, BonusTutorialWithoutCarrierEndsAtOnceAndCanBeAskedAgain) {
    LevelRecord r = rowLevel(4, 100, 100, 0);
    play(r);
    tutorials_.onBonusPlaced(BonusTime);
    EXPECT_EQ(currentId(), make(BonusHint, BonusTime));
    EXPECT_TRUE(tutorials_.current()->done());
    EXPECT_FALSE(tutorials_.flags().bonusShown[BonusTime]);
    run(0.1f);
    EXPECT_EQ(tutorials_.current(), nullptr);
    EXPECT_FALSE(view_.shown);
    // Later a sphere carries it.
    r.bonuses = {BonusTag::make(1, BonusTime, 0)};
    play(r);
    tutorials_.onBonusPlaced(BonusTime);
    ASSERT_EQ(currentId(), make(BonusHint, BonusTime));
    EXPECT_FALSE(tutorials_.current()->done());
    EXPECT_EQ(view_.key(), u"Time_desc");
    EXPECT_TRUE(tutorials_.flags().bonusShown[BonusTime]);
    // Pointing at the sphere that carries the bonus: the arrow's tip rests on its edge,
    // "TutorialArrowOffset" (4 4 here) beyond it.
    const Ball* carrier = session_->board().ball(1);
    const float tipX = view_.last.arrowX + view_.last.dirX * TutorialHintView::kContentArrowTip;
    const float tipY = view_.last.arrowY + view_.last.dirY * TutorialHintView::kContentArrowTip;
    const float beyond = std::hypot(tipX - carrier->x(), tipY - carrier->y()) - carrier->radius();
    EXPECT_GE(beyond, 4.0f - 1e-3f);
    EXPECT_LE(beyond, 4.0f * std::sqrt(2.0f) + 1e-3f);
    // Once per profile.
    run(20.0f);
    EXPECT_EQ(tutorials_.current(), nullptr) << "its time ran out";
    tutorials_.onBonusPlaced(BonusTime);
    EXPECT_NE(currentId(), make(BonusHint, BonusTime));
}

TEST_F(TutorialTest, OneTimeHintShownOncePerProfile) {
    const LevelRecord r = rowLevel(4, 100, 100, 0);
    play(r);
    tutorials_.onGemEarned(2);
    EXPECT_EQ(currentId(), make(Gem, 2));
    EXPECT_EQ(view_.key(), u"Sapphire_desc");
    run(20.0f); // its time runs out
    // The number of hints shown so far; an equal count later proves that neither repeated call put
    // anything on screen.
    const size_t shownBefore = view_.keys.size();
    tutorials_.onGemEarned(2);
    EXPECT_NE(currentId(), make(Gem, 2));
    // The profile keeps the flag across a save; a new profile sees the hint again.
    MemoryStream profile;
    ASSERT_TRUE(tutorials_.writeProfileBlock(profile));
    ASSERT_EQ(profile.bytes().size(), 23u);
    // Clearing the flags before reading makes sure that the mark comes from the saved block and
    // not from memory.
    tutorials_.resetProfile();
    MemoryStream in(profile.bytes());
    ASSERT_TRUE(tutorials_.readProfileBlock(in));
    tutorials_.onGemEarned(2);
    EXPECT_NE(currentId(), make(Gem, 2));
    EXPECT_EQ(view_.keys.size(), shownBefore);
    tutorials_.resetProfile();
    tutorials_.onGemEarned(2);
    EXPECT_EQ(currentId(), make(Gem, 2));
}

TEST_F(TutorialTest, ProfileBlockLayout) {
    // A reference to the manager's own flags, so it also shows the state after the reset and the
    // read below.
    TutorialFlags& f = tutorials_.flags();
    f.gradualAsked = true;
    f.bonusShown[5] = true;
    f.gemShown[0] = true;
    f.menuTipShown[3] = true;
    f.invSeen = true;
    MemoryStream out;
    ASSERT_TRUE(tutorials_.writeProfileBlock(out));
    std::string expected(23, '\0');
    // One byte per flag. The arrays start at offsets 2 (bonus), 8 (gem) and 12 (menu tips), so
    // bonusShown[5] is byte 7 and menuTipShown[3] is byte 15; gradualAsked is byte 1 and invSeen
    // the last, byte 22.
    for (int i : {1, 2 + 5, 8 + 0, 12 + 3, 22})
        expected[size_t(i)] = 1;
    EXPECT_EQ(out.bytes(), expected);
    tutorials_.resetProfile();
    MemoryStream in(expected);
    ASSERT_TRUE(tutorials_.readProfileBlock(in));
    EXPECT_TRUE(f.gradualAsked && f.bonusShown[5] && f.gemShown[0] && f.menuTipShown[3] && f.invSeen);
    EXPECT_FALSE(f.frozenAsked || f.silverSeen);
    // One byte short of the full 23, so the block is refused.
    MemoryStream shortBlock(std::string(22, '\1'));
    EXPECT_FALSE(tutorials_.readProfileBlock(shortBlock));
}

TEST_F(TutorialTest, OutsideTutorialLevelsNoHookCreatesATutorial) {
    LevelRecord r = rowLevel(4, 100, 100, 0, RimSilver);
    r.obstacles = {{300, 300, 0}};
    r.bonuses = {BonusTag::make(1, BonusExplosion, 0)};
    // Level -1 turns tutorials off, although this record holds a silver rim, an obstacle and a
    // bonus that could each ask for one.
    play(r, -1);
    EXPECT_TRUE(tutorials_.queue().empty());
    EXPECT_FALSE(tutorials_.running());
    tutorials_.onBonusPlaced(BonusExplosion);
    tutorials_.onGemEarned(1);
    tutorials_.onSphereFrozenFromStart();
    tutorials_.request(Gold);
    session_->board().ball(0)->freezeNow(); // the board asks for the gradual-freeze hint
    run(0.5f);
    EXPECT_EQ(tutorials_.current(), nullptr);
    EXPECT_TRUE(tutorials_.queue().empty());
    // Fresh flags serve as the reference: calls made outside tutorial levels must not use up a
    // one-time hint.
    const TutorialFlags none;
    const TutorialFlags& f = tutorials_.flags();
    EXPECT_EQ(f.bonusShown[BonusExplosion], none.bonusShown[BonusExplosion]);
    EXPECT_FALSE(f.gemShown[0] || f.frozenAsked || f.gradualAsked || f.silverSeen || f.obstacle3Seen);
}

TEST_F(TutorialTest, FrozenFromTheStartIsShownOnceItsFreezeCompletes) {
    LevelRecord r = rowLevel(4, 100, 100, 0);
    r.frozen = {2};
    play(r);
    // The board asks when the sphere appears frozen; the hint waits for the ice to set.
    EXPECT_TRUE(tutorials_.flags().frozenAsked);
    run(3.0f);
    ASSERT_EQ(currentId(), FrozenSpheres);
    EXPECT_EQ(view_.key(), u"FrozenSpheresHint");
    // Sphere 2 is the one listed as frozen, so the hint must point at it and not at another sphere
    // of the row.
    EXPECT_FLOAT_EQ(static_cast<const Tutorial_SimpleHint*>(tutorials_.current())->window().targetX(),
                    session_->board().ball(2)->x());
}

TEST_F(TutorialTest, LevelLeaveDropsTheShowingTutorialAndTheQueue) {
    play(rowLevel(4, 100, 100, 0));
    tutorials_.request(Gold);
    tutorials_.request(Time);
    ASSERT_TRUE(view_.shown);
    // One call has to clear the showing hint, the waiting one and the current level together, so
    // that nothing carries over to the next level.
    tutorials_.onLevelLeave();
    EXPECT_FALSE(view_.shown);
    EXPECT_EQ(tutorials_.current(), nullptr);
    EXPECT_TRUE(tutorials_.queue().empty());
    EXPECT_EQ(tutorials_.currentLevel(), -1);
}

} // namespace
} // namespace lv::test

namespace lv::test {
namespace {

using namespace tutorial_class;

bool segmentMeetsWindow(float x0, float y0, float x1, float y1, const HintWindowLayout& w, float hw,
                        float hh) {
    for (int i = 0; i <= 100; ++i) {
        const float x = x0 + (x1 - x0) * float(i) / 100.0f, y = y0 + (y1 - y0) * float(i) / 100.0f;
        if (std::abs(x - w.windowX) < hw && std::abs(y - w.windowY) < hh)
            return true;
    }
    return false;
}

// A hint that stays while the player builds a chain moves away when the chain runs
// under its window, and keeps pointing at its target.
TEST_F(TutorialTest, AHintWindowMovesOffAChainBuiltUnderIt) {
    LevelRecord r = level({sphere(600, 560, 6, RimGold, BallSmall)});
    r.obstacles = {{150, 150, 1}};
    play(r);
    ASSERT_EQ(currentId(), Obstacle5x);
    ASSERT_TRUE(view_.shown);
    const HintWindowLayout first = view_.last;
    float hw, hh;
    view_.windowHalfSize(first.kind, hw, hh);
    // Two spheres of one colour either side of that window, and a third to go on with.
    const float ax = first.windowX - hw - 40, bx = first.windowX + hw + 40, y = first.windowY;
    r.spheres = {sphere(ax, y, 2), sphere(bx, y, 2), sphere(bx, y + 120, 2),
                 sphere(600, 560, 6, RimGold, BallSmall)};
    tutorials_.onLevelLeave();
    tutorials_.flags().obstacle5Seen = false;
    play(r);
    ASSERT_EQ(currentId(), Obstacle5x);
    EXPECT_FLOAT_EQ(view_.last.windowX, first.windowX) << "the spheres beside it do not move the window";
    EXPECT_FLOAT_EQ(view_.last.windowY, first.windowY);
    const size_t shows = view_.keys.size();
    session_->click(ax, y);
    session_->click(bx, y);
    run(0.05f);
    ASSERT_EQ(session_->chain().chain().size(), 2u);
    ASSERT_EQ(currentId(), Obstacle5x) << "the hint stays until a chain is completed";
    EXPECT_GT(view_.keys.size(), shows);
    EXPECT_EQ(view_.key(), u"Obstacle5Hint");
    EXPECT_FALSE(segmentMeetsWindow(ax, y, bx, y, view_.last, hw, hh)) << "the window still covers the chain";
    const auto* hint = static_cast<const Tutorial_SimpleHint*>(tutorials_.current());
    EXPECT_FLOAT_EQ(hint->window().targetX(), 150.0f);
    EXPECT_FLOAT_EQ(hint->window().targetY(), 150.0f);
}

} // namespace
} // namespace lv::test
