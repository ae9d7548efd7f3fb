#pragma once
// Points at the first indestructible obstacle.
#include "tutorial/Tutorial_SimpleHint.h"

namespace lv {

class Tutorial_InvObstacle : public Tutorial_SimpleHint {
public:
    explicit Tutorial_InvObstacle(TutorialManager& manager);
    void start() override;
};

} // namespace lv
