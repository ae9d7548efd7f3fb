#pragma once
// A sphere that froze during play.
#include "tutorial/Tutorial_FrozenSpheres.h"

namespace lv {

class Tutorial_GradualFrozenSpheres : public Tutorial_FrozenSpheres {
public:
    explicit Tutorial_GradualFrozenSpheres(TutorialManager& manager);
};

} // namespace lv
