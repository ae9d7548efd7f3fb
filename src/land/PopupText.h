#pragma once
// A short message ("Lucky_Travel", "Diamond_Mined") floating up, kept on screen by its
// own width and line height.
#include "land/MenuEntity.h"

#include <string>

namespace lv {

class PopupText : public MenuEntity {
public:
    // text: already looked up in the text table; canvas: the font that lays it out (none
    // while nothing is drawn).
    PopupText(std::u16string text, float x, float y, LandCanvas* canvas);
    void update(float dt, DwellerManager& land) override;
    void simulate(float dt, DwellerManager& land) override;
    const std::u16string& text() const { return text_; }
    // False when the font could not lay the text out: the popup shows nothing.
    bool laidOut() const { return laidOut_; }

private:
    std::u16string text_;
    float halfHeight_ = 0.0f;
    float life_ = 3.0f;
    bool laidOut_ = false;
};

} // namespace lv
