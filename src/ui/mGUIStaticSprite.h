#pragma once
#include "graphics/Sprite2D.h"
#include "ui/mGUIWidget.h"

#include <memory>

namespace lv {

// A picture or an animation that just draws.
class mGUIStaticSprite : public mGUIWidget {
public:
    // Made for `window`, to be handed to its add(); never null, but invalid when the
    // picture is missing.
    // A frame of a registry picture (a texture, or frame n of an animation), its
    // top-left corner at (x, y).
    static std::unique_ptr<mGUIStaticSprite> atTopLeft(GUIWindow& window, int resourceId, float x, float y,
                                                       uint32_t frame = 0);
    // Centred on (x, y), snapped so that the picture lands on whole pixels.
    static std::unique_ptr<mGUIStaticSprite> centred(GUIWindow& window, int resourceId, float x, float y,
                                                     uint32_t frame = 0);
    // Row of an animation played at fps, centred as above.
    static std::unique_ptr<mGUIStaticSprite> animated(GUIWindow& window, int animationId, int32_t row,
                                                      float x, float y, float fps);
    // Takes over a sprite the caller made and fades it in.
    static std::unique_ptr<mGUIStaticSprite> adopt(GUIWindow& window, std::unique_ptr<Sprite2D> sprite);

    bool isValid() const override { return sprite_ != nullptr; }
    void draw(float dt) override;

    // Whole pixels.
    void moveBy(int dx, int dy);
    Sprite2D* sprite() const { return sprite_.get(); }

private:
    mGUIStaticSprite(GUIWindow* window, std::unique_ptr<Sprite2D> sprite);
    static std::unique_ptr<mGUIStaticSprite> made(GUIWindow* window, std::unique_ptr<Sprite2D> sprite);

    std::unique_ptr<Sprite2D> sprite_;
};

namespace gui {
// A registry picture's frame: a texture's, or frame n of an animation; null when absent.
const TextureFrame* pictureFrame(int resourceId, uint32_t n = 0);
// Half the size a centred picture needs to land on whole pixels: the centre moved so
// that its left and top edges are integers.
float snapCentre(float centre, float halfSize);
} // namespace gui

} // namespace lv
