#pragma once
// The options dialog's way to the running game: the manager's display mode, cursor and
// picture fit, and the profiles folder for the language choice. Without a manager the
// options read as off and change nothing.
#include "app/OptionsDialog.h"

namespace lv {

class GameOptionsHost final : public OptionsDialog::Host {
public:
    bool isFullscreen() const override;
    void switchDisplayMode(bool fullscreen) override;
    bool quickCursor() const override;
    void setQuickCursor(bool quick) override;
    void showGameCursor() override;
    bool sharpPixels() const override;
    void setSharpPixels(bool on) override;
    std::filesystem::path languageFolder() const override;
};

} // namespace lv
