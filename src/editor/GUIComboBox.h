#pragma once
// The editor's drop-down list and its one-line edit box.
#include "editor/GUIElement.h"

#include <functional>
#include <vector>

namespace lv {

class GUIComboBox : public GUIElement, public MouseListener {
public:
    GUIComboBox(const EditorFont& font, GUIFrame* parent);
    void addItem(std::u16string text);

    void setPosition(int newX, int newY) override;
    void moveBy(int dx, int dy) override;
    void draw(EditorCanvas& canvas, float dt) override;
    void onMouseMove(int px, int py) override;
    void onLButtonDown(int px, int py) override;
    void onMouseLeave() override;
    void onBlur() override;
    // Folds the dropped list away (Escape does, before anything else).
    void close();
    virtual void onChange();
    virtual void onOpenChanged();

    int selected() const { return selected_; }
    int hot() const { return hot_; }
    bool isOpen() const { return open_; }
    int rowHeight() const;

    // Receives the index of the newly chosen item.
    std::function<void(int)> changed;
    // Receives the open state after each click and each loss of focus, even if the list was closed
    // already.
    std::function<void(bool)> openChanged;

private:
    void updateRect();

    const EditorFont& font_;
    std::vector<std::u16string> items_;
    int selected_ = 0;
    // Row under the pointer, -1 for none.
    int hot_ = -1;
    bool open_ = false;
    // The closed box alone; the inherited mouse rectangle also covers the dropped list.
    int boxLeft_ = 0;
    int boxTop_ = 0;
    int boxRight_ = 0;
    int boxBottom_ = 0;
};

class GUIEditBox : public GUIElement, public MouseListener, public KeyboardListener {
public:
    GUIEditBox(const EditorFont& font, GUIFrame* parent, int width);

    void setPosition(int newX, int newY) override;
    void moveBy(int dx, int dy) override;
    void draw(EditorCanvas& canvas, float dt) override;
    void onFocus() override;
    void onBlur() override;
    void onLButtonDown(int px, int py) override;
    void onChar(char16_t c) override;
    void onKeyDown(uint32_t key) override;
    virtual void onCommit();

    // The caller puts the caret at the end after setting a text.
    void setText(std::u16string_view text) {
        // caret_ is left as it was. After a shorter text it could lie past the end, where
        // inserting or erasing is invalid, so setCaret has to follow.
        text_.assign(text);
        edited_ = false;
    }
    // Typed into since the text was last set or committed.
    bool edited() const { return edited_; }
    const std::u16string& text() const { return text_; }
    // The text as a decimal number (0 when empty; digits only up to the first other).
    uint32_t value() const;
    size_t caret() const { return caret_; }
    void setCaret(size_t c) { caret_ = c > text_.size() ? text_.size() : c; }
    bool focused() const { return focused_; }
    void setAcceptedRange(char16_t lowest, char16_t highest) {
        lowest_ = lowest;
        highest_ = highest;
    }
    void acceptDigitsOnly() { setAcceptedRange(u'0', u'9'); }

    std::function<void()> committed;

private:
    const EditorFont& font_;
    std::u16string text_;
    // Index of the character behind the caret; it must stay within 0 to text_.size().
    size_t caret_ = 0;
    bool focused_ = false;
    // Seconds since the box got the focus.
    float blink_ = 0.0f;
    // Inclusive range of characters that onChar accepts.
    char16_t lowest_ = 0;
    char16_t highest_ = 127;
    bool edited_ = false;
};

} // namespace lv
