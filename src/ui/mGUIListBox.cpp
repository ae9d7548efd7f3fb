/*
 * Stacks text rows downwards from the top of a fixed area and marks the selected one at both ends.
 * Clicks and key steps both go through setSelected() and then notifyClick(), while a call to
 * setSelected() from outside moves the markers silently. The selection is a row number, with -1
 * for none, and the markers are placed again when the row or its text may have changed, because
 * they stand off the text's own width.
 */
#include "ui/mGUIListBox.h"

#include "graphics/Font.h"
#include "ui/UiResources.h"
#include "ui/mGUIStaticSprite.h"

#include <algorithm>

namespace lv {

mGUIListBox::mGUIListBox(GUIWindow* window, float x, float y, float width, int fontId)
    : mGUIWidget(window), font_(gui::font(fontId)), x_(x) {
    items_.reserve(kCapacity);
    if (!font_)
        return;
    // Set before the bounds and the rows, which are all measured in it; without a font it stays 0
    // and addItem() refuses text.
    rowHeight_ = float(font_->cellHeight()) + float(font_->lineGap()) + 3.0f;
    const float hh = rowHeight_ * float(kCapacity) * 0.5f;
    setBounds(int32_t(x - width * 0.5f), int32_t(y - hh), int32_t(x + width * 0.5f), int32_t(y + hh));
    // One picture drawn at both ends, or a sheet's frames 0 (left) and 1 (right).
    for (uint32_t side = 0; side < 2; ++side) {
        const TextureFrame* f = gui::pictureFrame(uires::kSelectedName, side);
        if (!f)
            f = gui::pictureFrame(uires::kSelectedName, 0);
        if (f)
            markers_[side] = std::make_unique<Sprite2D>(*f, spriteLayerIndex(), 0.0f, 0.0f);
    }
}

float mGUIListBox::rowCentreY(uint32_t row) const {
    // With top_ 100 and rows 20 high, row 2 is centred on 100 + 10 + 40 = 150.
    return float(top_) + rowHeight_ * 0.5f + rowHeight_ * float(row);
}

void mGUIListBox::place(uint32_t row) {
    Item& item = items_[row];
    item.mesh.setText(*font_, item.text);
    item.mesh.move(x_, rowCentreY(row));
}

bool mGUIListBox::addItem(std::u16string_view text) {
    if (!font_ || items_.size() >= kCapacity)
        return false;
    items_.push_back(Item{std::u16string(text), TextMesh(textLayer())});
    place(uint32_t(items_.size() - 1));
    return true;
}

bool mGUIListBox::removeItem(uint32_t index) {
    if (index >= items_.size())
        return false;
    items_.erase(items_.begin() + index);
    for (uint32_t i = index; i < items_.size(); ++i)
        items_[i].mesh.move(0.0f, -rowHeight_);
    // A selection left past the end is dropped; otherwise the row number stays and now names
    // whatever item stands there.
    if (selected_ >= int32_t(items_.size()))
        selected_ = -1;
    placeMarkers();
    return true;
}

bool mGUIListBox::setItem(uint32_t index, std::u16string_view text) {
    if (index >= items_.size())
        return false;
    items_[index].text = text;
    place(index);
    placeMarkers();
    return true;
}

void mGUIListBox::clear() {
    items_.clear();
    selected_ = -1;
}

void mGUIListBox::setSelected(int32_t row) {
    selected_ = row >= 0 && row < int32_t(items_.size()) ? row : -1;
    placeMarkers();
}

void mGUIListBox::placeMarkers() {
    if (selected_ < 0)
        return;
    // For a text 80 wide at x = 400 and a marker 16 wide, the left marker is centred on 400 - 40 -
    // 10 - 8 = 342 and the right one on 458.
    const float half = items_[uint32_t(selected_)].mesh.width() * 0.5f;
    const float y = rowCentreY(uint32_t(selected_));
    if (Sprite2D* l = markers_[0].get())
        l->setPosition(x_ - half - kMarkerGap - l->halfWidth(), y);
    if (Sprite2D* r = markers_[1].get())
        r->setPosition(x_ + half + kMarkerGap + r->halfWidth(), y);
}

void mGUIListBox::onMouseDown(int, int y) {
    // The area is 14 rows high however few are filled, so a click below the last item selects
    // nothing.
    const int32_t row = int32_t(float(y - top_) / rowHeight_);
    if (row < 0 || row >= int32_t(items_.size()))
        return;
    setSelected(row);
    notifyClick();
}

float mGUIListBox::focusY() const {
    return selected_ < 0 ? rowCentreY(0) : rowCentreY(uint32_t(selected_));
}

bool mGUIListBox::onStep(int direction, bool vertical) {
    if (!vertical || items_.empty())
        return false;
    const int32_t last = int32_t(items_.size()) - 1;
    // With nothing selected, Down starts at the first row and Up at the last. At either end the
    // clamp keeps the row, and the step returns true without a click report.
    const int32_t row =
        selected_ < 0 ? (direction > 0 ? 0 : last) : std::clamp(selected_ + direction, 0, last);
    if (row != selected_) {
        setSelected(row);
        notifyClick();
    }
    return true;
}

void mGUIListBox::draw(float dt) {
    for (const Item& item : items_)
        item.mesh.draw();
    if (selected_ < 0)
        return;
    for (auto& m : markers_)
        if (m) {
            m->update(dt);
            m->submit();
        }
}

} // namespace lv
