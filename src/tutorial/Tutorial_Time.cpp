/*
 * Gives the panel hint its key, point and end flags; the base does the rest.
 */
#include "tutorial/Tutorial_Time.h"

namespace lv {

Tutorial_Time::Tutorial_Time(TutorialManager& manager)
    : Tutorial_PanelHint(tutorial_class::Time, manager, kEndOnChain | kEndOnSphereAdded, u"TimeHint", 725.0f,
                         160.0f) {}

} // namespace lv
