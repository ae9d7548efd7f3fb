/*
 * Passes display, cursor and language folder requests on to the one GameManager, looked up anew in
 * each call so that no pointer to it is kept here; while there is none, the setters do nothing and
 * the queries answer false or an empty path.
 */
#include "app/GameOptionsHost.h"

#include "app/GameCursor.h"
#include "app/GameManager.h"

namespace lv {

bool GameOptionsHost::isFullscreen() const {
    const GameManager* manager = GameManager::instance();
    return manager && manager->isFullscreen();
}

void GameOptionsHost::switchDisplayMode(bool fullscreen) {
    if (GameManager* manager = GameManager::instance())
        manager->switchDisplayMode(fullscreen);
}

bool GameOptionsHost::quickCursor() const {
    // Not a pointer to const as in isFullscreen, because cursor() is a non-const member.
    GameManager* manager = GameManager::instance();
    return manager && manager->cursor().isQuick();
}

void GameOptionsHost::setQuickCursor(bool quick) {
    if (GameManager* manager = GameManager::instance())
        manager->cursor().setQuick(quick);
}

void GameOptionsHost::showGameCursor() {
    if (GameManager* manager = GameManager::instance())
        manager->cursor().show();
}

bool GameOptionsHost::sharpPixels() const {
    const GameManager* manager = GameManager::instance();
    return manager && manager->sharpPixels();
}

void GameOptionsHost::setSharpPixels(bool on) {
    if (GameManager* manager = GameManager::instance())
        manager->setSharpPixels(on);
}

std::filesystem::path GameOptionsHost::languageFolder() const {
    const GameManager* manager = GameManager::instance();
    // An empty data folder is caught before joining: empty / "profiles" would give the relative
    // path "profiles", which resolves against the working directory.
    return manager && !manager->appDataFolder().empty() ? manager->appDataFolder() / "profiles"
                                                        : std::filesystem::path();
}

} // namespace lv
