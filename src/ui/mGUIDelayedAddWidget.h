#pragma once
#include "ui/mGUIWidget.h"

#include <memory>

namespace lv {

// Holds a widget back for a while, then adds it to the window and removes itself.
class mGUIDelayedAddWidget : public mGUIWidget {
public:
    mGUIDelayedAddWidget(GUIWindow* window, std::unique_ptr<mGUIWidget> held, float delay);

    bool isValid() const override { return held_ != nullptr; }
    void draw(float dt) override;

private:
    std::unique_ptr<mGUIWidget> held_;
    float delay_;
};

} // namespace lv
