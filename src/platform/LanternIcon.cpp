/*
 * Draws the icon by testing sample points against simple shapes. makeLanternIcon takes a 4 × 4
 * grid of samples in each pixel, and samplePoint colours each one in coordinates from 0 to 1, so
 * the drawing scales to any size. Shapes tested later cover earlier ones. The samples are then
 * averaged into one ARGB value whose colour is not multiplied by its alpha.
 */
#include "platform/LanternIcon.h"

#include <algorithm>
#include <cmath>

namespace lv {
namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba hex(uint32_t rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            a};
}

Rgba mix(Rgba a, Rgba b, float t) {
    // Callers rely on the clamp: the cap reaches x = 0.19, where its gradient position is slightly
    // below 0, and the glass corners lie beyond distance 1.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A trapezoid between rows y0 and y1 whose half-width runs from w0 to w1, centred at 0.5.
bool inTrapezoid(float x, float y, float y0, float y1, float w0, float w1) {
    if (y < y0 || y > y1)
        return false;
    // y0 must differ from y1. Halfway down the cap, at y = 0.20, the half-width is 0.11 + 0.20 *
    // 0.5 = 0.21.
    float w = w0 + (w1 - w0) * (y - y0) / (y1 - y0);
    return std::fabs(x - 0.5f) <= w;
}

// The colour of one sample point in unit coordinates (y downwards), painted back to front.
Rgba samplePoint(float x, float y) {
    const Rgba goldLight = hex(0xffd27a);
    const Rgba goldDark = hex(0xb7862c);
    const Rgba frame = hex(0x8a5a32);
    const Rgba glassEdge = hex(0xff8a3d);
    const Rgba glassCentre = hex(0xfff3c4);
    Rgba out{0, 0, 0, 0};

    // Hanging ring.
    float ring = std::hypot(x - 0.5f, y - 0.09f);
    if (ring > 0.045f && ring < 0.075f)
        out = goldDark;
    // Glass with the light inside: bright at the flame, amber at the panes' edges.
    if (y >= 0.27f && y <= 0.77f && std::fabs(x - 0.5f) <= 0.25f) {
        float d = std::hypot((x - 0.5f) / 0.25f, (y - 0.55f) / 0.3f);
        out = mix(glassCentre, glassEdge, d);
    }
    // Flame.
    float fy = (y - 0.56f) / (y < 0.56f ? 0.14f : 0.07f);
    // The flame is two half ellipses joined at y = 0.56, the upper one twice as tall as the lower.
    float fx = (x - 0.5f) / 0.06f;
    if (fx * fx + fy * fy <= 1.0f)
        out = mix(hex(0xffffff), hex(0xffb347), std::sqrt(fx * fx + fy * fy));
    // Frame: side posts lit from the upper left.
    if (y >= 0.25f && y <= 0.79f && std::fabs(std::fabs(x - 0.5f) - 0.25f) <= 0.03f)
        out = x < 0.5f ? goldLight : goldDark;
    // Cap and base.
    if (inTrapezoid(x, y, 0.13f, 0.27f, 0.11f, 0.31f))
        out = mix(goldLight, goldDark, (x - 0.2f) / 0.6f);
    if (inTrapezoid(x, y, 0.77f, 0.88f, 0.31f, 0.22f))
        out = mix(goldLight, goldDark, (x - 0.2f) / 0.6f);
    if (y > 0.88f && y <= 0.93f && std::fabs(x - 0.5f) <= 0.26f)
        out = frame;
    return out;
}

} // namespace

std::vector<uint32_t> makeLanternIcon(int size) {
    std::vector<uint32_t> pixels;
    if (size <= 0)
        return pixels;
    pixels.resize(size_t(size) * size_t(size));
    constexpr int kSub = 4;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel.
                    Rgba c = samplePoint((float(px) + (float(sx) + 0.5f) / kSub) / float(size),
                                         (float(py) + (float(sy) + 0.5f) / kSub) / float(size));
                    // Weighted by alpha, so empty samples do not darken the edges.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            uint32_t out = 0;
            if (a > 0.0f) {
                auto channel = [](float v) {
                    return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
                };
                // With 8 of 16 samples opaque, alpha is 0.5 and becomes 128, while dividing by a
                // keeps the colour at full strength.
                out = (channel(a / (kSub * kSub)) << 24) | (channel(r / a) << 16) | (channel(g / a) << 8) |
                      channel(b / a);
            }
            pixels[size_t(py) * size_t(size) + size_t(px)] = out;
        }
    }
    return pixels;
}

} // namespace lv
