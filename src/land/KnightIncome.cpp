/*
 * Runs two independent countdowns, one for pay and one for the step sound, through a step shared
 * by drawn and fast-forwarded frames. Both stand still while the land has no Knight.
 */
#include "land/KnightIncome.h"

#include "data/GameSettings.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Random.h"

namespace lv {

KnightIncome::KnightIncome(float frequency, const GameSettings& settings)
    : MenuEntity(LandEntityId::None, 0), frequency_(frequency) {
    countdown_ = nextCountdown();
    soundCountdown_ = randomSoundPause(settings, u"KnightSoundPause");
}

// A frequency of 10 gives waits from 8 to 12 seconds.
float KnightIncome::nextCountdown() const {
    // The frequency plus or minus a random part of up to a fifth of it.
    float part = float(randomFraction()) * frequency_ * 0.2f;
    return frequency_ + ((randomU32() & 1) ? part : -part);
}

void KnightIncome::step(float dt, DwellerManager& land, bool audible) {
    Dweller* knight = land.findCharacter(KindKnight);
    if (!knight)
        return;
    setPosition(knight->x(), knight->y());
    countdown_ -= dt;
    // The overshoot is dropped, so even a long step pays at most once.
    if (countdown_ < 0.0f) {
        land.payIncome(IncomeKnight, knight);
        countdown_ = nextCountdown();
    }
    soundCountdown_ -= dt;
    if (soundCountdown_ < 0.0f) {
        // Restarted even when nothing plays, so a standing Knight skips the sound.
        soundCountdown_ = randomSoundPause(land.settings(), u"KnightSoundPause");
        if (audible && knight->currentAnim() == AnimWalk)
            if (LandCanvas* c = land.canvas())
                c->sound(SoundEffect::Knight);
    }
}

} // namespace lv
