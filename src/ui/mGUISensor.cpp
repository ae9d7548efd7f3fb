/*
 * Passes the pointer's entry into and exit from a fixed box to the listener, under the widget's
 * id; without a listener nothing happens.
 */
#include "ui/mGUISensor.h"

#include "ui/mGUIWidgetEventListener.h"

namespace lv {

mGUISensor::mGUISensor(GUIWindow* window, int32_t left, int32_t top, int32_t right, int32_t bottom)
    : mGUIWidget(window) {
    setBounds(left, top, right, bottom);
}

void mGUISensor::onMouseEnter() {
    if (mGUIWidgetEventListener* l = listener())
        l->onEnter(id_);
}

void mGUISensor::onMouseLeave() {
    if (mGUIWidgetEventListener* l = listener())
        l->onLeave(id_);
}

} // namespace lv
