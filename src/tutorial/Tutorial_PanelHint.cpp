/*
 * Aims the hint at its stored point, with an offset instead of a radius.
 */
#include "tutorial/Tutorial_PanelHint.h"

namespace lv {

void Tutorial_PanelHint::start() {
    pointAt(key_, HintTarget{x_, y_, 0.0f, kOffset, kOffset});
}

} // namespace lv
