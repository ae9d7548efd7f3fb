#pragma once
#include "graphics/Sprite2D.h"
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lv {

class mGUITable;

// The sort button over one column of a table: neutral, then ascending, then switching
// between descending and ascending, the arrow turned half a circle at each switch.
class mGUITableSorter : public mGUIWidget {
public:
    static constexpr int32_t kFirstId = 10000;
    enum class State { Neutral, Ascending, Descending };

    mGUITableSorter(GUIWindow* window, mGUITable* table, uint32_t column, float x, float bottom);
    ~mGUITableSorter() override;

    bool isValid() const override { return neutral_ && arrow_; }
    void onMouseDown(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void draw(float dt) override;
    // From the keyboard too: Space or Enter on a focused sorter sorts as a click does.
    bool focusable() const override { return true; }
    void activate() override;

    State state() const { return state_; }
    void setNeutral() { state_ = State::Neutral; }
    // The next state of a click.
    State advance();
    void detach() { table_ = nullptr; }
    const Sprite2D& arrow() const { return *arrow_; }
    bool arrowTurned() const { return turned_; }

private:
    mGUITable* table_;
    uint32_t column_;
    std::unique_ptr<Sprite2D> neutral_;
    std::unique_ptr<Sprite2D> arrow_;
    State state_ = State::Neutral;
    bool turned_ = false;
    bool armed_ = false;
};

// Up to 7 columns of text, numbers, or numbers with an icon; rows 30 pixels apart, at
// most 10 shown. A header is a word, with an icon over it when the column names one.
// Each column has a sorter over its header, added to the window with the table.
class mGUITable : public mGUIWidget {
public:
    static constexpr uint32_t kMaxColumns = 7;
    static constexpr uint32_t kMaxVisibleRows = 10;
    static constexpr float kRowPitch = 30.0f;
    static constexpr float kSorterGap = 2.0f;

    enum class ColumnKind { Text = 0, Number = 1, NumberIcon = 2 };
    struct Column {
        ColumnKind kind = ColumnKind::Text;
        float x = 0.0f;        // centre of the column
        int iconId = 0;        // kind 2: the icon's animation
        uint32_t iconRow = 0;  // and its row
        std::u16string header; // drawn on the header line
        int headerIconId = -1; // an icon over the header word (-1: none)
        uint32_t headerIconRow = 0;
    };
    struct Cell {
        std::u16string text;
        uint32_t number = 0;
    };

    // headerY: the middle of the header line; the first row lies one pitch below it.
    // The sorters are added to the window right away, after the table.
    mGUITable(GUIWindow* window, float headerY, int fontId, const std::vector<Column>& columns,
              uint32_t rows);
    ~mGUITable() override;
    // How far the heading (the sorters over the header icons over the header words) rises
    // above headerY: what a dialog leaves free between its title and the header line.
    static float headingRise(int fontId, const std::vector<Column>& columns);

    bool isValid() const override { return font_ != nullptr && !columns_.empty(); }
    void draw(float dt) override;

    void setText(uint32_t row, uint32_t column, std::u16string_view text);
    void setNumber(uint32_t row, uint32_t column, uint32_t number);
    const Cell& cell(uint32_t row, uint32_t column) const { return cells_[row][column]; }
    uint32_t rowCount() const { return uint32_t(cells_.size()); }
    uint32_t columnCount() const { return uint32_t(columns_.size()); }

    // The row whose column 0 holds the text; logged and unchanged when none does.
    void setHighlightRow(std::u16string_view text);
    int32_t highlightRow() const { return highlight_; }
    void setHighlight(int32_t row) { highlight_ = row; }
    void setHighlightColour(uint32_t argb) { highlightColour_ = argb; }

    // A sorter was clicked.
    void onSorterClicked(uint32_t column);
    void sortBy(uint32_t column, bool ascending);
    mGUITableSorter* sorter(uint32_t column) const { return sorters_[column]; }
    void forgetSorter(const mGUITableSorter* s);

private:
    // The tallest header icon of the columns (0 without icons).
    static float headerIconHeight(const std::vector<Column>& columns);
    struct Drawn {
        TextMesh text;
        std::unique_ptr<Sprite2D> icon;
        // Where the text's centre is now: a mesh moves by offsets from where it is.
        float textX = 0.0f, textY = 0.0f;
        void setText(const Font& font, std::u16string_view t) {
            text.setText(font, t);
            textX = textY = 0.0f;
        }
        void moveTextTo(float x, float y) {
            text.move(x - textX, y - textY);
            textX = x;
            textY = y;
        }
    };
    // a before b in ascending order.
    bool less(const Cell& a, const Cell& b, ColumnKind kind) const;
    void rebuildCell(uint32_t row, uint32_t column);
    // Number-and-icon columns line up as a whole: one icon place for every row, the
    // numbers right-aligned against it, the widest pair centred on the column.
    void placeIconColumn(uint32_t column);
    // Number columns: every number ends where the widest one, centred on the column, ends.
    void placeNumberColumn(uint32_t column);

public:
    // Tests: where a cell's text is centred and its icon (null: none).
    float cellTextX(uint32_t row, uint32_t column) const { return drawn_[row][column].textX; }
    const Sprite2D* cellIcon(uint32_t row, uint32_t column) const { return drawn_[row][column].icon.get(); }
    const TextMesh& cellText(uint32_t row, uint32_t column) const { return drawn_[row][column].text; }
    const Sprite2D* headerIcon(uint32_t column) const { return headerIcons_[column].get(); }
    const TextMesh& headerText(uint32_t column) const { return headers_[column]; }

private:
    void rebuildAll();

    const Font* font_;
    float headerY_;
    std::vector<Column> columns_;
    std::vector<std::array<Cell, kMaxColumns>> cells_;
    std::vector<std::array<Drawn, kMaxColumns>> drawn_;
    std::vector<TextMesh> headers_;
    std::array<std::unique_ptr<Sprite2D>, kMaxColumns> headerIcons_;
    std::array<mGUITableSorter*, kMaxColumns> sorters_{};
    int32_t highlight_ = -1;
    uint32_t highlightColour_ = 0xFFB8400Cu;
};

} // namespace lv
