/*
 * Keeps laid-out text as ready vertices, so that drawing is only a copy into a layer or one direct
 * triangle draw. Setting a text rebuilds them around the origin in the font's colour, so moves and
 * colour changes must be applied again afterwards.
 */
#include "graphics/TextMesh.h"

#include "graphics/Font.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/TextOutput.h"

namespace lv {

void TextMesh::setText(const Font& font, std::u16string_view text) {
    setScaledText(font, 1.0f, text);
}

void TextMesh::setScaledText(const Font& font, float scale, std::u16string_view text) {
    texture_ = font.texture();
    if (text.empty()) {
        vertices_.clear();
        width_ = 0.0f;
        return;
    }
    buildTextMesh(font, scale, text, 0, vertices_, width_);
}

void TextMesh::move(float dx, float dy) {
    for (Vertex& v : vertices_) {
        v.x += dx;
        v.y += dy;
    }
}

void TextMesh::setAlpha(float a) {
    const uint32_t rgb = vertices_.empty() ? 0xFFFFFFu : vertices_[0].colour & 0xFFFFFFu;
    // The alpha is truncated, not rounded: a = 0.5 gives 127, so RGB 0x00FF00 becomes 0x7F00FF00.
    const uint32_t colour = (uint32_t(int(a * 255.0f)) << 24) + rgb;
    for (Vertex& v : vertices_)
        v.colour = colour;
}

void TextMesh::setColour(uint32_t argb) {
    for (Vertex& v : vertices_)
        v.colour = argb;
}

void TextMesh::draw() const {
    // The first vertex can speak for the rest because building and recolouring give all vertices
    // one colour.
    if (vertices_.empty() || (vertices_[0].colour >> 24) == 0)
        return;
    if (layer_) {
        layer_->addSprites(vertices_.data(), texture_, uint32_t(vertices_.size() / 6));
        return;
    }
    if (Renderer* r = Renderer::instance()) {
        r->setTexture(texture_);
        r->drawTriangles(vertices_.data(), uint32_t(vertices_.size()));
    }
}

} // namespace lv
