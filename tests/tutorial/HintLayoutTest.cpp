// Where a hint window goes around its target, which picture its text needs, and how
// its arrow sways.
#include "TutorialTestSupport.h"

#include "tutorial/HintLayout.h"

namespace lv::test {
namespace {

struct CornerCase {
    float x, y;
    HintCorner corner;
};

TEST(HintPlacement, TakesTheFirstCornerThatFitsNearEachScreenCorner) {
    const HintSizes s; // tiny window, 35 x 35 arrow
    const CornerCase cases[] = {
        {50, 50, HintCorner::RightBelow},   {750, 50, HintCorner::LeftBelow},
        {50, 550, HintCorner::RightAbove},  {750, 550, HintCorner::LeftAbove},
        {400, 300, HintCorner::RightBelow}, {708, 313, HintCorner::LeftBelow}, // the gold counter
        {400, 560, HintCorner::RightAbove},
    };
    for (const CornerCase& c : cases) {
        const HintCorner got = chooseCorner(c.x, c.y, 10, 10, s);
        EXPECT_EQ(int(got), int(c.corner)) << c.x << ", " << c.y;
        const HintCornerPlace p = placeAtCorner(got, c.x, c.y, 10, 10, s);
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

TEST(HintPlacement, RightBelowDistancesAndTheFitEdges) {
    HintSizes s;
    s.arrowW = 17.5f;
    s.arrowH = 12.0f;
    s.windowW = 93.0f;
    s.windowH = 79.0f;
    const HintCornerPlace p = placeAtCorner(HintCorner::RightBelow, 100, 200, 26.5f, 26.5f, s);
    EXPECT_FLOAT_EQ(p.arrowX, 100 + 26.5f + 17.5f + 10);
    EXPECT_FLOAT_EQ(p.arrowY, 200 + 26.5f + 12 + 10);
    EXPECT_FLOAT_EQ(p.windowX, 100 + 26.5f + 35 + 20 + 93);
    EXPECT_FLOAT_EQ(p.windowY, 200 + 26.5f + 24 + 20 + 79);
    // The mirror image to the left and upwards.
    const HintCornerPlace q = placeAtCorner(HintCorner::LeftAbove, 500, 400, 26.5f, 26.5f, s);
    EXPECT_FLOAT_EQ(q.windowX, 500 - 26.5f - 35 - 20 - 93);
    EXPECT_FLOAT_EQ(q.windowY, 400 - 26.5f - 24 - 20 - 79);
    // Right edge + 10 must stay below 800: with offset 10 the window's right edge is the
    // target + 10 + 35 + 20 + 2 * 93, so a target at 539 or beyond does not fit.
    EXPECT_FALSE(placeAtCorner(HintCorner::RightBelow, 539.0f, 50, 10, 10, s).fits);
    EXPECT_TRUE(placeAtCorner(HintCorner::RightBelow, 538.5f, 50, 10, 10, s).fits);
    // Left edge - 10 must stay above 0.
    EXPECT_FALSE(placeAtCorner(HintCorner::LeftBelow, 261.0f, 50, 10, 10, s).fits);
    EXPECT_TRUE(placeAtCorner(HintCorner::LeftBelow, 261.5f, 50, 10, 10, s).fits);
    // A window too large for any corner.
    HintSizes huge = s;
    huge.windowW = 390;
    EXPECT_EQ(int(chooseCorner(400, 300, 10, 10, huge)), int(HintCorner::None));
}

// The small window beside a sphere in the middle of the board has room at no corner: it
// is pushed back onto the screen, clear of its target, and the arrow still points at it.
TEST(HintPlacement, AWindowWithoutRoomAtAnyCornerStaysOnTheScreen) {
    GameSettings settings{GameSettings::NoFile{}};
    const NullTutorialHintView view;
    const std::u16string text = u"A silver rim needs two chains: it turns gold first, then vanishes.";
    ASSERT_EQ(int(chooseWindow(text)), int(HintWindowKind::Small));
    float ww = 0, wh = 0;
    view.windowHalfSize(HintWindowKind::Small, ww, wh);
    const float targets[][2] = {{350, 335}, {400, 300}, {380, 450}, {420, 120}};
    for (const auto& t : targets) {
        HintWindowLayout out;
        EXPECT_FALSE(layoutPointingHint(text, t[0], t[1], 31, 31, view, out)) << t[0] << ", " << t[1];
        EXPECT_GE(out.windowX - ww, kHintGap) << t[0] << ", " << t[1];
        EXPECT_LE(out.windowX + ww, kHintScreenWidth - kHintGap) << t[0] << ", " << t[1];
        EXPECT_GE(out.windowY - wh, kHintGap) << t[0] << ", " << t[1];
        EXPECT_LE(out.windowY + wh, kHintScreenHeight - kHintGap) << t[0] << ", " << t[1];
        const bool covered = std::abs(t[0] - out.windowX) < ww && std::abs(t[1] - out.windowY) < wh;
        EXPECT_FALSE(covered) << t[0] << ", " << t[1];
        EXPECT_GT((t[0] - out.arrowX) * out.dirX, 0.0f);
        EXPECT_GT((t[1] - out.arrowY) * out.dirY, 0.0f);
    }
    // The corner chosen is the one reaching least far off the screen: above, here.
    HintWindowLayout out;
    layoutPointingHint(text, 350, 335, 31, 31, view, out);
    EXPECT_LT(out.windowY, 335.0f);
    EXPECT_GT(out.windowX, 350.0f);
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
