/*
 * Counts a number up and draws its digits over a fading glow, straight from vertex arrays held in
 * the widget. draw() first waits out the delay, then advances count_ and the glow; rebuild() turns
 * count_ into shown_, lays out both sets of digits and refits the bounds. Later draws reuse the
 * vertices until the whole number changes.
 */
#include "ui/mGUIScorePoints.h"

#include "data/GameSettings.h"
#include "graphics/CodePageTable.h"
#include "graphics/Font.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/TextOutput.h"
#include "platform/Text.h"
#include "ui/GUIWindow.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace lv {

mGUIScorePoints::mGUIScorePoints(GUIWindow* window, float x, float y, int fontId, int glowFontId,
                                 uint32_t target, float duration, float startDelay)
    : mGUIWidget(window), font_(gui::font(fontId)), glowFont_(gui::font(glowFontId)), x_(x), y_(y),
      target_(target), rate_(duration > 0.0f ? float(target) / duration : 0.0f), delay_(startDelay) {
    if (const GameSettings* settings = GameSettings::instance()) {
        const auto [start, fall] = settings->getFloatPair(u"LevResults_FontGlow");
        glow_ = std::clamp(start / 100.0f, 0.0f, 1.0f);
        // A start of 80 and a fall of 250 give a glow of 0.8 that loses 2 a second, gone in 0.4
        // seconds.
        glowFall_ = fall > 0.0f ? 500.0f / fall : 0.0f;
    }
    if (duration <= 0.0f)
        count_ = target;
    rebuild();
}

void mGUIScorePoints::finish() {
    // The delay is cleared too, since finished() asks for both the full number and no delay left.
    delay_ = 0.0f;
    count_ = target_;
    rebuild();
}

void mGUIScorePoints::rebuild() {
    if (!font_)
        return;
    // Capped before the cast, as the last step of count_ may overshoot the target.
    shown_ = uint32_t(std::min<double>(count_, target_));
    char16_t text[kMaxDigits + 1];
    const size_t n = formatU16Into(text, kMaxDigits + 1, u"%u", shown_);
    float width = 0.0f;
    const std::u16string_view s(text, n);
    buildTextInto(kMaxDigits * 6, *font_, digits_, s, 0, used_, width);
    // Right-aligned: the ink of the last digit ends on x, as an anchored static text does.
    float inkL = -width * 0.5f, inkR = width * 0.5f;
    // Six vertices make one digit, so the first six and the last six hold the outer cells. The
    // blank columns of those two glyphs are then taken off: in a cell 20 wide, a last glyph with
    // left 3 and width 12 leaves 5 empty on the right.
    if (used_ >= 6) {
        const int32_t cell = int32_t(font_->cellWidth());
        const Glyph& first = font_->glyph(codePageTable().glyphOf(s.front()));
        const Glyph& last = font_->glyph(codePageTable().glyphOf(s.back()));
        float cellL = digits_[0].x, cellR = digits_[used_ - 6].x;
        for (uint32_t i = 0; i < 6; ++i) {
            cellL = std::min(cellL, digits_[i].x);
            cellR = std::max(cellR, digits_[used_ - 6 + i].x);
        }
        inkL = cellL + float(first.left);
        inkR = cellR - float(cell - last.left - last.width);
    }
    // Rounded to a whole pixel; the glow below is shifted by the same cx, so it stays lined up
    // with the digits.
    const float cx = rightAligned_ ? std::round(x_ - inkR) : x_;
    for (uint32_t i = 0; i < used_; ++i) {
        digits_[i].x += cx;
        digits_[i].y += y_;
    }
    glowUsed_ = 0;
    if (glowFont_) {
        float glowWidth = 0.0f;
        buildTextInto(kMaxDigits * 6, *glowFont_, glowDigits_, s, 0, glowUsed_, glowWidth);
        for (uint32_t i = 0; i < glowUsed_; ++i) {
            glowDigits_[i].x += cx;
            glowDigits_[i].y += y_;
        }
    }
    const float hh = float(font_->cellHeight()) * 0.5f;
    setBounds(int32_t(std::lround(cx + inkL)), int32_t(y_ - hh), int32_t(std::lround(cx + inkR)),
              int32_t(y_ + hh));
}

void mGUIScorePoints::setRightAligned(bool right) {
    rightAligned_ = right;
    rebuild();
}

void mGUIScorePoints::draw(float dt) {
    if (delay_ > 0.0f) {
        delay_ -= dt;
    } else {
        if (shown_ < target_) {
            count_ += double(rate_) * dt;
            // Frames that add less than a whole point skip the layout.
            if (uint32_t(std::min<double>(count_, target_)) != shown_)
                rebuild();
        }
        if (glow_ > 0.0f)
            glow_ = std::max(0.0f, glow_ - glowFall_ * dt);
    }
    SpriteRenderer* sr = SpriteRenderer::instance();
    if (!sr || !font_)
        return;
    const uint32_t base = window_ ? window_->layerBase() : 0;
    if (glowUsed_ && glow_ > 0.0f) {
        // Only the alpha byte is replaced, so the glow font's own colour stays.
        const uint32_t a = uint32_t(glow_ * 255.0f) << 24;
        for (uint32_t i = 0; i < glowUsed_; ++i)
            glowDigits_[i].colour = a | (glowDigits_[i].colour & 0xFFFFFFu);
        sr->addSprites(glowDigits_, base, glowFont_->texture(), glowUsed_ / 6);
    }
    if (used_)
        sr->addSprites(digits_, base + 1, font_->texture(), used_ / 6);
}

} // namespace lv
