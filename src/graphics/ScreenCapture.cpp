/*
 * Saves the renderer's finished picture to a file; without one nothing is written and the result
 * is false.
 */
#include "graphics/ScreenCapture.h"

#include "graphics/Renderer.h"
#include "graphics/SaveTexture.h"
#include "graphics/Surface.h"

namespace lv {

bool saveScreenshot(Renderer& renderer, const std::u16string& path) {
    Surface* back = renderer.finishedPicture();
    return back && SaveTexture(*back, path);
}

} // namespace lv
