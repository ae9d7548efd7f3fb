#pragma once
#include "board/GameEntity.h"

#include <string>

namespace lv {

// An amount rising from where it was earned, with a coin beside it.
class GameResourcePopupLabel : public GameEntity {
public:
    GameResourcePopupLabel(uint32_t amount, int32_t font, float x, float y, bool coin);
    void update(float dt) override;
    void draw(BoardCanvas& canvas) const override;
    const std::u16string& text() const { return text_; }

private:
    std::u16string text_;
    int32_t font_;
    float x_, y_;
    bool coin_;
    float age_ = 0.0f;
    float life_;
};

} // namespace lv
