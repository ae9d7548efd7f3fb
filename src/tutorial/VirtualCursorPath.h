#pragma once
// The drawn cursor of a demonstration: it rests on the first point, glides through the
// others at a steady speed, rests on the last and starts over.
#include <cstdint>
#include <vector>

namespace lv {

class VirtualCursorPath {
public:
    static constexpr float kSpeed = 140.0f;    // px per second
    static constexpr float kStartPause = 0.6f; // s on the first point
    static constexpr float kEndPause = 1.0f;   // s on the last point

    void setPoints(std::vector<float> xy);
    void update(float dt);
    float x() const { return x_; }
    float y() const { return y_; }
    bool empty() const { return xy_.size() < 2; }
    // Full passes completed.
    uint32_t passes() const { return passes_; }
    // Whether the cursor is between the first and last point (the button is "held").
    bool dragging() const;

private:
    void place();
    std::vector<float> xy_;
    float length_ = 0.0f;
    float time_ = 0.0f;
    float x_ = 0.0f, y_ = 0.0f;
    uint32_t passes_ = 0;
};

} // namespace lv
