#pragma once
#include "board/GamePopupLabel.h"

#include <string>
#include <vector>

namespace lv {

class BoardTextMetrics;

// A text rising over the board, fading in and out; a line break starts a new line one
// line height and a little further down.
class GameStringPopupLabel : public GamePopupLabel {
public:
    static constexpr float kLineSpacing = 1.15f;

    GameStringPopupLabel(std::u16string text, int32_t font, float x, float y, float scale,
                         const BoardTextMetrics& metrics);
    void draw(BoardCanvas& canvas) const override;
    const std::u16string& text() const { return text_; }
    const std::vector<std::u16string>& lines() const { return lines_; }
    float x() const { return x_; }
    float y() const { return y_; }
    float scale() const { return scale_; }
    float lineStep() const { return lineStep_; }

private:
    std::u16string text_;
    std::vector<std::u16string> lines_;
    int32_t font_;
    float scale_;
    float lineStep_;
};

} // namespace lv
