#pragma once

namespace lv {

// The start-up display mode: true until the entry point or the current profile says
// otherwise; the window asks it while no manager exists.
bool fullscreenDefault();
void setFullscreenDefault(bool fullscreen);

class UserProfileManager;

// Start-up, before the window is made: the editor always starts in a window; otherwise the
// current profile's stored option, if there is a current profile (else it stays as it is).
void chooseStartupDisplayMode(bool editorMode, const UserProfileManager* profiles);

} // namespace lv
