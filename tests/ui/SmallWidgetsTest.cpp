// The widgets with a little motion of their own: sensors, delayed additions, pulsing
// labels, the hourglass, the credits and the progress bar.
#include "UiWorld.h"

#include "graphics/TextureFrame.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStyle.h"
#include "ui/UiResources.h"
#include "ui/mGUIClickAnywhereLabel.h"
#include "ui/mGUIClickableLabel.h"
#include "ui/mGUICreditsText.h"
#include "ui/mGUIDelayedAddWidget.h"
#include "ui/mGUIProgressBar.h"
#include "ui/mGUISensor.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticText.h"
#include "ui/mGUITimerDrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lv::test {
namespace {

using Lines = std::vector<std::string>;

class SmallWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests below may use fonts and
        // pictures without asking again.
        if (!uiContentLoaded())
            GTEST_SKIP() << "no content in the game folder";
    }
    ListenerJournal events;
    // Declared after the journal it reports to, so it is built later and destroyed first.
    GUIWindow window{&events, 4};
};

TEST_F(SmallWidgetsTest, EveryWindowStyleHasAFrameAndSparkles) {
    for (GUIWindowStyle style : {GUIWindowStyle::Tiny, GUIWindowStyle::Small, GUIWindowStyle::Medium,
                                 GUIWindowStyle::Big, GUIWindowStyle::Huge}) {
        GUIWindow dialog(&events, 6);
        mGUIStaticSprite* frame = addWindowFrame(dialog, style, 400, 300);
        ASSERT_NE(frame, nullptr) << int(style);
        // The frame goes in first and one more widget follows it, so a caller can count on index 0
        // being the frame.
        EXPECT_EQ(dialog.widgetCount(), 2u) << int(style);
        EXPECT_EQ(dialog.widget(0), frame);
        // Centred, on whole pixels, inside the logical screen.
        EXPECT_NEAR(float(frame->left() + frame->right()) / 2.0f, 400.0f, 1.0f);
        EXPECT_GE(frame->left(), 0);
        EXPECT_LE(frame->right(), 800);
        EXPECT_GE(frame->top(), 0);
        EXPECT_LE(frame->bottom(), 600);
    }
}

TEST_F(SmallWidgetsTest, SensorReportsEnterAndLeave) {
    auto* s = &window.add<mGUISensor>(100, 100, 200, 200);
    s->setId(6);
    // Five moves, three events: 150 to 160 stays inside and is silent, 300 leaves, and the last
    // two points, at the left edge and one pixel further in, add a single enter between them.
    for (auto [x, y] : {std::pair{150, 150}, {160, 160}, {300, 300}, {100, 150}, {101, 150}})
        window.onMouseMove(x, y);
    EXPECT_EQ(events.lines, (Lines{"enter 6", "leave 6", "enter 6"}));
}

TEST_F(SmallWidgetsTest, DelayedWidgetJoinsAfterItsDelay) {
    // Built for the window but not added to it: the delayed widget takes ownership. The id is set
    // before the move, since the pointer is empty afterwards.
    auto held = std::make_unique<mGUIStaticText>(&window, 400, 300, uires::kButtonFont, u"later");
    held->setId(8);
    window.add<mGUIDelayedAddWidget>(std::move(held), 0.25f);
    struct Step {
        float dt;
        size_t widgets;
        bool found;
    };
    // The count stays at 1 throughout because the holder goes in the same update in which the held
    // widget arrives. Two steps make 0.2 s, short of 0.25; the third makes 0.3 and id 8 can be
    // found. The fourth shows that it is not added twice.
    for (const Step& s :
         {Step{0.1f, 1, false}, Step{0.1f, 1, false}, Step{0.1f, 1, true}, Step{0.1f, 1, true}}) {
        window.update(s.dt);
        EXPECT_EQ(window.widgetCount(), s.widgets);
        EXPECT_EQ(window.findWidget(8) != nullptr, s.found);
    }
}

TEST_F(SmallWidgetsTest, ClickAnywhereLabelPulsesUpTo125AndTakesEveryClick) {
    auto* l = &window.add<mGUIClickAnywhereLabel>(500, uires::kButtonFont, u"Click to continue");
    l->setId(1);
    struct Step {
        float dt;
        float level;
    };
    // The level moves by 2 a second and turns at 0 and 1. The half-second step would take it from
    // 0.5 to -0.5; it stops at 0 and the excess is dropped, so the next 0.1 s gives 0.2.
    for (const Step& s :
         {Step{0.25f, 0.5f}, Step{0.25f, 1.0f}, Step{0.25f, 0.5f}, Step{0.5f, 0.0f}, Step{0.1f, 0.2f}}) {
        window.update(s.dt);
        EXPECT_NEAR(l->level(), s.level, 1e-4) << s.dt;
    }
    // With stay set the level climbs to 1 and remains there. Without it, one more second from 0.2
    // would go up to 1, down to 0 and end far below 1.
    l->setStay(true);
    for (int i = 0; i < 10; ++i)
        window.update(0.1f);
    EXPECT_FLOAT_EQ(l->level(), 1.0f);
    // Two opposite corners of the 800 by 600 screen and a point between them; a release is enough,
    // with no press before it.
    for (auto [x, y] : {std::pair{0, 0}, {799, 599}, {400, 500}})
        window.onMouseUp(x, y);
    EXPECT_EQ(events.lines, (Lines{"click 1", "click 1", "click 1"}));
}

TEST_F(SmallWidgetsTest, ClickableLabelBreathesBetweenItsAlphasGlowsWhenHovered) {
    // The two numbers are percentages: 40 and 60 become the alphas 0.4 and 0.6 checked below.
    SettingOverride o(u"ClickHereTransparency", u"40 60");
    auto* l = &window.add<mGUIClickableLabel>(uires::kButtonFont, u"Click here");
    // Started at the opposite extremes so that the first sample replaces both. The hundred steps
    // make five seconds, which has to cover both ends of the swing.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 100; ++i) {
        window.update(0.05f);
        lo = std::min(lo, l->alpha());
        hi = std::max(hi, l->alpha());
    }
    EXPECT_NEAR(lo, 0.4f, 1e-4);
    EXPECT_NEAR(hi, 0.6f, 1e-4);
    window.onMouseMove(400, 30);
    for (int i = 0; i < 40; ++i)
        window.update(0.05f);
    EXPECT_FLOAT_EQ(l->alpha(), 1.0f);
}

TEST_F(SmallWidgetsTest, HourglassShowsTheDrainedTopAndTheRemainingBottom) {
    // Both halves are stretched and cropped by c, the remaining share of 60 seconds. At 15 s c is
    // 0.25: the upper part spans y 54 to 193.5 (centre 123.75, half height 69.75) and the lower
    // one 193.5 to 240. They meet at every value, as 54 + 186 = 240.
    auto* t = &window.add<mGUITimerDrain>(730, uires::kTimerEmpty, uires::kTimerFull, 60.0f, 1.0f, 0.0f);
    ASSERT_NE(window.accepted(*t), nullptr);
    // The pictures' own lower texture edges are the scale, so the test holds even when a picture
    // fills only part of its texture.
    const float upperMax = gui::pictureFrame(uires::kTimerEmpty)->v1;
    const float lowerMax = gui::pictureFrame(uires::kTimerFull)->v1;
    struct Case {
        float remaining;
        float c;
    };
    for (const Case& k : {Case{60, 1}, Case{30, 0.5f}, Case{15, 0.25f}, Case{0, 0}}) {
        t->setRemaining(k.remaining);
        EXPECT_FLOAT_EQ(t->upper().y(), 93.0f * (1 - k.c) + 54.0f);
        EXPECT_FLOAT_EQ(t->upper().halfHeight(), 93.0f * (1 - k.c));
        EXPECT_FLOAT_EQ(t->lower().y(), 240.0f - 93.0f * k.c);
        EXPECT_FLOAT_EQ(t->lower().halfHeight(), 93.0f * k.c);
        EXPECT_FLOAT_EQ(t->upper().frame().v1, (1 - k.c) * upperMax);
        // The lower picture loses its top and keeps its bottom edge, so it is cut off rather than
        // squeezed.
        EXPECT_FLOAT_EQ(t->lower().frame().v0, (1 - k.c) * lowerMax);
        EXPECT_FLOAT_EQ(t->lower().frame().v1, lowerMax);
    }
    t->setRemaining(60);
    window.update(10.0f);
    EXPECT_FLOAT_EQ(t->remaining(), 50.0f);
}

TEST_F(SmallWidgetsTest, CreditsWaitScrollFadeAndGoRound) {
    auto* c = &window.add<mGUICreditsText>(100, uires::kButtonFont, u"one\ntwo\r\nthree\nfour", 2);
    ASSERT_NE(window.accepted(*c), nullptr);
    // Both "\n" and "\r\n" end a line, and the carriage return makes no line of its own.
    ASSERT_EQ(c->lineCount(), 4u);
    const float pitch = c->lineY(1) - c->lineY(0);
    EXPECT_FLOAT_EQ(c->lineAlpha(0), 1.0f);
    EXPECT_GT(c->lineAlpha(1), 0.0f); // in the lowest line of the area: fading in
    EXPECT_EQ(c->lineAlpha(2), 0.0f);
    window.update(2.0f); // the wait
    EXPECT_FLOAT_EQ(c->lineY(0), 100.0f + pitch * 0.5f);
    window.update(10.0f / 15.0f);
    EXPECT_NEAR(c->lineY(0), 100.0f + pitch * 0.5f - 10.0f, 1e-3);
    EXPECT_NEAR(c->lineAlpha(0), (c->lineY(0) - 100.0f) / 10.0f, 1e-3); // fading out at the top
    // Line 0 leaves the top and goes round below the last line.
    const float before = c->lineY(3);
    window.update((pitch * 0.5f) / 15.0f);
    EXPECT_GT(c->lineY(0), c->lineY(3));
    EXPECT_NEAR(c->lineY(0) - c->lineY(3), pitch, 1e-3);
    EXPECT_LT(c->lineY(3), before);
}

TEST_F(SmallWidgetsTest, ProgressBarKeepsItsLeftEdge) {
    auto* p = &window.add<mGUIProgressBar>(400, 486, uires::kLoadingBar, uires::kLoadingBase);
    ASSERT_NE(window.accepted(*p), nullptr);
    // Measured on the new bar, which has to stand at full width here. With a left edge of 300 and
    // a half width of 100, a quarter gives half width 25 and centre 325.
    const float full = p->bar().halfWidth(), left = p->bar().x() - full, u1 = p->bar().frame().u1;
    // 0.25 comes after 0 on purpose: the bar must work from its full size, since nothing can be
    // scaled back up from a width of zero.
    for (float f : {1.0f, 0.5f, 0.0f, 0.25f}) {
        p->setFraction(f);
        EXPECT_FLOAT_EQ(p->bar().halfWidth(), f * full);
        EXPECT_FLOAT_EQ(p->bar().x() - p->bar().halfWidth(), left);
        EXPECT_FLOAT_EQ(p->bar().frame().u1, f * u1);
    }
}

} // namespace
} // namespace lv::test
