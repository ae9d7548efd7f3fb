#pragma once
#include "graphics/Sprite2D.h"
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

#include <memory>
#include <string>
#include <vector>

namespace lv {

// Up to 14 lines of text, one of which may be selected; the selected line shows a
// marker 10 pixels beyond each end of its text.
class mGUIListBox : public mGUIWidget {
public:
    static constexpr uint32_t kCapacity = 14;
    static constexpr float kMarkerGap = 10.0f;

    // Centred on (x, y), width wide, 14 rows high.
    mGUIListBox(GUIWindow* window, float x, float y, float width, int fontId);

    bool isValid() const override { return font_ != nullptr; }
    void onMouseDown(int x, int y) override;
    void draw(float dt) override;
    // Focused, Up and Down move the selection a row, as a click on that row would; the
    // focus marks stand beside the list at the selected row.
    bool takesPress() const override { return false; }
    bool focusable() const override { return !items_.empty(); }
    bool onStep(int direction, bool vertical) override;
    float focusY() const override;

    // False when the list is full.
    bool addItem(std::u16string_view text);
    // The following items move up one row.
    bool removeItem(uint32_t index);
    // Keeps the row.
    bool setItem(uint32_t index, std::u16string_view text);
    void clear();
    uint32_t itemCount() const { return uint32_t(items_.size()); }
    const std::u16string& item(uint32_t i) const { return items_[i].text; }
    // -1: none.
    int32_t selected() const { return selected_; }
    void setSelected(int32_t row);
    float rowHeight() const { return rowHeight_; }
    float rowCentreY(uint32_t row) const;
    const Sprite2D* marker(int side) const { return markers_[side].get(); }

private:
    struct Item {
        std::u16string text;
        TextMesh mesh;
    };
    void place(uint32_t row);
    void placeMarkers();

    const Font* font_;
    float x_;
    float rowHeight_ = 0.0f;
    std::vector<Item> items_;
    std::unique_ptr<Sprite2D> markers_[2];
    int32_t selected_ = -1;
};

} // namespace lv
