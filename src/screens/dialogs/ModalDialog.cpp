/*
 * Keeps one window at a time on a borrowed stack and passes its widgets' events to the derived
 * dialog. The stack owns the window, so window() asks it whether the remembered pointer is still
 * open before handing it out.
 */
#include "screens/dialogs/ModalDialog.h"

#include "ui/GUIWindow.h"
#include "ui/GUIWindowStack.h"

#include <memory>

namespace lv {

ModalDialog::~ModalDialog() {
    close();
}

GUIWindow* ModalDialog::window() const {
    return stack_ && window_ && stack_->isOpen(window_) ? window_ : nullptr;
}

void ModalDialog::close() {
    if (GUIWindow* w = window())
        stack_->close(w);
    window_ = nullptr;
}

GUIWindow& ModalDialog::openWindow(GUIWindowStack& stack, uint32_t layerBase) {
    close();
    stack_ = &stack;
    layerBase_ = layerBase;
    window_ = stack.push(std::make_unique<GUIWindow>(this, layerBase));
    return *window_;
}

void ModalDialog::setKeys(int32_t defaultId, int32_t cancelId) {
    if (GUIWindow* w = window())
        w->setKeyActions(defaultId, cancelId);
}

void ModalDialog::finish() {
    // Closed before the handler runs, so the owner may open this dialog again from it.
    close();
    // A copy: the handler may set another one.
    if (std::function<void()> closed = closed_)
        closed();
}

void ModalDialog::onClick(int32_t id) {
    clicked(id);
}

void ModalDialog::onValueChanged(int32_t id, float value) {
    valueChanged(id, value);
}

} // namespace lv
