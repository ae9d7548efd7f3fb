/*
 * Keeps the state of the current hint and cursor between calls and turns it into sprites and text
 * when drawn. Showing a hint stores its layout and builds the text lines once; moving the arrow or
 * the cursor merely stores coordinates, and draw submits whatever is flagged as shown. The hint
 * and the cursor have separate flags, so either can appear without the other. The registry and the
 * renderer are looked up on use, and drawing does nothing while one of them is absent.
 */
#include "tutorial/TutorialSpriteView.h"

#include "graphics/Font.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/TextureFrame.h"

#include <cmath>

namespace lv {

namespace {

// The arrow picture points up and to the left.
const float kArrowPictureAngle = std::atan2(-1.0f, -1.0f);

void frameHalfSize(const TextureFrame* f, float fallbackW, float fallbackH, float& w, float& h) {
    if (f && f->texture) {
        w = float(f->texture->width()) * (f->u1 - f->u0) * 0.5f;
        h = float(f->texture->height()) * (f->v1 - f->v0) * 0.5f;
        return;
    }
    w = fallbackW;
    h = fallbackH;
}

} // namespace

TutorialSpriteView::TutorialSpriteView(GameContentProvider* registry, SpriteRenderer* sprites)
    : registry_(registry), sprites_(sprites) {
    lines_.reserve(16);
}

GameContentProvider* TutorialSpriteView::registry() const {
    return registry_ ? registry_ : GameContentProvider::instance();
}

SpriteRenderer* TutorialSpriteView::sprites() const {
    return sprites_ ? sprites_ : SpriteRenderer::instance();
}

void TutorialSpriteView::windowHalfSize(HintWindowKind kind, float& w, float& h) const {
    const GameContentProvider* reg = registry();
    const bool tiny = kind == HintWindowKind::Tiny;
    frameHalfSize(reg ? reg->frame(tiny ? kWindowTiny : kWindowSmall) : nullptr, tiny ? 93.0f : 197.0f,
                  tiny ? 79.0f : 129.0f, w, h);
}

void TutorialSpriteView::arrowHalfSize(float& w, float& h) const {
    const GameContentProvider* reg = registry();
    const FrameGrid* grid = reg ? reg->grid(kArrow) : nullptr;
    frameHalfSize(grid && !grid->frames.empty() ? &grid->frames[0] : nullptr, 17.5f, 17.5f, w, h);
}

void TutorialSpriteView::showHint(std::u16string_view, const HintWindowLayout& layout) {
    layout_ = layout;
    // Set before the font check, so without a font the window and arrow can still appear, with no
    // text.
    shown_ = true;
    arrowX_ = layout.arrowX;
    arrowY_ = layout.arrowY;
    lines_.clear();
    const GameContentProvider* reg = registry();
    const Font* font = reg ? reg->font(kFont) : nullptr;
    if (!font) {
        ++missing_;
        return;
    }
    // The lines as one block centred on the picture.
    const float step = float(font->cellHeight()) + float(font->lineGap());
    // Three lines with a step of 20 around a windowY of 100 land at 80, 100 and 120.
    const float top = layout.windowY - step * float(layout.lines.size()) * 0.5f + step * 0.5f;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        lines_.emplace_back();
        lines_.back().setText(*font, layout.lines[i]);
        lines_.back().move(layout.windowX, top + step * float(i));
    }
}

void TutorialSpriteView::moveArrow(float x, float y) {
    arrowX_ = x;
    arrowY_ = y;
}

void TutorialSpriteView::hideHint() {
    shown_ = false;
}

void TutorialSpriteView::showCursor(float x, float y) {
    cursorShown_ = true;
    cursorX_ = x;
    cursorY_ = y;
}

void TutorialSpriteView::hideCursor() {
    cursorShown_ = false;
}

void TutorialSpriteView::update(float dt) {
    arrowTime_ += dt;
}

void TutorialSpriteView::draw() {
    GameContentProvider* reg = registry();
    SpriteRenderer* out = sprites();
    if (!reg || !out)
        return;
    if (shown_) {
        const TextureFrame* window =
            reg->frame(layout_.kind == HintWindowKind::Tiny ? kWindowTiny : kWindowSmall);
        if (window && window->texture)
            out->addSprite(Sprite2D(*window, kLayer, layout_.windowX, layout_.windowY), kLayer);
        else
            ++missing_;
        for (TextMesh& line : lines_) {
            line.setLayer(&out->layer(kLayer));
            line.draw();
        }
        const FrameGrid* arrow = reg->grid(kArrow);
        if (layout_.arrow && arrow && !arrow->frames.empty()) {
            // At 10 frames a second, 1.27 seconds into a four-frame arrow gives 12 % 4, frame 0. A
            // new hint does not reset the clock.
            const size_t frame = size_t(arrowTime_ * kArrowFps) % arrow->frames.size();
            Sprite2D sprite(arrow->frames[frame], kLayer, arrowX_, arrowY_);
            // A direction of (1, 0) turns the picture by 135 degrees; (-1, -1), the way it already
            // points, by none.
            sprite.rotate(std::atan2(layout_.dirY, layout_.dirX) - kArrowPictureAngle);
            out->addSprite(sprite, kLayer);
        }
    }
    if (cursorShown_) {
        // The cursor's hot spot is its top-left corner.
        const TextureFrame* cursor = reg->frame(kCursor);
        if (cursor && cursor->texture) {
            float w, h;
            frameHalfSize(cursor, 0.0f, 0.0f, w, h);
            // Sprites are placed by their centre, so half the size is added to bring the top-left
            // corner onto the cursor point.
            out->addSprite(Sprite2D(*cursor, kLayer, cursorX_ + w, cursorY_ + h), kLayer);
        }
    }
}

} // namespace lv
