/*
 * Turns elapsed time into frame numbers, draws random waits from settings, and hands animation
 * frames to the canvas. Entities usually advance their animator first and then submit it; without
 * a canvas nothing is drawn.
 */
#include "land/LandEntities.h"

#include "data/GameSettings.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace lv {

// ---- Animator ---------------------------------------------------------------------

uint32_t LandAnimator::frame() const {
    uint32_t n = count();
    // The modulo keeps the index in range if the sequence has become shorter.
    uint32_t i = n ? index % n : 0;
    if (order && !order->empty())
        return (*order)[i];
    // The way back skips both end frames: with 4 frames the count is 6, and indices 4 and 5 show
    // frames 2 and 1.
    if (pingPong && frames > 1 && i >= frames)
        i = 2 * frames - 2 - i;
    return reverse ? frames - 1 - (i < frames ? i : frames - 1) : i;
}

bool LandAnimator::advance(float dt) {
    if (holding || period <= 0.0f)
        return false;
    time += dt;
    bool wrapped = false;
    uint32_t n = count();
    // A long step may cross several periods, so frames are caught up one by one.
    while (time >= period) {
        time -= period;
        if (index + 1 >= n) {
            wrapped = true;
            if (loop) {
                index = 0;
            } else {
                // The index stays on the last frame; each further full period reports the end
                // again.
                time = 0.0f;
                break;
            }
        } else {
            ++index;
        }
    }
    return wrapped;
}

// ---- Helpers ----------------------------------------------------------------------

float randomMilliseconds(int32_t lo, int32_t hi) {
    if (lo > hi)
        std::swap(lo, hi);
    // Negative bounds become 0, which also keeps the subtraction below from overflowing.
    if (lo < 0)
        lo = 0;
    if (hi < 0)
        hi = 0;
    return float(uint32_t(lo) + randomBelow(uint32_t(hi - lo) + 1)) * 0.001f;
}

float randomSoundPause(const GameSettings& settings, const char16_t* key) {
    float range[2] = {0.0f, 0.0f};
    if (const std::u16string* text = settings.getText(key))
        scanFloats(*text, range, 2);
    if (range[0] > range[1])
        std::swap(range[0], range[1]);
    // After the swap this is the larger bound, so neither is positive here.
    if (range[1] <= 0.0f)
        return 10.0f;
    float f = float(randomFraction());
    return (range[0] + (range[1] - range[0]) * f) * 0.001f;
}

void fadeStep(float& alpha, float dt) {
    alpha += 2.0f * dt;
    if (alpha > 1.0f)
        alpha = 1.0f;
}

void submitAnimation(DwellerManager& land, uint32_t animation, const LandAnimator& a, float x, float y,
                     int32_t depth, float alpha) {
    if (LandCanvas* c = land.canvas()) {
        LandSprite s;
        s.picture = LandPicture::Animation;
        s.index = animation;
        s.frame = a.frame();
        s.x = x;
        s.y = y;
        s.alpha = alpha;
        s.depth = depth;
        c->sprite(s);
    }
}

} // namespace lv
