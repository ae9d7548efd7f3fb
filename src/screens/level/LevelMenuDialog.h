#pragma once
// The menu of a level in play: resume, options, help, restart, back to the main menu.
// Enter and Escape both resume. What a choice does is the level's; the menu only says
// which one was made.
#include "screens/dialogs/ModalDialog.h"

#include <functional>

namespace lv {

class LevelMenuDialog final : public ModalDialog {
public:
    enum WidgetId : int32_t {
        kResume = 2,
        kOptions = 3,
        kHelp = 4,
        kRestart = 5,
        kMainMenu = 6,
    };
    using ChoiceHandler = std::function<void(WidgetId)>;

    explicit LevelMenuDialog(ChoiceHandler onChoice) : onChoice_(std::move(onChoice)) {}

    GUIWindow& open(GUIWindowStack& stack, uint32_t layerBase);

private:
    void clicked(int32_t id) override;

    ChoiceHandler onChoice_;
};

} // namespace lv
