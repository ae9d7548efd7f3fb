#include "ui/mGUIDelayedAddWidget.h"

#include "ui/GUIWindow.h"

namespace lv {

mGUIDelayedAddWidget::mGUIDelayedAddWidget(GUIWindow* window, std::unique_ptr<mGUIWidget> held, float delay)
    : mGUIWidget(window), held_(std::move(held)), delay_(delay) {}

void mGUIDelayedAddWidget::draw(float dt) {
    if (!held_)
        return;
    delay_ -= dt;
    if (delay_ > 0.0f || !window_)
        return;
    // Both take effect when the window's update is over.
    window_->add(std::move(held_));
    window_->removeWidget(this);
}

} // namespace lv
