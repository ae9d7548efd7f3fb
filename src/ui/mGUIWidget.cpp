/*
 * Supplies what widgets have in common: integer bounds, layers derived from the window, event
 * forwarding by widget id, and helpers for colour and text. Sprites go to the window's base layer
 * and text to the one after it. A widget without a window falls back to base layer 0 and has no
 * listener, so its notifications go nowhere. Layer and font lookups give null when the renderer or
 * the content provider does not exist, so callers have to check.
 */
#include "ui/mGUIWidget.h"

#include "graphics/CodePageTable.h"
#include "graphics/Font.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/TextMesh.h"
#include "ui/GUIWindow.h"
#include "ui/mGUIWidgetEventListener.h"

#include <string_view>

namespace lv {

void mGUIWidget::setBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

uint32_t mGUIWidget::spriteLayerIndex() const {
    return window_ ? window_->layerBase() : 0;
}

uint32_t mGUIWidget::textLayerIndex() const {
    return spriteLayerIndex() + 1;
}

SpriteLayer* mGUIWidget::textLayer() const {
    SpriteRenderer* sr = SpriteRenderer::instance();
    const uint32_t i = textLayerIndex();
    return sr && i < SpriteRenderer::kLayerCount ? &sr->layer(i) : nullptr;
}

SpriteLayer* mGUIWidget::spriteLayer() const {
    SpriteRenderer* sr = SpriteRenderer::instance();
    const uint32_t i = spriteLayerIndex();
    return sr && i < SpriteRenderer::kLayerCount ? &sr->layer(i) : nullptr;
}

mGUIWidgetEventListener* mGUIWidget::listener() const {
    return window_ ? window_->listener() : nullptr;
}

void mGUIWidget::notifyClick() {
    if (mGUIWidgetEventListener* l = listener())
        l->onClick(id_);
}

void mGUIWidget::notifyValueChanged(float value) {
    if (mGUIWidgetEventListener* l = listener())
        l->onValueChanged(id_, value);
}

void mGUIWidget::boundsFromSprite(const Sprite2D& sprite) {
    // The casts cut toward zero: x 100.5 with half width 20 gives 80 to 120.
    setBounds(int32_t(sprite.x() - sprite.halfWidth()), int32_t(sprite.y() - sprite.halfHeight()),
              int32_t(sprite.x() + sprite.halfWidth()), int32_t(sprite.y() + sprite.halfHeight()));
}

namespace gui {

const Font* font(int fontId) {
    const GameContentProvider* registry = GameContentProvider::instance();
    return registry ? registry->font(fontId) : nullptr;
}

void fadeIn(Sprite2D& sprite) {
    sprite.setColour(sprite.colour() & 0x00FFFFFFu);
    sprite.setFadeSpeed(2.0f);
}

uint32_t modulate(uint32_t a, uint32_t b) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t x = (a >> shift) & 0xFFu, y = (b >> shift) & 0xFFu;
        // Adding 127 rounds to the nearest value: 128 x 128 gives 16511 / 255 = 64, and 255 x 200
        // gives 200 back, so white changes nothing.
        out |= ((x * y + 127u) / 255u) << shift;
    }
    return out;
}

void followColour(TextMesh& text, uint32_t colour) {
    // An empty mesh has no vertex 0 to compare, so it is left alone.
    if (text.vertexCount() != 0 && text.vertices()[0].colour != colour)
        text.setColour(colour);
}

void followColour(TextMesh& text, uint32_t textColour, uint32_t spriteColour) {
    followColour(text, modulate(textColour, spriteColour));
}

void placeText(TextMesh& mesh, const Font& font, float scale, const char16_t* text16, size_t length, float x,
               float y) {
    mesh.setScaledText(font, scale, std::u16string_view(text16, length));
    mesh.move(x, y);
}

float inkRight(const TextMesh& mesh, const Font& font, char16_t last) {
    if (mesh.vertexCount() == 0)
        return 0.0f;
    const Glyph& g = font.glyph(codePageTable().glyphOf(last));
    const float cellRight = mesh.vertices()[mesh.vertexCount() - 1].x;
    // The last vertex stands at the right edge of the character's cell, so the blank columns after
    // the ink come off: a cell 32 wide with left 3 and width 20 loses 9.
    return cellRight - float(int32_t(font.cellWidth()) - g.left - g.width);
}

float inkLeft(const TextMesh& mesh, const Font& font, char16_t first) {
    if (mesh.vertexCount() == 0)
        return 0.0f;
    return mesh.vertices()[0].x + float(font.glyph(codePageTable().glyphOf(first)).left);
}

} // namespace gui

} // namespace lv
