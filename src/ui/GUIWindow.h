#pragma once
// A container of widgets: draws them in insertion order, hit-tests them from the last
// added to the first, and reports their events to one listener. While the window is
// drawing or dispatching a mouse event, additions and removals wait until it is done,
// so a widget may remove itself (or others) from its own handler.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lv {

class mGUIWidget;
class mGUIWidgetEventListener;

class GUIWindow {
public:
    // Widgets put their sprites in layer layerBase and their text in layerBase + 1.
    GUIWindow(mGUIWidgetEventListener* listener, uint32_t layerBase);
    // Deletes every widget, pending ones included.
    ~GUIWindow();
    GUIWindow(const GUIWindow&) = delete;
    GUIWindow& operator=(const GUIWindow&) = delete;

    // Takes the widget over; an invalid one is refused (and deleted).
    bool addWidget(mGUIWidget* widget);
    // Deletes the widget (later, while busy); false when it is not in the window.
    bool removeWidget(mGUIWidget* widget);
    void removeWidgetsWithId(int32_t id);
    void removeWidgetsWithIdExcept(int32_t id, const mGUIWidget* keep);
    // The first widget with that id, or null; inside a dispatch, widgets added meanwhile
    // are found and those removed meanwhile are not.
    mGUIWidget* findWidget(int32_t id) const;

    // Draws every shown widget, then applies what was added or removed meanwhile.
    void update(float dt);

    // True when a widget took the event.
    bool onMouseDown(int x, int y);
    bool onMouseUp(int x, int y);
    bool onMouseMove(int x, int y);

    uint32_t layerBase() const { return layerBase_; }
    mGUIWidgetEventListener* listener() const { return listener_; }
    void setListener(mGUIWidgetEventListener* listener) { listener_ = listener; }
    mGUIWidget* captured() const { return captured_; }
    size_t widgetCount() const { return widgets_.size(); }
    mGUIWidget* widget(size_t i) const { return widgets_[i]; }
    // Drawing or dispatching: changes to the list are deferred.
    bool busy() const { return busy_ != 0; }

private:
    class BusyScope;
    bool isPendingRemoval(const mGUIWidget* w) const;
    bool owns(const mGUIWidget* w) const;
    void erase(mGUIWidget* w);
    // The last widget containing the point that is not about to go, or null.
    mGUIWidget* topmostAt(int x, int y) const;
    void enter(mGUIWidget& w);
    void applyPending();

    std::vector<mGUIWidget*> widgets_;
    uint32_t layerBase_;
    mGUIWidget* captured_ = nullptr;
    mGUIWidgetEventListener* listener_;
    std::vector<mGUIWidget*> pendingAdditions_;
    std::vector<mGUIWidget*> pendingRemovals_;
    int busy_ = 0;
};

} // namespace lv
