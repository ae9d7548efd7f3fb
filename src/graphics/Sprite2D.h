#pragma once
// A textured, coloured quad carrying its own six ready-made vertices, submitted to
// one of the sprite renderer's layers every frame.
#include "graphics/TextureFrame.h"
#include "graphics/Vertex.h"

#include <cstdint>
#include <type_traits>

namespace lv {

class SpriteLayer;

// Four corners (top-left, bottom-left, top-right, bottom-right), each x, y, u, v.
struct SpriteQuad {
    float corner[4][4];
};

class Sprite2D {
public:
    Sprite2D(const TextureFrame& frame, uint32_t layerIndex, float x, float y);
    // Layer 2; the owner sets the geometry later.
    explicit Sprite2D(const TextureFrame& frame);
    Sprite2D(const TextureFrame& frame, uint32_t layerIndex, const SpriteQuad& quad);
    Sprite2D(const Sprite2D&) = default;
    Sprite2D& operator=(const Sprite2D&) = default;
    virtual ~Sprite2D() = default;

    // The fade.
    virtual void update(float dt);

    void rebuildVertices();
    void rebuildPositions();
    void updateUVs();
    void setColour(uint32_t argb);
    void move(float dx, float dy);
    void scale(float s);
    void rotate(float angle);
    void setFrame(const TextureFrame& frame);
    void setQuad(const SpriteQuad& quad);
    void setPosition(float x, float y);
    void setHalfSize(float hw, float hh);
    void setLayer(uint32_t layerIndex);
    void setLayer(SpriteLayer* layer) { layer_ = layer; }
    // Batches the sprite in its layer for this frame.
    void submit() const;
    // Draws at once, bypassing the layers.
    void drawImmediate() const;

    float x() const { return position_[0]; }
    float y() const { return position_[1]; }
    float halfWidth() const { return halfSize_[0]; }
    float halfHeight() const { return halfSize_[1]; }
    const Vertex* vertices() const { return vertices_; }
    const TextureFrame& frame() const { return frame_; }
    uint32_t colour() const { return colour_; }
    float fadeSpeed() const { return fadeSpeed_; }
    void setFadeSpeed(float s) { fadeSpeed_ = s; }
    SpriteLayer* layer() const { return layer_; }

    // Half the texel size of a frame (allocated surface size); (0, 0) without surface.
    static void naturalHalfSize(const TextureFrame& frame, float& hw, float& hh);

protected:
    // Fade step; true when the colour changed.
    bool fade(float dt);

    float position_[2] = {0.0f, 0.0f};
    float halfSize_[2] = {0.0f, 0.0f};
    Vertex vertices_[6];
    TextureFrame frame_;
    uint32_t colour_ = 0xFFFFFFFFu;
    float fadeSpeed_ = 0.0f;
    SpriteLayer* layer_ = nullptr;
};

// The quads of a textured line from (x0, y0) to (x1, y1), as wide as the frame is high,
// the picture repeated along the length. Textures are clamped at their edges and the
// device refuses texture coordinates beyond them, so the repeat is one quad per picture
// length, the last one cut short; each full piece reaches kLinePieceOverlap pixels into
// the next, so that rasterisers placing turned pictures to whole pixels leave no seam.
// Corner 0 lies to the left of the direction of travel (above a left-to-right line),
// which keeps the winding of ordinary sprites. Calls sink(const SpriteQuad&) once per
// piece, from the start; nothing for a line of no length or a frame without surface.
constexpr float kLinePieceOverlap = 1.0f;
void forEachLinePiece(const TextureFrame& frame, float x0, float y0, float x1, float y1,
                      void (*sink)(void* context, const SpriteQuad& quad), void* context);
template <class Sink>
void forEachLinePiece(const TextureFrame& frame, float x0, float y0, float x1, float y1, Sink&& sink) {
    using S = std::remove_reference_t<Sink>;
    forEachLinePiece(
        frame, x0, y0, x1, y1, [](void* c, const SpriteQuad& q) { (*static_cast<S*>(c))(q); },
        const_cast<void*>(static_cast<const void*>(&sink)));
}

} // namespace lv
