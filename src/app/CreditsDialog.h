#pragma once
// The credits, reached from the options: the title, the "credits" text and a close
// button. The title screen rolls the text slowly through the frame; the level shows it
// as one still page.
#include "app/ModalDialog.h"

namespace lv {

class CreditsDialog final : public ModalDialog {
public:
    enum WidgetId : int32_t { kClose = 30 };
    enum class Look { Scrolling, Page };

    explicit CreditsDialog(Look look) : look_(look) {}

    GUIWindow& open(GUIWindowStack& stack, uint32_t layerBase);

private:
    void clicked(int32_t id) override;

    Look look_;
};

} // namespace lv
