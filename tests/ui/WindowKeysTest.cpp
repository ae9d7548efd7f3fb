// The keyboard in dialogs: Enter and Escape press a window's default and cancel
// buttons, Tab and the arrows move the focus, Space and Enter press the focused widget,
// and only the top-most window of a stack hears the keys.
#include "UiWorld.h"

#include "platform/VirtualKeys.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStack.h"
#include "ui/UiResources.h"
#include "ui/mGUIButton.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUICheckbox.h"
#include "ui/mGUIListBox.h"
#include "ui/mGUISlider.h"
#include "ui/mGUIStaticText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lv::test {
namespace {

using Lines = std::vector<std::string>;

class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!uiContentLoaded())
            GTEST_SKIP() << "no content in the game folder";
    }
    template <class W, class... Args> W* add(GUIWindow& w, int32_t id, Args&&... args) {
        W& widget = w.add<W>(std::forward<Args>(args)...);
        widget.setId(id);
        EXPECT_EQ(w.accepted(widget), &widget);
        return &widget;
    }
    mGUIButtonEx* button(GUIWindow& w, int32_t id, float y) {
        return add<mGUIButtonEx>(w, id, uires::kButton, 0, 400.0f, y, uires::kButtonFont, u"OK");
    }
    int32_t focusId(const GUIWindow& w) const { return w.focus() ? w.focus()->id() : -1; }
    ListenerJournal events;
    SoundJournal sounds;
};

// A dialog as the game builds one: a title (never focused), a button, a check box, a
// slider, a button waiting for its price, and a last button.
TEST_F(WindowKeysTest, TabArrowsSpaceAndEnterWalkAndPressTheDialogsControls) {
    GUIWindow w(&events, 4);
    add<mGUIStaticText>(w, 90, 400.0f, 80.0f, uires::kButtonFont, u"Title");
    mGUIButtonEx* first = button(w, 1, 120.0f);
    mGUICheckbox* box = add<mGUICheckbox>(w, 2, 300.0f, 200.0f, false, uires::kButtonFont, u"Box", 80, 1);
    mGUISlider* slider = add<mGUISlider>(w, 3, 400.0f, 300.0f, 0.5f, uires::kButtonFont, u"Music", 0, -24);
    button(w, 4, 400.0f)->setEnabled(false);
    mGUIButtonEx* last = button(w, 5, 500.0f);
    w.setKeyActions(1, 5);

    struct Step {
        uint32_t key;
        bool shift;
        int32_t focus; // afterwards; -1 none
        Lines events;
    };
    const Step steps[] = {
        {VK_RETURN, false, -1, {"click 1"}}, // no focus: the default button
        {VK_ESCAPE, false, -1, {"click 5"}}, // the cancel button
        {VK_SPACE, false, -1, {}},           // nothing focused to press
        {VK_TAB, false, 1, {}},
        {VK_TAB, false, 2, {}},
        {VK_SPACE, false, 2, {"click 2"}},
        {VK_DOWN, false, 3, {}},
        {VK_RIGHT, false, 3, {"value 3 0.60", "click 3"}}, // the slider keeps its arrows
        {VK_LEFT, false, 3, {"value 3 0.50", "click 3"}},
        {VK_RETURN, false, 3, {"click 1"}}, // a slider has nothing to press: the default
        {VK_SPACE, false, 3, {}},
        {VK_DOWN, false, 5, {}}, // the disabled button is passed over
        {VK_TAB, false, 1, {}},  // round to the first
        {VK_TAB, true, 5, {}},   // and back
        {VK_UP, false, 3, {}},
        {VK_TAB, false, 5, {}},
        {VK_RETURN, false, 5, {"click 5"}}, // Enter presses the focused button
        {VK_ESCAPE, false, 5, {"click 5"}},
        {'A', false, 5, {}}, // not a key of the window's
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        events.lines.clear();
        w.onKeyDown(s.key, s.shift);
        EXPECT_EQ(focusId(w), s.focus) << "step " << i;
        EXPECT_EQ(events.lines, s.events) << "step " << i;
    }
    EXPECT_TRUE(box->checked());
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The focus reads like the hover state; the button that lost it looks normal again.
    EXPECT_EQ(last->look(), mGUIButtonEx::Look::Hover);
    EXPECT_EQ(first->look(), mGUIButtonEx::Look::Normal);
}

TEST_F(WindowKeysTest, NamedActionsPressTheirButtonOrReachTheListener) {
    GUIWindow w(&events, 4);
    mGUIButtonEx* ok = button(w, 1, 300.0f);
    mGUIButtonEx* waiting = button(w, 2, 400.0f);
    waiting->setEnabled(false);
    // A window without actions leaves Enter and Escape to its screen.
    EXPECT_FALSE(w.onKeyDown(VK_ESCAPE));
    EXPECT_FALSE(w.onKeyDown(VK_RETURN));
    struct Case {
        int32_t defaultId, cancelId;
        uint32_t key;
        Lines events;
        std::vector<SoundEffect> sounds;
    };
    const Case cases[] = {
        {1, 2, VK_RETURN, {"click 1"}, {SoundEffect::ClickButton}},
        {2, 1, VK_RETURN, {}, {}}, // a button waiting for its price is not pressed
        {1, 77, VK_ESCAPE, {"click 77"}, {}},
    };
    for (const Case& c : cases) {
        events.lines.clear();
        sounds.played.clear();
        w.setKeyActions(c.defaultId, c.cancelId);
        EXPECT_TRUE(w.onKeyDown(c.key)) << c.defaultId << " " << c.cancelId;
        EXPECT_EQ(events.lines, c.events) << c.defaultId << " " << c.cancelId;
        EXPECT_EQ(sounds.played, c.sounds) << c.defaultId << " " << c.cancelId;
    }
    EXPECT_EQ(ok->look(), mGUIButtonEx::Look::Normal);
}

TEST_F(WindowKeysTest, FocusSkipsHiddenWidgetsAndGoesWithItsWidget) {
    GUIWindow w(&events, 4);
    mGUIButtonEx* a = button(w, 1, 200.0f);
    mGUIButtonEx* b = button(w, 2, 300.0f);
    mGUIButton* picture = w.accepted(w.add(mGUIButton::fromAnimation(w, uires::kCoin, 600.0f, 300.0f)));
    ASSERT_NE(picture, nullptr);
    picture->setId(3);
    const float half = picture->sprite()->halfWidth();
    b->setHidden(true);
    w.onKeyDown(VK_TAB);
    w.onKeyDown(VK_TAB);
    EXPECT_EQ(focusId(w), 3);
    // A picture button has no hover look: it grows while it has the focus.
    EXPECT_FLOAT_EQ(picture->sprite()->halfWidth(), half * mGUIButton::kFocusScale);
    w.onKeyDown(VK_SPACE);
    EXPECT_EQ(events.lines, (Lines{"click 3"}));
    w.onKeyDown(VK_TAB);
    EXPECT_EQ(focusId(w), 1);
    EXPECT_FLOAT_EQ(picture->sprite()->halfWidth(), half);
    // A focused widget that goes hidden loses the focus before the next key acts on it.
    a->setHidden(true);
    events.lines.clear();
    w.onKeyDown(VK_SPACE);
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(w.focus(), nullptr);
    b->setHidden(false);
    w.onKeyDown(VK_TAB);
    ASSERT_EQ(focusId(w), 2);
    w.removeWidget(b);
    EXPECT_EQ(w.focus(), nullptr);
    EXPECT_FALSE(w.setFocus(a)) << "hidden";
}

TEST_F(WindowKeysTest, AFocusedListMovesItsSelectionWithUpAndDown) {
    GUIWindow w(&events, 4);
    auto* list = add<mGUIListBox>(w, 7, 400.0f, 300.0f, 200.0f, uires::kButtonFont);
    button(w, 8, 500.0f);
    for (const char16_t* name : {u"Ann", u"Bob", u"Cid"})
        list->addItem(name);
    list->setSelected(0);
    w.onKeyDown(VK_TAB);
    ASSERT_EQ(focusId(w), 7);
    struct Step {
        uint32_t key;
        int32_t selected, focus;
    };
    const Step steps[] = {{VK_DOWN, 1, 7},
                          {VK_DOWN, 2, 7},
                          {VK_DOWN, 2, 7}, // stays on the last row
                          {VK_UP, 1, 7},
                          {VK_RIGHT, 1, 8}}; // sideways leaves the list
    for (const Step& s : steps) {
        w.onKeyDown(s.key);
        EXPECT_EQ(list->selected(), s.selected);
        EXPECT_EQ(focusId(w), s.focus);
    }
    EXPECT_EQ(events.lines, (Lines{"click 7", "click 7", "click 7"}));
}

// A listener that closes its window on a click, as a dialog's close button does.
class Closer : public mGUIWidgetEventListener {
public:
    Closer(GUIWindowStack& s, std::string name, Lines& j) : stack(s), name_(std::move(name)), j_(j) {}
    void onClick(int32_t id) override {
        j_.push_back(name_ + " " + std::to_string(id));
        stack.close(window);
    }
    GUIWindowStack& stack;
    GUIWindow* window = nullptr;

private:
    std::string name_;
    Lines& j_;
};

TEST_F(WindowKeysTest, OnlyTheTopMostWindowHearsTheKeysAndMayCloseItselfOnThem) {
    GUIWindowStack stack;
    Lines journal;
    Closer below(stack, "below", journal), above(stack, "above", journal);
    below.window = stack.push(std::make_unique<GUIWindow>(&below, 4));
    above.window = stack.push(std::make_unique<GUIWindow>(&above, 6));
    below.window->setKeyActions(10, 11);
    above.window->setKeyActions(20, 21);
    button(*above.window, 20, 300.0f);
    EXPECT_TRUE(stack.onKeyDown(VK_ESCAPE));
    EXPECT_EQ(journal, (Lines{"above 21"}));
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.retiredCount(), 0u) << "deleted once the key's dispatch returned";
    EXPECT_TRUE(stack.onKeyDown(VK_RETURN));
    EXPECT_EQ(journal, (Lines{"above 21", "below 10"}));
    EXPECT_TRUE(stack.empty());
    EXPECT_FALSE(stack.onKeyDown(VK_ESCAPE));
}

} // namespace
} // namespace lv::test
