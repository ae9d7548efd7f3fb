/*
 * Shows a sphere picture with an optional rim centred on the same point, updating and submitting
 * the sphere first and then the rim.
 */
#include "ui/mGUIBallSprite.h"

#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "ui/mGUIStaticSprite.h"

namespace lv {

mGUIBallSprite::mGUIBallSprite(GUIWindow* window, float x, float y, int sphereId, uint32_t sphereFrame,
                               int rimId, uint32_t rimRow)
    : mGUIWidget(window) {
    setBounds(int32_t(x - kHalfSize), int32_t(y - kHalfSize), int32_t(x + kHalfSize), int32_t(y + kHalfSize));
    if (const TextureFrame* f = gui::pictureFrame(sphereId, sphereFrame))
        sphere_ = std::make_unique<Sprite2D>(*f, spriteLayerIndex(), x, y);
    const GameContentProvider* registry = GameContentProvider::instance();
    // The row is tested, not clamped: one past the end, like a missing registry or grid, leaves
    // rim_ empty and draw then omits the rim.
    if (const FrameGrid* rims = registry ? registry->grid(rimId) : nullptr; rims && rimRow < rims->rows)
        rim_ = std::make_unique<Sprite2D>(*rims->row(rimRow), spriteLayerIndex(), x, y);
}

void mGUIBallSprite::draw(float dt) {
    sphere_->update(dt);
    sphere_->submit();
    if (rim_) {
        rim_->update(dt);
        rim_->submit();
    }
}

} // namespace lv
