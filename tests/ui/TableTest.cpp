// Sorting the table through its sorters, the headings with their icons, number
// columns lined up on their right edge, and the highlight search.
#include "UiWorld.h"

#include "platform/Log.h"
#include "ui/GUIWindow.h"
#include "ui/UiResources.h"
#include "ui/mGUITable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace lv::test {
namespace {

using Kind = mGUITable::ColumnKind;

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!uiContentLoaded())
            GTEST_SKIP() << "no content in the game folder";
        std::vector<mGUITable::Column> columns(3);
        columns[0] = {Kind::Text, 200.0f, 0, 0, u"Name"};
        columns[1] = {Kind::Number, 400.0f, 0, 0, u"Score"};
        columns[2] = {Kind::NumberIcon, 600.0f, uires::kCoin, 0, u"Gold"};
        table = &window.add<mGUITable>(150.0f, uires::kButtonFont, columns, uint32_t(rows.size()));
        ASSERT_NE(window.accepted(*table), nullptr);
        for (uint32_t r = 0; r < rows.size(); ++r) {
            table->setText(r, 0, rows[r].name);
            table->setNumber(r, 1, rows[r].score);
            table->setNumber(r, 2, rows[r].gold);
        }
    }
    // Clicks a column's sorter and returns column 0 top to bottom.
    std::u16string clickSorter(uint32_t column) {
        mGUITableSorter* s = table->sorter(column);
        const int x = (s->left() + s->right()) / 2, y = (s->top() + s->bottom()) / 2;
        window.onMouseDown(x, y);
        window.onMouseUp(x, y);
        std::u16string order;
        for (uint32_t r = 0; r < table->rowCount(); ++r)
            order += table->cell(r, 0).text + u" ";
        return order;
    }
    struct Row {
        const char16_t* name;
        uint32_t score;
        uint32_t gold;
    };
    const std::vector<Row> rows = {
        {u"bob", 30, 5}, {u"Anna", 10, 5}, {u"annabel", 30, 7}, {u"Carl", 20, 5}, {u"ann", 10, 1},
    };
    ListenerJournal events;
    GUIWindow window{&events, 4};
    mGUITable* table = nullptr;
};

TEST_F(TableTest, SortersCycleAndEqualKeysComeOutReversed) {
    struct Step {
        uint32_t column;
        const char16_t* order;
        mGUITableSorter::State state;
    };
    using S = mGUITableSorter::State;
    // Each step sorts the order the previous one left, so the steps cannot be rearranged or run
    // alone. Before the last click the rows with 5 gold stand as Anna, Carl, bob and come out as
    // bob, Carl, Anna, between ann with 1 and annabel with 7.
    const Step steps[] = {
        // Case-insensitive; a beginning before the longer text.
        {0, u"ann Anna annabel bob Carl ", S::Ascending},
        {0, u"Carl bob annabel Anna ann ", S::Descending},
        // Equal keys reversed from the order before the click: 10 (Anna, ann), 30 (bob, annabel).
        {1, u"ann Anna Carl annabel bob ", S::Ascending},
        {1, u"bob annabel Carl Anna ann ", S::Descending},
        {1, u"ann Anna Carl annabel bob ", S::Ascending},
        // The number beside the icon; 5 (Anna, Carl, bob) reversed.
        {2, u"ann bob Carl Anna annabel ", S::Ascending},
    };
    for (const Step& s : steps) {
        // Set anew before each click, so the -1 below shows that this click cleared it.
        table->setHighlight(2);
        EXPECT_EQ(clickSorter(s.column), s.order);
        EXPECT_EQ(table->sorter(s.column)->state(), s.state);
        EXPECT_EQ(table->sorter(s.column)->arrowTurned(), s.state == S::Descending);
        EXPECT_EQ(table->highlightRow(), -1);
        // Only the clicked column keeps a direction. The others fall back to neutral, from which a
        // first click sorts ascending.
        for (uint32_t c = 0; c < 3; ++c) {
            if (c != s.column) {
                EXPECT_EQ(table->sorter(c)->state(), S::Neutral);
            }
        }
    }
    EXPECT_EQ(events.lines.size(), std::size(steps));
    // A sorter reports its click to the listener with the id 10000 plus its column.
    EXPECT_EQ(events.lines.front(), "click 10000");
    EXPECT_EQ(events.lines.back(), "click 10002");
}

TEST_F(TableTest, IconColumnLinesUpWhateverTheNumbersWidth) {
    // Six digits against one: if each pair were centred by its own width, the icons of these two
    // rows would stand at different places.
    table->setNumber(0, 2, 104403);
    table->setNumber(1, 2, 7);
    const Sprite2D* wide = table->cellIcon(0, 2);
    ASSERT_NE(wide, nullptr);
    for (uint32_t r = 1; r < table->rowCount(); ++r) {
        ASSERT_NE(table->cellIcon(r, 2), nullptr);
        EXPECT_EQ(table->cellIcon(r, 2)->x(), wide->x()) << "row " << r;
    }
    // Right-aligned against the icon: the wider number's centre lies further left.
    EXPECT_LT(table->cellTextX(0, 2), table->cellTextX(1, 2));
    EXPECT_LT(table->cellTextX(0, 2), wide->x());
    // The widest pair stays centred on the column, so it does not run into the next.
    EXPECT_GT(wide->x(), 600.0f);
    EXPECT_LT(table->cellTextX(0, 2), 600.0f);
}

// The right edge of a mesh's glyph cells.
float rightOf(const TextMesh& m) {
    float r = -1e9f;
    for (uint32_t i = 0; i < m.vertexCount(); ++i)
        r = std::max(r, m.vertices()[i].x);
    return r;
}

float topOf(const TextMesh& m) {
    float t = 1e9f;
    for (uint32_t i = 0; i < m.vertexCount(); ++i)
        t = std::min(t, m.vertices()[i].y);
    return t;
}

// A heading with an icon: sorter on top, then the icon, then the word, then the rows;
// the numbers of a number column end on one edge whatever their widths.
TEST(TableHeadings, IconOverTheWordUnderTheSorterAndNumbersEndOnOneEdge) {
    if (!uiContentLoaded())
        GTEST_SKIP();
    ListenerJournal events;
    GUIWindow window(&events, 10);
    std::vector<mGUITable::Column> columns(2);
    columns[0] = {Kind::Text, 200.0f, 0, 0, u"Name"};
    columns[1] = {Kind::Number, 400.0f, 0, 0, u"Rubies", uires::kGems, 0};
    auto* table = &window.add<mGUITable>(150.0f, uires::kButtonFont, columns, 3);
    ASSERT_NE(window.accepted(*table), nullptr);
    const uint32_t numbers[] = {7, 104403, 55};
    for (uint32_t r = 0; r < 3; ++r)
        table->setNumber(r, 1, numbers[r]);
    EXPECT_EQ(table->headerIcon(0), nullptr);
    const Sprite2D* icon = table->headerIcon(1);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(std::round(icon->x()), 400.0f);
    const float iconBottom = icon->y() + icon->halfHeight();
    EXPECT_LE(iconBottom, topOf(table->headerText(1))) << "the icon stands over the word";
    ASSERT_NE(table->sorter(1), nullptr);
    EXPECT_LE(table->sorter(1)->bottom(), icon->y() - icon->halfHeight()) << "the sorter over the icon";
    // Both sorters on one line, though only one column has an icon.
    ASSERT_NE(table->sorter(0), nullptr);
    EXPECT_EQ(table->sorter(0)->bottom(), table->sorter(1)->bottom());
    const float edge = rightOf(table->cellText(1, 1));
    for (uint32_t r = 0; r < 3; ++r)
        EXPECT_FLOAT_EQ(rightOf(table->cellText(r, 1)), edge) << "row " << r;
    EXPECT_GT(edge, 400.0f);
    EXPECT_LT(edge, 440.0f) << "the widest number stays centred on its column";
}

TEST_F(TableTest, HighlightSearchesColumnZero) {
    // Opened before the searches so that it catches their messages. The single line expected below
    // also shows that the search that succeeds logs nothing.
    LogCapture log;
    table->setHighlightRow(u"Carl");
    EXPECT_EQ(table->highlightRow(), 3);
    // A search without a match leaves the highlight where it was, on row 3.
    table->setHighlightRow(u"carl"); // exact text only
    EXPECT_EQ(table->highlightRow(), 3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], u"mGUITable::setHighlightRow() - column 0 search for 'carl': no matches found");
}

TEST(TableColumnZero, ANumberColumnCannotBeSearched) {
    if (!uiContentLoaded())
        GTEST_SKIP();
    ListenerJournal events;
    GUIWindow window(&events, 4);
    auto* t = &window.add<mGUITable>(150.0f, uires::kButtonFont,
                                     std::vector<mGUITable::Column>{{Kind::Number, 300.0f, 0, 0, u"N"}}, 2);
    LogCapture log;
    t->setHighlightRow(u"x");
    EXPECT_EQ(t->highlightRow(), -1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              u"mGUITable::setHighlightRow() - column 0 is not string type (search for 'x' failed)");
}

} // namespace
} // namespace lv::test
