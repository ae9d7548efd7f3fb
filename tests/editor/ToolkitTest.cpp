// The column toolkit on its own: stacking, focus and blur, edit box rules, buttons that
// lose their press, the drop-down list.
#include "editor/EditorCanvas.h"
#include "editor/EditorFont.h"
#include "editor/GUIButton.h"
#include "editor/GUIComboBox.h"
#include "editor/GUISizer.h"
#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lv;

namespace {

// A root frame 150 wide that the tests fill and then place with setPosition(), which works out the
// children's rectangles; coordinates are read only after that. The font is declared before the
// root, so the elements using it are destroyed first. Its text is 6 wide per character, which the
// width sums below rely on.
struct Column : ::testing::Test {
    FixedEditorFont font{6, 10, 2};
    GUIFrame root{GUISizer::Centred, nullptr, GUISizer::Vertical};
    Column() { root.width = 150; }
    // A complete click at one point. The move comes first, as it would with a real pointer.
    void press(int x, int y) {
        root.onMouseMove(x, y);
        root.onLButtonDown(x, y);
        root.onLButtonUp(x, y);
    }
};

} // namespace

TEST_F(Column, VerticalStackPlacesChildrenAndSumsTheirHeights) {
    auto* a = &root.add<GUISpacer>(0, 10);
    auto* b = &root.add<GUISpacer>(0, 20);
    auto* c = &root.add<GUISpacer>(0, 30);
    root.setPosition(650, 0);
    // Each child starts where the heights before it end: 0, then 10, then 10 + 20 = 30. The frame
    // takes the full sum, 60.
    EXPECT_EQ(a->y, 0);
    EXPECT_EQ(b->y, 10);
    EXPECT_EQ(c->y, 30);
    EXPECT_EQ(root.height, 60);
    EXPECT_EQ(a->x, 650 + 75); // centred: half of 150 minus half of 0
}

TEST_F(Column, EditBoxFocusCaretAndBlur) {
    auto* box = &root.add<GUIEditBox>(font, &root, 60);
    auto* other = &root.add<GUIEditBox>(font, &root, 60);
    root.setPosition(650, 0);
    box->setText(u"123");
    // Nearer to b(2) = left + 2 + 12 than to b(1).
    press(box->rectLeft + 2 + 11, box->rectTop + 3);
    EXPECT_TRUE(box->focused());
    EXPECT_EQ(box->caret(), 2u);
    // Typing inserts at the caret and does not append: with the caret at 2, "123" becomes "12",
    // "9", "3".
    root.onChar(u'9');
    EXPECT_EQ(box->text(), u"1293");
    // Pressing the second box takes the focus from the first. The root passes characters to the
    // focused box, so the 7 lands in the other one.
    press(other->rectLeft + 5, other->rectTop + 3);
    EXPECT_FALSE(box->focused());
    root.onChar(u'7');
    EXPECT_EQ(box->text(), u"1293");
    EXPECT_EQ(other->text(), u"7");
}

TEST_F(Column, EditBoxAcceptsOnlyWhileTheTextFitsAndEditsWithKeys) {
    auto* box = &root.add<GUIEditBox>(font, &root, 30);
    // The letters in the typed string are dropped, so six digits are offered and the width alone
    // decides how many go in.
    box->acceptDigitsOnly();
    root.setPosition(650, 0);
    press(box->rectLeft + 3, box->rectTop + 3);
    for (char16_t c : std::u16string(u"1a2b3456"))
        root.onChar(c);
    // 30 wide: a character goes in while width + 8 < 30: the fourth (18 + 8), not the fifth.
    EXPECT_EQ(box->text(), u"1234");
    EXPECT_EQ(box->caret(), 4u);
    // The rows run in order on the same box, each one giving the state after its key. Delete at 0
    // removes the 1 and leaves the caret; Right then Backspace removes the 2. Left at the start
    // and Delete at the end change nothing.
    const struct {
        uint32_t key;
        const char16_t* text;
        size_t caret;
    } steps[] = {{VK_HOME, u"1234", 0}, {VK_DELETE, u"234", 0}, {VK_RIGHT, u"234", 1}, {VK_BACK, u"34", 0},
                 {VK_LEFT, u"34", 0},   {VK_END, u"34", 2},     {VK_DELETE, u"34", 2}};
    for (const auto& s : steps) {
        root.onKeyDown(s.key);
        EXPECT_EQ(box->text(), s.text) << s.key;
        EXPECT_EQ(box->caret(), s.caret) << s.key;
    }
    int commits = 0;
    // Attached only after the editing keys, so the count covers the Return key alone.
    box->committed = [&] { ++commits; };
    root.onKeyDown(VK_RETURN);
    EXPECT_EQ(commits, 1);
}

TEST_F(Column, AButtonPressThatLeavesDoesNotClick) {
    auto* button = &root.add<GUIButton>(&root, 40, 20);
    root.setPosition(650, 0);
    int clicks = 0;
    button->clicked = [&] { ++clicks; };
    const int x = button->rectLeft + 5, y = button->rectTop + 5;
    root.onMouseMove(x, y);
    root.onLButtonDown(x, y);
    // The button is 20 high, so 100 further down is well outside it when the button is released.
    root.onMouseMove(x, y + 100);
    root.onLButtonUp(x, y + 100);
    EXPECT_EQ(clicks, 0);
    // A full press afterwards still clicks once, so the abandoned press left no state behind.
    press(x, y);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Column, DropDownSelectsAnotherItemOnlyWhenOneIsClicked) {
    // Built by hand first because the height has to be set before the row joins the stack. The
    // root owns it after add(), and the plain pointer stays usable as long as the row is a child.
    auto madeRow = std::make_unique<GUIFrame>(GUISizer::Centred, &root, GUISizer::Horizontal);
    madeRow->height = 21;
    GUIFrame* row = &root.add(std::move(madeRow));
    auto madeList = std::make_unique<GUIComboBox>(font, row);
    for (const char16_t* s : {u"small", u"medium", u"big"})
        madeList->addItem(s);
    GUIComboBox* list = &row->add(std::move(madeList));
    // The open list hangs below its row, which is only 21 high. The row is extended by 80 while
    // the list is open so that it covers the items, and shrinks back on closing.
    list->openChanged = [row](bool open) { row->setExtraHeight(open ? 80 : 0); };
    root.setPosition(650, 0);
    std::vector<int> changes;
    list->changed = [&](int s) { changes.push_back(s); };
    // The longest item sets the width: "medium" has 6 letters of 6 each, plus 14.
    EXPECT_EQ(list->width, 6 * 6 + 14);
    const int x = list->rectLeft + 5, y = list->rectTop + 3;
    press(x, y);
    ASSERT_TRUE(list->isOpen());
    EXPECT_EQ(row->rectBottom, row->y + row->height + 80);
    // The third row of items.
    const int itemY = list->rectTop + list->height + 1 + 2 * list->rowHeight() + 2;
    press(x, itemY);
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(list->selected(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    // Open, click the selected item: closes without a change.
    press(x, y);
    press(x, list->rectTop + list->height + 1 + 2 * list->rowHeight() + 2);
    EXPECT_FALSE(list->isOpen());
    // Still the single change from before: picking the item that is already selected reports
    // nothing.
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(Column, CheckBoxTogglesAndDraws) {
    auto* box = &root.add<GUICheckBox>(font, &root, u"gold");
    root.setPosition(650, 0);
    EXPECT_TRUE(box->checked());
    // "gold" is 4 letters of 6 each, which gives the 24 in the sum.
    EXPECT_EQ(box->width, 10 + 24 + 8);
    press(box->rectLeft + 3, box->rectTop + 3);
    EXPECT_FALSE(box->checked());
    EditorCanvas canvas(650, 0, 150, 600, false);
    canvas.begin();
    root.draw(canvas, 0.0f);
    // The canvas takes the same coordinates as the elements, although it starts at x 650. The
    // pixel is read after the toggle, so it shows the unchecked box.
    EXPECT_EQ(canvas.pixel(box->rectLeft + 2, box->rectTop + 2), 0xFF000000u);
    ASSERT_EQ(canvas.textCount(), 1u);
    EXPECT_EQ(canvas.texts()[0].text, u"gold");
}

// A child taken out comes back to the caller: the stack closes up behind it and its
// frame no longer routes clicks to it.
TEST_F(Column, RemovingAChildHandsItBackAndClosesTheGap) {
    auto* top = &root.add<GUIButton>(&root, 40, 20);
    auto* gone = &root.add<GUIButton>(&root, 40, 30);
    auto* below = &root.add<GUIButton>(&root, 40, 10);
    root.setPosition(650, 0);
    int goneClicks = 0, belowClicks = 0;
    gone->clicked = [&] { ++goneClicks; };
    below->clicked = [&] { ++belowClicks; };
    // Taken before the removal: y is 25, which belongs to the middle button now and to the last
    // one (20 to 30) once the gap has closed.
    const int x = gone->rectLeft + 5, y = gone->rectTop + 5;

    // Holding the result keeps the button alive, so the pointer can still be compared and passed
    // to removeChild() again below.
    std::unique_ptr<GUIElement> out = root.removeChild(gone);
    EXPECT_EQ(out.get(), gone);
    EXPECT_EQ(root.childCount(), 2u);
    // 20 + 30 + 10 less the removed 30.
    EXPECT_EQ(root.height, 30);
    EXPECT_EQ(below->y, top->y + 20);
    press(x, y);
    EXPECT_EQ(goneClicks, 0);
    EXPECT_EQ(belowClicks, 1); // it moved up into the place the removed one had
    // An element that is no longer a child gives null and changes nothing.
    EXPECT_EQ(root.removeChild(gone), nullptr);
}
