/*
 * Decodes one picture file into an owned texture and brings that texture back after the device has
 * lost it. Loading happens once; restoring takes at least two calls, the first to recreate the
 * surface and a later one to decode the file into it again. The needsRefill flag carries that
 * state between the calls, and the frame points at the owned texture without owning it.
 */
#include "graphics/TextureHandle.h"

#include "graphics/FileImage.h"
#include "graphics/FileReader.h"
#include "graphics/ImageArena.h"
#include "graphics/ImageDecoder.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "platform/Log.h"

#include <cstdlib>

namespace lv {

void warnLargeSurface(const std::u16string& name, uint32_t width, uint32_t height) {
    if (width > 1024 || height > 1024)
        logFormat(u"Warning: %s - surface dimensions(%ux%u) exceed recommended limit", name.c_str(), width,
                  height);
}

TextureHandle::TextureHandle(std::u16string path) : ResourceHandle(std::move(path)) {}

// Defined here because unique_ptr needs the complete Surface type to delete it, and the header
// only declares it.
TextureHandle::~TextureHandle() = default;

bool TextureHandle::load(const ResourceLoadContext& context) {
    if (texture_) {
        logFormat(u"Resources: load(%s) - resource have been already loaded!", name().c_str());
        return false;
    }
    if (!context.reader || !context.arena || !context.factory)
        return false;
    FileImage file{context.reader->data(), uint32_t(context.reader->size()), 0};
    context.arena->reset();
    texture_ = decodeToTexture(file, *context.arena, *context.factory);
    if (!texture_)
        return false;
    frame_ = {0.0f, 0.0f, texture_->uMax(), texture_->vMax(), texture_.get()};
    warnLargeSurface(name(), texture_->imageWidth(), texture_->imageHeight());
    needsRefill_ = false;
    return true;
}

RestoreResult TextureHandle::restoreTexture(Surface& texture, const std::u16string& name, bool& needsRefill,
                                            const ResourceLoadContext& context) {
    // A recreated surface has no picture yet, so this call ends with Reload and the decoding waits
    // for a call that finds the lost flag clear.
    if (texture.isLostFlag()) {
        Renderer* renderer = texture.owner() ? texture.owner() : Renderer::instance();
        if (!renderer || renderer->restoreSurface(&texture, name.c_str()) == SurfaceRestore::Failed)
            return RestoreResult::Failed;
        needsRefill = true;
        return RestoreResult::Reload;
    }
    if (!needsRefill)
        return RestoreResult::Done;
    if (!context.reader || !context.arena)
        return RestoreResult::Reload;
    context.reader->requestFile(name);
    context.reader->waitFile();
    FileImage file{context.reader->data(), uint32_t(context.reader->size()), 0};
    context.arena->reset();
    // A failed decode is logged and still ends in Done, so the file is not tried again until the
    // surface is next lost.
    if (!decodeIntoTexture(file, *context.arena, texture))
        logFormat(u"%s - error while recreating offscreen plain", name.c_str());
    needsRefill = false;
    return RestoreResult::Done;
}

RestoreResult TextureHandle::restore(const ResourceLoadContext& context) {
    if (!texture_)
        return RestoreResult::Done;
    return restoreTexture(*texture_, name(), needsRefill_, context);
}

uint32_t TextureHandle::memorySize() const {
    if (!texture_)
        return 284;
    // The sign of the pitch is dropped and the product is formed in 64 bits: pitch 1024 and height
    // 256 give 262144 + 436 = 262580.
    return uint32_t(std::abs(int64_t(texture_->pitch())) * texture_->height() + 436);
}

} // namespace lv
