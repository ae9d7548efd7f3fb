#pragma once
#include "graphics/ResourceHandle.h"

#include <memory>

namespace lv {

class Font;

// A font built from an image another slot holds, with the metrics params of that image.
class FontHandle : public ResourceHandle {
public:
    FontHandle(std::u16string fontName, int textureId, uint32_t colour);
    ~FontHandle() override;

    bool isLoaded() const override { return font_ != nullptr; }
    bool load(const ResourceLoadContext& context) override;
    RestoreResult restore(const ResourceLoadContext&) override { return RestoreResult::Done; }
    uint32_t memorySize() const override { return 3372; }

    Font* font() const { return font_.get(); }
    int textureId() const { return textureId_; }
    uint32_t colour() const { return colour_; }

private:
    std::unique_ptr<Font> font_;
    int textureId_;
    uint32_t colour_;
};

} // namespace lv
