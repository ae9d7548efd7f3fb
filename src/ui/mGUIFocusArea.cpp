/*
 * Gives an invisible box its bounds and passes the gain of focus to the listener; losing the focus
 * reports nothing.
 */
#include "ui/mGUIFocusArea.h"

#include "ui/mGUIWidgetEventListener.h"

namespace lv {

mGUIFocusArea::mGUIFocusArea(GUIWindow* window, int32_t left, int32_t top, int32_t right, int32_t bottom)
    : mGUIWidget(window) {
    setBounds(left, top, right, bottom);
}

void mGUIFocusArea::onFocusChanged() {
    if (!focused_)
        return;
    if (mGUIWidgetEventListener* l = listener())
        l->onEnter(id_);
}

} // namespace lv
