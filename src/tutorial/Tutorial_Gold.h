#pragma once
// Points at the gold counter of the panel.
#include "tutorial/Tutorial_PanelHint.h"

namespace lv {

class Tutorial_Gold : public Tutorial_PanelHint {
public:
    explicit Tutorial_Gold(TutorialManager& manager);
};

} // namespace lv
