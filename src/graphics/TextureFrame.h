#pragma once
// A picture: a rectangle of texture coordinates on a surface.

namespace lv {

class Surface;

struct TextureFrame {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    Surface* texture = nullptr; // not owned; null draws an untextured quad
};

} // namespace lv
