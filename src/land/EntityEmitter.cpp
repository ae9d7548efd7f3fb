/*
 * Counts down a random pause and, each time it runs out, adds a leaf or a fish to the land at the
 * emitter's position, then draws a new pause.
 */
#include "land/EntityEmitter.h"

#include "data/GameSettings.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace lv {

EntityEmitter::EntityEmitter(Kind kind, float x, float y) : MenuEntity(LandEntityId::None, 0), kind_(kind) {
    setPosition(x, y);
    // The first pause may be close to zero, so that emitters do not all wait out the minimum at
    // the beginning.
    countdown_ = randomPause(true);
}

float EntityEmitter::randomPause(bool first) const {
    int32_t lo = kind_ == Leaves ? setting(Setting::MinLeafPause) : setting(Setting::MinFishPause);
    int32_t hi = kind_ == Leaves ? setting(Setting::MaxLeafPause) : setting(Setting::MaxFishPause);
    // An unusable maximum is logged and replaced by one second; randomBelow is not reached with
    // zero.
    if (hi <= 0) {
        logLine(kind_ == Leaves ? u"LeafEmitter - invalid LeafPause value"
                                : u"FishEmitter - invalid FishPause value");
        return 1.0f;
    }
    // Settings are in milliseconds, the result in seconds: a maximum of 5000 gives a first pause
    // from 0 to 4.999.
    if (first)
        return float(randomBelow(uint32_t(hi))) * 0.001f;
    return randomMilliseconds(lo, hi);
}

void EntityEmitter::update(float dt, DwellerManager& land) {
    countdown_ -= dt;
    if (countdown_ >= 0.0f)
        return;
    if (kind_ == Leaves)
        land.addEntity(std::make_unique<Leaf>(x_, y_, land.landFrames(AnimLeaf)));
    else
        land.addEntity(std::make_unique<Fish>(x_, y_, land.landFrames(AnimFish)));
    // The overshoot is not carried over, so one update adds at most one entity, however large dt
    // is.
    countdown_ = randomPause(false);
}

} // namespace lv
