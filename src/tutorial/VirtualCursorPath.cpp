/*
 * Turns elapsed time into a position along a line through flat x, y pairs. setPoints() measures
 * the path and restarts the clock; update() advances the clock, wraps it after each pass and has
 * place() work out the position.
 */
#include "tutorial/VirtualCursorPath.h"

#include <cmath>

namespace lv {

void VirtualCursorPath::setPoints(std::vector<float> xy) {
    xy_ = std::move(xy);
    length_ = 0.0f;
    for (size_t i = 2; i + 1 < xy_.size(); i += 2)
        length_ += std::hypot(xy_[i] - xy_[i - 2], xy_[i + 1] - xy_[i - 1]);
    time_ = 0.0f;
    passes_ = 0;
    place();
}

bool VirtualCursorPath::dragging() const {
    return time_ > kStartPause && time_ < kStartPause + length_ / kSpeed;
}

void VirtualCursorPath::update(float dt) {
    if (xy_.size() < 2)
        return;
    time_ += dt;
    // A path of 280 px takes 0.6 + 280 / 140 + 1.0 = 3.6 seconds. The pauses keep the period above
    // zero even for a single point, so the loop below ends.
    const float period = kStartPause + length_ / kSpeed + kEndPause;
    while (time_ >= period) {
        time_ -= period;
        ++passes_;
    }
    place();
}

void VirtualCursorPath::place() {
    if (xy_.size() < 2)
        return;
    float along = std::fmax(0.0f, time_ - kStartPause) * kSpeed;
    x_ = xy_[0];
    y_ = xy_[1];
    for (size_t i = 2; i + 1 < xy_.size(); i += 2) {
        const float dx = xy_[i] - xy_[i - 2], dy = xy_[i + 1] - xy_[i - 1];
        const float seg = std::hypot(dx, dy);
        if (along <= seg && seg > 0.0f) {
            x_ = xy_[i - 2] + dx * along / seg;
            y_ = xy_[i - 1] + dy * along / seg;
            return;
        }
        // Past the last segment this leaves the cursor on the final point, which gives the rest at
        // the end.
        along -= seg;
        x_ = xy_[i];
        y_ = xy_[i + 1];
    }
}

} // namespace lv
