#pragma once
#include <string>

namespace lv {

class Surface;

// Writes an ARGB_8 (as RGBA) or RGB_x8 (as RGB) surface to a PNG file. The file is
// replaced only when complete; false after one log line otherwise. Render targets are
// read back, so they are saved on the main thread.
bool SaveTexture(Surface& surface, const std::u16string& path);

} // namespace lv
