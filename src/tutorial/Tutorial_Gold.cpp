/*
 * Supplies the text key, panel point and end flag for the gold hint.
 */
#include "tutorial/Tutorial_Gold.h"

namespace lv {

Tutorial_Gold::Tutorial_Gold(TutorialManager& manager)
    : Tutorial_PanelHint(tutorial_class::Gold, manager, kEndOnSphereAdded, u"GoldHint", 708.0f, 313.0f) {}

} // namespace lv
