/*
 * Adds time in proportion to the strength and sends a flying sprite off from the bonus.
 */
#include "board/Bonus_Time.h"

#include "board/BoardArt.h"
#include "board/BoardHost.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"
#include "board/TimeSpriteFly.h"
#include "data/GameSettings.h"

namespace lv {

Bonus_Time::Bonus_Time(Ball& sphere, float lifetime) : Bonus(sphere, lifetime) {
    sprite_.resource = art::kBonuses;
}

void Bonus_Time::fire(uint32_t strength) {
    Bonus::fire(strength);
    int32_t per =
        board_.environment().has(DwellerMage) ? setting(Setting::TimeBonusBig) : setting(Setting::TimeBonus);
    // Strength 7 with a setting of 2 adds 14. Without a host no time is added, but the sprite
    // still flies.
    if (BoardHost* host = board_.environment().host)
        host->addTime(float(strength) * float(per));
    board_.effects().add(std::make_unique<TimeSpriteFly>(board_.settings(), sprite_, x_, y_));
}

} // namespace lv
