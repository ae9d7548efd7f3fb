/*
 * Counts a number up over time and draws it as font sprites with a fading glow behind it. draw()
 * first uses up the start delay, then raises count_ by the rate and calls rebuild() once its whole
 * part differs from shown_. rebuild() turns the number into vertices for both fonts, and draw()
 * submits those, so the vertex arrays stay as they are between changes of the number.
 */
#include "ui/mGUIScorePoints.h"

#include "data/GameSettings.h"
#include "graphics/Font.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/TextOutput.h"
#include "platform/Text.h"
#include "ui/GUIWindow.h"

#include <algorithm>
#include <string_view>

namespace lv {

mGUIScorePoints::mGUIScorePoints(GUIWindow* window, float x, float y, int fontId, int glowFontId,
                                 uint32_t target, float duration, float startDelay)
    : mGUIWidget(window), font_(gui::font(fontId)), glowFont_(gui::font(glowFontId)), x_(x), y_(y),
      target_(target), rate_(duration > 0.0f ? float(target) / duration : 0.0f), delay_(startDelay) {
    // For example, a pair of 80 and 250 starts the glow at 0.8 and lowers it by 500 / 250 = 2 per
    // second, so it is gone after 0.4 seconds.
    if (const GameSettings* settings = GameSettings::instance()) {
        const auto [start, fall] = settings->getFloatPair(u"LevResults_FontGlow");
        glow_ = std::clamp(start / 100.0f, 0.0f, 1.0f);
        glowFall_ = fall > 0.0f ? 500.0f / fall : 0.0f;
    }
    // Without a duration rate_ is 0 and count_ would never move, so it starts at the target.
    if (duration <= 0.0f)
        count_ = target;
    rebuild();
}

void mGUIScorePoints::finish() {
    delay_ = 0.0f;
    count_ = target_;
    rebuild();
}

void mGUIScorePoints::rebuild() {
    if (!font_)
        return;
    // A long frame can carry count_ past the target; the minimum stops the shown number there.
    shown_ = uint32_t(std::min<double>(count_, target_));
    char16_t text[kMaxDigits + 1];
    const size_t n = formatU16Into(text, kMaxDigits + 1, u"%u", shown_);
    float width = 0.0f;
    const std::u16string_view s(text, n);
    buildTextInto(kMaxDigits * 6, *font_, digits_, s, 0, used_, width);
    for (uint32_t i = 0; i < used_; ++i) {
        digits_[i].x += x_;
        digits_[i].y += y_;
    }
    glowUsed_ = 0;
    if (glowFont_) {
        buildTextInto(kMaxDigits * 6, *glowFont_, glowDigits_, s, 0, glowUsed_, width);
        for (uint32_t i = 0; i < glowUsed_; ++i) {
            glowDigits_[i].x += x_;
            glowDigits_[i].y += y_;
        }
    }
}

void mGUIScorePoints::draw(float dt) {
    if (delay_ > 0.0f) {
        delay_ -= dt;
    } else {
        if (shown_ < target_) {
            // With a target of 1000 over 2 seconds the rate is 500, so a frame of 0.016 seconds
            // adds 8.
            count_ += double(rate_) * dt;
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
        // The glow becomes the alpha byte, so 0.5 gives 127; the lower 24 bits keep the font's
        // colour.
        const uint32_t a = uint32_t(glow_ * 255.0f) << 24;
        for (uint32_t i = 0; i < glowUsed_; ++i)
            glowDigits_[i].colour = a | (glowDigits_[i].colour & 0xFFFFFFu);
        sr->addSprites(glowDigits_, base, glowFont_->texture(), glowUsed_ / 6);
    }
    if (used_)
        sr->addSprites(digits_, base + 1, font_->texture(), used_ / 6);
}

} // namespace lv
