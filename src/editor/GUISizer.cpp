/*
 * Stacks child elements in a row or column and routes input to them. A sizer owns its children,
 * and its size along the stack grows with theirs. A frame adds lists of listeners it does not own;
 * a child frame registers with its parent and passes events on in turn. Left presses go to the
 * first listener containing the point, while moves, releases and right presses go to the first
 * hovered one. focused_ holds the last pressed listener until a press outside it or a blur.
 */
#include "editor/GUISizer.h"

#include <algorithm>

namespace lv {

GUISizer::~GUISizer() {
    destroyChildren();
}

void GUISizer::destroyChildren() {
    // Out of the list first, then in stacking order.
    std::vector<std::unique_ptr<GUIElement>> children;
    children.swap(children_);
    for (auto& c : children)
        c.reset();
}

void GUISizer::draw(EditorCanvas& canvas, float dt) {
    for (const auto& c : children_)
        c->draw(canvas, dt);
}

void GUISizer::update(BoardCanvas& sprites) {
    for (const auto& c : children_)
        c->update(sprites);
}

int GUISizer::crossOffset(const GUIElement& child) const {
    if (alignment_ != Centred)
        return 0;
    // append() and relayout() set only the size along the stack, so the cross size must be in
    // place before centring can work. In a column 100 wide a child of 40 is shifted by 50 - 20 =
    // 30.
    return orientation_ == Vertical ? width / 2 - child.width / 2 : height / 2 - child.height / 2;
}

void GUISizer::append(std::unique_ptr<GUIElement> owned) {
    GUIElement* element = owned.get();
    children_.push_back(std::move(owned));
    const int c = crossOffset(*element);
    if (orientation_ == Vertical) {
        // The height so far is the new child's offset, so it is used before the child's own is
        // added: 30 plus a child of 20 puts the child at y + 30 and makes 50.
        element->setPosition(x + c, y + height);
        height += element->height;
    } else {
        element->setPosition(x + width, y + c);
        width += element->width;
    }
    updateMouseRect();
}

// Hands ownership to the caller and closes the gap; null means the element is not a direct child.
std::unique_ptr<GUIElement> GUISizer::removeChild(GUIElement* element) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [element](const auto& c) { return c.get() == element; });
    if (it == children_.end())
        return nullptr;
    std::unique_ptr<GUIElement> out = std::move(*it);
    children_.erase(it);
    relayout();
    return out;
}

void GUISizer::relayout() {
    int p = orientation_ == Vertical ? y : x;
    for (const auto& c : children_) {
        const int off = crossOffset(*c);
        if (orientation_ == Vertical) {
            // The position is set before the size is read, because a nested sizer recomputes its
            // own height or width in setPosition().
            c->setPosition(x + off, p);
            p += c->height;
        } else {
            c->setPosition(p, y + off);
            p += c->width;
        }
    }
    if (orientation_ == Vertical)
        height = p - y;
    else
        width = p - x;
    updateMouseRect();
}

void GUISizer::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
    relayout();
}

// Keeps the children's offsets and recomputes no sizes, so a child that has changed its size needs
// relayout() instead.
void GUISizer::moveBy(int dx, int dy) {
    for (const auto& c : children_)
        c->moveBy(dx, dy);
    x += dx;
    y += dy;
    updateMouseRect();
}

GUIFrame::GUIFrame(int alignment, GUIFrame* parent, int orientation)
    : GUISizer(alignment, orientation), parent_(parent) {
    if (parent_) {
        // This only routes events here; ownership and layout come from append().
        parent_->registerMouse(this);
        parent_->registerKeyboard(this);
    }
}

GUIFrame::~GUIFrame() {
    // The children go while the lists still exist; nothing is dispatched meanwhile.
    mouse_.clear();
    keyboard_.clear();
    focused_ = nullptr;
    destroyChildren();
}

void GUIFrame::updateMouseRect() {
    rectLeft = x;
    rectTop = y;
    rectRight = x + width;
    // extraHeight_ enlarges the mouse area alone; height, by which a parent stacks this frame,
    // stays the same.
    rectBottom = y + height + extraHeight_;
}

std::unique_ptr<GUIElement> GUIFrame::removeChild(GUIElement* element) {
    std::unique_ptr<GUIElement> out = GUISizer::removeChild(element);
    // The caller may destroy the element, and the lists would then hold a dangling pointer.
    if (out)
        unregister(out.get());
    return out;
}

void GUIFrame::registerMouse(MouseListener* l) {
    if (l && std::find(mouse_.begin(), mouse_.end(), l) == mouse_.end())
        mouse_.push_back(l);
}

void GUIFrame::registerKeyboard(KeyboardListener* l) {
    if (l && std::find(keyboard_.begin(), keyboard_.end(), l) == keyboard_.end())
        keyboard_.push_back(l);
}

void GUIFrame::unregister(GUIElement* element) {
    // The cast crosses from one base class to another and needs a living object, so this must run
    // before the element is destroyed.
    if (auto* m = dynamic_cast<MouseListener*>(element)) {
        mouse_.erase(std::remove(mouse_.begin(), mouse_.end(), m), mouse_.end());
        if (focused_ == m)
            focused_ = nullptr;
    }
    if (auto* k = dynamic_cast<KeyboardListener*>(element))
        keyboard_.erase(std::remove(keyboard_.begin(), keyboard_.end(), k), keyboard_.end());
}

void GUIFrame::onMouseMove(int px, int py) {
    for (MouseListener* l : mouse_) {
        const bool in = l->contains(px, py);
        if (in && !l->hovered)
            l->onMouseEnter();
        else if (!in && l->hovered)
            l->onMouseLeave();
    }
    // A second pass, so that all enter and leave calls are done before the move is delivered.
    // Overlapping listeners can be hovered together; the one registered first wins.
    for (MouseListener* l : mouse_)
        if (l->hovered) {
            l->onMouseMove(px, py);
            break;
        }
}

void GUIFrame::onMouseLeave() {
    hovered = false;
    for (MouseListener* l : mouse_)
        if (l->hovered)
            l->onMouseLeave();
}

void GUIFrame::blurOutside(int px, int py) {
    if (focused_ && !focused_->contains(px, py)) {
        MouseListener* f = focused_;
        // Cleared before the call, so a blur handler that leads back here does not blur the same
        // listener twice.
        focused_ = nullptr;
        f->onBlur();
    }
}

void GUIFrame::onLButtonDown(int px, int py) {
    blurOutside(px, py);
    for (MouseListener* l : mouse_)
        if (l->contains(px, py)) {
            l->onLButtonDown(px, py);
            // Runs on each press, even if l has the focus already; an edit box restarts its
            // blinking this way.
            l->onFocus();
            focused_ = l;
            break;
        }
}

void GUIFrame::onLButtonUp(int px, int py) {
    for (MouseListener* l : mouse_)
        if (l->hovered) {
            l->onLButtonUp(px, py);
            break;
        }
}

void GUIFrame::onRButtonDown(int px, int py) {
    blurOutside(px, py);
    for (MouseListener* l : mouse_)
        if (l->hovered) {
            l->onRButtonDown(px, py);
            l->onFocus();
            focused_ = l;
            break;
        }
}

void GUIFrame::onBlur() {
    MouseListener* f = focused_;
    focused_ = nullptr;
    if (f)
        f->onBlur();
}

// Keys and characters reach every registered listener whatever focused_ says, so each must check
// its own focus, as GUIEditBox does.
void GUIFrame::onKeyDown(uint32_t key) {
    for (KeyboardListener* l : keyboard_)
        l->onKeyDown(key);
}

void GUIFrame::onKeyUp(uint32_t key) {
    for (KeyboardListener* l : keyboard_)
        l->onKeyUp(key);
}

void GUIFrame::onChar(char16_t c) {
    for (KeyboardListener* l : keyboard_)
        l->onChar(c);
}

} // namespace lv
