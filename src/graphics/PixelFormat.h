#pragma once
// Pixel formats are named by a one-bit index so that a set of them fits a mask.
#include <cstdint>

namespace lv {

enum PixelFormat : uint32_t {
    PixelFormatNone = 0,
    ARGB_8 = 1,
    ARGB_4 = 2,
    ARGB_1555 = 4,
    RGB_565 = 8,
    RGB_x8 = 16,
};

// The channel layout behind an index.
struct PixelFormatDesc {
    uint32_t flags; // PixelFormatRgb, plus PixelFormatAlpha where there is alpha
    uint32_t bitCount;
    uint32_t redMask;
    uint32_t greenMask;
    uint32_t blueMask;
    uint32_t alphaMask;
};
inline constexpr uint32_t PixelFormatRgb = 0x40;
inline constexpr uint32_t PixelFormatAlpha = 0x01;

// False for an index not in the table; index 0 also logs.
bool makePixelFormat(uint32_t index, PixelFormatDesc& desc);
// Exact match of flags, bit count and masks; 0 for anything else.
uint32_t pixelFormatIndex(const PixelFormatDesc& desc);
// Bytes per pixel of a format index (0 when unknown).
uint32_t pixelFormatBytes(uint32_t index);

} // namespace lv
