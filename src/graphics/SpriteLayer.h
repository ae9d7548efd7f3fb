#pragma once
// One draw layer: groups of quads sharing a texture, carved from the renderer's pool.
#include "graphics/Vertex.h"

#include <cstdint>

namespace lv {

class Sprite2D;
class Surface;
class SpriteRenderer;

struct SpriteGroup {
    Surface* texture;  // may be null
    Vertex* vertices;  // in the pool
    uint32_t used;     // quads
    uint32_t capacity; // quads
};

class SpriteLayer {
public:
    static constexpr uint32_t kInitialMaxGroups = 32;
    static constexpr uint32_t kMaxGroupsLimit = 512;
    static constexpr uint32_t kGroupCapacity = 64;

    void addSprite(const Sprite2D& sprite);
    // n quads (6 vertices each) of one texture.
    void addSprites(const Vertex* vertices, Surface* texture, uint32_t n);

    uint32_t groupCount() const { return groupCount_; }
    uint32_t maxGroups() const { return maxGroups_; }
    uint32_t overflowCount() const { return overflow_; }
    const SpriteGroup& group(uint32_t i) const { return groups_[i]; }

private:
    friend class SpriteRenderer;
    void addQuads(const Vertex* vertices, Surface* texture, uint32_t n);
    SpriteGroup* newGroup(Surface* texture, uint32_t capacity);

    SpriteRenderer* owner_ = nullptr;
    SpriteGroup* groups_ = nullptr;
    uint32_t groupCount_ = 0;
    uint32_t maxGroups_ = kInitialMaxGroups;
    uint32_t overflow_ = 0;
};

} // namespace lv
