#pragma once
// The one vertex every primitive is made of: a triangle list of these.
#include <cstdint>

namespace lv {

struct Vertex {
    float x;
    float y;
    float z;         // 0.5 for sprites; the device has no depth test
    uint32_t colour; // ARGB; multiplies the texel
    float u;
    float v;
};
static_assert(sizeof(Vertex) == 24, "vertex arrays are copied and strided as 24-byte records");

} // namespace lv
