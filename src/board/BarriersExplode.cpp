/*
 * Reuses the damage effect for obstacles breaking apart, giving the base class a separate id
 * range, picture, speed setting and shift key.
 */
#include "board/BarriersExplode.h"

#include "board/BoardArt.h"
#include "data/GameSettings.h"

namespace lv {

BarriersExplode::BarriersExplode(const GameSettings& settings, uint32_t type, float x, float y,
                                 uint32_t frames)
    : BarriersDamage(settings, effect::kBarriersExplode + type, type, art::kObstacleExplodeBig,
                     float(setting(Setting::obstacle_explode_big_FPS)), u"obstacle_explode_big_shift", x, y,
                     frames) {}

} // namespace lv
