/*
 * Firing sets the board's freeze delay, asks each sphere on the board to thaw, and leaves a
 * one-shot effect where the bonus was.
 */
#include "board/Bonus_Unfreeze.h"

#include "board/Ball.h"
#include "board/BoardArt.h"
#include "board/GameEntityManager.h"
#include "board/GameEntitySprite.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"

namespace lv {

Bonus_Unfreeze::Bonus_Unfreeze(Ball& sphere, float lifetime) : Bonus(sphere, lifetime) {
    sprite_.resource = art::kBonuses;
}

void Bonus_Unfreeze::fire(uint32_t strength) {
    Bonus::fire(strength);
    board_.setFreezeDelay(float(setting(Setting::UnfreezeAddTime)));
    // Slots may be empty, so null entries are skipped.
    for (Ball* b : board_.slots())
        if (b)
            b->unfreeze(true);
    board_.effects().add(std::make_unique<GameEntitySprite>(
        art::kUnfreezeDisappear, x_, y_, float(setting(Setting::Bonus_Unfreeze_DisappearFPS)),
        board_.environment().art.oneShotFrames));
}

} // namespace lv
