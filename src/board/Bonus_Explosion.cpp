/*
 * Shows a blast, damages the obstacles in reach and collects the spheres in reach through the
 * board. The spheres are gathered into a list first, so that collectBall doesn't change the slots
 * while they are being walked.
 */
#include "board/Bonus_Explosion.h"

#include "board/Ball.h"
#include "board/BoardArt.h"
#include "board/ExplosionWave.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"

#include <vector>

namespace lv {

Bonus_Explosion::Bonus_Explosion(Ball& sphere, float lifetime) : Bonus(sphere, lifetime) {
    sprite_.resource = art::kBonuses;
}

void Bonus_Explosion::fire(uint32_t strength) {
    Bonus::fire(strength);
    const float r = float(board_.environment().has(DwellerCaptain) ? setting(Setting::ExplosionRadiusBig)
                                                                   : setting(Setting::ExplosionRadius));
    board_.effects().add(std::make_unique<ExplosionWave>(board_.settings(), x_, y_, r));
    std::vector<Ball*> caught;
    for (Ball* b : board_.slots()) {
        if (!b)
            continue;
        // A sphere is caught once the blast touches its edge: a blast of 80 and a sphere radius of
        // 20 reach centres closer than 100.
        float dx = b->x() - x_, dy = b->y() - y_, reach = r + b->radius();
        if (dx * dx + dy * dy < reach * reach)
            caught.push_back(b);
    }
    // A negative setting counts as 0; cast straight to unsigned it would be huge.
    board_.damageBarriersNear(x_, y_, r, uint32_t(std::max(0, setting(Setting::ExplosionBarrierDmg))));
    board_.removeDestroyedBarriers();
    // Collected like chain spheres, paid at index 0; their own bonuses join the pending
    // list and fire in the same completion.
    for (Ball* b : caught)
        board_.collectBall(b->slot(), 0, false);
}

} // namespace lv
