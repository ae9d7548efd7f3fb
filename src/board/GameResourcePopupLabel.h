#pragma once
#include "board/GamePopupLabel.h"

#include <string>

namespace lv {

class BoardTextMetrics;

// An amount rising from where it was earned, with a coin left of it.
class GameResourcePopupLabel : public GamePopupLabel {
public:
    static constexpr float kCoinWidth = 18.0f;

    GameResourcePopupLabel(uint32_t amount, int32_t font, float x, float y, bool coin,
                           const BoardTextMetrics& metrics);
    void draw(BoardCanvas& canvas) const override;
    const std::u16string& text() const { return text_; }

private:
    std::u16string text_;
    int32_t font_;
    bool coin_;
};

} // namespace lv
