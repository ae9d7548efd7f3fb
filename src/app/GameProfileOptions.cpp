#include "app/GameProfileOptions.h"

#include "app/GameManager.h"
#include "audio/SoundManager.h"
#include "players/UserProfile.h"

namespace lv {

void GameProfileOptions::applyProfileOptions(const UserProfile& profile, bool editorMode) {
    if (SoundManager* sound = SoundManager::instance(); sound && sound->enabled()) {
        sound->setMusicVolume(profile.musicVolume());
        sound->setSoundVolume(profile.soundVolume());
    }
    // The editor always runs in a window.
    if (!editorMode)
        manager_.switchDisplayMode(profile.fullscreen());
    // The screen's choice of cursor stays; only who draws it changes.
    const bool gameCursor = manager_.isCustomCursorShown();
    manager_.setQuickCursor(profile.quickCursor());
    if (gameCursor)
        manager_.showGameCursor();
}

void GameProfileOptions::collectProfileOptions(UserProfile& profile) {
    // Without sound the volumes the player chose stay as they were.
    if (SoundManager* sound = SoundManager::instance(); sound && sound->enabled()) {
        profile.setMusicVolume(float(sound->musicVolume()) / 100.0f);
        profile.setSoundVolume(float(sound->soundVolume()) / 100.0f);
    }
    if (!manager_.isEditorMode())
        profile.setFullscreen(manager_.isFullscreen());
    profile.setQuickCursor(manager_.isQuickCursor());
}

} // namespace lv
