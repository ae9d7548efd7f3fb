/*
 * Alternates a random wait with one pass of a shine animation. playing_ tells update which of the
 * two is running; nothing is drawn during the wait, and a transient shine removes itself after its
 * first pass.
 */
#include "land/TreasureShine.h"

#include "data/GameSettings.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Random.h"

namespace lv {

TreasureShine::TreasureShine(float x, float y, uint32_t kind, uint32_t frames, bool transient)
    : MenuEntity(LandEntityId::FirstTreasureShine + kind, 800), transient_(transient) {
    setPosition(x, y);
    anim_.frames = frames;
    anim_.period = 1.0f / 15.0f;
    anim_.loop = false;
    int32_t hi = setting(Setting::MaxTreasureShinePause);
    // The setting is in milliseconds: a draw of 1234 waits 1.234 seconds. A zero or negative
    // setting gives one second.
    wait_ = hi > 0 ? float(randomBelow(uint32_t(hi))) * 0.001f : 1.0f;
}

void TreasureShine::update(float dt, DwellerManager& land) {
    if (!playing_) {
        wait_ -= dt;
        if (wait_ < 0.0f)
            playing_ = true;
        return;
    }
    anim_.advance(dt);
    submitAnimation(land, AnimTreasureShine, anim_, x_, y_, depth_, 1.0f);
    if (anim_.onLast()) {
        if (transient_) {
            land.removeEntity(this);
            return;
        }
        playing_ = false;
        wait_ = randomMilliseconds(setting(Setting::MinTreasureShinePause),
                                   setting(Setting::MaxTreasureShinePause));
        anim_.reset();
    }
}

} // namespace lv
