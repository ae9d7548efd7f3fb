#pragma once
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

namespace lv {

// "Click to continue": a text centred on x = 400 whose alpha pulses, and which takes a
// click anywhere on the screen.
class mGUIClickAnywhereLabel : public mGUIWidget {
public:
    static constexpr float kSwingSpeed = 2.0f;
    static constexpr float kMaxAlpha = 125.0f;

    mGUIClickAnywhereLabel(GUIWindow* window, float y, int fontId, std::u16string_view text);

    bool isValid() const override { return font_ != nullptr; }
    void onMouseUp(int x, int y) override;
    void draw(float dt) override;

    // The level rises to 1 and stays there.
    void setStay(bool stay) { stay_ = stay; }
    // The text's red, green and blue (0xRRGGBB) in place of the font's; the alpha keeps
    // pulsing. For a prompt over a picture the font's ink would not read on.
    void setInk(uint32_t rgb);
    float level() const { return level_; }

private:
    const Font* font_;
    TextMesh mesh_;
    float level_ = 0.0f;
    float direction_ = 1.0f;
    bool stay_ = false;
};

} // namespace lv
