/*
 * Splits a text into lines once, sizes the label from the widest line and the line count, and
 * draws the lines downwards with a shared fade. The size must be set in the constructor, since
 * placement reads it through rect.
 */
#include "board/GameStringPopupLabel.h"

#include "board/BoardCanvas.h"
#include "board/BoardTextMetrics.h"

#include <algorithm>

namespace lv {
namespace {

// Dropping carriage returns makes "\r\n" a single break. Even empty text yields one line, so the
// height's size() - 1 cannot wrap.
std::vector<std::u16string> splitLines(const std::u16string& text) {
    std::vector<std::u16string> lines(1);
    for (char16_t c : text) {
        if (c == u'\n')
            lines.emplace_back();
        else if (c != u'\r')
            lines.back() += c;
    }
    return lines;
}

float widest(const std::vector<std::u16string>& lines, int32_t font, float scale, const BoardTextMetrics& m) {
    float w = 0.0f;
    for (const std::u16string& l : lines)
        w = std::max(w, m.width(font, l, scale));
    return w;
}

} // namespace

GameStringPopupLabel::GameStringPopupLabel(std::u16string text, int32_t font, float x, float y, float scale,
                                           const BoardTextMetrics& metrics)
    : GamePopupLabel(effect::kStringPopup, x, y, 0.0f, 0.0f, 0.0f), text_(std::move(text)),
      lines_(splitLines(text_)), font_(font), scale_(scale),
      lineStep_(metrics.lineHeight(font, scale) * kLineSpacing) {
    width_ = widest(lines_, font_, scale_, metrics);
    // The last line adds no spacing: three lines of height 20 take 20 + 2 * 23 = 66.
    height_ = metrics.lineHeight(font, scale) + lineStep_ * float(lines_.size() - 1);
}

void GameStringPopupLabel::draw(BoardCanvas& canvas) const {
    const float a = alpha(0.5f, 0.5f);
    for (size_t i = 0; i < lines_.size(); ++i)
        canvas.outlinedText(font_, lines_[i], x_, y_ + lineStep_ * float(i), scale_, a, LayerLabels);
}

} // namespace lv
