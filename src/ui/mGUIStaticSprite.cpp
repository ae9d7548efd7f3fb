/*
 * Wraps one sprite in a widget, built from a registry picture, from a row of an animation or from
 * a sprite the caller hands over. Each public factory first prepares the sprite and then passes it
 * through made() to the constructor, which takes the widget's bounds from it. A picture that can't
 * be found travels the same path as a null sprite, so the caller still gets a widget, but
 * isValid() is false. draw() and moveBy() use the sprite without testing it and need a valid
 * widget.
 */
#include "ui/mGUIStaticSprite.h"

#include "graphics/AnimatedSprite2D.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "ui/GUIWindow.h"

#include <cmath>

namespace lv {

namespace gui {

const TextureFrame* pictureFrame(int resourceId, uint32_t n) {
    const GameContentProvider* registry = GameContentProvider::instance();
    if (!registry)
        return nullptr;
    // An id that has a grid is answered here for good: a frame number past its end gives null and
    // doesn't fall through to the single texture.
    if (const FrameGrid* grid = registry->grid(resourceId))
        return n < grid->frameCount() ? &grid->frames[n] : nullptr;
    const TextureFrame* f = registry->frame(resourceId);
    // A plain texture counts as one frame, so a number other than 0 gives null.
    return f && n == 0 && f->texture ? f : nullptr;
}

// With centre 100 and half size 12.5 the left edge would be 87.5; floor makes it 87, and the
// centre returned is 99.5.
float snapCentre(float centre, float halfSize) {
    return std::floor(centre - halfSize) + halfSize;
}

} // namespace gui

mGUIStaticSprite::mGUIStaticSprite(GUIWindow* window, std::unique_ptr<Sprite2D> sprite)
    : mGUIWidget(window), sprite_(std::move(sprite)) {
    if (sprite_)
        boundsFromSprite(*sprite_);
}

namespace {

std::unique_ptr<Sprite2D> topLeftSprite(uint32_t layer, int resourceId, float x, float y, uint32_t frame) {
    std::unique_ptr<Sprite2D> s;
    if (const TextureFrame* f = gui::pictureFrame(resourceId, frame)) {
        s = std::make_unique<Sprite2D>(*f, layer, 0.0f, 0.0f);
        // The sprite is made at 0, 0 first because its half size, needed to turn the corner into a
        // centre, is read from it. Nothing is rounded here: a fractional x stays fractional.
        s->setPosition(x + s->halfWidth(), y + s->halfHeight());
        s->rebuildPositions();
    }
    return s;
}

std::unique_ptr<Sprite2D> centredSprite(uint32_t layer, int resourceId, float x, float y, uint32_t frame) {
    std::unique_ptr<Sprite2D> s;
    if (const TextureFrame* f = gui::pictureFrame(resourceId, frame)) {
        s = std::make_unique<Sprite2D>(*f, layer, 0.0f, 0.0f);
        s->setPosition(gui::snapCentre(x, s->halfWidth()), gui::snapCentre(y, s->halfHeight()));
        s->rebuildPositions();
    }
    return s;
}

std::unique_ptr<Sprite2D> animatedSprite(uint32_t layer, int animationId, int32_t row, float x, float y,
                                         float fps) {
    const GameContentProvider* registry = GameContentProvider::instance();
    const FrameGrid* grid = registry ? registry->grid(animationId) : nullptr;
    // No registry, no grid or a row outside the grid all end in null, and so in an invalid widget.
    if (!grid || row < 0 || uint32_t(row) >= grid->rows)
        return nullptr;
    // The constructor below wants the final centre, so the half size comes from the grid before a
    // sprite exists.
    const float hw = float(grid->frameWidth) * 0.5f, hh = float(grid->frameHeight) * 0.5f;
    return std::make_unique<AnimatedSprite2D>(gui::snapCentre(x, hw), gui::snapCentre(y, hh), row, layer,
                                              *grid, fps, SequenceOrder::PingPong);
}

std::unique_ptr<Sprite2D> adopted(const GUIWindow* window, std::unique_ptr<Sprite2D> sprite) {
    if (sprite) {
        // An adopted sprite leaves the layer its maker chose for the window's base layer.
        if (window)
            sprite->setLayer(window->layerBase());
        gui::fadeIn(*sprite);
    }
    return sprite;
}

} // namespace

std::unique_ptr<mGUIStaticSprite> mGUIStaticSprite::made(GUIWindow* window,
                                                         std::unique_ptr<Sprite2D> sprite) {
    // The constructor is private: only these factories make the widget.
    return std::unique_ptr<mGUIStaticSprite>(new mGUIStaticSprite(window, std::move(sprite)));
}

std::unique_ptr<mGUIStaticSprite> mGUIStaticSprite::atTopLeft(GUIWindow& window, int resourceId, float x,
                                                              float y, uint32_t frame) {
    return made(&window, topLeftSprite(window.layerBase(), resourceId, x, y, frame));
}

std::unique_ptr<mGUIStaticSprite> mGUIStaticSprite::centred(GUIWindow& window, int resourceId, float x,
                                                            float y, uint32_t frame) {
    return made(&window, centredSprite(window.layerBase(), resourceId, x, y, frame));
}

std::unique_ptr<mGUIStaticSprite> mGUIStaticSprite::animated(GUIWindow& window, int animationId, int32_t row,
                                                             float x, float y, float fps) {
    return made(&window, animatedSprite(window.layerBase(), animationId, row, x, y, fps));
}

std::unique_ptr<mGUIStaticSprite> mGUIStaticSprite::adopt(GUIWindow& window,
                                                          std::unique_ptr<Sprite2D> sprite) {
    return made(&window, adopted(&window, std::move(sprite)));
}

void mGUIStaticSprite::draw(float dt) {
    sprite_->update(dt);
    sprite_->submit();
}

void mGUIStaticSprite::moveBy(int dx, int dy) {
    sprite_->move(float(dx), float(dy));
    // The bounds don't follow the sprite by themselves; without this the widget would keep its old
    // box.
    boundsFromSprite(*sprite_);
}

} // namespace lv
