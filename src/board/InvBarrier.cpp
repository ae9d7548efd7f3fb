/*
 * Sets up the obstacle's picture and, once fading has started, lowers its opacity by 0.5 per
 * second, stopping at zero: two seconds from full.
 */
#include "board/InvBarrier.h"

#include "board/BoardArt.h"

namespace lv {

InvBarrier::InvBarrier(SceneManager& owner, float x, float y)
    : Entity(owner, EntityInvBarrier, x, y, kBarrierRadius) {
    sprite_.layer = LayerObstacle;
    sprite_.resource = art::kObstacle0;
}

void InvBarrier::update(float dt) {
    if (fading_ && sprite_.alpha > 0.0f) {
        sprite_.alpha -= 0.5f * dt;
        if (sprite_.alpha < 0.0f)
            sprite_.alpha = 0.0f;
    }
}

} // namespace lv
