#pragma once
#include "graphics/Sprite2D.h"
#include "ui/mGUIWidget.h"

#include <memory>

namespace lv {

// The level timer's hourglass: the upper picture shows the drained part from the top,
// the lower one the remaining part from the bottom, between y 54 and 240.
class mGUITimerDrain : public mGUIWidget {
public:
    static constexpr float kTop = 54.0f;
    static constexpr float kBottom = 240.0f;
    static constexpr float kHalfSpan = 93.0f;

    // Remaining time starts at total and falls by rate per second after the delay.
    mGUITimerDrain(GUIWindow* window, float x, int upperId, int lowerId, float total, float rate,
                   float delay);

    bool isValid() const override { return upper_ && lower_; }
    void draw(float dt) override;

    float remaining() const { return remaining_; }
    void setRemaining(float r);
    const Sprite2D& upper() const { return *upper_; }
    const Sprite2D& lower() const { return *lower_; }

private:
    void place();

    std::unique_ptr<Sprite2D> upper_;
    std::unique_ptr<Sprite2D> lower_;
    TextureFrame upperFrame_;
    TextureFrame lowerFrame_;
    float total_;
    float rate_;
    float delay_;
    float remaining_;
};

} // namespace lv
