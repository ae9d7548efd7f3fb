/*
 * Keeps one process-wide flag for the start-up window mode, atomic so that threads can read and
 * set it without a lock.
 */
#include "app/FullscreenDefault.h"

#include "players/UserProfile.h"
#include "players/UserProfileManager.h"

#include <atomic>

namespace lv {
namespace {
std::atomic<bool> g_fullscreenDefault{true};
}

bool fullscreenDefault() {
    return g_fullscreenDefault.load();
}

void setFullscreenDefault(bool fullscreen) {
    g_fullscreenDefault.store(fullscreen);
}

void chooseStartupDisplayMode(bool editorMode, const UserProfileManager* profiles) {
    if (editorMode) {
        setFullscreenDefault(false);
        // Leaves before the profile is looked at, whose stored option would otherwise override the
        // editor's window.
        return;
    }
    if (const UserProfile* current = profiles ? profiles->currentProfile() : nullptr)
        setFullscreenDefault(current->fullscreen());
}

} // namespace lv
