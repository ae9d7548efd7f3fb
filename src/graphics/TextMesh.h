#pragma once
// Prepared vertices of a static text: built once when the text changes, copied into
// a layer (or drawn) every frame.
#include "graphics/Vertex.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace lv {

class Font;
class Surface;
class SpriteLayer;

class TextMesh {
public:
    TextMesh() = default;
    explicit TextMesh(SpriteLayer* layer) : layer_(layer) {}

    // Rebuilds at scale 1, centred on (0, 0); an empty text gives no vertices.
    void setText(const Font& font, std::u16string_view text);
    void setScaledText(const Font& font, float scale, std::u16string_view text);
    void move(float dx, float dy);
    // Every vertex colour = alpha a (0..1) over the RGB of the first vertex.
    void setAlpha(float a);
    // Every vertex colour = argb.
    void setColour(uint32_t argb);
    // Nothing when there are no vertices or the first one is fully transparent.
    void draw() const;

    void setLayer(SpriteLayer* layer) { layer_ = layer; }
    SpriteLayer* layer() const { return layer_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    uint32_t vertexCount() const { return uint32_t(vertices_.size()); }
    float width() const { return width_; }
    Surface* texture() const { return texture_; }

private:
    std::vector<Vertex> vertices_;
    float width_ = 0.0f;
    Surface* texture_ = nullptr;
    SpriteLayer* layer_ = nullptr;
};

} // namespace lv
