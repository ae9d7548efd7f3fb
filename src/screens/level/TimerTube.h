#pragma once
// The level panel's timer: an upright tube whose sand sinks from the top as the time
// runs out (the full picture cut from above over the empty one).
#include "graphics/Sprite2D.h"
#include "ui/mGUIWidget.h"

#include <memory>

namespace lv {

class TimerTube final : public mGUIWidget {
public:
    TimerTube(GUIWindow* window, float x, float y, int fullId, int emptyId);

    bool isValid() const override { return full_ && empty_; }
    void draw(float dt) override;

    // 0 empty .. 1 full.
    void setFraction(float fraction);
    float fraction() const { return fraction_; }
    // What is drawn of the full picture: the fraction rounded to whole texel rows.
    float shownFraction() const { return shown_; }

private:
    std::unique_ptr<Sprite2D> full_;
    std::unique_ptr<Sprite2D> empty_;
    float fullHalfHeight_ = 0.0f;
    float bottom_ = 0.0f;
    float v0_ = 0.0f, v1_ = 0.0f;
    float fraction_ = 1.0f;
    float shown_ = 1.0f; // the fraction drawn, in whole texels
};

} // namespace lv
