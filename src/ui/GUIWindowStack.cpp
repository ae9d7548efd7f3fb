/*
 * Keeps the windows in open_ and sends events to the last of them, while close moves a window to
 * retired_ for deletion. update and the input handlers each hold a Dispatch, which counts running
 * calls in depth_, and collectRetired empties retired_ only once that count is back at zero. So a
 * handler may close its own window and still return through it.
 */
#include "ui/GUIWindowStack.h"

#include "ui/GUIWindow.h"

#include <algorithm>

namespace lv {

// Calls can nest: a handler that sets off another event takes depth_ from 1 to 2, and the end of
// the inner guard brings it back to 1, so nothing is deleted until the outer guard ends.
class GUIWindowStack::Dispatch {
public:
    explicit Dispatch(GUIWindowStack& s) : s_(s) { ++s_.depth_; }
    ~Dispatch() {
        --s_.depth_;
        s_.collectRetired();
    }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

private:
    GUIWindowStack& s_;
};

GUIWindowStack::GUIWindowStack() {
    open_.reserve(4);
    retired_.reserve(4);
}

GUIWindowStack::~GUIWindowStack() {
    // Top first, as dialogs close.
    while (!open_.empty())
        open_.pop_back();
    retired_.clear();
}

GUIWindow* GUIWindowStack::push(std::unique_ptr<GUIWindow> window) {
    if (!window)
        return nullptr;
    open_.push_back(std::move(window));
    return open_.back().get();
}

bool GUIWindowStack::isOpen(const GUIWindow* window) const {
    return std::any_of(open_.begin(), open_.end(), [&](const auto& w) { return w.get() == window; });
}

bool GUIWindowStack::close(GUIWindow* window) {
    auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& w) { return w.get() == window; });
    if (it == open_.end())
        return false;
    // Ownership moves before the erase, so the window outlives its slot. With no event running,
    // collectRetired deletes it right here and the caller's pointer is dead afterwards.
    retired_.push_back(std::move(*it));
    open_.erase(it);
    collectRetired();
    return true;
}

void GUIWindowStack::closeAll() {
    while (!open_.empty())
        close(open_.back().get());
}

void GUIWindowStack::collectRetired() {
    if (depth_ == 0)
        retired_.clear();
}

void GUIWindowStack::update(float dt) {
    Dispatch d(*this);
    // By index: a window's update may open or close windows.
    // Only the top-most window, the one the keys reach, shows its focus.
    for (size_t i = 0; i < open_.size(); ++i) {
        open_[i]->setFocusShown(i + 1 == open_.size());
        open_[i]->update(dt);
    }
}

bool GUIWindowStack::onMouseDown(int x, int y) {
    Dispatch d(*this);
    GUIWindow* w = top();
    return w && w->onMouseDown(x, y);
}

bool GUIWindowStack::onMouseUp(int x, int y) {
    Dispatch d(*this);
    GUIWindow* w = top();
    return w && w->onMouseUp(x, y);
}

bool GUIWindowStack::onMouseMove(int x, int y) {
    Dispatch d(*this);
    GUIWindow* w = top();
    return w && w->onMouseMove(x, y);
}

bool GUIWindowStack::onKeyDown(uint32_t key, bool shift) {
    Dispatch d(*this);
    GUIWindow* w = top();
    return w && w->onKeyDown(key, shift);
}

} // namespace lv

namespace lv {

void GUIWindowStack::pointerTargets(std::vector<PointerPoint>& out) const {
    if (GUIWindow* window = top())
        window->pointerTargets(out);
}

} // namespace lv
