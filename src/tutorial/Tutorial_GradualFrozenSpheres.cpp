/*
 * Selects the frozen-sphere hint for spheres that were not born frozen.
 */
#include "tutorial/Tutorial_GradualFrozenSpheres.h"

namespace lv {

Tutorial_GradualFrozenSpheres::Tutorial_GradualFrozenSpheres(TutorialManager& manager)
    : Tutorial_FrozenSpheres(manager, false) {}

} // namespace lv
