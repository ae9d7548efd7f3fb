/*
 * Shows one timed line of text on a plate and fades it out. show stores the text and starts the
 * countdown, update runs it down to zero, and draw does nothing once it is there. The glyph mesh
 * is built in the first draw that has a font and then reused.
 */
#include "app/ScreenNotice.h"

#include "graphics/Font.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/TextOutput.h"

#include <algorithm>

namespace lv {

void ScreenNotice::show(std::u16string text) {
    text_ = std::move(text);
    left_ = kSeconds;
    // A new text replaces a running notice at once, so the old mesh must not be drawn again.
    built_ = false;
}

void ScreenNotice::update(float dt) {
    if (left_ > 0.0f)
        left_ = std::max(0.0f, left_ - dt);
}

void ScreenNotice::draw(Renderer& renderer, const GameContentProvider* provider) {
    if (!shown())
        return;
    const Font* font = provider ? provider->font(kFontId) : nullptr;
    if (!font)
        return;
    if (!built_) {
        buildTextMesh(*font, 1.0f, text_, 0, glyphs_, width_);
        built_ = true;
    }
    // Stays at 1 until half a second is left, then falls evenly: 0.25 s left gives 0.5.
    const float alpha = std::min(1.0f, left_ / kFadeSeconds);
    auto withAlpha = [alpha](uint32_t argb, float a) {
        return (uint32_t(float(argb >> 24) * a * alpha) << 24) | (argb & 0x00FFFFFFu);
    };
    const float cx = 400.0f, cy = 572.0f;
    // The plate follows the text: a width of 200 gives a half width of 114, from x 286 to 514.
    const float halfW = width_ / 2.0f + 14.0f, halfH = float(font->cellHeight()) / 2.0f + 4.0f;
    const uint32_t plate = withAlpha(0xD0141A3Au, 1.0f);
    const Vertex back[6] = {
        {cx - halfW, cy - halfH, 0.5f, plate, 0.0f, 0.0f}, {cx - halfW, cy + halfH, 0.5f, plate, 0.0f, 1.0f},
        {cx + halfW, cy + halfH, 0.5f, plate, 1.0f, 1.0f}, {cx - halfW, cy - halfH, 0.5f, plate, 0.0f, 0.0f},
        {cx + halfW, cy + halfH, 0.5f, plate, 1.0f, 1.0f}, {cx + halfW, cy - halfH, 0.5f, plate, 1.0f, 0.0f},
    };
    renderer.setTexture(nullptr);
    renderer.drawTriangles(back, 6);
    if (glyphs_.empty())
        return;
    // The mesh is centred on (0, 0): it is moved onto the plate for this frame only.
    std::vector<Vertex>& v = glyphs_;
    for (Vertex& g : v) {
        g.x += cx;
        g.y += cy;
        // Set from the constant each frame, so the fade does not compound.
        g.colour = withAlpha(0xFFFFF3C4u, 1.0f);
    }
    renderer.setTexture(font->texture());
    renderer.drawTriangles(v.data(), uint32_t(v.size()));
    // Undoes the shift; otherwise the kept mesh would wander further with each draw.
    for (Vertex& g : v) {
        g.x -= cx;
        g.y -= cy;
    }
}

} // namespace lv
