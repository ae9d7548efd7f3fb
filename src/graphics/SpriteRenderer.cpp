/*
 * Owns the memory pool that holds both the layers' group tables and the vertices their groups
 * point to. beginFrame rewinds the pool and carves fresh tables, sprites then fill them, and flush
 * draws the groups. Pool and tables grow only in beginFrame, when no group of the new frame points
 * into the old memory.
 */
#include "graphics/SpriteRenderer.h"

#include "graphics/Renderer.h"

#include <algorithm>
#include <cstring>

namespace lv {

// The layers have no group table until the first beginFrame, so nothing may be submitted before
// it.
SpriteRenderer::SpriteRenderer(Renderer* renderer)
    : renderer_(renderer), pool_(std::make_unique_for_overwrite<uint8_t[]>(kInitialPool)) {
    for (SpriteLayer& l : layers_)
        l.owner_ = this;
}

SpriteRenderer::~SpriteRenderer() = default;

uint8_t* SpriteRenderer::reserve(uint32_t bytes) {
    // Added in 64 bits so that a huge request cannot wrap and seem to fit. The first failure
    // records just the missing bytes, later ones their full size.
    if (uint64_t(poolUsed_) + bytes > poolCapacity_) {
        if (poolShortfall_ == 0)
            poolShortfall_ = poolUsed_ + bytes - poolCapacity_;
        else
            poolShortfall_ += bytes;
        return nullptr;
    }
    uint8_t* p = pool_.get() + poolUsed_;
    poolUsed_ += bytes;
    return p;
}

void SpriteRenderer::beginFrame() {
    poolUsed_ = 0;
    // The shortfall is never cleared: once the pool has been short it grows every
    // frame until the limit, trading memory for never dropping sprites again.
    if (poolShortfall_ && poolCapacity_ < kMaxPool) {
        const uint32_t grown = std::min<uint64_t>(uint64_t(poolCapacity_) + poolShortfall_, kMaxPool);
        auto bigger = std::make_unique_for_overwrite<uint8_t[]>(grown);
        std::memcpy(bigger.get(), pool_.get(), poolCapacity_);
        pool_ = std::move(bigger);
        poolCapacity_ = grown;
    }
    stats_ = Statistics{};
    for (SpriteLayer& l : layers_) {
        if (l.overflow_ && l.maxGroups_ < SpriteLayer::kMaxGroupsLimit)
            l.maxGroups_ = std::min(l.maxGroups_ + l.overflow_, SpriteLayer::kMaxGroupsLimit);
        // Tables are carved before any sprite, so they always fit.
        l.groups_ = reinterpret_cast<SpriteGroup*>(pool_.get() + poolUsed_);
        // Even 18 tables of 512 groups at 24 bytes each (64-bit pointers) take 221184 bytes, well
        // within the initial pool.
        poolUsed_ += l.maxGroups_ * uint32_t(sizeof(SpriteGroup));
        l.groupCount_ = 0;
    }
}

void SpriteRenderer::flush() {
    Renderer* r = renderer_ ? renderer_ : Renderer::instance();
    for (SpriteLayer& l : layers_) {
        if (r) {
            for (uint32_t i = 0; i < l.groupCount_; ++i) {
                const SpriteGroup& g = l.groups_[i];
                if (g.used == 0)
                    continue;
                r->setTexture(g.texture);
                r->drawTriangles(g.vertices, g.used * 6);
            }
        }
        // Emptied even without a renderer, so undrawn sprites are dropped; their pool space
        // returns at the next beginFrame.
        l.groupCount_ = 0;
    }
}

} // namespace lv
