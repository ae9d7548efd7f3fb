#pragma once
// A timed walk through the frames of an animation. The rules only need to know which
// frame an animation has reached, so this is kept apart from the textures that show it.
#include <cstdint>

namespace lv {

struct FrameClock {
    float period = 0.05f; // seconds per frame
    float time = 0.0f;
    uint32_t index = 0;
    uint32_t count = 1;
    bool loop = false;
    bool finished = false;

    static FrameClock atFps(float fps, uint32_t frames, bool loops);
    static FrameClock overSeconds(float seconds, uint32_t frames, bool loops);
    // Advances by dt; true when the frame changed. A non-looping clock stops on its last
    // frame and sets finished when it would have gone past it.
    bool advance(float dt);
    bool atLastFrame() const { return index + 1 >= count; }
    void toLastFrame() {
        index = count ? count - 1 : 0;
        finished = true;
    }
};

} // namespace lv
