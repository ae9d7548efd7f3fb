#pragma once
#include "board/GameEntity.h"

#include <string>

namespace lv {

// A text rising over the board, fading in and out.
class GameStringPopupLabel : public GameEntity {
public:
    GameStringPopupLabel(std::u16string text, int32_t font, float x, float y, float scale);
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;
    const std::u16string& text() const { return text_; }
    float x() const { return x_; }
    float y() const { return y_; }
    float scale() const { return scale_; }

private:
    std::u16string text_;
    int32_t font_;
    float x_, y_, scale_;
    float age_ = 0.0f;
    float life_;
};

} // namespace lv
