#pragma once
// Stacks of elements (sizers) and the frames that route input to the listeners
// registered with them. A sizer owns its children; a frame's listener lists do not.
#include "editor/GUIElement.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace lv {

class GUISizer : public GUIElement {
public:
    enum Orientation { Horizontal = 0, Vertical = 1 };
    enum Alignment { Start = 0, Centred = 1 };

    GUISizer(int alignment, int orientation) : alignment_(alignment), orientation_(orientation) {}
    ~GUISizer() override;

    void draw(EditorCanvas& canvas, float dt) override;
    void update(BoardCanvas& sprites) override;
    void setPosition(int newX, int newY) override;
    void moveBy(int dx, int dy) override;
    virtual void updateMouseRect() {}
    // Builds an E from args (an element names its frame itself) and appends it at the
    // current end of the stack.
    template <class E, class... Args>
    requires std::constructible_from<E, Args...> E& add(Args&&... args) {
        return add(std::make_unique<E>(std::forward<Args>(args)...));
    }
    // Appends an element set up beforehand: its size when it joins decides where the next
    // one goes. Never null.
    template <class E> E& add(std::unique_ptr<E> element) {
        E& e = *element;
        append(std::move(element));
        return e;
    }
    // Takes the child out of the stack and hands it back; null when it is not a child.
    virtual std::unique_ptr<GUIElement> removeChild(GUIElement* element);
    // Places every child again from the sizer's position; nested sizers follow.
    void relayout();

    size_t childCount() const { return children_.size(); }
    GUIElement* child(size_t i) const { return children_[i].get(); }
    int orientation() const { return orientation_; }

protected:
    void destroyChildren();

private:
    void append(std::unique_ptr<GUIElement> element);
    int crossOffset(const GUIElement& child) const;

    int alignment_;
    int orientation_;
    std::vector<std::unique_ptr<GUIElement>> children_;
};

class GUIFrame : public GUISizer, public MouseListener, public KeyboardListener {
public:
    // Registers its own listeners with the parent frame, when there is one.
    GUIFrame(int alignment, GUIFrame* parent, int orientation);
    ~GUIFrame() override;

    void updateMouseRect() override;
    std::unique_ptr<GUIElement> removeChild(GUIElement* element) override;

    void registerMouse(MouseListener* l);
    void registerKeyboard(KeyboardListener* l);
    void unregister(GUIElement* element);

    void onMouseMove(int px, int py) override;
    void onMouseLeave() override;
    void onLButtonDown(int px, int py) override;
    void onLButtonUp(int px, int py) override;
    void onRButtonDown(int px, int py) override;
    void onBlur() override;
    void onKeyDown(uint32_t key) override;
    void onKeyUp(uint32_t key) override;
    void onChar(char16_t c) override;

    GUIFrame* parentFrame() const { return parent_; }
    const std::vector<MouseListener*>& mouseListeners() const { return mouse_; }
    MouseListener* focused() const { return focused_; }
    void setExtraHeight(int h) {
        extraHeight_ = h;
        updateMouseRect();
    }

private:
    void blurOutside(int px, int py);

    GUIFrame* parent_;
    std::vector<MouseListener*> mouse_;
    std::vector<KeyboardListener*> keyboard_;
    MouseListener* focused_ = nullptr;
    int extraHeight_ = 0;
};

} // namespace lv
