/*
 * Owns a list of widgets and passes drawing, mouse and key events on to them. The calls that do so
 * open a BusyScope; until the outermost one closes, additions and removals are queued, so widgets_
 * keeps its size and order while handlers run. A widget on its way out therefore stays alive and
 * in the list, and mouse dispatch asks isPendingRemoval() again after calling a handler. captured_
 * and focus_ are plain pointers to owned widgets, cleared when their widget is removed.
 */
#include "ui/GUIWindow.h"

#include "graphics/Sprite2D.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "ui/UiResources.h"
#include "ui/WidgetTrace.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIWidget.h"
#include "ui/mGUIWidgetEventListener.h"

#include <algorithm>

namespace lv {

// Nested dispatch (a handler that feeds the window another event) stays deferred until
// the outermost call ends.
class GUIWindow::BusyScope {
public:
    explicit BusyScope(GUIWindow& w) : w_(w) { ++w_.busy_; }
    ~BusyScope() {
        // busy_ is already 0 when applyPending() runs, so a removal asked for by a widget's
        // destructor there takes effect at once instead of joining the queue.
        if (--w_.busy_ == 0)
            w_.applyPending();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    GUIWindow& w_;
};

GUIWindow::GUIWindow(mGUIWidgetEventListener* listener, uint32_t layerBase)
    : layerBase_(layerBase), listener_(listener) {
    widgets_.reserve(64);
    pendingAdditions_.reserve(8);
    pendingRemovals_.reserve(8);
}

GUIWindow::~GUIWindow() {
    // The caller's frame still refers to this window: its owner must let a window stack
    // (or the end of the event) delete it.
    if (busy())
        logLine(u"GUIWindow::~GUIWindow() - window destroyed inside one of its own calls");
    // In insertion order, the waiting ones after them and the refused ones last.
    for (Owned* list : {&widgets_, &pendingAdditions_, &refused_})
        for (auto& w : *list)
            w.reset();
}

bool GUIWindow::accept(std::unique_ptr<mGUIWidget>& widget) {
    if (!widget)
        return false;
    if (!widget->isValid()) {
        logLine(u"GUIWindow::addWidget() - cannot add an invalid widget");
        return false;
    }
    widget->setWindow(this);
    if (busy())
        pendingAdditions_.push_back(std::move(widget));
    else
        widgets_.push_back(std::move(widget));
    return true;
}

void GUIWindow::keep(std::unique_ptr<mGUIWidget> widget) {
    // accept() empties the pointer only when it takes the widget. A false result with the pointer
    // still set means a refusal, while a null argument is simply dropped.
    if (!accept(widget) && widget)
        refused_.push_back(std::move(widget));
}

namespace {

template <class List> auto findIn(List& list, const mGUIWidget* w) {
    return std::find_if(list.begin(), list.end(), [w](const auto& p) { return p.get() == w; });
}

template <class List> bool holds(const List& list, const mGUIWidget* w) {
    return std::any_of(list.begin(), list.end(), [w](const auto& p) { return p.get() == w; });
}

} // namespace

// Refused widgets do not count as owned, which is why setFocus() turns them down.
bool GUIWindow::owns(const mGUIWidget* w) const {
    return holds(widgets_, w) || holds(pendingAdditions_, w);
}

bool GUIWindow::isRefused(const mGUIWidget* w) const {
    return holds(refused_, w);
}

bool GUIWindow::isPendingRemoval(const mGUIWidget* w) const {
    return std::find(pendingRemovals_.begin(), pendingRemovals_.end(), w) != pendingRemovals_.end();
}

void GUIWindow::erase(mGUIWidget* w) {
    if (captured_ == w)
        captured_ = nullptr;
    if (focus_ == w)
        focus_ = nullptr;
    // Out of every list before it is deleted: its destructor may remove others.
    std::unique_ptr<mGUIWidget> doomed;
    // A widget sits in at most one of these lists, so the search ends at the first match.
    for (Owned* list : {&widgets_, &pendingAdditions_, &refused_}) {
        auto it = findIn(*list, w);
        if (it != list->end()) {
            doomed = std::move(*it);
            list->erase(it);
            break;
        }
    }
    // A destructor run from applyPending() may directly remove a widget that is still queued.
    // Dropping its entry keeps the queue free of pointers to deleted widgets.
    auto it = std::find(pendingRemovals_.begin(), pendingRemovals_.end(), w);
    if (it != pendingRemovals_.end())
        pendingRemovals_.erase(it);
    doomed.reset();
}

bool GUIWindow::removeWidget(mGUIWidget* widget) {
    if (widget && isRefused(widget)) {
        erase(widget);
        return true;
    }
    if (!widget || !owns(widget))
        return false;
    if (busy()) {
        // A repeated request is queued once but still returns true. True means the removal was
        // accepted; while busy the widget lives on until the outermost call ends.
        if (!isPendingRemoval(widget))
            pendingRemovals_.push_back(widget);
        // A widget on its way out takes no further input.
        if (captured_ == widget)
            captured_ = nullptr;
        if (focus_ == widget)
            focus_ = nullptr;
        return true;
    }
    erase(widget);
    return true;
}

void GUIWindow::removeWidgetsWithId(int32_t id) {
    removeWidgetsWithIdExcept(id, nullptr);
}

void GUIWindow::removeWidgetsWithIdExcept(int32_t id, const mGUIWidget* keep) {
    // Collected first: removal outside a busy phase changes the list.
    std::vector<mGUIWidget*> victims;
    for (const Owned* list : {&widgets_, &pendingAdditions_, &refused_})
        for (const auto& w : *list)
            if (w->id() == id && w.get() != keep)
                victims.push_back(w.get());
    // Deleting one victim may make its destructor remove another. removeWidget() only compares
    // addresses until it finds a match, so a victim already gone just gives false.
    for (mGUIWidget* w : victims)
        removeWidget(w);
}

mGUIWidget* GUIWindow::findWidget(int32_t id) const {
    // While busy the window's contents are what they will be once it is done: a widget
    // on its way out is gone, one waiting to be added is there.
    for (const auto& w : widgets_)
        if (w->id() == id && !isPendingRemoval(w.get()))
            return w.get();
    for (const auto& w : pendingAdditions_)
        if (w->id() == id)
            return w.get();
    return nullptr;
}

// Additions join the end first, so they are drawn after the older widgets. One that was added and
// removed in the same busy phase is deleted here without having been drawn.
void GUIWindow::applyPending() {
    // A widget's destructor may remove others, so the removal list is re-read each step.
    for (size_t i = 0; i < pendingAdditions_.size(); ++i)
        widgets_.push_back(std::move(pendingAdditions_[i]));
    pendingAdditions_.clear();
    while (!pendingRemovals_.empty()) {
        mGUIWidget* w = pendingRemovals_.front();
        pendingRemovals_.erase(pendingRemovals_.begin());
        erase(w);
    }
}

void GUIWindow::update(float dt) {
    BusyScope busy(*this);
    if (WidgetTrace* trace = WidgetTrace::current())
        trace->noteWindow(*this);
    // Only hidden widgets are skipped: one waiting for removal is still drawn in this pass.
    for (size_t i = 0; i < widgets_.size(); ++i)
        if (!widgets_[i]->hidden())
            widgets_[i]->draw(dt);
    drawFocusMarks(dt);
}

void GUIWindow::drawFocusMarks(float dt) {
    if (!focus_ || !focusShown_ || !canFocus(focus_))
        return;
    // The marks are made the first time they are needed and then reused. If frame 0 is missing
    // nothing is stored, and the next draw tries again.
    if (!focusMarks_[0]) {
        // One picture at both ends, or a sheet's frames 0 (left) and 1 (right).
        for (uint32_t side = 0; side < 2; ++side) {
            const TextureFrame* f = gui::pictureFrame(uires::kSelectedName, side);
            if (!f)
                f = gui::pictureFrame(uires::kSelectedName, 0);
            if (!f)
                return;
            focusMarks_[side] = std::make_unique<Sprite2D>(*f, layerBase_ + 1, 0.0f, 0.0f);
        }
    }
    const float y = focus_->focusY();
    Sprite2D& l = *focusMarks_[0];
    Sprite2D& r = *focusMarks_[1];
    // The position is the mark's centre: with the box starting at 100 and a half width of 8 it is
    // 100 - 3 - 8 = 89, which leaves the gap of 3 between mark and box.
    l.setPosition(float(focus_->focusLeft()) - kFocusMarkGap - l.halfWidth(), y);
    r.setPosition(float(focus_->focusRight()) + kFocusMarkGap + r.halfWidth(), y);
    for (Sprite2D* m : {&l, &r}) {
        m->update(dt);
        m->submit();
    }
}

mGUIWidget* GUIWindow::topmostAt(int x, int y) const {
    // The test comes before the decrement, so the unsigned index runs from the last widget to 0
    // and an empty list is not entered.
    for (size_t i = widgets_.size(); i-- > 0;) {
        mGUIWidget* w = widgets_[i].get();
        if (w->contains(x, y) && !isPendingRemoval(w))
            return w;
    }
    return nullptr;
}

void GUIWindow::enter(mGUIWidget& w) {
    if (!w.hovered()) {
        // The handler runs while hovered() is still false. It may remove the widget, but since the
        // window is busy the object is still there for the next line.
        w.onMouseEnter();
        w.setHovered(true);
    }
}

bool GUIWindow::onMouseDown(int x, int y) {
    BusyScope busy(*this);
    mGUIWidget* w = topmostAt(x, y);
    if (!w)
        return false;
    enter(*w);
    // The enter handler may have removed the widget. The press still counts as taken, so it does
    // not fall through to whatever lies behind.
    if (isPendingRemoval(w))
        return true;
    // Capture is set before onMouseDown(), so if the widget removes itself in that call
    // removeWidget() clears the capture again. A capture already held is not replaced.
    if (!captured_ && w->wantsCapture(x, y))
        captured_ = w;
    if (!isPendingRemoval(w))
        w->onMouseDown(x, y);
    return true;
}

bool GUIWindow::onMouseUp(int x, int y) {
    BusyScope busy(*this);
    bool taken = false;
    if (mGUIWidget* c = captured_) {
        // Cleared before the call, so the handler already finds the window without a capture; the
        // local pointer stays good because removal is deferred.
        captured_ = nullptr;
        c->onRelease(x, y);
        taken = true;
    }
    // The widget under the pointer hears the release too, so a captured widget still under it gets
    // onRelease() and then onMouseUp().
    if (mGUIWidget* w = topmostAt(x, y)) {
        enter(*w);
        if (!isPendingRemoval(w))
            w->onMouseUp(x, y);
        taken = true;
    }
    return taken;
}

bool GUIWindow::onMouseMove(int x, int y) {
    BusyScope busy(*this);
    bool taken = false;
    if (captured_) {
        captured_->onDrag(x, y);
        taken = true;
    }
    // Unlike a press, a move reaches every widget under the point, not just the topmost. The
    // others that were hovered are told that the pointer left, which alone does not make the event
    // taken.
    for (size_t i = widgets_.size(); i-- > 0;) {
        mGUIWidget* w = widgets_[i].get();
        if (isPendingRemoval(w))
            continue;
        if (w->contains(x, y)) {
            enter(*w);
            if (!isPendingRemoval(w))
                w->onMouseMove(x, y);
            taken = true;
        } else if (w->hovered()) {
            w->onMouseLeave();
            w->setHovered(false);
        }
    }
    return taken;
}

bool GUIWindow::canFocus(const mGUIWidget* w) const {
    return w && !w->hidden() && w->focusable() && !isPendingRemoval(w);
}

bool GUIWindow::setFocus(mGUIWidget* widget) {
    // Null passes this test and clears the focus. Otherwise the pointer must be to a living
    // widget, because canFocus() reads it before ownership is checked.
    if (widget && (!canFocus(widget) || !owns(widget)))
        return false;
    if (focus_ && focus_ != widget)
        focus_->setFocused(false);
    focus_ = widget;
    if (focus_)
        focus_->setFocused(true);
    return true;
}

void GUIWindow::moveFocus(int direction) {
    const size_t n = widgets_.size();
    if (n == 0)
        return;
    const auto at = findIn(widgets_, focus_);
    // Without a focus the start is one step before the wanted end: with 4 widgets, forwards starts
    // at 3 and steps to 0, backwards starts at 0 and steps to 3.
    size_t i = at == widgets_.end() ? (direction > 0 ? n - 1 : 0) : size_t(at - widgets_.begin());
    for (size_t step = 0; step < n; ++step) {
        // Adding n first keeps the unsigned index from going below zero: (0 + 4 - 1) % 4 is 3. The
        // n-th step returns to the start, so a sole focusable widget keeps the focus.
        i = direction > 0 ? (i + 1) % n : (i + n - 1) % n;
        if (canFocus(widgets_[i].get())) {
            setFocus(widgets_[i].get());
            return;
        }
    }
}

bool GUIWindow::pressAction(int32_t id) {
    if (id == kNoAction)
        return false;
    BusyScope busy(*this);
    bool off = false;
    // Several widgets may share the id: the first that can take the focus is activated and ends
    // the search.
    for (const auto& owned : widgets_) {
        mGUIWidget* w = owned.get();
        if (w->id() != id || isPendingRemoval(w))
            continue;
        if (canFocus(w)) {
            w->activate();
            return true;
        }
        off = off || w->disabled();
    }
    // A disabled widget with this id uses up the key, so the listener does not hear a click that
    // the button itself would not give.
    if (off)
        return true;
    if (listener_)
        listener_->onClick(id);
    return true;
}

bool GUIWindow::onKeyDown(uint32_t key, bool shift) {
    BusyScope busy(*this);
    // A focus that went hidden (a button the dialog no longer offers) is dropped.
    if (focus_ && !canFocus(focus_))
        setFocus(nullptr);
    switch (key) {
    case VK_ESCAPE:
        return pressAction(cancelAction_);
    case VK_RETURN:
        if (focus_ && focus_->takesPress()) {
            focus_->activate();
            return true;
        }
        return pressAction(defaultAction_);
    case VK_SPACE:
        if (!focus_ || !focus_->takesPress())
            return false;
        focus_->activate();
        return true;
    case VK_TAB:
        moveFocus(shift ? -1 : 1);
        // True whenever some widget has the focus afterwards, even if it did not move; with
        // nothing to focus the key is left to the caller.
        return focus_ != nullptr;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        const int direction = key == VK_LEFT || key == VK_UP ? -1 : 1;
        // The focused widget is offered the arrow first, along with whether it was a vertical one;
        // the focus moves only if the widget declines.
        if (focus_ && focus_->onStep(direction, key == VK_UP || key == VK_DOWN))
            return true;
        moveFocus(direction);
        return focus_ != nullptr;
    }
    default:
        return false;
    }
}

} // namespace lv

namespace lv {

// Appends without clearing the list, so a caller can gather the points of several windows in one
// vector.
void GUIWindow::pointerTargets(std::vector<PointerPoint>& out) const {
    for (const auto& owned : widgets_) {
        const mGUIWidget* w = owned.get();
        if (w->hidden() || !w->isPointerTarget() || isPendingRemoval(w))
            continue;
        out.push_back(PointerPoint{(w->left() + w->right()) / 2, (w->top() + w->bottom()) / 2});
    }
}

} // namespace lv
