#pragma once
// The credits, reached from the options: the title, the "credits" text and a close
// button. The title screen rolls the text slowly through the frame; the level shows it
// as one still page.
#include "screens/dialogs/ModalDialog.h"

namespace lv {

class CreditsDialog final : public ModalDialog {
public:
    enum WidgetId : int32_t { kClose = 30 };
    enum class Look { Scrolling, Page };

    // titleY: the title's height on the screen; 0 puts it 39 pixels below the frame's top.
    explicit CreditsDialog(Look look, float titleY = 0.0f) : look_(look), titleY_(titleY) {}

    GUIWindow& open(GUIWindowStack& stack, uint32_t layerBase);

private:
    void clicked(int32_t id) override;

    Look look_;
    float titleY_;
};

} // namespace lv
