/*
 * Draws one sprite as a button and reports a click when a press is followed by a release. The
 * factories build a still or an animated sprite and pass it to the private constructor, which
 * takes the widget's bounds from it. A lookup that fails gives a null sprite, and isValid reports
 * that. Focus and hover each resize the sprite by a factor and later by its reciprocal, so the two
 * effects multiply and can end in either order.
 */
#include "ui/mGUIButton.h"

#include "graphics/AnimatedSprite2D.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "ui/GUIWindow.h"
#include "ui/mGUIStaticSprite.h"

namespace lv {

namespace {
constexpr float kButtonFps = 10.0f;
}

mGUIButton::mGUIButton(GUIWindow* window, std::unique_ptr<Sprite2D> sprite)
    : mGUIWidget(window), sprite_(std::move(sprite)) {
    if (sprite_)
        boundsFromSprite(*sprite_);
}

namespace {

std::unique_ptr<Sprite2D> textureSprite(const GUIWindow* window, int textureId, float left, float top) {
    std::unique_ptr<Sprite2D> s;
    if (const TextureFrame* f = gui::pictureFrame(textureId)) {
        s = std::make_unique<Sprite2D>(*f, window ? window->layerBase() : 0, 0.0f, 0.0f);
        // The sprite is positioned by its centre, and its half sizes are known only once it
        // exists, so it is made at 0, 0 and moved here.
        s->setPosition(left + s->halfWidth(), top + s->halfHeight());
    }
    return s;
}

std::unique_ptr<Sprite2D> animationSprite(const GUIWindow* window, int animationId, float x, float y) {
    const GameContentProvider* registry = GameContentProvider::instance();
    // A missing registry, an unknown id and a grid without rows all end in a null sprite.
    if (const FrameGrid* grid = registry ? registry->grid(animationId) : nullptr; grid && grid->rows)
        return std::make_unique<AnimatedSprite2D>(x, y, 0, window ? window->layerBase() : 0, *grid,
                                                  kButtonFps, SequenceOrder::PingPong);
    return nullptr;
}

} // namespace

std::unique_ptr<mGUIButton> mGUIButton::made(GUIWindow* window, std::unique_ptr<Sprite2D> sprite) {
    // The constructor is private: only these factories make the widget.
    return std::unique_ptr<mGUIButton>(new mGUIButton(window, std::move(sprite)));
}

std::unique_ptr<mGUIButton> mGUIButton::fromTexture(GUIWindow& window, int textureId, float left, float top) {
    return made(&window, textureSprite(&window, textureId, left, top));
}

std::unique_ptr<mGUIButton> mGUIButton::fromAnimation(GUIWindow& window, int animationId, float x, float y) {
    return made(&window, animationSprite(&window, animationId, x, y));
}

void mGUIButton::onMouseDown(int, int) {
    armed_ = true;
}

void mGUIButton::onMouseUp(int, int) {
    if (!armed_)
        return;
    armed_ = false;
    notifyClick();
}

void mGUIButton::onFocusChanged() {
    // The size is changed relative to what it is now, so calls must alternate between gaining and
    // losing focus. A half width of 20 grows to 23 and returns to 20, while two gains in a row
    // would grow it twice.
    const float s = focused_ ? kFocusScale : 1.0f / kFocusScale;
    sprite_->setHalfSize(sprite_->halfWidth() * s, sprite_->halfHeight() * s);
}

void mGUIButton::draw(float dt) {
    sprite_->update(dt);
    sprite_->submit();
}

void mGUIButton::onMouseEnter() {
    // grown_ keeps a repeated enter from scaling twice, and lets onMouseLeave shrink only what was
    // enlarged.
    if (sprite_ && hoverScale_ != 1.0f && !grown_) {
        sprite_->scale(hoverScale_);
        grown_ = true;
    }
}

void mGUIButton::onMouseLeave() {
    if (sprite_ && grown_) {
        // Restores the size only if hoverScale_ still has the value used on entering.
        sprite_->scale(1.0f / hoverScale_);
        grown_ = false;
    }
}

} // namespace lv
