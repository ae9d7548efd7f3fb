/*
 * Turns elapsed seconds into a frame index, carrying leftover time over so that uneven updates do
 * not make the animation drift.
 */
#include "board/FrameClock.h"

namespace lv {

FrameClock FrameClock::atFps(float fps, uint32_t frames, bool loops) {
    FrameClock c;
    c.period = fps > 0.0f ? 1.0f / fps : 0.05f;
    c.count = frames ? frames : 1;
    c.loop = loops;
    return c;
}

FrameClock FrameClock::overSeconds(float seconds, uint32_t frames, bool loops) {
    FrameClock c;
    c.count = frames ? frames : 1;
    c.period = seconds > 0.0f ? seconds / float(c.count) : 0.05f;
    c.loop = loops;
    return c;
}

bool FrameClock::advance(float dt) {
    if (finished)
        return false;
    time += dt;
    bool changed = false;
    // One long step may pass several frames: with a period of 0.05, a dt of 0.12 from zero moves
    // two frames and keeps 0.02.
    while (time >= period) {
        time -= period;
        if (index + 1 < count) {
            ++index;
            changed = true;
        } else if (loop) {
            index = 0;
            changed = true;
        } else {
            finished = true;
            time = 0.0f;
            break;
        }
    }
    return changed;
}

} // namespace lv
