/*
 * Brings a software canvas to the screen in two steps: uploadCanvas copies its pixels into a
 * texture, and drawCanvas draws that texture at the canvas's position. The draw takes its ink
 * bounds from the canvas but its colours from the texture, so a changed canvas has to be uploaded
 * first.
 */
#include "screens/editor/EditorCanvasTexture.h"

#include "editor/EditorCanvas.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "graphics/TextureFrame.h"
#include "graphics/Vertex.h"

#include <cstring>

namespace lv {

bool uploadCanvas(const EditorCanvas& canvas, Surface& texture) {
    if (texture.width() < uint32_t(canvas.width()) || texture.height() < uint32_t(canvas.height()))
        return false;
    uint32_t pitch = 0;
    uint8_t* bits = texture.lockSurface(pitch);
    if (!bits)
        return false;
    // Rows are copied one by one because the pitch may exceed a row's bytes: 800 pixels take 3200
    // bytes, but the next row starts at the pitch.
    const size_t row = size_t(canvas.width()) * sizeof(uint32_t);
    for (int y = 0; y < canvas.height(); ++y)
        std::memcpy(bits + size_t(y) * pitch, canvas.pixels() + size_t(y) * size_t(canvas.width()), row);
    texture.unlockSurface();
    return true;
}

void drawCanvas(Renderer& renderer, const EditorCanvas& canvas, Surface& texture) {
    int left = 0, top = 0, right = 0, bottom = 0;
    // Pixels never drawn are transparent: blending them changes nothing on the screen.
    if (!canvas.inkBounds(left, top, right, bottom))
        return;
    // Only the inked rectangle is drawn when it is smaller than the canvas. Ink from 100 to 300 in
    // a 1024-wide texture gives u from 100/1024 to 300/1024.
    if (left > 0 || top > 0 || right < canvas.width() || bottom < canvas.height()) {
        const float w = float(texture.width()), h = float(texture.height());
        const float x0 = float(canvas.left() + left), y0 = float(canvas.top() + top);
        const float x1 = float(canvas.left() + right), y1 = float(canvas.top() + bottom);
        const float u0 = float(left) / w, v0 = float(top) / h, u1 = float(right) / w, v1 = float(bottom) / h;
        const Vertex lt{x0, y0, 0.5f, 0xFFFFFFFFu, u0, v0}, lb{x0, y1, 0.5f, 0xFFFFFFFFu, u0, v1};
        const Vertex rb{x1, y1, 0.5f, 0xFFFFFFFFu, u1, v1}, rt{x1, y0, 0.5f, 0xFFFFFFFFu, u1, v0};
        const Vertex quad[6] = {lt, lb, rb, lt, rb, rt};
        renderer.setTexture(&texture);
        renderer.drawTriangles(quad, 6);
        return;
    }
    // drawFrame is given the centre, so half the canvas's size is added to its corner.
    const TextureFrame frame{0.0f, 0.0f, texture.uMax(), texture.vMax(), &texture};
    renderer.drawFrame(frame, float(canvas.left()) + float(canvas.width()) / 2.0f,
                       float(canvas.top()) + float(canvas.height()) / 2.0f);
}

} // namespace lv
