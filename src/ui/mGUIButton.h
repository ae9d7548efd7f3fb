#pragma once
#include "graphics/Sprite2D.h"
#include "ui/mGUIWidget.h"

#include <memory>

namespace lv {

// A picture that reports a click: pressed and released on it.
class mGUIButton : public mGUIWidget {
public:
    // Made for `window`, to be handed to its add(); never null, but invalid when the
    // picture is missing.
    // A texture placed by its top-left corner.
    static std::unique_ptr<mGUIButton> fromTexture(GUIWindow& window, int textureId, float left, float top);
    // Row 0 of an animation played in ping-pong order at 10 frames per second, centred.
    static std::unique_ptr<mGUIButton> fromAnimation(GUIWindow& window, int animationId, float x, float y);

    bool isValid() const override { return sprite_ != nullptr; }
    bool isPointerTarget() const override { return true; }
    void onMouseDown(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void onMouseEnter() override;
    void onMouseLeave() override;
    void draw(float dt) override;
    // Focused, the picture grows a little, as nothing else marks it.
    bool focusable() const override { return true; }
    void activate() override { notifyClick(); }
    static constexpr float kFocusScale = 1.15f;

    // Drawn this much larger while the pointer is over it (1: no change).
    void setHoverScale(float s) { hoverScale_ = s; }
    bool grown() const { return grown_; }

    Sprite2D* sprite() const { return sprite_.get(); }

protected:
    void onFocusChanged() override;

private:
    mGUIButton(GUIWindow* window, std::unique_ptr<Sprite2D> sprite);
    static std::unique_ptr<mGUIButton> made(GUIWindow* window, std::unique_ptr<Sprite2D> sprite);

    std::unique_ptr<Sprite2D> sprite_;
    bool armed_ = false;
    float hoverScale_ = 1.0f;
    bool grown_ = false;
};

} // namespace lv
