#pragma once
#include "graphics/Sprite2D.h"
#include "graphics/TextureFrame.h"
#include "ui/mGUIWidget.h"

#include <memory>

namespace lv {

// A dialog frame picture shown only as tall as its dialog's content: the picture's top
// and bottom, each half the height, meet in the middle, so the corners and the
// ornaments of the top and bottom edges keep their shape while the plain sides between
// them get shorter. Never taller than the picture.
class mGUIWindowFrame : public mGUIWidget {
public:
    // Centred on x; the top edge at top.
    mGUIWindowFrame(GUIWindow* window, int resourceId, float x, float top, float height);

    bool isValid() const override { return parts_[0] && parts_[1]; }
    void draw(float dt) override;

    // Whole pixels; the height is kept between twice the picture's corner room and the
    // picture's own height.
    void setSpan(float top, float height);
    float pictureHeight() const { return pictureHeight_; }
    float height() const { return float(bottom_ - top_); }

private:
    TextureFrame picture_;
    std::unique_ptr<Sprite2D> parts_[2]; // top half, bottom half
    float x_;
    float pictureHeight_ = 0.0f;
};

} // namespace lv
