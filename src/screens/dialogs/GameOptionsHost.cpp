/*
 * Forwards the options dialog's requests to the screen host and its cursor, keeping no copy, so
 * each query reports the host's present state.
 */
#include "screens/dialogs/GameOptionsHost.h"

#include "contexts/ScreenHost.h"

namespace lv {

bool GameOptionsHost::isFullscreen() const {
    return host_.isFullscreen();
}

void GameOptionsHost::switchDisplayMode(bool fullscreen) {
    host_.switchDisplayMode(fullscreen);
}

bool GameOptionsHost::quickCursor() const {
    return host_.cursor().isQuick();
}

void GameOptionsHost::setQuickCursor(bool quick) {
    host_.cursor().setQuick(quick);
}

void GameOptionsHost::showGameCursor() {
    host_.cursor().show();
}

bool GameOptionsHost::sharpPixels() const {
    return host_.sharpPixels();
}

void GameOptionsHost::setSharpPixels(bool on) {
    host_.setSharpPixels(on);
}

std::filesystem::path GameOptionsHost::languageFolder() const {
    // Joining an empty folder with the name would give a relative path under the working
    // directory.
    return appDataFolder_.empty() ? std::filesystem::path() : appDataFolder_ / "profiles";
}

} // namespace lv
