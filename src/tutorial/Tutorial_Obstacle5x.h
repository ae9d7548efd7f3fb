#pragma once
// Points at the first obstacle that takes five hits.
#include "tutorial/Tutorial_SimpleHint.h"

namespace lv {

class Tutorial_Obstacle5x : public Tutorial_SimpleHint {
public:
    explicit Tutorial_Obstacle5x(TutorialManager& manager);
    void start() override;
};

} // namespace lv
