#pragma once
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

namespace lv {

// A white text at half scale centred at (400, 30) that glows up under the pointer and
// otherwise breathes between the two alphas of "ClickHereTransparency".
class mGUIClickableLabel : public mGUIWidget {
public:
    static constexpr float kAlphaSpeed = 0.65f;

    mGUIClickableLabel(GUIWindow* window, int fontId, std::u16string_view text);

    bool isValid() const override { return font_ != nullptr; }
    bool isPointerTarget() const override { return true; }
    void onMouseDown(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void draw(float dt) override;

    float alpha() const { return alpha_; }

private:
    const Font* font_;
    TextMesh mesh_;
    float minAlpha_ = 0.35f;
    float maxAlpha_ = 0.9f;
    float alpha_;
    float direction_ = 1.0f;
    bool armed_ = false;
};

} // namespace lv
