#pragma once
#include "graphics/FrameGrid.h"
#include "graphics/ResourceHandle.h"

namespace lv {

// An animation sheet cut into a frame grid; row r starts at frames + r x columns.
class AnimationHandle : public ResourceHandle {
public:
    AnimationHandle(std::u16string path, uint32_t frameWidth, uint32_t frameHeight, bool singleTexture);
    ~AnimationHandle() override;

    bool isLoaded() const override { return grid_.columns != 0; }
    bool load(const ResourceLoadContext& context) override;
    RestoreResult restore(const ResourceLoadContext& context) override;
    uint32_t memorySize() const override;

    const FrameGrid& grid() const { return grid_; }

private:
    FrameGrid grid_;
    bool needsRefill_ = false;
};

} // namespace lv
