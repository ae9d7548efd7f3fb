/*
 * Shows rows of texts and numbers in columns and sorts them when a sorter over a column is
 * clicked. Values live in cells_, their meshes and icons in drawn_ under the same row and column;
 * a setter changes the cell and then rebuilds its drawn side, while a sort reorders cells_ alone
 * and rebuilds everything. A click runs from the sorter to onSorterClicked(), which resets the
 * other sorters, advances this one and sorts. Table and sorters point at each other without
 * owning, so each destructor clears the other's pointer.
 */
#include "ui/mGUITable.h"

#include "graphics/AnimatedSprite2D.h"
#include "graphics/Font.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Surface.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/GUIWindow.h"
#include "ui/UiResources.h"
#include "ui/mGUIStaticSprite.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <utility>

namespace lv {

namespace {

constexpr float kIconGap = 4.0f;
constexpr float kIconFps = 8.0f;
constexpr float kHalfTurn = 3.14159265f;

// Only ASCII letters are folded; other characters compare by their code, so an accented capital
// differs from its small form.
char16_t lower(char16_t c) {
    return c < 0x80 ? char16_t(std::towlower(c)) : c;
}

// Case-insensitive, character by character; a beginning sorts before the longer text.
int compareText(const std::u16string& a, const std::u16string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Folding puts "b" before "C", though the code of "C" (67) is below that of "b" (98).
        const char16_t x = lower(a[i]), y = lower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

// --- mGUITableSorter

mGUITableSorter::~mGUITableSorter() {
    // table_ is null here if the table went first, because its destructor detaches the sorters.
    if (table_)
        table_->forgetSorter(this);
}

mGUITableSorter::mGUITableSorter(GUIWindow* window, mGUITable* table, uint32_t column, float x, float bottom)
    : mGUIWidget(window), table_(table), column_(column) {
    // The id tells the column: column 3 gets 10003.
    setId(kFirstId + int32_t(column));
    const TextureFrame* n = gui::pictureFrame(uires::kSorter, 0);
    const TextureFrame* a = gui::pictureFrame(uires::kSorter, 1);
    // One missing frame leaves both sprites null, which makes the sorter invalid.
    if (!n || !a)
        return;
    neutral_ = std::make_unique<Sprite2D>(*n, spriteLayerIndex(), 0.0f, 0.0f);
    arrow_ = std::make_unique<Sprite2D>(*a, spriteLayerIndex(), 0.0f, 0.0f);
    const float hw = neutral_->halfWidth(), hh = neutral_->halfHeight();
    // `bottom` is the edge the sorter stands on, so its centre lies half a height above it, before
    // snapping.
    neutral_->setPosition(gui::snapCentre(x, hw), gui::snapCentre(bottom - hh, hh));
    // Both pictures share one centre, so the bounds taken from the neutral one serve the arrow
    // too.
    arrow_->setPosition(neutral_->x(), neutral_->y());
    boundsFromSprite(*neutral_);
}

mGUITableSorter::State mGUITableSorter::advance() {
    state_ = state_ == State::Ascending ? State::Descending : State::Ascending;
    // The arrow picture shows ascending; descending shows it turned over.
    if (turned_ != (state_ == State::Descending)) {
        // turned_ records how the picture stands, not the state, because setNeutral() leaves the
        // arrow as it is. After Descending and a reset the arrow is still turned; the next click
        // gives Ascending, the two differ, and this turn brings it upright.
        arrow_->rotate(kHalfTurn);
        turned_ = !turned_;
    }
    return state_;
}

void mGUITableSorter::onMouseDown(int, int) {
    armed_ = true;
}

void mGUITableSorter::onMouseUp(int, int) {
    // A release counts only after a press on this sorter, and one press allows one activation.
    if (!armed_)
        return;
    armed_ = false;
    activate();
}

void mGUITableSorter::activate() {
    // Sorting comes before the notification, so whoever is told of the click finds the rows in
    // their new order.
    if (table_)
        table_->onSorterClicked(column_);
    notifyClick();
}

void mGUITableSorter::draw(float dt) {
    Sprite2D& s = state_ == State::Neutral ? *neutral_ : *arrow_;
    s.update(dt);
    s.submit();
}

// --- mGUITable

mGUITable::mGUITable(GUIWindow* window, float headerY, int fontId, const std::vector<Column>& columns,
                     uint32_t rows)
    : mGUIWidget(window), font_(gui::font(fontId)), headerY_(headerY) {
    // Columns past the seventh are dropped, since the arrays for cells, sorters and header icons
    // have kMaxColumns places.
    columns_.assign(columns.begin(), columns.begin() + std::min<size_t>(columns.size(), kMaxColumns));
    // All rows are kept, even those past the ten shown: a sort can bring them into view.
    cells_.resize(rows);
    drawn_.resize(rows);
    for (auto& r : drawn_)
        for (Drawn& d : r)
            d.text.setLayer(textLayer());
    if (!font_ || columns_.empty())
        return;
    float minX = columns_.front().x, maxX = columns_.front().x;
    for (const Column& c : columns_) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
    }
    const float halfPitch = kRowPitch * 0.5f;
    const uint32_t shown = std::min(rows, kMaxVisibleRows);
    // The box covers the shown rows, not the heading: with headerY 100 and four rows it runs from
    // 115 to 235, around row centres 130 to 220.
    setBounds(int32_t(minX - 60.0f), int32_t(headerY + halfPitch), int32_t(maxX + 60.0f),
              int32_t(headerY + halfPitch + kRowPitch * float(shown)));
    const float headerTop = headerY - float(font_->cellHeight()) * 0.5f;
    // Header icons stand on one line over the words; the sorters stay on one line above.
    const GameContentProvider* registry = GameContentProvider::instance();
    const float iconHeight = headerIconHeight(columns_);
    // With headerTop 90 and icons 24 high, the icon middle is 76 and the sorters' bottom edge 60;
    // without icons that edge is 88. The tallest icon decides for all columns, which keeps both
    // lines level.
    const float iconMiddle = headerTop - kIconGap * 0.5f - iconHeight * 0.5f;
    const float sorterBottom = headerTop - kSorterGap - (iconHeight > 0.0f ? iconHeight + kIconGap : 0.0f);
    for (uint32_t c = 0; c < columns_.size(); ++c) {
        headers_.emplace_back(textLayer());
        headers_.back().setText(*font_, columns_[c].header);
        headers_.back().move(columns_[c].x, headerY);
        const FrameGrid* grid =
            columns_[c].headerIconId >= 0 && registry ? registry->grid(columns_[c].headerIconId) : nullptr;
        if (grid && columns_[c].headerIconRow < grid->rows) {
            const float hw = float(grid->frameWidth) * 0.5f, hh = float(grid->frameHeight) * 0.5f;
            headerIcons_[c] = std::make_unique<AnimatedSprite2D>(
                gui::snapCentre(columns_[c].x, hw), gui::snapCentre(iconMiddle, hh),
                int32_t(columns_[c].headerIconRow), spriteLayerIndex(), *grid, kIconFps,
                SequenceOrder::PingPong);
        }
        if (window) {
            mGUITableSorter& s = window->add<mGUITableSorter>(this, c, columns_[c].x, sorterBottom);
            sorters_[c] = window->accepted(s);
            // A refused sorter goes at once: it must not outlive the table it points at.
            if (!sorters_[c])
                window->removeWidget(&s);
        }
    }
}

float mGUITable::headerIconHeight(const std::vector<Column>& columns) {
    const GameContentProvider* registry = GameContentProvider::instance();
    float height = 0.0f;
    for (const Column& c : columns)
        if (const FrameGrid* grid =
                c.headerIconId >= 0 && registry ? registry->grid(c.headerIconId) : nullptr)
            height = std::max(height, float(grid->frameHeight));
    return height;
}

// Adds up the same stack the constructor lays out, without needing a table; a change to the gaps
// there must be made here too. Cell height 20, icons 24 and a sorter 16 high give 10 + 2 + 28 + 16
// = 56.
float mGUITable::headingRise(int fontId, const std::vector<Column>& columns) {
    const Font* font = gui::font(fontId);
    if (!font)
        return 0.0f;
    const float iconHeight = headerIconHeight(columns);
    const TextureFrame* sorter = gui::pictureFrame(uires::kSorter, 0);
    // The frame's share of the texture gives its height in pixels: v from 0 to 0.5 on a texture 32
    // high is 16.
    const float sorterHeight =
        sorter && sorter->texture ? (sorter->v1 - sorter->v0) * float(sorter->texture->height()) : 0.0f;
    return float(font->cellHeight()) * 0.5f + kSorterGap +
           (iconHeight > 0.0f ? iconHeight + kIconGap : 0.0f) + sorterHeight;
}

mGUITable::~mGUITable() {
    // A sorter may live on in the window; once detached it no longer calls into this table.
    for (mGUITableSorter* s : sorters_)
        if (s)
            s->detach();
}

void mGUITable::forgetSorter(const mGUITableSorter* s) {
    for (mGUITableSorter*& p : sorters_)
        if (p == s)
            p = nullptr;
}

void mGUITable::setText(uint32_t row, uint32_t column, std::u16string_view text) {
    if (row >= cells_.size() || column >= columns_.size())
        return;
    // Stored whatever the column's kind, but only a Text column shows it; the other kinds show the
    // number.
    cells_[row][column].text = text;
    rebuildCell(row, column);
}

void mGUITable::setNumber(uint32_t row, uint32_t column, uint32_t number) {
    if (row >= cells_.size() || column >= columns_.size())
        return;
    cells_[row][column].number = number;
    rebuildCell(row, column);
}

void mGUITable::rebuildCell(uint32_t row, uint32_t column) {
    if (!font_)
        return;
    const Column& col = columns_[column];
    const Cell& cell = cells_[row][column];
    Drawn& d = drawn_[row][column];
    const float y = headerY_ + kRowPitch * float(row + 1);
    if (col.kind == ColumnKind::Text) {
        // A new mesh starts centred on 0, and setText() resets the remembered position to match,
        // so the move after it lands right.
        d.setText(*font_, cell.text);
        d.moveTextTo(col.x, y);
        return;
    }
    char16_t digits[16];
    const size_t n = formatU16Into(digits, 16, u"%u", cell.number);
    d.setText(*font_, std::u16string_view(digits, n));
    if (col.kind == ColumnKind::Number) {
        d.moveTextTo(col.x, y);
        // The new number may have changed the widest width, so the whole column is placed again,
        // not just this cell.
        placeNumberColumn(column);
        return;
    }
    placeIconColumn(column);
}

void mGUITable::placeNumberColumn(uint32_t column) {
    const Column& col = columns_[column];
    float widest = 0.0f;
    for (const auto& row : drawn_)
        widest = std::max(widest, row[column].text.width());
    // Column centre 200 and widest 41 give floor(220.5) = 220 as the shared right end.
    const float right = std::floor(col.x + widest * 0.5f);
    for (uint32_t r = 0; r < drawn_.size(); ++r) {
        Drawn& d = drawn_[r][column];
        if (d.text.vertexCount() == 0)
            continue;
        // A mesh is built with floor(width / 2) left of its centre and the rest right of it.
        const float w = d.text.width();
        // Width 41 has 20 left and 21 right of its centre, so the centre goes to 199; width 10
        // goes to 215. Both end at 220.
        d.moveTextTo(right - (w - std::floor(w * 0.5f)), headerY_ + kRowPitch * float(r + 1));
    }
}

void mGUITable::placeIconColumn(uint32_t column) {
    const Column& col = columns_[column];
    const GameContentProvider* registry = GameContentProvider::instance();
    const FrameGrid* grid = registry ? registry->grid(col.iconId) : nullptr;
    const float iconW = grid ? float(grid->frameWidth) : 0.0f;
    float widest = 0.0f;
    for (const auto& row : drawn_)
        widest = std::max(widest, row[column].text.width());
    // With centre 200, widest 30, gap 4 and icon 24, the pair is 58 wide and starts at 171; the
    // numbers end at 201 and the icon spans 205 to 229.
    const float left = col.x - (widest + kIconGap + iconW) * 0.5f;
    const float numbersRight = left + widest;
    const float hw = iconW * 0.5f;
    for (uint32_t r = 0; r < drawn_.size(); ++r) {
        Drawn& d = drawn_[r][column];
        const float y = headerY_ + kRowPitch * float(r + 1);
        d.moveTextTo(numbersRight - d.text.width() * 0.5f, y);
        if (grid && col.iconRow < grid->rows) {
            // An icon is made once and afterwards only moved, so placing the column again doesn't
            // replace its animation.
            if (!d.icon)
                d.icon =
                    std::make_unique<AnimatedSprite2D>(0.0f, 0.0f, int32_t(col.iconRow), spriteLayerIndex(),
                                                       *grid, kIconFps, SequenceOrder::PingPong);
            const float hh = float(grid->frameHeight) * 0.5f;
            d.icon->setPosition(gui::snapCentre(numbersRight + kIconGap + hw, hw), gui::snapCentre(y, hh));
        }
    }
}

void mGUITable::rebuildAll() {
    for (uint32_t r = 0; r < cells_.size(); ++r)
        for (uint32_t c = 0; c < columns_.size(); ++c)
            rebuildCell(r, c);
}

void mGUITable::setHighlightRow(std::u16string_view text) {
    const std::u16string key(text);
    if (columns_.empty() || columns_[0].kind != ColumnKind::Text) {
        logFormat(u"mGUITable::setHighlightRow() - column %u is not string type (search for '%s' failed)", 0u,
                  key.c_str());
        return;
    }
    // The match is exact, unlike the sort, which ignores case; of several equal names the first
    // row wins.
    for (uint32_t r = 0; r < cells_.size(); ++r)
        if (cells_[r][0].text == key) {
            highlight_ = int32_t(r);
            return;
        }
    logFormat(u"mGUITable::setHighlightRow() - column %u search for '%s': no matches found", 0u, key.c_str());
}

bool mGUITable::less(const Cell& a, const Cell& b, ColumnKind kind) const {
    if (kind == ColumnKind::Text)
        return compareText(a.text, b.text) < 0;
    // Strictly less: if equal keys counted as less, the loop in sortBy() would swap them back and
    // forth without end.
    return a.number < b.number;
}

void mGUITable::sortBy(uint32_t column, bool ascending) {
    if (column >= columns_.size())
        return;
    const ColumnKind kind = columns_[column].kind;
    // Rows of equal keys come out in the reverse of their order before the sort, in
    // both directions: the rows are turned over first and the exchanges below never
    // swap equal neighbours.
    std::reverse(cells_.begin(), cells_.end());
    bool swapped = true;
    // Passes repeat until one makes no swap. Keys A5, B3, C5 are first reversed to C5, B3, A5;
    // ascending then gives B3, C5, A5 and descending C5, A5, B3, with C before A both times.
    while (swapped) {
        swapped = false;
        for (size_t i = 1; i < cells_.size(); ++i) {
            const Cell& a = cells_[i - 1][column];
            const Cell& b = cells_[i][column];
            if (ascending ? less(b, a, kind) : less(a, b, kind)) {
                std::swap(cells_[i - 1], cells_[i]);
                swapped = true;
            }
        }
    }
    // Only the cells moved, so the meshes still show the old order until they are rebuilt.
    rebuildAll();
}

void mGUITable::onSorterClicked(uint32_t column) {
    // The highlight is a row index and doesn't follow its row through a sort, so it is dropped.
    // sortBy() alone leaves it, and a caller who sorts that way has to set it anew.
    highlight_ = -1;
    for (uint32_t c = 0; c < columns_.size(); ++c)
        if (c != column && sorters_[c])
            sorters_[c]->setNeutral();
    mGUITableSorter* s = column < columns_.size() ? sorters_[column] : nullptr;
    if (!s)
        return;
    // advance() must run first: its new state decides the direction, so a neutral sorter begins
    // with ascending.
    sortBy(column, s->advance() == mGUITableSorter::State::Ascending);
}

void mGUITable::draw(float dt) {
    for (const TextMesh& h : headers_)
        h.draw();
    for (auto& icon : headerIcons_)
        if (icon) {
            icon->update(dt);
            icon->submit();
        }
    const uint32_t shown = std::min<uint32_t>(uint32_t(cells_.size()), kMaxVisibleRows);
    for (uint32_t r = 0; r < shown; ++r) {
        // The value -1 matches no row, which is how no highlight is expressed.
        const bool lit = int32_t(r) == highlight_;
        for (uint32_t c = 0; c < columns_.size(); ++c) {
            Drawn& d = drawn_[r][c];
            // The colour is chosen at each draw, so changing the highlight needs no rebuild.
            const uint32_t colour = lit ? highlightColour_ : font_->colour();
            gui::followColour(d.text, colour);
            d.text.draw();
            if (d.icon) {
                d.icon->update(dt);
                d.icon->submit();
            }
        }
    }
}

} // namespace lv
