/*
 * Adds a one-shot activation sprite to the board's effects when the bonus fires; no earnings are
 * changed here.
 */
#include "board/Bonus_Boost.h"

#include "board/BoardArt.h"
#include "board/GameEntityManager.h"
#include "board/GameEntitySprite.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"

namespace lv {

Bonus_Boost::Bonus_Boost(Ball& sphere, float lifetime) : Bonus(sphere, lifetime) {
    sprite_.resource = art::kBonuses;
}

void Bonus_Boost::fire(uint32_t strength) {
    Bonus::fire(strength);
    // Stays at zero when the setting has no text, which puts the sprite right at the bonus;
    // otherwise the text's two numbers offset x and y.
    float shift[2] = {0.0f, 0.0f};
    if (const std::u16string* t = board_.settings().getText(u"Bonus_Boost_Shift"))
        scanFloats(*t, shift, 2);
    board_.effects().add(std::make_unique<GameEntitySprite>(art::kBoostActivate, x_ + shift[0], y_ + shift[1],
                                                            float(setting(Setting::Bonus_Boost_FPS)),
                                                            board_.environment().art.oneShotFrames));
}

} // namespace lv
