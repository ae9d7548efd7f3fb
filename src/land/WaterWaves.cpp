/*
 * Sets up a disposable entity as a looping, opaque wave.
 */
#include "land/WaterWaves.h"

#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"

namespace lv {

WaterWaves::WaterWaves(float x, float y, uint32_t frames)
    : DisposableEntity(AnimWaves, x - 12.0f, y + 5.0f, 0.0f, frames) {
    // Uses the unshifted y: 450 gives 350.
    depth_ = int32_t(y) - 100;
    alpha_ = 1.0f;
    anim_.loop = true;
}

} // namespace lv
