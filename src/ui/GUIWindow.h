#pragma once
// A container of widgets: draws them in insertion order, hit-tests them from the last
// added to the first, and reports their events to one listener. While the window is
// drawing or dispatching a mouse event, additions and removals wait until it is done,
// so a widget may remove itself (or others) from its own handler.
#include "platform/PadPointer.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace lv {

class Sprite2D;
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

    // Builds a W in this window (its constructor takes the window first, then args) and
    // keeps it. A widget that is not valid (its picture or font is missing) is refused
    // with a log line, but the window still owns it: it is never drawn, hit, focused or
    // found, and the reference stays good until the window goes, so the caller's next
    // lines (setId, moveBy, ...) are safe either way. A caller that keeps the widget for
    // later keeps accepted(widget), which is null for a refused one. A widget that points
    // at another (a table's sorter) is removed by its maker at once when refused, so that
    // it never outlives what it points at.
    template <class W, class... Args>
    requires std::constructible_from<W, GUIWindow*, Args...> W& add(Args&&... args) {
        return add(std::make_unique<W>(this, std::forward<Args>(args)...));
    }
    // The same for a widget a factory made for this window; never null.
    template <class W> W& add(std::unique_ptr<W> widget) {
        W& w = *widget;
        keep(std::move(widget));
        return w;
    }
    // The widget when the window took it, null when it was refused.
    template <class W> W* accepted(W& widget) const { return isRefused(&widget) ? nullptr : &widget; }
    // Deletes the widget (later, while busy); false when it is not in the window. A
    // refused widget goes at once: nothing but its maker refers to it. Removal by id
    // takes refused widgets too, so a page rebuilt again and again does not pile them up.
    bool removeWidget(mGUIWidget* widget);
    void removeWidgetsWithId(int32_t id);
    void removeWidgetsWithIdExcept(int32_t id, const mGUIWidget* keep);
    // The first widget with that id, or null; one about to be removed is not found, one
    // about to be added is.
    mGUIWidget* findWidget(int32_t id) const;

    // Draws every shown widget and, beside the focused one, the two selection marks the
    // players list uses for its chosen row; then applies what was added or removed
    // meanwhile.
    void update(float dt);

    // Keys. Enter presses the default action and Escape the cancel action: the focusable
    // widget with that id when there is one (so it sounds and looks pressed), otherwise
    // the listener hears onClick(id). Tab (Shift+Tab backwards) and the arrow keys move
    // the focus through the focusable widgets in insertion order; an arrow a focused
    // widget uses (a slider) stays with it. Space activates the focused widget, and so
    // does Enter while a widget that takes a press has the focus (on a list or a slider
    // Enter is the default button's). True when the window used the key.
    static constexpr int32_t kNoAction = INT32_MIN;
    // How far the focus marks stand off the focused widget's box.
    static constexpr float kFocusMarkGap = 3.0f;
    void setKeyActions(int32_t defaultId, int32_t cancelId) {
        defaultAction_ = defaultId;
        cancelAction_ = cancelId;
    }
    int32_t defaultAction() const { return defaultAction_; }
    int32_t cancelAction() const { return cancelAction_; }
    bool onKeyDown(uint32_t key, bool shift = false);
    // Presses the action as Enter or Escape would; false for kNoAction.
    bool pressAction(int32_t id);
    mGUIWidget* focus() const { return focus_; }
    // A window under another keeps its focus but does not show it (its stack says so).
    void setFocusShown(bool shown) { focusShown_ = shown; }
    // Null clears the focus; a widget that cannot take it is refused.
    bool setFocus(mGUIWidget* widget);
    // To the next (+1) or previous (-1) focusable widget, wrapping around; with none
    // focused, forwards starts at the first and backwards at the last.
    void moveFocus(int direction);

    // True when a widget took the event.
    bool onMouseDown(int x, int y);
    bool onMouseUp(int x, int y);
    bool onMouseMove(int x, int y);

    // Adds the centres of the shown widgets that can be clicked.
    void pointerTargets(std::vector<PointerPoint>& out) const;

    uint32_t layerBase() const { return layerBase_; }
    mGUIWidgetEventListener* listener() const { return listener_; }
    void setListener(mGUIWidgetEventListener* listener) { listener_ = listener; }
    mGUIWidget* captured() const { return captured_; }
    size_t widgetCount() const { return widgets_.size(); }
    mGUIWidget* widget(size_t i) const { return widgets_[i].get(); }
    // Drawing or dispatching: changes to the list are deferred.
    bool busy() const { return busy_ != 0; }

private:
    class BusyScope;
    using Owned = std::vector<std::unique_ptr<mGUIWidget>>;
    // True when the window took the widget; false when it was refused (it stays with
    // the caller).
    bool accept(std::unique_ptr<mGUIWidget>& widget);
    void keep(std::unique_ptr<mGUIWidget> widget);
    bool isRefused(const mGUIWidget* w) const;
    bool isPendingRemoval(const mGUIWidget* w) const;
    bool owns(const mGUIWidget* w) const;
    void erase(mGUIWidget* w);
    // The last widget containing the point that is not about to go, or null.
    mGUIWidget* topmostAt(int x, int y) const;
    void enter(mGUIWidget& w);
    void applyPending();
    bool canFocus(const mGUIWidget* w) const;
    void drawFocusMarks(float dt);

    Owned widgets_;
    uint32_t layerBase_;
    mGUIWidget* captured_ = nullptr;
    mGUIWidgetEventListener* listener_;
    Owned pendingAdditions_;
    // Members of widgets_ or pendingAdditions_ that go once the window is done.
    std::vector<mGUIWidget*> pendingRemovals_;
    // Refused by add(): kept only so that their makers' references stay valid.
    Owned refused_;
    int busy_ = 0;
    mGUIWidget* focus_ = nullptr;
    std::unique_ptr<Sprite2D> focusMarks_[2];
    bool focusShown_ = true;
    int32_t defaultAction_ = kNoAction;
    int32_t cancelAction_ = kNoAction;
};

} // namespace lv
