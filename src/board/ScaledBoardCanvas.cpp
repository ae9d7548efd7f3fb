/*
 * Forwards sprites, lines and text to the wrapped canvas with their positions scaled and offset.
 * The canvas is held by reference and must outlive this object.
 */
#include "board/ScaledBoardCanvas.h"

#include <cmath>

namespace lv {

ScaledBoardCanvas::ScaledBoardCanvas(BoardCanvas& target, float scaleX, float scaleY, float offsetX,
                                     float offsetY)
    : target_(target), scaleX_(scaleX), scaleY_(scaleY), offsetX_(offsetX), offsetY_(offsetY) {}

void ScaledBoardCanvas::sprite(const BoardSprite& s) {
    BoardSprite placed = s;
    placed.x = placeX(s.x);
    placed.y = placeY(s.y);
    // Snapping follows the mapping, because a whole board coordinate can land between pixels: 3 at
    // a scale of 0.5 becomes 1.5 and is drawn at 1.
    if (s.pixelSnap) {
        placed.x = std::floor(placed.x);
        placed.y = std::floor(placed.y);
    }
    target_.sprite(placed);
}

void ScaledBoardCanvas::line(int32_t resource, float x0, float y0, float x1, float y1, float alpha,
                             uint32_t layer) {
    target_.line(resource, placeX(x0), placeY(y0), placeX(x1), placeY(y1), alpha, layer);
}

void ScaledBoardCanvas::text(int32_t font, std::u16string_view text, float x, float y, float scale,
                             float alpha, uint32_t layer) {
    target_.text(font, text, placeX(x), placeY(y), scale, alpha, layer);
}

} // namespace lv
