/*
 * Packs submitted quads into groups that share a texture, so that each group can go out in one
 * draw call. Both add methods fill free room in matching groups first and then ask newGroup for
 * another, whose vertices come from the renderer's per-frame pool. Groups last only until the
 * renderer's next beginFrame, and quads added before the first one are dropped.
 */
#include "graphics/SpriteLayer.h"

#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"

#include <algorithm>
#include <cstring>

namespace lv {

SpriteGroup* SpriteLayer::newGroup(Surface* texture, uint32_t capacity) {
    ++owner_->stats_.newGroups;
    uint8_t* area = owner_->reserve(capacity * SpriteRenderer::kQuadBytes);
    if (!area)
        return nullptr;
    // The reservation stays used until the next frame even when the table is full:
    // the overflow count makes the table larger from the next frame on.
    if (groupCount_ >= maxGroups_) {
        ++overflow_;
        return nullptr;
    }
    SpriteGroup* g = &groups_[groupCount_++];
    *g = SpriteGroup{texture, reinterpret_cast<Vertex*>(area), 0, capacity};
    return g;
}

void SpriteLayer::addSprite(const Sprite2D& sprite) {
    if (!groups_)
        return;
    Surface* texture = sprite.frame().texture;
    for (uint32_t i = 0; i < groupCount_; ++i) {
        SpriteGroup& g = groups_[i];
        // A quad joins the oldest matching group with room, so within a layer it can be drawn
        // before quads of other textures that were submitted earlier.
        if (g.texture == texture && g.used < g.capacity) {
            std::memcpy(g.vertices + size_t(g.used) * 6, sprite.vertices(), SpriteRenderer::kQuadBytes);
            ++g.used;
            ++owner_->stats_.appended;
            return;
        }
    }
    SpriteGroup* g = newGroup(texture, kGroupCapacity);
    if (!g)
        return;
    std::memcpy(g->vertices, sprite.vertices(), SpriteRenderer::kQuadBytes);
    g->used = 1;
}

void SpriteLayer::addSprites(const Vertex* vertices, Surface* texture, uint32_t n) {
    if (!groups_ || n == 0)
        return;
    for (uint32_t i = 0; i < groupCount_ && n > 0; ++i) {
        SpriteGroup& g = groups_[i];
        if (g.texture != texture || g.used >= g.capacity)
            continue;
        // With 10 quads free and n = 25, 10 go here and 15 move on to the next match or a new
        // group.
        const uint32_t take = std::min(g.capacity - g.used, n);
        std::memcpy(g.vertices + size_t(g.used) * 6, vertices, size_t(take) * SpriteRenderer::kQuadBytes);
        g.used += take;
        vertices += size_t(take) * 6;
        n -= take;
        owner_->stats_.appended += int32_t(take);
    }
    if (n == 0)
        return;
    // A new group holds at least 64 quads: 15 left over still get 64, while 200 get exactly 200.
    SpriteGroup* g = newGroup(texture, std::max(kGroupCapacity, n));
    if (!g)
        return;
    std::memcpy(g->vertices, vertices, size_t(n) * SpriteRenderer::kQuadBytes);
    g->used = n;
}

} // namespace lv
