/*
 * Reduces a random number modulo the board's current colour count; zero colours give 0.
 */
#include "board/BallColorGenerator_Random.h"

#include "board/SceneManager.h"
#include "platform/Random.h"

namespace lv {

uint32_t BallColorGenerator_Random::nextColour() {
    uint32_t n = board_.colourCount();
    return n ? randomU32() % n : 0;
}

} // namespace lv
