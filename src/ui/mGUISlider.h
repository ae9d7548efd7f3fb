#pragma once
#include "graphics/Sprite2D.h"
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

#include <memory>
#include <string>

namespace lv {

// A knob on a path. The knob travels between the path's borders ("SliderPathBorder"
// b0 b1); a click away from the knob jumps there, a click on it drags it.
class mGUISlider : public mGUIWidget {
public:
    // (x, y) is the path's centre.
    mGUISlider(GUIWindow* window, float x, float y, float value, int fontId, std::u16string_view caption,
               float captionOffsetX, float captionOffsetY);

    bool isValid() const override { return path_ && knob_; }
    bool wantsCapture(int x, int y) override;
    void onDrag(int x, int y) override;
    void onRelease(int x, int y) override;
    void draw(float dt) override;
    // Focused, Left and Right move the knob a tenth of its way, as a released drag would
    // (the value, then a click).
    bool takesPress() const override { return false; }
    bool focusable() const override { return true; }
    bool onStep(int direction, bool vertical) override;
    static constexpr float kKeyStep = 0.1f;

    float value() const { return value_; }
    // Clamped to 0..1; moves the knob, tells nobody.
    void setValue(float v);
    bool dragging() const { return dragging_; }
    float knobX() const { return knob_->x(); }
    // Length of the knob's way; at most zero means the knob cannot move.
    float travel() const { return float(right_ - left_) - border0_ - border1_; }
    // The value at a knob centre x.
    float valueAt(float knobCentreX) const;
    const Sprite2D& path() const { return *path_; }

private:
    std::unique_ptr<Sprite2D> path_;
    std::unique_ptr<Sprite2D> knob_;
    TextMesh caption_;
    uint32_t captionColour_ = 0xFFFFFFFFu;
    float value_ = 0.0f;
    float border0_ = 0.0f;
    float border1_ = 0.0f;
    float offset_ = 0.0f;
    bool dragging_ = false;
};

} // namespace lv
