// Where a hint window goes around its target, which picture its text needs, and how
// its arrow sways.
#include "TutorialTestSupport.h"

#include "tutorial/HintLayout.h"

namespace lv::test {
namespace {

HintTarget point(float x, float y, float r = 0.0f, float o = 0.0f) {
    return HintTarget{x, y, r, o, o};
}

struct CornerCase {
    float x, y;
    HintCorner corner;
};

// On an empty screen the first place with room wins: the four corners in their order.
TEST(HintPlacement, TakesTheFirstCornerThatFitsNearEachScreenCorner) {
    const HintSizes s; // tiny window, 35 x 35 arrow
    const HintScene empty;
    const CornerCase cases[] = {
        {50, 50, HintCorner::RightBelow},   {750, 50, HintCorner::LeftBelow},
        {50, 550, HintCorner::RightAbove},  {750, 550, HintCorner::LeftAbove},
        {400, 300, HintCorner::RightBelow}, {708, 313, HintCorner::LeftBelow}, // the gold counter
        {400, 560, HintCorner::RightAbove},
    };
    for (const CornerCase& c : cases) {
        const int got = bestPlacement(point(c.x, c.y, 0, 10), empty, s);
        EXPECT_EQ(got, int(c.corner)) << c.x << ", " << c.y;
        const HintCornerPlace p = placeCandidate(got, point(c.x, c.y, 0, 10), s);
        EXPECT_GE(p.windowX - s.windowW, 0.0f);
        EXPECT_LE(p.windowX + s.windowW, 800.0f);
        EXPECT_GE(p.windowY - s.windowH, 0.0f);
        EXPECT_LE(p.windowY + s.windowH, 600.0f);
        // The arrow lies between the target and the window and points back at the target.
        EXPECT_LT(std::abs(p.arrowX - c.x), std::abs(p.windowX - c.x));
        EXPECT_GT((c.x - p.arrowX) * p.dirX, 0.0f);
        EXPECT_GT((c.y - p.arrowY) * p.dirY, 0.0f);
        EXPECT_FLOAT_EQ(std::hypot(p.dirX, p.dirY), 1.0f);
    }
}

// Every place rests the arrow's tip on the target's edge plus the offset, with the arrow
// behind its tip and the swaying arrow clear of the window.
TEST(HintPlacement, TheArrowsTipRestsOnTheTargetsEdgeInEveryPlace) {
    HintSizes s;
    s.arrowTip = 14.0f;
    const HintTarget t = point(325, 300, 22.5f, 1.0f);
    for (int c = 0; c < kHintCandidateCount; ++c) {
        const HintCornerPlace p = placeCandidate(c, t, s);
        // The tip: the sphere's edge along the arrow, then the offset on each axis it
        // comes from.
        const float edgeX = t.x - p.dirX * t.radius, edgeY = t.y - p.dirY * t.radius;
        EXPECT_NEAR(std::abs(p.tipX - edgeX), p.dirX != 0.0f ? 1.0f : 0.0f, 1e-3f) << c;
        EXPECT_NEAR(std::abs(p.tipY - edgeY), p.dirY != 0.0f ? 1.0f : 0.0f, 1e-3f) << c;
        EXPECT_NEAR(std::hypot(p.tipX - t.x, p.tipY - t.y) - t.radius,
                    std::hypot(p.dirX, p.dirY) > 0 ? 1.0f : 0.0f, 0.5f)
            << c;
        EXPECT_NEAR(p.arrowX, p.tipX - p.dirX * s.arrowTip, 1e-3f) << c;
        EXPECT_NEAR(p.arrowY, p.tipY - p.dirY * s.arrowTip, 1e-3f) << c;
        // The arrow's tail at its farthest sway stays outside the window.
        const float tailX = p.arrowX - p.dirX * (s.arrowTip + kArrowSwayDistance);
        const float tailY = p.arrowY - p.dirY * (s.arrowTip + kArrowSwayDistance);
        const bool inWindow =
            std::abs(tailX - p.windowX) < s.windowW && std::abs(tailY - p.windowY) < s.windowH;
        EXPECT_FALSE(inWindow) << c;
    }
}

TEST(HintPlacement, OffScreenPlacesAreRefusedAtTheGap) {
    HintSizes s;
    const HintScene empty;
    // Right and below: the window's right edge + 10 must stay below 800.
    float lastFit = -1.0f;
    for (float x = 400.0f; x < 800.0f; x += 0.5f)
        if (placeAtCorner(HintCorner::RightBelow, point(x, 50, 0, 10), s).fits)
            lastFit = x;
    ASSERT_GT(lastFit, 0.0f);
    const HintCornerPlace p = placeAtCorner(HintCorner::RightBelow, point(lastFit, 50, 0, 10), s);
    EXPECT_LT(p.windowX + s.windowW + kHintGap, 800.0f);
    EXPECT_GE(p.windowX + s.windowW + kHintGap + 0.5f, 800.0f);
    EXPECT_EQ(scorePlacement(int(HintCorner::RightBelow), point(lastFit + 0.5f, 50, 0, 10), empty, s),
              kHintRefused);
    // Every place of every target is refused or wholly on the screen.
    for (float x = 0.0f; x <= 800.0f; x += 50.0f)
        for (float y = 0.0f; y <= 600.0f; y += 50.0f)
            for (int c = 0; c < kHintCandidateCount; ++c) {
                const HintCornerPlace q = placeCandidate(c, point(x, y, 18.5f, 1), s);
                if (scorePlacement(c, point(x, y, 18.5f, 1), empty, s) == kHintRefused)
                    continue;
                EXPECT_GT(q.windowX - s.windowW, kHintGap - 1e-3f);
                EXPECT_LT(q.windowX + s.windowW, kHintScreenWidth - kHintGap + 1e-3f);
                EXPECT_GT(q.windowY - s.windowH, kHintGap - 1e-3f);
                EXPECT_LT(q.windowY + s.windowH, kHintScreenHeight - kHintGap + 1e-3f);
            }
    // A window too large for any place.
    HintSizes huge = s;
    huge.windowW = 390;
    EXPECT_EQ(bestPlacement(point(400, 300, 0, 10), empty, huge), -1);
}

// The window placed over small boards: each case names the place that must win or lose.
TEST(HintPlacement, ScoresPlacesByWhatTheyCover) {
    const HintSizes s;
    const HintTarget sphere = point(200, 300, 22.5f, 1);
    const auto at = [&](int c) { return placeCandidate(c, sphere, s); };
    const HintCornerPlace rb = at(int(HintCorner::RightBelow));
    const HintCornerPlace lb = at(int(HintCorner::LeftBelow));
    const HintCornerPlace ra = at(int(HintCorner::RightAbove));
    ASSERT_TRUE(rb.fits && ra.fits);
    ASSERT_FALSE(lb.fits); // too near the left edge
    struct Case {
        const char* what;
        HintScene scene;
        int mustWin;  // -1: no particular place
        int mustLose; // -1: none
    };
    HintScene sphereUnderFirst;
    sphereUnderFirst.spheres = {{rb.windowX, rb.windowY, 22.5f}};
    HintScene halfSphere;
    halfSphere.spheres = {{rb.windowX + s.windowW, rb.windowY, 22.5f}}; // half under the first
    HintScene wholeAndHalf;
    wholeAndHalf.spheres = {{rb.windowX, rb.windowY, 22.5f}, {ra.windowX + s.windowW, ra.windowY, 22.5f}};
    HintScene chainLink;
    chainLink.links = {{rb.windowX - 60, rb.windowY, rb.windowX + 60, rb.windowY}};
    HintScene chainSphereVsTwoSpheres;
    chainSphereVsTwoSpheres.chain = {{rb.windowX, rb.windowY, 22.5f}};
    chainSphereVsTwoSpheres.spheres = {{rb.windowX, rb.windowY, 22.5f},
                                       {ra.windowX - 40, ra.windowY, 22.5f},
                                       {ra.windowX + 40, ra.windowY, 22.5f}};
    Case cases[] = {
        {"nothing covered: the first place", HintScene{}, int(HintCorner::RightBelow), -1},
        {"a place that covers nothing wins over one that covers a sphere", sphereUnderFirst, -1,
         int(HintCorner::RightBelow)},
        {"half a sphere is still worth avoiding", halfSphere, -1, int(HintCorner::RightBelow)},
        {"a whole sphere under the first corner, half of one under the next", wholeAndHalf, -1,
         int(HintCorner::RightBelow)},
        {"a chain's link is avoided", chainLink, -1, int(HintCorner::RightBelow)},
        {"a chain sphere outweighs two other spheres", chainSphereVsTwoSpheres, -1,
         int(HintCorner::RightBelow)},
    };
    for (Case& c : cases) {
        const int best = bestPlacement(sphere, c.scene, s);
        ASSERT_GE(best, 0) << c.what;
        if (c.mustWin >= 0) {
            EXPECT_EQ(best, c.mustWin) << c.what;
        }
        if (c.mustLose >= 0) {
            EXPECT_NE(best, c.mustLose) << c.what;
        }
        // The place taken costs no more than any other that is not refused.
        for (int k = 0; k < kHintCandidateCount; ++k)
            EXPECT_LE(scorePlacement(best, sphere, c.scene, s), scorePlacement(k, sphere, c.scene, s))
                << c.what << " / " << k;
    }
    // Costs grow with what is covered: none < half a sphere < a whole one < a chain sphere.
    const int first = int(HintCorner::RightBelow);
    HintScene whole = sphereUnderFirst, inChain;
    inChain.chain = whole.spheres;
    const float none = scorePlacement(first, sphere, HintScene{}, s);
    EXPECT_LT(none, scorePlacement(first, sphere, halfSphere, s));
    EXPECT_LT(scorePlacement(first, sphere, halfSphere, s), scorePlacement(first, sphere, whole, s));
    EXPECT_LT(scorePlacement(first, sphere, whole, s), scorePlacement(first, sphere, inChain, s));
}

TEST(HintPlacement, NeverCoversItsOwnTargetAndKeepsTheBoardsHintsOffThePanel) {
    const HintSizes s;
    const HintScene empty;
    // A big target beside its window: every place that would reach over it is refused.
    for (int c = 0; c < kHintCandidateCount; ++c) {
        const HintTarget t = point(400, 300, 60.0f, 1);
        const HintCornerPlace p = placeCandidate(c, t, s);
        const float nx = std::clamp(t.x, p.windowX - s.windowW, p.windowX + s.windowW);
        const float ny = std::clamp(t.y, p.windowY - s.windowH, p.windowY + s.windowH);
        if (std::hypot(nx - t.x, ny - t.y) < t.radius) {
            EXPECT_EQ(scorePlacement(c, t, empty, s), kHintRefused) << c;
        }
    }
    // A sphere near the panel: its window goes left rather than over the panel, unless
    // the panel is not to be kept clear.
    const HintTarget nearPanel = point(470, 300, 22.5f, 1);
    HintScene board;
    board.keepPanelClear = true;
    const int onBoard = bestPlacement(nearPanel, board, s);
    ASSERT_GE(onBoard, 0);
    EXPECT_LE(placeCandidate(onBoard, nearPanel, s).windowX + s.windowW, kHintBoardRight);
    EXPECT_EQ(bestPlacement(nearPanel, empty, s), int(HintCorner::RightBelow));
    // A target on the panel itself may keep its window there.
    HintScene panelTarget;
    panelTarget.keepPanelClear = true;
    EXPECT_EQ(bestPlacement(point(708, 313, 0, 10), panelTarget, s),
              bestPlacement(point(708, 313, 0, 10), empty, s));
}

// The small window beside a sphere in the middle of the board has room at no place: it
// is pushed back onto the screen, clear of its target, and the arrow still points at it.
TEST(HintPlacement, AWindowWithoutRoomAtAnyPlaceStaysOnTheScreen) {
    GameSettings settings{GameSettings::NoFile{}};
    const NullTutorialHintView view;
    const std::u16string text = u"A silver rim needs two chains: it turns gold first, then vanishes.";
    ASSERT_EQ(int(chooseWindow(text)), int(HintWindowKind::Small));
    float ww = 0, wh = 0;
    view.windowHalfSize(HintWindowKind::Small, ww, wh);
    // Windows this large: 700 x 500.
    class BigView : public NullTutorialHintView {
    public:
        void windowHalfSize(HintWindowKind, float& w, float& h) const override {
            w = 350;
            h = 250;
        }
    } big;
    big.windowHalfSize(HintWindowKind::Small, ww, wh);
    const float targets[][2] = {{350, 335}, {400, 300}, {380, 450}, {420, 120}};
    for (const auto& t : targets) {
        HintWindowLayout out;
        EXPECT_FALSE(layoutPointingHint(text, point(t[0], t[1], 22.5f, 1), HintScene{}, big, out))
            << t[0] << ", " << t[1];
        EXPECT_EQ(out.place, -1);
        EXPECT_GE(out.windowX - ww, kHintGap) << t[0] << ", " << t[1];
        EXPECT_LE(out.windowX + ww, kHintScreenWidth - kHintGap) << t[0] << ", " << t[1];
        EXPECT_GE(out.windowY - wh, kHintGap) << t[0] << ", " << t[1];
        EXPECT_LE(out.windowY + wh, kHintScreenHeight - kHintGap) << t[0] << ", " << t[1];
        EXPECT_GT((t[0] - out.arrowX) * out.dirX, 0.0f);
        EXPECT_GT((t[1] - out.arrowY) * out.dirY, 0.0f);
    }
    // The pack's small window does fit beside a sphere in the middle of the board.
    HintWindowLayout out;
    EXPECT_TRUE(layoutPointingHint(text, point(200, 300, 22.5f, 1), HintScene{}, view, out));
    EXPECT_GE(out.place, 0);
}

TEST(HintPlacement, WindowPictureFollowsTheWrappedLineCount) {
    GameSettings settings{GameSettings::NoFile{}};
    // 15 characters a line in the tiny window, at most 5 lines.
    EXPECT_EQ(int(chooseWindow(u"Your gold is counted here.")), int(HintWindowKind::Tiny));
    // Words of 10 characters: one a line in the tiny window, two in the small one.
    const std::u16string five = u"aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee";
    EXPECT_EQ(int(chooseWindow(five)), int(HintWindowKind::Tiny));
    const std::u16string six = five + u" ffffffffff";
    EXPECT_EQ(int(chooseWindow(six)), int(HintWindowKind::Small));
    const std::vector<std::u16string> small = wrapForWindow(six, HintWindowKind::Small);
    for (const std::u16string& line : small)
        EXPECT_LE(line.size(), 24u);
    EXPECT_EQ(small.size(), 3u);
    settings.set(Setting::WindowTinyMaxLines, 7);
    EXPECT_EQ(int(chooseWindow(six)), int(HintWindowKind::Tiny));
}

TEST(ArrowSwayTest, BlendsFromRestSpeedToFarSpeedAndTurnsAtTwentyPixels) {
    ArrowSway sway;
    sway.setSpeeds(12.0f, 40.0f);
    EXPECT_FLOAT_EQ(sway.speed(), 40.0f);
    float most = 0.0f;
    bool cameBack = false;
    float t = 0.0f;
    for (; t < 10.0f; t += 0.01f) {
        sway.update(0.01f);
        ASSERT_GE(sway.distance(), 0.0f);
        ASSERT_LE(sway.distance(), kArrowSwayDistance);
        most = std::max(most, sway.distance());
        if (most > kArrowSwayDistance - 0.5f && sway.distance() < 1.0f)
            cameBack = true;
        if (std::abs(sway.distance() - 10.0f) < 0.2f) {
            EXPECT_NEAR(sway.speed(), 26.0f, 0.3f);
        }
    }
    // A frame that crosses the turn goes back with the rest of its time.
    EXPECT_GT(most, kArrowSwayDistance - 0.5f);
    EXPECT_TRUE(cameBack);
    // One long frame crosses the turning point and comes back on the other side.
    ArrowSway once;
    once.setSpeeds(40.0f, 40.0f);
    once.update(0.75f); // 30 px at 40 px/s: out 20, back 10
    EXPECT_NEAR(once.distance(), 10.0f, 1e-3f);
}

} // namespace
} // namespace lv::test
