#pragma once
#include "graphics/ResourceHandle.h"
#include "graphics/TextureFrame.h"

#include <memory>

namespace lv {

class Surface;

// One picture as one texture; other code builds sprites from its frame.
class TextureHandle : public ResourceHandle {
public:
    explicit TextureHandle(std::u16string path);
    ~TextureHandle() override;

    bool isLoaded() const override { return texture_ != nullptr; }
    bool load(const ResourceLoadContext& context) override;
    RestoreResult restore(const ResourceLoadContext& context) override;
    uint32_t memorySize() const override;

    // (0, 0, uMax, vMax, texture) once loaded.
    const TextureFrame& frame() const { return frame_; }
    Surface* texture() const { return texture_.get(); }

    // Shared with single-texture grids: bring a lost surface back and refill it from
    // the file when a reader is given.
    static RestoreResult restoreTexture(Surface& texture, const std::u16string& name, bool& needsRefill,
                                        const ResourceLoadContext& context);

private:
    std::unique_ptr<Surface> texture_;
    TextureFrame frame_;
    bool needsRefill_ = false;
};

// Reports a texture beyond the size every device takes.
void warnLargeSurface(const std::u16string& name, uint32_t width, uint32_t height);

} // namespace lv
