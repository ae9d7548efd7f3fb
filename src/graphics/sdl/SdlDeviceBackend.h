#pragma once
// The drawing device over one SDL_Renderer.
#include "graphics/DeviceBackend.h"

#include <memory>

namespace lv {

// driver: an SDL render driver name to insist on ("software", "opengl"), or null to let
// SDL choose (accelerated first, then software).
std::unique_ptr<DeviceBackend> createSdlDeviceBackend(const char* driver = nullptr);

} // namespace lv
