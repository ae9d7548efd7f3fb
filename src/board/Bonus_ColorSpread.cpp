/*
 * Keeps a copy of its sphere's colour and, on firing, hands it to a ColorSpreadWave, which does
 * the repainting later. The copy follows the sphere through onSphereColourChanged, so fire doesn't
 * need the sphere itself.
 */
#include "board/Bonus_ColorSpread.h"

#include "board/Ball.h"
#include "board/BoardArt.h"
#include "board/ColorSpreadWave.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"

namespace lv {

Bonus_ColorSpread::Bonus_ColorSpread(Ball& sphere, float lifetime)
    : Bonus(sphere, lifetime), paint_(sphere.colour()) {
    sprite_.resource = art::kBonuses;
}

void Bonus_ColorSpread::onSphereColourChanged() {
    if (sphere_)
        paint_ = sphere_->colour();
}

void Bonus_ColorSpread::fire(uint32_t strength) {
    Bonus::fire(strength);
    board_.playSound(SoundEffect::Color);
    // The reach depends on the dweller, not on the strength.
    float radius = float(board_.environment().has(DwellerFairy) ? setting(Setting::ColorSpreadRadiusBig)
                                                                : setting(Setting::ColorSpreadRadius));
    board_.effects().add(std::make_unique<ColorSpreadWave>(board_, x_, y_, paint_, radius));
}

} // namespace lv
