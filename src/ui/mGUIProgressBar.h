#pragma once
#include "graphics/Sprite2D.h"
#include "ui/mGUIWidget.h"

#include <memory>

namespace lv {

// A bar over its base whose width follows a fraction, its left edge kept in place.
class mGUIProgressBar : public mGUIWidget {
public:
    mGUIProgressBar(GUIWindow* window, float x, float y, int barId, int baseId);

    bool isValid() const override { return bar_ && base_; }
    void draw(float dt) override;

    // 0..1
    void setFraction(float fraction);
    float fraction() const { return fraction_; }
    const Sprite2D& bar() const { return *bar_; }

private:
    std::unique_ptr<Sprite2D> bar_;
    std::unique_ptr<Sprite2D> base_;
    float fullHalfWidth_ = 0.0f;
    float barLeft_ = 0.0f;
    float uMax_ = 0.0f;
    float fraction_ = 1.0f;
};

} // namespace lv
