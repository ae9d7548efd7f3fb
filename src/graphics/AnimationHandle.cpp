/*
 * Builds a frame grid from an image file and brings its textures back after they are lost.
 * restore() works in two stages: it recreates the lost surfaces, then reads the file again and
 * refills them. needsRefill_ carries the second stage from one call to the next until it has run.
 */
#include "graphics/AnimationHandle.h"

#include "graphics/FileImage.h"
#include "graphics/FileReader.h"
#include "graphics/FrameGridLoader.h"
#include "graphics/ImageArena.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "graphics/TextureHandle.h"

namespace lv {

AnimationHandle::AnimationHandle(std::u16string path, uint32_t frameWidth, uint32_t frameHeight,
                                 bool singleTexture)
    : ResourceHandle(std::move(path)), grid_(frameWidth, frameHeight, singleTexture) {}

AnimationHandle::~AnimationHandle() = default;

bool AnimationHandle::load(const ResourceLoadContext& context) {
    needsRefill_ = false;
    if (!context.reader || !context.arena || !context.factory)
        return false;
    FileImage file{context.reader->data(), uint32_t(context.reader->size()), 0};
    return createAnimation(*context.arena, file, grid_, name().c_str(), *context.factory);
}

RestoreResult AnimationHandle::restore(const ResourceLoadContext& context) {
    if (grid_.frames.empty())
        return RestoreResult::Done;
    if (grid_.singleTexture) {
        // A single-texture grid cuts its frames from one texture, so frame 0 stands for the whole
        // grid.
        Surface* texture = grid_.frames[0].texture;
        if (!texture)
            return RestoreResult::Done;
        return TextureHandle::restoreTexture(*texture, name(), needsRefill_, context);
    }
    for (const TextureFrame& f : grid_.frames) {
        if (!f.texture || !f.texture->isLostFlag())
            continue;
        Renderer* renderer = f.texture->owner() ? f.texture->owner() : Renderer::instance();
        if (!renderer || renderer->restoreSurface(f.texture, name().c_str()) == SurfaceRestore::Failed)
            return RestoreResult::Failed;
        // Set inside the loop, so a failure on a later frame still leaves the refill due for the
        // surfaces already restored.
        needsRefill_ = true;
    }
    if (!needsRefill_)
        return RestoreResult::Done;
    // needsRefill_ stays true here, so a later call with a reader and an arena goes on to the
    // refill even if no surface is marked lost by then.
    if (!context.reader || !context.arena)
        return RestoreResult::Reload;
    context.reader->requestFile(name());
    context.reader->waitFile();
    FileImage file{context.reader->data(), uint32_t(context.reader->size()), 0};
    recreateAnimation(*context.arena, grid_, file, name().c_str());
    needsRefill_ = false;
    return RestoreResult::Done;
}

uint32_t AnimationHandle::memorySize() const {
    return grid_.memoryEstimate() + 264;
}

} // namespace lv
