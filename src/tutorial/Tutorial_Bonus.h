#pragma once
// Points at a sphere carrying the bonus of its kind.
#include "tutorial/Tutorial_SimpleHint.h"

namespace lv {

class Tutorial_Bonus : public Tutorial_SimpleHint {
public:
    // kind must be a bonus kind; the manager checks before creating.
    Tutorial_Bonus(TutorialManager& manager, uint32_t kind);
    void start() override;
    uint32_t classId() const override;

private:
    uint32_t kind_;
};

} // namespace lv
