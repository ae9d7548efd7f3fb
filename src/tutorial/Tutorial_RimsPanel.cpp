/*
 * Gives the panel hint its text key and point; a completed chain or an added sphere ends it.
 */
#include "tutorial/Tutorial_RimsPanel.h"

namespace lv {

Tutorial_RimsPanel::Tutorial_RimsPanel(TutorialManager& manager)
    : Tutorial_PanelHint(tutorial_class::RimsPanel, manager, kEndOnChain | kEndOnSphereAdded, u"PanelRimHint",
                         715.0f, 490.0f) {}

} // namespace lv
