#pragma once
// The common base of the menus' dialogs. A dialog object lives as long as the screen
// that shows it and opens a fresh window on that screen's window stack each time; the
// window's widgets report to the dialog, so each dialog knows only its own widget ids.
// Enter presses the dialog's default button and Escape its cancel button (the window's
// key actions); Tab and the arrows move the focus through its widgets in the order they
// were added. A dialog that closes itself from one of its buttons leaves its window to
// the stack to retire, so closing from inside its own click is safe; the owner hears of
// it through the closed handler.
#include "ui/mGUIWidgetEventListener.h"

#include <cstdint>
#include <functional>

namespace lv {

class GUIWindow;
class GUIWindowStack;

class ModalDialog : public mGUIWidgetEventListener {
public:
    ModalDialog() = default;
    ~ModalDialog() override;
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // The open window, or null (also once its stack closed it).
    GUIWindow* window() const;
    bool isOpen() const { return window() != nullptr; }
    // Closes the window; the owner is not told (it asked).
    void close();
    // Told after the dialog closed itself by one of its buttons or keys.
    void setClosedHandler(std::function<void()> handler) { closed_ = std::move(handler); }

    void onClick(int32_t id) final;
    void onValueChanged(int32_t id, float value) final;

protected:
    // An empty window on top of the stack with this dialog as its listener; a window this
    // dialog had open is closed first.
    GUIWindow& openWindow(GUIWindowStack& stack, uint32_t layerBase);
    // Enter and Escape.
    void setKeys(int32_t defaultId, int32_t cancelId);
    // Closes the window and tells the owner.
    void finish();
    GUIWindowStack* stack() const { return stack_; }
    uint32_t layerBase() const { return layerBase_; }

    virtual void clicked(int32_t id) = 0;
    virtual void valueChanged(int32_t /*id*/, float /*value*/) {}

private:
    GUIWindowStack* stack_ = nullptr;
    GUIWindow* window_ = nullptr;
    uint32_t layerBase_ = 0;
    std::function<void()> closed_;
};

} // namespace lv
