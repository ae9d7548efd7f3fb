#include "screens/editor/EditorCanvasTexture.h"

#include "editor/EditorCanvas.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "graphics/TextureFrame.h"

#include <cstring>

namespace lv {

bool uploadCanvas(const EditorCanvas& canvas, Surface& texture) {
    if (texture.width() < uint32_t(canvas.width()) || texture.height() < uint32_t(canvas.height()))
        return false;
    uint32_t pitch = 0;
    uint8_t* bits = texture.lockSurface(pitch);
    if (!bits)
        return false;
    const size_t row = size_t(canvas.width()) * sizeof(uint32_t);
    for (int y = 0; y < canvas.height(); ++y)
        std::memcpy(bits + size_t(y) * pitch, canvas.pixels() + size_t(y) * size_t(canvas.width()), row);
    texture.unlockSurface();
    return true;
}

void drawCanvas(Renderer& renderer, const EditorCanvas& canvas, Surface& texture) {
    const TextureFrame frame{0.0f, 0.0f, texture.uMax(), texture.vMax(), &texture};
    renderer.drawFrame(frame, float(canvas.left()) + float(canvas.width()) / 2.0f,
                       float(canvas.top()) + float(canvas.height()) / 2.0f);
}

} // namespace lv
