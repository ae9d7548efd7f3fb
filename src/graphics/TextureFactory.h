#pragma once
// Where decoders get their textures. Creating one allocates only the CPU copy, so
// decoders may run on a loading thread.
#include <cstdint>
#include <memory>

namespace lv {

class Surface;

class TextureFactory {
public:
    virtual ~TextureFactory() = default;
    // An image texture of w x h in the given pixel format index, or null.
    virtual std::unique_ptr<Surface> createBlankTexture(uint32_t w, uint32_t h, uint32_t pixelFormat) = 0;
};

} // namespace lv
