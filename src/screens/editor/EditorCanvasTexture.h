#pragma once
// The editor's software canvases on the device: one texture each, filled from the
// canvas's pixels when they changed, drawn at the canvas's place on the screen.
namespace lv {

class EditorCanvas;
class Renderer;
class Surface;

// Copies every row of the canvas into the texture (it is uploaded before it is drawn).
bool uploadCanvas(const EditorCanvas& canvas, Surface& texture);
void drawCanvas(Renderer& renderer, const EditorCanvas& canvas, Surface& texture);

} // namespace lv
