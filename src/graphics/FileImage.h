#pragma once
#include <cstdint>

namespace lv {

// The complete bytes of one image file and a read position.
struct FileImage {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    uint32_t position = 0;
};

// Decoded rows, red first, in an arena.
struct RawImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t channels = 0; // 3 or 4
    uint8_t* pixels = nullptr;
};

} // namespace lv
