#pragma once
// Batches the frame's sprites into 18 layers of per-texture groups inside one pool
// and draws them layer by layer with one draw call per group.
#include "graphics/SpriteLayer.h"
#include "platform/Singleton.h"

#include <cstdint>
#include <memory>

namespace lv {

class Renderer;

class SpriteRenderer : public Singleton<SpriteRenderer> {
public:
    static constexpr uint32_t kLayerCount = 18;
    static constexpr uint32_t kInitialPool = 0x100000;
    static constexpr uint32_t kMaxPool = 0x200000;
    static constexpr uint32_t kQuadBytes = 6 * sizeof(Vertex);

    struct Statistics {
        int32_t appended = 0;  // sprites added to an existing group
        int32_t newGroups = 0; // groups requested
    };

    // renderer null: the registered Renderer at flush time.
    explicit SpriteRenderer(Renderer* renderer = nullptr);
    ~SpriteRenderer();

    // Once per frame after a successful beginScene, before anything is submitted.
    void beginFrame();
    SpriteLayer& layer(uint32_t i) { return layers_[i]; }
    uint32_t layerCount() const { return kLayerCount; }
    void addSprite(const Sprite2D& sprite, uint32_t layerIndex) { layers_[layerIndex].addSprite(sprite); }
    void addSprites(const Vertex* vertices, uint32_t layerIndex, Surface* texture, uint32_t n) {
        layers_[layerIndex].addSprites(vertices, texture, n);
    }
    // Draws everything submitted, layer 0 first, and empties the layers.
    void flush();

    uint32_t poolUsed() const { return poolUsed_; }
    uint32_t poolCapacity() const { return poolCapacity_; }
    uint32_t poolShortfall() const { return poolShortfall_; }
    Statistics& statistics() { return stats_; }

private:
    friend class SpriteLayer;
    // Bytes from the pool, or null (the shortfall is recorded).
    uint8_t* reserve(uint32_t bytes);

    Renderer* renderer_;
    std::unique_ptr<uint8_t[]> pool_;
    uint32_t poolUsed_ = 0;
    uint32_t poolCapacity_ = kInitialPool;
    uint32_t poolShortfall_ = 0;
    SpriteLayer layers_[kLayerCount];
    Statistics stats_;
};

} // namespace lv
