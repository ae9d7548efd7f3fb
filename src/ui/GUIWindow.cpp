#include "ui/GUIWindow.h"

#include "platform/Log.h"
#include "ui/WidgetTrace.h"
#include "ui/mGUIWidget.h"

#include <algorithm>

namespace lv {

// Nested dispatch (a handler that feeds the window another event) stays deferred until
// the outermost call ends.
class GUIWindow::BusyScope {
public:
    explicit BusyScope(GUIWindow& w) : w_(w) { ++w_.busy_; }
    ~BusyScope() {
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
    for (mGUIWidget* w : widgets_)
        delete w;
    for (mGUIWidget* w : pendingAdditions_)
        delete w;
}

bool GUIWindow::addWidget(mGUIWidget* widget) {
    if (!widget)
        return false;
    if (!widget->isValid()) {
        logLine(u"GUIWindow::addWidget() - cannot add an invalid widget");
        delete widget;
        return false;
    }
    widget->setWindow(this);
    if (busy())
        pendingAdditions_.push_back(widget);
    else
        widgets_.push_back(widget);
    return true;
}

bool GUIWindow::owns(const mGUIWidget* w) const {
    return std::find(widgets_.begin(), widgets_.end(), w) != widgets_.end() ||
           std::find(pendingAdditions_.begin(), pendingAdditions_.end(), w) != pendingAdditions_.end();
}

bool GUIWindow::isPendingRemoval(const mGUIWidget* w) const {
    return std::find(pendingRemovals_.begin(), pendingRemovals_.end(), w) != pendingRemovals_.end();
}

void GUIWindow::erase(mGUIWidget* w) {
    if (captured_ == w)
        captured_ = nullptr;
    auto it = std::find(widgets_.begin(), widgets_.end(), w);
    if (it != widgets_.end())
        widgets_.erase(it);
    it = std::find(pendingAdditions_.begin(), pendingAdditions_.end(), w);
    if (it != pendingAdditions_.end())
        pendingAdditions_.erase(it);
    it = std::find(pendingRemovals_.begin(), pendingRemovals_.end(), w);
    if (it != pendingRemovals_.end())
        pendingRemovals_.erase(it);
    delete w;
}

bool GUIWindow::removeWidget(mGUIWidget* widget) {
    if (!widget || !owns(widget))
        return false;
    if (busy()) {
        if (!isPendingRemoval(widget))
            pendingRemovals_.push_back(widget);
        // A widget on its way out takes no further input.
        if (captured_ == widget)
            captured_ = nullptr;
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
    for (mGUIWidget* w : widgets_)
        if (w->id() == id && w != keep)
            victims.push_back(w);
    for (mGUIWidget* w : pendingAdditions_)
        if (w->id() == id && w != keep)
            victims.push_back(w);
    for (mGUIWidget* w : victims)
        removeWidget(w);
}

mGUIWidget* GUIWindow::findWidget(int32_t id) const {
    // What the window holds once the current dispatch is over: a widget added meanwhile
    // counts, one about to go does not.
    for (mGUIWidget* w : widgets_)
        if (w->id() == id && !isPendingRemoval(w))
            return w;
    for (mGUIWidget* w : pendingAdditions_)
        if (w->id() == id && !isPendingRemoval(w))
            return w;
    return nullptr;
}

void GUIWindow::applyPending() {
    // A widget's destructor may remove others, so the removal list is re-read each step.
    for (size_t i = 0; i < pendingAdditions_.size(); ++i)
        widgets_.push_back(pendingAdditions_[i]);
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
    for (size_t i = 0; i < widgets_.size(); ++i)
        if (!widgets_[i]->hidden())
            widgets_[i]->draw(dt);
}

mGUIWidget* GUIWindow::topmostAt(int x, int y) const {
    for (size_t i = widgets_.size(); i-- > 0;) {
        mGUIWidget* w = widgets_[i];
        if (w->contains(x, y) && !isPendingRemoval(w))
            return w;
    }
    return nullptr;
}

void GUIWindow::enter(mGUIWidget& w) {
    if (!w.hovered()) {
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
    if (isPendingRemoval(w))
        return true;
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
        captured_ = nullptr;
        c->onRelease(x, y);
        taken = true;
    }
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
    for (size_t i = widgets_.size(); i-- > 0;) {
        mGUIWidget* w = widgets_[i];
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

} // namespace lv
