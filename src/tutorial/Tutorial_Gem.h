#pragma once
// Points at the counter of one gem kind in the panel.
#include "tutorial/Tutorial_PanelHint.h"

namespace lv {

class Tutorial_Gem : public Tutorial_PanelHint {
public:
    // gemKind 1-4; the manager checks before creating.
    Tutorial_Gem(TutorialManager& manager, uint32_t gemKind);
    void start() override;
    uint32_t classId() const override;

private:
    uint32_t gemKind_;
};

} // namespace lv
