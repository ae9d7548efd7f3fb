#pragma once
#include "graphics/Sprite2D.h"
#include "ui/mGUIWidget.h"

#include <memory>

namespace lv {

// A sphere with its rim, as pictures in a dialog: a 45 x 45 box centred on the point.
class mGUIBallSprite : public mGUIWidget {
public:
    static constexpr float kHalfSize = 22.5f;

    // Frame sphereFrame of the sphere sheet, the first frame of rimRow of the rim sheet.
    mGUIBallSprite(GUIWindow* window, float x, float y, int sphereId, uint32_t sphereFrame, int rimId,
                   uint32_t rimRow);

    bool isValid() const override { return sphere_ != nullptr; }
    void draw(float dt) override;

private:
    std::unique_ptr<Sprite2D> sphere_;
    std::unique_ptr<Sprite2D> rim_;
};

} // namespace lv
