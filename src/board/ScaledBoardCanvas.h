#pragma once
// Places the 650 x 600 board into a frame of another size: positions are scaled and
// offset, pictures keep their own size (a small picture of a level uses pictures drawn
// for that size). Everything else goes on to the canvas it wraps.
#include "board/BoardCanvas.h"

namespace lv {

class ScaledBoardCanvas : public BoardCanvas {
public:
    ScaledBoardCanvas(BoardCanvas& target, float scaleX, float scaleY, float offsetX = 0.0f,
                      float offsetY = 0.0f);
    void sprite(const BoardSprite& s) override;
    void line(int32_t resource, float x0, float y0, float x1, float y1, float alpha, uint32_t layer) override;
    void text(int32_t font, std::u16string_view text, float x, float y, float scale, float alpha,
              uint32_t layer) override;

private:
    float placeX(float x) const { return x * scaleX_ + offsetX_; }
    float placeY(float y) const { return y * scaleY_ + offsetY_; }

    BoardCanvas& target_;
    float scaleX_;
    float scaleY_;
    float offsetX_;
    float offsetY_;
};

} // namespace lv
