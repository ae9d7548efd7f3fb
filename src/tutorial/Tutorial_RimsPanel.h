#pragma once
// Points at the count of rims left in the panel.
#include "tutorial/Tutorial_PanelHint.h"

namespace lv {

class Tutorial_RimsPanel : public Tutorial_PanelHint {
public:
    explicit Tutorial_RimsPanel(TutorialManager& manager);
};

} // namespace lv
