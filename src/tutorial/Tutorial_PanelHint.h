#pragma once
// A hint at a fixed point of the level panel.
#include "tutorial/Tutorial_SimpleHint.h"

namespace lv {

class Tutorial_PanelHint : public Tutorial_SimpleHint {
public:
    Tutorial_PanelHint(uint32_t classNumber, TutorialManager& manager, uint32_t endFlags, const char16_t* key,
                       float x, float y)
        : Tutorial_SimpleHint(classNumber, manager, endFlags), key_(key), x_(x), y_(y) {}
    void start() override;

protected:
    // How far the window keeps from the point it explains.
    static constexpr float kOffset = 10.0f;

private:
    const char16_t* key_;
    float x_, y_;
};

} // namespace lv
