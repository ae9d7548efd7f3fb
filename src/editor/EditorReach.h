#pragma once
// Sizes the editor's tools share when they place, select and draw items.

#include <cstdint>

namespace lv {

// Sphere radii by size, and the reach of an obstacle.
float editorBallRadius(uint32_t size);
inline constexpr float kObstacleReach = 15.0f;

} // namespace lv
