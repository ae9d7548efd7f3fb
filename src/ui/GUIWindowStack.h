#pragma once
// The open windows of one screen, bottom to top: its own window, a dialog, a
// confirmation over it. Input reaches only the top-most window, so an open dialog is
// modal. A window closed from inside its own event (a listener that closes its dialog
// on a click) is only retired: it is deleted once the event or the frame step that
// closed it has returned.
#include "platform/PadPointer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lv {

class GUIWindow;

class GUIWindowStack {
public:
    GUIWindowStack();
    ~GUIWindowStack();
    GUIWindowStack(const GUIWindowStack&) = delete;
    GUIWindowStack& operator=(const GUIWindowStack&) = delete;

    // Takes the window over and puts it on top.
    GUIWindow* push(std::unique_ptr<GUIWindow> window);
    // Takes the window off the stack; it is deleted at the next safe point. False when
    // the window is not open here.
    bool close(GUIWindow* window);
    void closeAll();

    GUIWindow* top() const { return open_.empty() ? nullptr : open_.back().get(); }
    size_t size() const { return open_.size(); }
    bool empty() const { return open_.empty(); }
    GUIWindow* at(size_t i) const { return open_[i].get(); }
    bool isOpen(const GUIWindow* window) const;

    // Every open window draws, bottom first.
    void update(float dt);
    // To the top-most window only; true when one of its widgets took the event.
    bool onMouseDown(int x, int y);
    bool onMouseUp(int x, int y);
    bool onMouseMove(int x, int y);
    // What the top-most window offers to click (the only one taking input).
    void pointerTargets(std::vector<PointerPoint>& out) const;
    // Escape, Enter, Space, Tab and the arrows, to the top-most window only; true when
    // it used the key.
    bool onKeyDown(uint32_t key, bool shift = false);

    // Deletes the retired windows; a no-op while an event or update is running.
    void collectRetired();
    size_t retiredCount() const { return retired_.size(); }

private:
    class Dispatch;
    std::vector<std::unique_ptr<GUIWindow>> open_;
    std::vector<std::unique_ptr<GUIWindow>> retired_;
    int depth_ = 0;
};

} // namespace lv
