#pragma once
// Which SDL renderer the game draws with. A GL driver that rasterises on the CPU (Mesa's
// llvmpipe, softpipe, swrast) costs many times more than SDL's own software renderer
// writing straight into the window's framebuffer, so on such machines the game takes the
// plain software path; with a real GPU it keeps the accelerated renderer.
#include <string>
#include <string_view>

namespace lv {

enum class RendererPreference { Automatic, Software, Accelerated };

// LANTERNVALE_RENDERER: "software" or "accelerated"; anything else (or unset) chooses by
// the machine.
RendererPreference rendererPreference(const char* environment);
// True for a GL_RENDERER string that names a CPU rasteriser.
bool isSoftwareRasterizer(std::string_view glRenderer);

} // namespace lv
