/*
 * Two widgets that get their input from the GUIFrame they register with. The drop-down toggles on
 * a press: while it is open, moves set hot_, and the next press makes that row selected_, reports
 * it and folds the list. Its rectangle grows with the open list, so updateRect() has to follow
 * each change of open_. The edit box accepts keys only between onFocus() and onBlur(), and caret_
 * counts the characters of text_ to the left of the caret.
 */
#include "editor/GUIComboBox.h"

#include "editor/EditorCanvas.h"
#include "editor/EditorFont.h"
#include "editor/GUISizer.h"
#include "platform/VirtualKeys.h"

#include <algorithm>
#include <cmath>

namespace lv {

GUIComboBox::GUIComboBox(const EditorFont& font, GUIFrame* parent)
    : GUIElement(5, std::max(5, font.cellHeight() + 4)), font_(font) {
    if (parent)
        parent->registerMouse(this);
}

void GUIComboBox::addItem(std::u16string text) {
    // Items can only widen the box. The edges already laid out stay as they are until the next
    // setPosition().
    width = std::max(width, font_.measure(text) + 14);
    items_.push_back(std::move(text));
}

int GUIComboBox::rowHeight() const {
    return font_.cellHeight() + 3;
}

void GUIComboBox::updateRect() {
    rectLeft = boxLeft_;
    rectTop = boxTop_;
    rectRight = boxRight_;
    // With a cell height of 16 the box is 20 high and a row 19, so at top 100 five items reach
    // down to 100 + 20 + 1 + 95 = 216.
    rectBottom = open_ ? boxTop_ + height + 1 + int(items_.size()) * rowHeight() : boxBottom_;
}

void GUIComboBox::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
    boxLeft_ = x;
    boxTop_ = y;
    boxRight_ = x + width;
    boxBottom_ = y + height;
    updateRect();
}

void GUIComboBox::moveBy(int dx, int dy) {
    setPosition(x + dx, y + dy);
}

void GUIComboBox::draw(EditorCanvas& canvas, float) {
    const CanvasBrush black = CanvasBrush::solid(0);
    canvas.fillRect(rectLeft, rectTop, rectRight, rectBottom, CanvasBrush::solid(rgb(238, 238, 238)));
    canvas.frameRect(boxLeft_, boxTop_, boxRight_, boxBottom_, black);
    canvas.frameRect(boxRight_ - 10, boxTop_, boxRight_, boxBottom_, black);
    // The sign of a turns the arrow over: its tip is at m + a, below the middle when closed and
    // above it when open.
    const int m = (boxTop_ + boxBottom_) / 2, a = open_ ? -3 : 3;
    const int arrow[3][2] = {{boxRight_ - 8, m - a}, {boxRight_ - 5, m + a}, {boxRight_ - 2, m - a}};
    canvas.setBrush(black);
    canvas.polygon(arrow, 3);
    if (open_) {
        canvas.frameRect(rectLeft, rectTop, rectRight, rectBottom, black);
        if (hot_ != -1) {
            const int top = boxBottom_ + 1 + hot_ * rowHeight();
            canvas.fillRect(rectLeft, top, rectRight, top + rowHeight(),
                            CanvasBrush::solid(rgb(174, 175, 254)));
        }
    }
    if (selected_ >= 0 && size_t(selected_) < items_.size())
        canvas.text(boxLeft_ + 5, boxTop_ + 2, items_[size_t(selected_)]);
    if (open_)
        for (size_t i = 0; i < items_.size(); ++i)
            canvas.text(boxLeft_ + 5, boxBottom_ + 1 + int(i) * rowHeight(), items_[i]);
}

void GUIComboBox::onMouseMove(int, int py) {
    if (!open_)
        return;
    // A negative r means the pointer is on the box itself, so no row is hot and a press folds the
    // list without a change. Below the last row that row stays hot; with no items the minimum is
    // -1, again no row.
    const int r = py + 1 - boxBottom_;
    if (r < 0)
        hot_ = -1;
    else
        hot_ = std::min(r / std::max(1, rowHeight()), int(items_.size()) - 1);
}

void GUIComboBox::onLButtonDown(int, int) {
    if (open_) {
        // Picking the current row again reports nothing. onChange() runs before open_ is cleared,
        // so its callback still finds the list open.
        if (hot_ != -1 && hot_ != selected_) {
            selected_ = hot_;
            onChange();
        }
        open_ = false;
    } else {
        open_ = true;
    }
    onOpenChanged();
    updateRect();
}

void GUIComboBox::onMouseLeave() {
    hot_ = -1;
    // The frame chooses who gets moves and releases by this flag, so it must not stay set.
    hovered = false;
}

void GUIComboBox::onBlur() {
    close();
}

// onOpenChanged() runs even if the list was folded already, as on a blur, so its callback has to
// cope with a repeated false.
void GUIComboBox::close() {
    open_ = false;
    hot_ = -1;
    onOpenChanged();
    updateRect();
}

void GUIComboBox::onChange() {
    if (changed)
        changed(selected_);
}

void GUIComboBox::onOpenChanged() {
    if (openChanged)
        openChanged(open_);
}

GUIEditBox::GUIEditBox(const EditorFont& font, GUIFrame* parent, int w)
    : GUIElement(w, font.lineGap() + font.cellHeight() + 4), font_(font) {
    if (parent) {
        parent->registerMouse(this);
        parent->registerKeyboard(this);
    }
}

void GUIEditBox::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
    rectLeft = x;
    rectTop = y;
    rectRight = x + width;
    rectBottom = y + height;
}

void GUIEditBox::moveBy(int dx, int dy) {
    setPosition(x + dx, y + dy);
}

uint32_t GUIEditBox::value() const {
    uint32_t v = 0;
    for (char16_t c : text_) {
        if (c < u'0' || c > u'9')
            break;
        // Unsigned arithmetic wraps at 2 to the 32nd: "4294967296" gives 0.
        v = v * 10 + uint32_t(c - u'0');
    }
    return v;
}

void GUIEditBox::draw(EditorCanvas& canvas, float dt) {
    canvas.frameRect(rectLeft, rectTop, rectRight, rectBottom, CanvasBrush::solid(0));
    if (focused_) {
        blink_ += dt;
        // The caret shows for 9 of every 18 steps of 1/20, which is 0.45 on and 0.45 off in the
        // unit of dt. onFocus() zeroes blink_, so it starts visible.
        if (int64_t(std::trunc(blink_ * 20.0f)) % 18 < 9) {
            const int cx = rectLeft + 2 + font_.measure(std::u16string_view(text_).substr(0, caret_));
            canvas.moveTo(cx, rectBottom - 3);
            canvas.lineTo(cx, rectBottom - 3 - (font_.lineGap() + font_.cellHeight()));
        }
    }
    canvas.text(rectLeft + 4, rectTop + 2, text_);
}

void GUIEditBox::onFocus() {
    focused_ = true;
    blink_ = 0.0f;
}

void GUIEditBox::onBlur() {
    focused_ = false;
}

void GUIEditBox::onLButtonDown(int px, int) {
    if (px < rectLeft + 2) {
        caret_ = 0;
        return;
    }
    const std::u16string_view t(text_);
    // b(k) is the pixel border in front of character k. A press goes to the nearer border, and a
    // tie goes left: between borders 20 and 30, px 25 gives k - 1 and px 26 gives k.
    auto b = [&](size_t k) { return rectLeft + 2 + font_.measure(t.substr(0, k)); };
    for (size_t k = 1; k < t.size(); ++k) {
        const int lo = b(k - 1), hi = b(k);
        if (lo <= px && px <= hi) {
            caret_ = (px - lo) <= (hi - px) ? k - 1 : k;
            return;
        }
    }
    caret_ = t.size();
}

void GUIEditBox::onChar(char16_t c) {
    if (!focused_ || c < lowest_ || c > highest_)
        return;
    // Limits the text by its drawn width, not its length. The new character is not measured yet,
    // so the last one accepted may reach past width - 8.
    if (font_.measure(text_) + 8 >= width)
        return;
    text_.insert(text_.begin() + long(caret_), c);
    ++caret_;
    edited_ = true;
}

void GUIEditBox::onKeyDown(uint32_t key) {
    if (!focused_)
        return;
    switch (key) {
    case VK_BACK:
        if (caret_ > 0) {
            // Steps back first, so that the erase takes the character in front of the caret.
            --caret_;
            text_.erase(caret_, 1);
            edited_ = true;
        }
        break;
    case VK_RETURN:
        onCommit();
        break;
    case VK_END:
        caret_ = text_.size();
        break;
    case VK_HOME:
        caret_ = 0;
        break;
    case VK_LEFT:
        if (caret_ > 0)
            --caret_;
        break;
    case VK_RIGHT:
        if (caret_ < text_.size())
            ++caret_;
        break;
    case VK_DELETE:
        if (caret_ < text_.size()) {
            text_.erase(caret_, 1);
            edited_ = true;
        }
        break;
    default:
        break;
    }
}

void GUIEditBox::onCommit() {
    // Cleared before the callback, which therefore sees edited() as false.
    edited_ = false;
    if (committed)
        committed();
}

} // namespace lv
