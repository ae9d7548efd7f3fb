#pragma once
// The options dialog's way to the running game: the host's display mode, cursor and
// picture fit, and the profiles folder for the language choice.
#include "screens/dialogs/OptionsDialog.h"

#include <filesystem>

namespace lv {

class ScreenHost;

class GameOptionsHost final : public OptionsDialog::Host {
public:
    // An empty data folder leaves nowhere to keep the language choice.
    GameOptionsHost(ScreenHost& host, const std::filesystem::path& appDataFolder)
        : host_(host), appDataFolder_(appDataFolder) {}

    bool isFullscreen() const override;
    void switchDisplayMode(bool fullscreen) override;
    bool quickCursor() const override;
    void setQuickCursor(bool quick) override;
    void showGameCursor() override;
    bool sharpPixels() const override;
    void setSharpPixels(bool on) override;
    std::filesystem::path languageFolder() const override;

private:
    ScreenHost& host_;
    const std::filesystem::path& appDataFolder_;
};

} // namespace lv
