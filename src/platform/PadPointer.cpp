/*
 * Turns controller input into pointer movement in two independent ways. PadStick keeps the last
 * axis values and how long the stick has been pushed, and advance turns them into a distance per
 * frame; stepTarget keeps no state and scores a list of points.
 */
#include "platform/PadPointer.h"

#include <algorithm>
#include <cmath>

namespace lv {

void PadStick::setAxis(int axis, int value) {
    if (axis == 0 || axis == 1)
        value_[axis] = std::clamp(value, -32767, 32767);
}

bool PadStick::centred() const {
    return std::hypot(float(value_[0]), float(value_[1])) < float(kDeadZone);
}

void PadStick::reset() {
    value_[0] = value_[1] = 0;
    held_ = 0.0f;
}

void PadStick::advance(float dt, float& dx, float& dy) {
    dx = dy = 0.0f;
    const float length = std::hypot(float(value_[0]), float(value_[1]));
    if (length < float(kDeadZone) || dt <= 0.0f) {
        // Letting go restarts the speed ramp, so the next push begins slowly again.
        held_ = 0.0f;
        return;
    }
    held_ += dt;
    // Deflection past the dead zone, squared: small pushes give fine control.
    const float deflection = std::min(1.0f, (length - float(kDeadZone)) / (32767.0f - float(kDeadZone)));
    // Held for 0.35 s the ramp is 0.5, so full deflection moves at 220 + 680 * 0.5 = 560 pixels
    // per second.
    const float ramp = std::min(1.0f, held_ / kRampSeconds);
    const float speed = (kStartSpeed + (kTopSpeed - kStartSpeed) * ramp) * deflection * deflection;
    dx = float(value_[0]) / length * speed * dt;
    dy = float(value_[1]) / length * speed * dt;
}

bool stepTarget(PointerPoint from, int dx, int dy, const std::vector<PointerPoint>& targets,
                PointerPoint& to) {
    // tan(60 degrees): sideways offset allowed per pixel ahead.
    constexpr float kCone = 1.7320508f;
    bool found = false;
    float best = 0.0f;
    for (const PointerPoint& t : targets) {
        const float rx = float(t.x - from.x);
        const float ry = float(t.y - from.y);
        const float ahead = rx * float(dx) + ry * float(dy);
        const float side = std::fabs(rx * float(dy) - ry * float(dx));
        // A target under the pointer is where it already is.
        if (ahead < 1.0f || side > ahead * kCone)
            continue;
        // Going right, a target at offset (100, 0) scores 100 and beats one at (60, 30), which
        // scores 60 + 2 * 30 = 120.
        const float score = ahead + 2.0f * side;
        if (!found || score < best) {
            found = true;
            best = score;
            to = t;
        }
    }
    return found;
}

} // namespace lv
