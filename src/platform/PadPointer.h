#pragma once
// How a game controller moves the pointer: the stick glides it with acceleration, the
// d-pad jumps it to the nearest target (a sphere, a button) in the pressed direction.
// Plain arithmetic, so the feel can be pinned without a controller.
#include <cstdint>
#include <vector>

namespace lv {

struct PointerPoint {
    int x = 0;
    int y = 0;
};

// The stick's pointer speed. Axis values are SDL's, -32768..32767.
class PadStick {
public:
    // Below this deflection the stick counts as centred (worn sticks rest off centre).
    static constexpr int kDeadZone = 8000;
    // Virtual pixels per second at full deflection: slow for aiming when the stick has
    // just been pushed, fast for crossing the screen once it has been held.
    static constexpr float kStartSpeed = 220.0f;
    static constexpr float kTopSpeed = 900.0f;
    static constexpr float kRampSeconds = 0.7f;

    void setAxis(int axis, int value);
    bool centred() const;
    // Advances by dt seconds; the distance to move, in virtual pixels. The caller keeps
    // the fractions for the next frame, so slow glides still move.
    void advance(float dt, float& dx, float& dy);
    void reset();

private:
    int value_[2] = {0, 0};
    float held_ = 0.0f;
};

// The target the d-pad moves to from `from` in direction (dx, dy) (one of the four
// unit steps): the nearest one lying within 60 degrees of that direction, sideways
// distance counting double so that a target straight ahead wins over one diagonally
// nearer. False when there is none (the pointer stays).
bool stepTarget(PointerPoint from, int dx, int dy, const std::vector<PointerPoint>& targets,
                PointerPoint& to);

} // namespace lv
