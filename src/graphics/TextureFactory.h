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
    // The largest texture the device takes on each side; 0 when it is not known.
    virtual uint32_t maxTextureWidth() const { return 0; }
    virtual uint32_t maxTextureHeight() const { return 0; }
};

} // namespace lv
