/*
 * Supplies the defaults for elements that draw nothing or submit no sprites, and the plain
 * caption, which measures its text once when built, so its size never follows a later change.
 */
#include "editor/GUIElement.h"

#include "editor/EditorCanvas.h"
#include "editor/EditorFont.h"

namespace lv {

void GUIElement::draw(EditorCanvas&, float) {}

void GUIElement::update(BoardCanvas&) {}

void GUIElement::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
}

void GUIElement::moveBy(int dx, int dy) {
    x += dx;
    y += dy;
}

GUIStaticText::GUIStaticText(std::u16string text, const EditorFont& font)
    : GUIElement(font.measure(text), font.cellHeight()), text_(std::move(text)), font_(font) {}

void GUIStaticText::draw(EditorCanvas& canvas, float) {
    canvas.text(x, y, text_);
}

} // namespace lv
