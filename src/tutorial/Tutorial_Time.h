#pragma once
// Points at the timer of the panel.
#include "tutorial/Tutorial_PanelHint.h"

namespace lv {

class Tutorial_Time : public Tutorial_PanelHint {
public:
    explicit Tutorial_Time(TutorialManager& manager);
};

} // namespace lv
