#pragma once
#include "ui/mGUIWidget.h"

namespace lv {

// An invisible box the keyboard can reach, for choices drawn by other means (the
// quick-play screen's level pictures): taking the focus reports onEnter(id), Space or
// Enter on it reports onClick(id). It does nothing with the mouse.
class mGUIFocusArea : public mGUIWidget {
public:
    mGUIFocusArea(GUIWindow* window, int32_t left, int32_t top, int32_t right, int32_t bottom);

    bool focusable() const override { return true; }
    void activate() override { notifyClick(); }
    void draw(float) override {}

protected:
    void onFocusChanged() override;
};

} // namespace lv
