#pragma once

namespace lv {

// The start-up display mode: true until the entry point or the current profile says
// otherwise; the window asks it while no manager exists.
bool fullscreenDefault();
void setFullscreenDefault(bool fullscreen);

} // namespace lv
