#pragma once
// The credits, reached from the options: the title, the "credits" text rolling slowly
// through the frame, and a close button.
#include "screens/dialogs/ModalDialog.h"

namespace lv {

class CreditsDialog final : public ModalDialog {
public:
    enum WidgetId : int32_t { kClose = 30 };
    // titleY: the title's height on the screen; 0 puts it 39 pixels below the frame's top.
    explicit CreditsDialog(float titleY = 0.0f) : titleY_(titleY) {}

    GUIWindow& open(GUIWindowStack& stack, uint32_t layerBase);

private:
    void clicked(int32_t id) override;

    float titleY_;
};

} // namespace lv
