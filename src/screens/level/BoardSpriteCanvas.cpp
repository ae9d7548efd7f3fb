/*
 * Turns the board's drawing requests into coloured sprites in the sprite renderer's layers, and
 * measures text with the same fonts. A picture request looks up its frame in the content registry,
 * then builds a Sprite2D and hands it to the renderer; text goes through drawTextScaled into the
 * layer itself. An object given at construction is preferred over the registered instance, which
 * is looked up per call. Requests whose picture or font cannot be found draw nothing and raise the
 * missing count.
 */
#include "screens/level/BoardSpriteCanvas.h"

#include "board/BoardArt.h"
#include "graphics/AnimationHandle.h"
#include "graphics/Font.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/TextOutput.h"
#include "graphics/TextureHandle.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {

// Alpha is clamped to 0..1, rounded to a byte and put above the tint's 24 colour bits: 0.5 gives
// 127.5 + 0.5 = 128, so white becomes 0x80FFFFFF.
uint32_t argb(float alpha, uint32_t tint) {
    float a = std::clamp(alpha, 0.0f, 1.0f);
    return (uint32_t(a * 255.0f + 0.5f) << 24) | (tint & 0xFFFFFFu);
}

} // namespace

BoardSpriteCanvas::BoardSpriteCanvas(GameContentProvider* registry, SpriteRenderer* sprites)
    : registry_(registry), sprites_(sprites) {}

// A resource with a frame grid is looked up there, otherwise as a single picture, for which the
// frame number is ignored. By default frame 14 of a 12-frame sheet wraps to 14 % 12 = 2; with
// exact frames on it gives null.
const TextureFrame* BoardSpriteCanvas::frameOf(int32_t resource, uint32_t frame) const {
    GameContentProvider* reg = registry_ ? registry_ : GameContentProvider::instance();
    if (!reg)
        return nullptr;
    const TextureFrame* found = nullptr;
    if (const FrameGrid* grid = reg->grid(resource)) {
        // An empty grid must leave here, as the modulo below would divide by zero.
        if (grid->frames.empty())
            return nullptr;
        if (exactFrames_ && frame >= grid->frames.size())
            return nullptr;
        found = &grid->frames[frame % grid->frames.size()];
    } else {
        found = reg->frame(resource);
    }
    return exactFrames_ && found && !found->texture ? nullptr : found;
}

void BoardSpriteCanvas::sprite(const BoardSprite& s) {
    // Requests that would show nothing leave before the lookup, so they are not counted as
    // missing.
    if (!s.visible || s.resource < 0 || s.alpha <= 0.0f)
        return;
    const TextureFrame* f = frameOf(s.resource, s.frame);
    if (!f) {
        ++missing_;
        return;
    }
    Sprite2D sp(*f, s.layer, s.x, s.y);
    if (s.scale != 1.0f)
        sp.scale(s.scale);
    if (s.angle != 0.0f)
        sp.rotate(s.angle);
    sp.setColour(argb(s.alpha, s.tint));
    SpriteRenderer* r = sprites_ ? sprites_ : SpriteRenderer::instance();
    if (r)
        r->addSprite(sp, s.layer);
}

void BoardSpriteCanvas::line(int32_t resource, float x0, float y0, float x1, float y1, float alpha,
                             uint32_t layer) {
    const TextureFrame* f = frameOf(resource, 0);
    if (!f || !f->texture) {
        ++missing_;
        return;
    }
    SpriteRenderer* r = sprites_ ? sprites_ : SpriteRenderer::instance();
    if (!r)
        return;
    const uint32_t colour = argb(alpha, 0xFFFFFF);
    forEachLinePiece(*f, x0, y0, x1, y1, [&](const SpriteQuad& q) {
        Sprite2D sp(*f, layer, q);
        sp.setColour(colour);
        r->addSprite(sp, layer);
    });
}

// x is the text's centre: a text 80 wide at scale 0.5 starts 20 to the left of it. The view may
// lack a terminator, so it is copied, and it is passed as an argument to %s so that a percent sign
// in it is not read as a format.
void BoardSpriteCanvas::text(int32_t font, std::u16string_view text, float x, float y, float scale,
                             float alpha, uint32_t layer) {
    GameContentProvider* reg = registry_ ? registry_ : GameContentProvider::instance();
    SpriteRenderer* r = sprites_ ? sprites_ : SpriteRenderer::instance();
    const Font* f = reg ? reg->font(font) : nullptr;
    if (!f || !r) {
        ++missing_;
        return;
    }
    const float width = float(measureText(0, text, *f)) * scale;
    std::u16string copy(text);
    drawTextScaled(argb(alpha, 0xFFFFFF), *f, &r->layer(layer), scale, x - width / 2.0f, y, u"%s",
                   copy.c_str());
}

void BoardSpriteCanvas::outlinedText(int32_t font, std::u16string_view text, float x, float y, float scale,
                                     float alpha, uint32_t layer) {
    GameContentProvider* reg = registry_ ? registry_ : GameContentProvider::instance();
    SpriteRenderer* r = sprites_ ? sprites_ : SpriteRenderer::instance();
    const Font* f = reg ? reg->font(font) : nullptr;
    if (!f || !r) {
        ++missing_;
        return;
    }
    const float width = float(measureText(0, text, *f)) * scale;
    const std::u16string copy(text);
    // Eight dark copies around the text, then the text on top: one texture, drawn in
    // the order given.
    const float o = std::max(1.5f, 2.0f * scale);
    // At scale 1 the copies sit 2 units out; below scale 0.75 the offset stays at 1.5, so small
    // text keeps a visible outline.
    constexpr float kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    const uint32_t dark = argb(alpha * 0.9f, 0x000000);
    for (const auto& d : kAround)
        drawTextScaled(dark, *f, &r->layer(layer), scale, x - width / 2.0f + d[0] * o, y + d[1] * o, u"%s",
                       copy.c_str());
    drawTextScaled(argb(alpha, 0xFFFFFF), *f, &r->layer(layer), scale, x - width / 2.0f, y, u"%s",
                   copy.c_str());
}

// Falls back to the estimate when the registry or the font is not there, so layout still gets a
// width.
float FontTextMetrics::width(int32_t font, std::u16string_view text, float scale) const {
    const GameContentProvider* reg = registry_ ? registry_ : GameContentProvider::instance();
    const Font* f = reg ? reg->font(font) : nullptr;
    return f ? float(measureText(0, text, *f)) * scale : estimate_.width(font, text, scale);
}

float FontTextMetrics::lineHeight(int32_t font, float scale) const {
    const GameContentProvider* reg = registry_ ? registry_ : GameContentProvider::instance();
    const Font* f = reg ? reg->font(font) : nullptr;
    return f ? float(f->cellHeight()) * scale : estimate_.lineHeight(font, scale);
}

// Fields whose sheet is absent or counts zero keep the value the caller put there, so the table
// must hold usable defaults beforehand.
void readBoardArt(const GameContentProvider& reg, BoardArt& a) {
    auto columns = [&](int id, uint32_t& out) {
        if (const FrameGrid* g = reg.grid(id); g && g->columns)
            out = g->columns;
    };
    auto frames = [&](int id, uint32_t& out) {
        if (const FrameGrid* g = reg.grid(id); g && g->frameCount())
            out = g->frameCount();
    };
    for (int s = 0; s < 3; ++s) {
        columns(art::kSpheres + s, a.sphereFrames[s]);
        columns(art::kSpheresAppear + s, a.appearFrames[s]);
        columns(art::kSpheresExplode + s, a.explodeFrames[s]);
        columns(art::kFreezeAppear + s, a.freezeAppearFrames[s]);
        frames(art::kFreezeDisappear + s, a.freezeDisappearFrames[s]);
        frames(art::kShineOnce + s, a.shineOnceFrames[s]);
        frames(art::kShineAlways + s, a.shineAlwaysFrames[s]);
        frames(art::kBonusesAppear + s, a.bonusAppearFrames[s]);
        frames(art::kBonusesLight + s, a.bonusLightFrames[s]);
    }
    columns(art::kObstacle1, a.obstacleColumns[0]);
    columns(art::kObstacle2, a.obstacleColumns[1]);
    columns(art::kObstacleExplodeSmall, a.obstacleExplodeSmallFrames);
    columns(art::kObstacleExplodeBig, a.obstacleExplodeBigFrames);
    columns(art::kBonuses, a.bonusFrames);
    frames(art::kBoostActivate, a.oneShotFrames);
    columns(art::kGems, a.gemColumns);
    if (const Font* f = reg.font(art::kGameFont))
        a.fontLineHeight = float(f->cellHeight());
}

} // namespace lv
