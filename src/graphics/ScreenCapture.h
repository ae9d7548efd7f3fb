#pragma once
#include <string>

namespace lv {

class Renderer;

// Writes the last drawn frame (the whole back surface) to a PNG file. Main thread.
bool saveScreenshot(Renderer& renderer, const std::u16string& path);

} // namespace lv
