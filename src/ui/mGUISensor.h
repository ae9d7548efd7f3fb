#pragma once
#include "ui/mGUIWidget.h"

namespace lv {

// An invisible box that reports the pointer entering and leaving it.
class mGUISensor : public mGUIWidget {
public:
    mGUISensor(GUIWindow* window, int32_t left, int32_t top, int32_t right, int32_t bottom);

    void onMouseEnter() override;
    void onMouseLeave() override;
    void draw(float) override {}
};

} // namespace lv
