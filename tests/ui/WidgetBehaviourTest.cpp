// The catalogue's widgets driven through a window, against the build's content.
#include "UiWorld.h"

#include "graphics/Font.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "graphics/TextMesh.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStack.h"
#include "ui/UiResources.h"
#include "ui/mGUIButton.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUICheckbox.h"
#include "ui/mGUIEditBox.h"
#include "ui/mGUIListBox.h"
#include "ui/mGUIScorePoints.h"
#include "ui/mGUISlider.h"
#include "ui/mGUIStaticText.h"
#include "ui/mGUIStaticTextML.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lv::test {
namespace {

using Lines = std::vector<std::string>;

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!uiContentLoaded())
            GTEST_SKIP() << "no content in the game folder";
    }
    // Returns the widget as accepted() hands it back, which is null if the window refused it.
    // EXPECT records that failure without stopping the test, so the caller still receives the
    // null.
    template <class W, class... Args> W* add(Args&&... args) {
        W* w = window.accepted(window.add<W>(std::forward<Args>(args)...));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // For widgets that a factory has already built, such as mGUIButton::fromTexture(); the window
    // takes over the ownership.
    template <class W> W* add(std::unique_ptr<W> made) {
        W* w = window.accepted(window.add(std::move(made)));
        EXPECT_NE(w, nullptr);
        return w;
    }
    ListenerJournal events;
    SoundJournal sounds;
    // Last of the three, so it is destroyed while the journals it may report to still exist.
    GUIWindow window{&events, 4};
};

TEST_F(WidgetTest, ButtonLooksAndSoundsFollowThePointer) {
    auto* b = add<mGUIButtonEx>(uires::kButton, 0, 400.5f, 300.0f, uires::kButtonFont, u"OK");
    b->setId(3);
    const int cx = (b->left() + b->right()) / 2, cy = (b->top() + b->bottom()) / 2;
    using L = mGUIButtonEx::Look;
    // One mouse event, 'm' move, 'd' down or 'u' up, with the look, sounds and events that this
    // event alone must cause.
    struct Step {
        char kind;
        bool inside;
        L look;
        std::vector<SoundEffect> sounds;
        Lines events;
    };
    const SoundEffect hover = SoundEffect::MouseOverButton, click = SoundEffect::ClickButton;
    // The hover sound belongs to entering and plays again on each return. The click sound and the
    // click event come with the release, not the press, and only when both happen on the button.
    const std::vector<Step> steps = {
        {'m', true, L::Hover, {hover}, {}}, {'d', true, L::Pressed, {}, {}},
        {'m', false, L::Normal, {}, {}},    // dragged off
        {'u', false, L::Normal, {}, {}},    // released off: no click
        {'m', true, L::Hover, {hover}, {}}, // back over it
        {'d', true, L::Pressed, {}, {}},    {'u', true, L::Hover, {click}, {"click 3"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        // Emptied before each step, so what an earlier step caused cannot hide a missing or
        // repeated report.
        sounds.played.clear();
        events.lines.clear();
        // The point (5, 5) lies well away from the button, which stands around (400, 300).
        const int x = s.inside ? cx : 5, y = s.inside ? cy : 5;
        if (s.kind == 'm')
            window.onMouseMove(x, y);
        else if (s.kind == 'd')
            window.onMouseDown(x, y);
        else
            window.onMouseUp(x, y);
        EXPECT_EQ(b->look(), s.look) << "step " << i;
        EXPECT_EQ(sounds.played, s.sounds) << "step " << i;
        EXPECT_EQ(events.lines, s.events) << "step " << i;
    }
}

TEST_F(WidgetTest, PlainButtonsClickWhenPressedAndReleasedOnThem) {
    mGUIButton* picture = add(mGUIButton::fromTexture(window, uires::kWindowTiny, 100, 100));
    mGUIButton* animated = add(mGUIButton::fromAnimation(window, uires::kCoin, 600, 300));
    picture->setId(1);
    animated->setId(2);
    // The two factories read their position differently: fromTexture() takes the top left corner,
    // fromAnimation() the centre.
    EXPECT_EQ(picture->left(), 100);
    EXPECT_EQ(picture->top(), 100);
    EXPECT_NEAR(float(animated->left() + animated->right()) / 2.0f, 600.0f, 1.0f);
    window.onMouseUp(150, 150); // never pressed
    window.onMouseDown(150, 150);
    window.onMouseUp(150, 150);
    window.onMouseDown(600, 300);
    window.onMouseUp(600, 300);
    // The release before it used up the press; a click needs a new press each time.
    window.onMouseUp(600, 300); // not armed again
    EXPECT_EQ(events.lines, (Lines{"click 1", "click 2"}));
    // Unlike mGUIButtonEx, these buttons report their clicks without playing a sound.
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(WidgetTest, ADisabledButtonIsSilentAndDoesNotClick) {
    auto* b = add<mGUIButtonEx>(uires::kButton, 0, 400.0f, 300.0f, uires::kButtonFont, u"OK");
    b->setEnabled(false);
    window.onMouseMove(400, 300);
    window.onMouseDown(400, 300);
    window.onMouseUp(400, 300);
    // The pointer is over the button for all three events, so only the disabled state keeps the
    // look, the sounds and the click away.
    EXPECT_EQ(b->look(), mGUIButtonEx::Look::Normal);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(WidgetTest, ButtonBoxIsOneFrameAroundTheTruncatedCentre) {
    const FrameGrid* grid = GameContentProvider::instance()->grid(uires::kButton);
    ASSERT_NE(grid, nullptr);
    auto* b = add<mGUIButtonEx>(uires::kButton, 0, 400.5f, 300.5f, uires::kButtonFont, u"OK");
    // The left edge is cut to a whole pixel and the size is then added to it, so rounding never
    // changes the box's size. A frame 100 wide at 400.5 gives 350.5, thus left 350 and right 450.
    EXPECT_EQ(b->left(), int32_t(400.5f - float(grid->frameWidth) / 2));
    EXPECT_EQ(b->right() - b->left(), int32_t(grid->frameWidth));
    EXPECT_EQ(b->bottom() - b->top(), int32_t(grid->frameHeight));
    // A sheet without rows r .. r + 2 gives no button.
    EXPECT_EQ(window.accepted(window.add<mGUIButtonEx>(uires::kButton, 1, 0, 0, uires::kButtonFont, u"")),
              nullptr);
}

TEST_F(WidgetTest, CaptionFollowsTheButtonColour) {
    auto* b = add<mGUIButtonEx>(uires::kButton, 0, 400.0f, 300.0f, uires::kButtonFont, u"OK");
    // The top byte is alpha, here 128 of 255; white in the other three leaves the font's own
    // colour as it is.
    b->setColour(0x80FFFFFFu);
    // A step of zero seconds runs the button's update without moving any animation on.
    window.update(0.0f);
    ASSERT_GT(b->caption().vertexCount(), 0u);
    EXPECT_EQ(
        b->caption().vertices()[0].colour,
        gui::modulate(GameContentProvider::instance()->font(uires::kButtonFont)->colour(), 0x80FFFFFFu));
    // Holds for a font whose own colour is opaque; otherwise the two alphas would combine to less
    // than 0x80.
    EXPECT_EQ(b->caption().vertices()[0].colour >> 24, 0x80u);
}

TEST_F(WidgetTest, CheckboxTogglesOnAFullClickAndFadesIn) {
    auto* c = add<mGUICheckbox>(300.0f, 200.0f, false, uires::kButtonFont, u"Fullscreen", 80, 1);
    c->setId(9);
    window.onMouseDown(300, 200);
    window.onMouseUp(300, 200);
    window.onMouseUp(300, 200); // not armed again
    EXPECT_TRUE(c->checked());
    EXPECT_EQ(events.lines, (Lines{"click 9"}));
    // checked() changes at once, but the new picture starts fully transparent and is opaque half a
    // second later. Code that needs the state must ask checked(), not the picture.
    EXPECT_EQ(c->shown().colour() >> 24, 0u);
    window.update(0.5f);
    EXPECT_EQ(c->shown().colour() >> 24, 255u);
}

class SliderTest : public WidgetTest {
protected:
    mGUISlider* slider(float value) {
        auto* s = add<mGUISlider>(400.0f, 300.0f, value, uires::kButtonFont, u"Music", 0, -24);
        // The 2 in the expected "value 2 ..." and "click 2" lines is this id.
        s->setId(2);
        return s;
    }
};

TEST_F(SliderTest, ValueAtBothEndsAndBeyond) {
    mGUISlider* s = slider(0.5f);
    ASSERT_GT(s->travel(), 0.0f);
    struct Case {
        float set;
        float value;
    };
    // Values outside 0 to 1 go to the nearer end. NAN needs its own case because every ordered
    // comparison with it is false, so a clamp made of comparisons alone can let it through.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{-3.0f, 0.0f}, Case{7.0f, 1.0f},
                          Case{NAN, 0.0f}, Case{0.25f, 0.25f}}) {
        s->setValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.value) << c.set;
    }
    // The knob's ends are the path's borders.
    s->setValue(0.0f);
    // The knob's distance from the widget's left edge at value 0. With left 300, the knob at 320
    // and a travel of 160, b0 is 20 and value 1 puts the knob at 480; valueAt() must turn both
    // positions back into 0 and 1.
    const float b0 = s->knobX() - float(s->left());
    s->setValue(1.0f);
    EXPECT_FLOAT_EQ(s->knobX(), float(s->left()) + b0 + s->travel());
    EXPECT_FLOAT_EQ(s->valueAt(float(s->left()) + b0), 0.0f);
    EXPECT_FLOAT_EQ(s->valueAt(float(s->left()) + b0 + s->travel()), 1.0f);
}

TEST_F(SliderTest, AClickAwayFromTheKnobJumpsWithoutAClick) {
    mGUISlider* s = slider(0.0f);
    const int y = (s->top() + s->bottom()) / 2;
    // The left edge cancels out, leaving the knob's centre at value 0 plus three quarters of the
    // travel: 320 and a travel of 160 give x 440. Rounding to a whole pixel is why the value is
    // compared with a tolerance.
    const int x = int(std::lround(float(s->left()) + (s->knobX() - float(s->left())) + s->travel() * 0.75f));
    window.onMouseDown(x, y);
    window.onMouseUp(x, y);
    EXPECT_NEAR(s->value(), 0.75f, 0.01f);
    // One value for the press, none for the release, and no click: that event is kept for letting
    // go of a knob that was grabbed.
    EXPECT_EQ(events.lines, (Lines{"value 2 0.75"}));
}

TEST_F(SliderTest, ADragSendsValuesAndOneClickOnRelease) {
    mGUISlider* s = slider(0.0f);
    const int y = (s->top() + s->bottom()) / 2;
    const int grab = int(s->knobX()) + 1; // one pixel right of the knob's centre
    // Carries the same extra pixel as the grab point, so the way between the two is about one full
    // travel.
    const int end = int(float(s->left()) + s->knobX() - float(s->left()) + s->travel()) + 1;
    window.onMouseDown(grab, y);
    window.onMouseMove(grab + int(s->travel() / 2), y - 40); // off the path: still dragging
    // Far past the end of the path: the value stops at 1.00 and the drag goes on.
    window.onMouseMove(end + 200, y);
    window.onMouseUp(end + 200, y);
    // The press, both moves and the release each send a value, even when it has not changed; the
    // click follows the final value, so a listener knows the result by the time it arrives.
    EXPECT_EQ(events.lines,
              (Lines{"value 2 0.00", "value 2 0.50", "value 2 1.00", "value 2 1.00", "click 2"}));
    EXPECT_FALSE(s->dragging());
}

TEST_F(SliderTest, NoTravelGivesZeroNeverNaN) {
    // Both settings leave the knob no path, the second one with a negative length. Turning a
    // position into a value divides by the travel, and zero over zero would be NaN, so the value
    // has to be 0 whatever was asked for.
    for (const char16_t* border : {u"140 140", u"200 300"}) {
        SettingOverride o(u"SliderPathBorder", border);
        mGUISlider* s = slider(0.6f);
        ASSERT_LE(s->travel(), 0.0f);
        EXPECT_EQ(s->value(), 0.0f);
        const int y = (s->top() + s->bottom()) / 2;
        window.onMouseDown(s->left() + 3, y);
        window.onMouseMove(s->right() - 3, y);
        window.onMouseUp(s->right() - 3, y);
        EXPECT_EQ(s->value(), 0.0f);
        // Checked in the reported text as well, since a NaN would be printed with "nan" in it and
        // could reach a listener even if value() hides it.
        for (const std::string& l : events.lines)
            EXPECT_EQ(l.find("nan"), std::string::npos) << l;
        // The next slider stands in the same place, so this one has to go first or it would
        // receive the same mouse events.
        window.removeWidget(s);
        events.lines.clear();
    }
}

TEST(EditBoxFilter, TypedCharacters) {
    struct Case {
        char16_t c;
        bool first;
        bool accepted;
    };
    // Only the space depends on the position: refused at the start of a name, accepted later.
    // Control characters, 0x7F among them, are refused, while letters beyond ASCII pass.
    const Case cases[] = {
        {u'a', true, true},       {u'Z', false, true},   {u'7', true, true},    {u'_', true, true},
        {u' ', true, false},      {u' ', false, true},   {u'\b', false, false}, {0x01, false, false},
        {0x7F, false, false},     {u'\r', false, false}, {u'\n', false, false}, {u'\t', false, false},
        {u'\u00e9', false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mGUIEditBox::accepts(c.c, c.first), c.accepted) << int(c.c) << " first " << c.first;
    // The 29 refused characters, anywhere in the name.
    const std::u16string refused = u"`~!@#$%^&*()-=\\/\"'\r\n\t?<>.,+:|";
    // Guards the list itself: a mistyped escape in the literal would change its length.
    ASSERT_EQ(refused.size(), 29u);
    for (char16_t c : refused) {
        EXPECT_FALSE(mGUIEditBox::accepts(c, false)) << int(c);
        EXPECT_FALSE(mGUIEditBox::accepts(c, true)) << int(c);
    }
}

TEST_F(WidgetTest, EditBoxTyping) {
    struct Case {
        const char16_t* typed;
        const char16_t* text;
    };
    // A refused character is dropped and typing goes on. Backspace is no accepted character
    // either, yet it deletes: "abc", two backspaces and "d" leave "ad". On empty text it does
    // nothing, and in a full box it makes room, so after twelve letters "l" can give way to "z".
    const Case cases[] = {
        {u"a.b", u"ab"},
        {u" bob", u"bob"},
        {u"an na", u"an na"},
        {u"abc\b\bd", u"ad"},
        {u"\b\bx", u"x"},
        {u"abcdefghijklmn", u"abcdefghijkl"}, // 12 at most
        {u"abcdefghijkl\bz", u"abcdefghijkz"},
    };
    for (const Case& c : cases) {
        // A new box for each case, so no text carries over; it is removed at the end of the loop.
        auto* e = add<mGUIEditBox>(400.0f, 300.0f, uires::kButtonFont, uires::kEnterNamePlace);
        for (const char16_t* p = c.typed; *p; ++p)
            e->onChar(*p);
        EXPECT_EQ(e->text(), c.text) << std::string(c.typed,
                                                    c.typed + std::char_traits<char16_t>::length(c.typed));
        window.removeWidget(e);
    }
}

TEST_F(WidgetTest, EditBoxCaretBlinksAndSitsAfterTheText) {
    auto* e = add<mGUIEditBox>(400.0f, 300.0f, uires::kButtonFont, uires::kEnterNamePlace);
    e->setText(u"Anna");
    const Font& font = *GameContentProvider::instance()->font(uires::kButtonFont);
    // Measured between the drawn edges of the bar and of the last letter, not between their glyph
    // cells, whose empty margins would add to the gap.
    EXPECT_NEAR(gui::inkLeft(e->caretMesh(), font, u'|'),
                gui::inkRight(e->textMesh(), font, u'a') + mGUIEditBox::kCaretGap, 0.01f);
    EXPECT_TRUE(e->caretShown());
    // The running time is 0.3, 0.6 and then 1.1 seconds, which fits a caret that changes every
    // half second, starting visible.
    window.update(0.3f);
    EXPECT_TRUE(e->caretShown());
    window.update(0.3f);
    EXPECT_FALSE(e->caretShown());
    window.update(0.5f);
    EXPECT_TRUE(e->caretShown());
}

TEST_F(WidgetTest, ListBoxHoldsFourteenAndSelectsByRow) {
    auto* l = add<mGUIListBox>(400.0f, 300.0f, 200.0f, uires::kButtonFont);
    l->setId(4);
    // Fourteen is the capacity. The next item is refused with false and the list stays as it was.
    for (int i = 0; i < 14; ++i)
        EXPECT_TRUE(l->addItem(u"player " + std::u16string(1, char16_t(u'a' + i))));
    EXPECT_FALSE(l->addItem(u"fifteenth"));
    EXPECT_EQ(l->itemCount(), 14u);
    EXPECT_EQ(l->selected(), -1);
    // Taken from the end so that the second index is still right; twelve items remain and rows 12
    // and 13 are empty.
    l->removeItem(13);
    l->removeItem(12);
    const float rh = l->rowHeight();
    struct Case {
        int row; // clicked row
        int32_t selected;
    };
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{11, 11}, Case{12, 11}, Case{13, 11}}) {
        // The middle of the row: with the top at 160 and rows 20 high, row 3 is clicked at y 230.
        const int y = int(float(l->top()) + rh * float(c.row) + rh * 0.5f);
        window.onMouseDown(400, y);
        EXPECT_EQ(l->selected(), c.selected) << "row " << c.row;
    }
    // Three of the five presses hit an item. A press on an empty row neither reports a click nor
    // clears the selection, which stays at 11. The press alone selects; no release is sent.
    EXPECT_EQ(events.lines, (Lines{"click 4", "click 4", "click 4"}));
    // Markers 10 pixels beyond both ends of the selected text.
    l->setSelected(3);
    ASSERT_NE(l->marker(0), nullptr);
    ASSERT_NE(l->marker(1), nullptr);
    EXPECT_FLOAT_EQ(l->marker(0)->y(), l->rowCentreY(3));
    EXPECT_LT(l->marker(0)->x() + l->marker(0)->halfWidth(), 400.0f);
    EXPECT_GT(l->marker(1)->x() - l->marker(1)->halfWidth(), 400.0f);
    // Removing a row moves the next ones up and keeps their text.
    l->removeItem(0);
    EXPECT_EQ(l->item(0), u"player b");
}

TEST_F(WidgetTest, ScorePointsCountAfterTheDelay) {
    auto* s = add<mGUIScorePoints>(400.0f, 300.0f, uires::kInGameFontBig, uires::kGlowFont, 1000, 2.0f, 0.5f);
    struct Step {
        float dt;
        uint32_t shown;
    };
    // The score is 1000, counted up over 2 seconds after a delay of 0.5. The first two steps use
    // up the delay, half a second of counting gives 250, one more second 750, and the last steps
    // stop at 1000 instead of running past it.
    for (const Step& st : {Step{0.25f, 0}, Step{0.25f, 0}, Step{0.5f, 250}, Step{1.0f, 750}, Step{1.0f, 1000},
                           Step{1.0f, 1000}}) {
        window.update(st.dt);
        EXPECT_NEAR(double(s->shown()), double(st.shown), 1.0) << st.dt;
    }
    EXPECT_TRUE(s->finished());
    EXPECT_LT(s->glow(), 0.8f);
}

TEST_F(WidgetTest, StaticTextBoxesFollowTheFont) {
    const Font* font = GameContentProvider::instance()->font(uires::kButtonFont);
    ASSERT_NE(font, nullptr);
    auto* t = add<mGUIStaticText>(400.0f, 300.0f, uires::kButtonFont, u"Options");
    EXPECT_EQ(t->bottom() - t->top(), int32_t(font->cellHeight()));
    EXPECT_NEAR(float(t->right() - t->left()), t->mesh().width() + 1.0f, 1.0f);
    const int32_t width = t->right() - t->left();
    // New text must also renew the box, or the mouse would go on meeting the old one; it grows to
    // both sides, so the centre stays at 400.
    t->setText(u"Options and more");
    EXPECT_GT(t->right() - t->left(), width);
    EXPECT_NEAR(float(t->left() + t->right()) / 2.0f, 400.0f, 1.0f);

    // Lines stand one cell height plus the font's line gap apart, and the gap counts after the
    // last line too: three lines make a box three pitches high.
    const float pitch = float(font->cellHeight() + font->lineGap());
    auto* ml = add<mGUIStaticTextML>(400.0f, 100.0f, uires::kButtonFont,
                                     u"a rather long sentence that wraps over lines", 12,
                                     mGUIStaticTextML::CentreLines);
    ASSERT_GE(ml->lineCount(), 3u);
    // In this mode y is the top of the block; with CentreVertically below it is the middle.
    EXPECT_EQ(ml->top(), 100);
    EXPECT_NEAR(float(ml->bottom() - ml->top()), pitch * float(ml->lineCount()), 1.0f);
    auto* boxed = add<mGUIStaticTextML>(400.0f, 300.0f, uires::kButtonFont, u"short", 20,
                                        mGUIStaticTextML::CentreVertically);
    // The width comes from the limit of 20 characters, each as wide as glyph 87, and not from the
    // text, which has only five.
    EXPECT_EQ(boxed->right() - boxed->left(), int32_t(20 * font->glyph(87).width));
    EXPECT_NEAR(float(boxed->top() + boxed->bottom()) / 2.0f, 300.0f, 1.0f);
}

} // namespace
} // namespace lv::test

namespace lv::test {
namespace {

// A dialog's listener that closes the dialog on OK and drops the button on Remove, the
// way screens do from inside the button's own mouse-up.
class DialogOwner : public mGUIWidgetEventListener {
public:
    // Runs inside the button's own mouse-up, so the button or its whole window is taken away while
    // their code is still on the call stack. The window and the stack have to cope with that until
    // the event has returned.
    void onClick(int32_t id) override {
        ++clicks;
        if (id == kOk)
            stack.close(dialog);
        else if (id == kRemove)
            dialog->removeWidget(dialog->findWidget(kRemove));
    }
    static constexpr int32_t kOk = 1;
    static constexpr int32_t kRemove = 2;
    GUIWindowStack stack;
    GUIWindow* dialog = nullptr;
    int clicks = 0;
};

TEST(ClickHandlers, MayRemoveTheirButtonOrCloseTheirDialog) {
    if (!uiContentLoaded())
        GTEST_SKIP();
    SoundJournal sounds;
    DialogOwner owner;
    // The stack owns the window. The plain pointer in the owner is for the handler and must not be
    // used once the dialog has been closed.
    owner.dialog = owner.stack.push(std::make_unique<GUIWindow>(&owner, 6));
    owner.dialog->add<mGUIButtonEx>(uires::kButton, 0, 300, 300, uires::kButtonFont, u"OK")
        .setId(DialogOwner::kOk);
    owner.dialog->add<mGUIButtonEx>(uires::kButton, 0, 500, 300, uires::kButtonFont, u"Remove")
        .setId(DialogOwner::kRemove);
    for (int x : {500, 500}) { // the second click finds no button there
        owner.stack.onMouseMove(x, 300);
        owner.stack.onMouseDown(x, 300);
        owner.stack.onMouseUp(x, 300);
    }
    EXPECT_EQ(owner.clicks, 1);
    // Only the OK button is left, so the second round at x 500 met nothing and the count of clicks
    // stayed at 1.
    EXPECT_EQ(owner.dialog->widgetCount(), 1u);
    owner.stack.onMouseMove(300, 300);
    owner.stack.onMouseDown(300, 300);
    owner.stack.onMouseUp(300, 300);
    EXPECT_EQ(owner.clicks, 2);
    EXPECT_TRUE(owner.stack.empty());
    // Nothing closed is still held back once the mouse-up has returned.
    EXPECT_EQ(owner.stack.retiredCount(), 0u);
}

} // namespace
} // namespace lv::test
