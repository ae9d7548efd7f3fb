// The move tip's timer and blinking, and the one-time tips of the menus.
#include "TutorialTestSupport.h"

#include "tutorial/Tutorial_MoveTip.h"

#include <map>

namespace lv::test {
namespace {

using namespace tutorial_class;

// A row of four spheres of one colour has a chain of three in it, so the tip has a move to show.
// The first run stops half a second short of the wait and the second ends half a second past it,
// which brackets the moment the tip appears.
TEST_F(TutorialTest, MoveTipAfterIdleTimeBlinksAndWaitsLongerWhenIgnored) {
    play(rowLevel(4, 100, 100, 0));
    run(float(setting(Setting::MoveTipTime)) - 2.0f - 0.5f); // play() ran 2 s of it
    EXPECT_EQ(tutorials_.current(), nullptr);
    run(1.0f);
    ASSERT_EQ(currentId(), MoveTip);
    auto* tip = static_cast<const Tutorial_MoveTip*>(tutorials_.current());
    ASSERT_EQ(tip->shownChain().size(), 3u);
    EXPECT_FLOAT_EQ(Tutorial_MoveTip::showSeconds(), 7.2f);
    float top = 0.0f;
    // Each run(0.02f) is exactly one frame, so the loop samples the alpha on 140 successive
    // frames, 2.8 s in all, and cannot step over the peak of a blink.
    for (int i = 0; i < 140; ++i) {
        run(0.02f);
        // The tip pointer comes from the manager, so it is read only while the manager still has a
        // current tutorial.
        if (!tutorials_.current())
            break;
        top = std::max(top, tip->alpha());
        ASSERT_LE(tip->alpha(), Tutorial_MoveTip::kTopAlpha + 1e-4f);
    }
    EXPECT_NEAR(top, Tutorial_MoveTip::kTopAlpha, 0.02f);
    // The tip appeared somewhere in the 1 s run above, so by now between 7.8 and 8.8 s have passed
    // since then. That is more than its 7.2 s, and the 3 s margin below covers the part of the new
    // wait already used up.
    run(5.0f);
    EXPECT_EQ(tutorials_.current(), nullptr) << "a tip lasts 7.2 s";
    EXPECT_LE(tutorials_.moveTipTimer(), float(setting(Setting::NextMoveTipTime)));
    EXPECT_GT(tutorials_.moveTipTimer(), float(setting(Setting::NextMoveTipTime)) - 3.0f);
}

TEST_F(TutorialTest, MoveTipEndsWhenThePlayerActsAndIsNotShownToABuilder) {
    play(rowLevel(4, 100, 100, 0));
    run(30.0f);
    ASSERT_EQ(currentId(), MoveTip);
    session_->click(100, 100);
    run(0.05f);
    EXPECT_EQ(tutorials_.current(), nullptr);
    // An ignored tip leaves at most NextMoveTipTime on the timer, as the test above checks, so a
    // larger value shows that the other wait was chosen.
    EXPECT_GT(tutorials_.moveTipTimer(), float(setting(Setting::NextMoveTipTime)))
        << "a tip the player acted on waits the full time again";
    // A chain with candidates under construction: no tip.
    run(float(setting(Setting::MoveTipTime)) + 1.0f);
    EXPECT_EQ(tutorials_.current(), nullptr);
    // A completed chain restarts the wait.
    session_->rightDown(0, 0);
    // Some of the wait has to pass first, or the match at the end would not show that the
    // completed chain reset the timer.
    run(20.0f);
    session_->click(100, 100);
    session_->click(160, 100);
    session_->click(220, 100);
    // The second click on the last sphere completes the chain. No frame runs between it and the
    // check, so the timer can be compared with the full wait exactly.
    session_->click(220, 100);
    EXPECT_FLOAT_EQ(tutorials_.moveTipTimer(), float(setting(Setting::MoveTipTime)));
}

// Two spheres of different colours cannot form a chain, so the tip comes due with nothing to show.
TEST_F(TutorialTest, MoveTipWithoutAMoveEndsAtOnceWithItsLine) {
    play(level({sphere(100, 100, 0, RimGold), sphere(300, 300, 1)}));
    LogCapture log;
    // play() has already used 2 s, so a full MoveTipTime from here takes the timer past its end.
    run(float(setting(Setting::MoveTipTime)));
    bool said = false;
    for (const std::u16string& l : log.lines())
        said = said || l == u"Tutorial_MoveTip - can not find a move";
    EXPECT_TRUE(said);
    run(0.05f);
    EXPECT_EQ(tutorials_.current(), nullptr);
}

// A menu holding just the buttons a test places in it. A button that was not placed makes
// buttonCentre() return false with x and y untouched, which is how the tests reach the logged
// failures. In lit, a button that was never highlighted reads as false.
struct FakeMenu : TutorialMenuScreen {
    bool buttonCentre(TutorialButton b, float& x, float& y) const override {
        auto it = buttons.find(b);
        if (it == buttons.end())
            return false;
        x = it->second.first;
        y = it->second.second;
        return true;
    }
    void highlightButton(TutorialButton b, bool on) override { lit[b] = on; }
    std::map<TutorialButton, std::pair<float, float>> buttons;
    std::map<TutorialButton, bool> lit;
};

TEST_F(TutorialTest, MainMenuQuickPlayTipsShowOnce) {
    FakeMenu menu;
    menu.buttons[TutorialButton::QuickPlay] = {400, 300};
    MainMenuFacts facts;
    facts.levelsDone = 9;
    tutorials_.onEnterMainMenu(facts, menu);
    EXPECT_EQ(tutorials_.currentMenuTip(), -1) << "quick play opens after ten levels";
    // The visit with nine levels done must not use up the tip, since the same profile gets it here
    // at ten.
    facts.levelsDone = 10;
    tutorials_.onEnterMainMenu(facts, menu);
    EXPECT_EQ(tutorials_.currentMenuTip(), int32_t(menu_tip::QuickPlay));
    EXPECT_EQ(view_.key(), u"QuickPlayHint");
    // Right and below the button, the tip near its edge: 24 px out and 5 more.
    EXPECT_NEAR(view_.last.arrowX, 400 + (24 + TutorialHintView::kContentArrowTip) * 0.70710677f + 5, 1e-3f);
    EXPECT_GT(view_.last.arrowY, 300.0f);
    tutorials_.onLeaveMenu();
    EXPECT_FALSE(view_.shown);
    tutorials_.onEnterMainMenu(facts, menu);
    EXPECT_EQ(tutorials_.currentMenuTip(), -1);
    // Finishing the game brings the other tip, once.
    facts.gameCompleted = true;
    tutorials_.onEnterMainMenu(facts, menu);
    EXPECT_EQ(view_.key(), u"QuickPlayAllHint");
    // Menu tips have their own clock: no board frames run here, and one step longer than HintTime
    // is enough to end the tip.
    tutorials_.updateMenuTip(float(setting(Setting::HintTime)) + 0.1f);
    EXPECT_EQ(tutorials_.currentMenuTip(), -1) << "a tip goes when its time is up";
    tutorials_.onEnterMainMenu(facts, menu);
    EXPECT_EQ(tutorials_.currentMenuTip(), -1);
}

// A tip that could not be placed stays unmarked, so the next visit with a button can still show
// it. Showing the completed-game tip marks the plain one as well, so that one does not turn up
// afterwards.
TEST_F(TutorialTest, CompletedGameMarksBothQuickPlayTipsAMissingButtonIsLogged) {
    FakeMenu none;
    MainMenuFacts facts;
    facts.gameCompleted = true;
    LogCapture log;
    tutorials_.onEnterMainMenu(facts, none);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              u"TutorialManager::onEnterMainMenu() - can not find Quick Play button to create a tip");
    EXPECT_FALSE(tutorials_.flags().menuTipShown[menu_tip::QuickPlayAll]);
    FakeMenu menu;
    menu.buttons[TutorialButton::QuickPlay] = {400, 300};
    tutorials_.onEnterMainMenu(facts, menu);
    EXPECT_TRUE(tutorials_.flags().menuTipShown[menu_tip::QuickPlayAll]);
    EXPECT_TRUE(tutorials_.flags().menuTipShown[menu_tip::QuickPlay]);
}

TEST_F(TutorialTest, AdventureLandAndBuildMenuTips) {
    FakeMenu land;
    land.buttons[TutorialButton::Build] = {100, 550};
    land.buttons[TutorialButton::Play] = {700, 550};
    // With false the Play button glows and no tip is used up; with true it is Build that glows and
    // brings its tip.
    tutorials_.onEnterAdventureLand(false, land);
    EXPECT_TRUE(land.lit[TutorialButton::Play]);
    EXPECT_EQ(tutorials_.currentMenuTip(), -1);
    tutorials_.onEnterAdventureLand(true, land);
    EXPECT_TRUE(land.lit[TutorialButton::Build]);
    EXPECT_EQ(view_.key(), u"BuildHint");
    EXPECT_LT(view_.last.windowY, 550.0f) << "a button at the bottom gets its tip above";
    tutorials_.onLeaveMenu();
    tutorials_.onEnterAdventureLand(true, land);
    EXPECT_EQ(tutorials_.currentMenuTip(), -1) << "once per profile";

    FakeMenu build;
    build.buttons[TutorialButton::Back] = {60, 560};
    build.buttons[TutorialButton::StructureSlot] = {300, 200};
    BuildMenuFacts facts;
    facts.slotShowsAffordable = true;
    // An affordable slot alone is not enough here. The cooper tip shows further down, once the
    // basic tip has been shown and canAffordSomething is set as well.
    tutorials_.onEnterBuildMenu(facts, build);
    EXPECT_TRUE(build.lit[TutorialButton::Back]) << "nothing affordable: the way back glows";
    EXPECT_EQ(tutorials_.currentMenuTip(), -1) << "the cooper tip follows the basic one";
    tutorials_.requestBuildMenuTip(menu_tip::BuildBasic, TutorialButton::StructureSlot, build);
    EXPECT_EQ(view_.key(), u"BuildBasicHint");
    tutorials_.onLeaveMenu();
    // The first request marked the tip as shown, so asking again after leaving the menu brings
    // nothing.
    tutorials_.requestBuildMenuTip(menu_tip::BuildBasic, TutorialButton::StructureSlot, build);
    EXPECT_EQ(tutorials_.currentMenuTip(), -1);
    facts.canAffordSomething = true;
    tutorials_.onEnterBuildMenu(facts, build);
    EXPECT_EQ(view_.key(), u"BuildCooperHint");
    // Menu tips are not in-level tutorials: they need no level.
    EXPECT_EQ(tutorials_.currentLevel(), -1);
    FakeMenu empty;
    LogCapture log;
    // Default facts on a menu without buttons send the manager looking for Back, the button it
    // lights when nothing is affordable, and the failed search is logged.
    tutorials_.onEnterBuildMenu(BuildMenuFacts(), empty);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0],
              u"TutorialManager::onEnterBuildMenu() - can not find Back button in Adventure -> Build menu");
}

} // namespace
} // namespace lv::test
