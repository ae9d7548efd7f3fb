/*
 * Splits the text into lines once, then scrolls them as a ring: draw() moves each line up, sends
 * those past the top to the bottom and sets their alpha from their height. Each line's y mirrors
 * the position of its mesh, so both must be changed together. The mesh moves are relative, the y
 * values absolute.
 */
#include "ui/mGUICreditsText.h"

#include "graphics/Font.h"

#include <algorithm>

namespace lv {

mGUICreditsText::mGUICreditsText(GUIWindow* window, float top, int fontId, std::u16string_view text,
                                 uint32_t visibleLines)
    : mGUIWidget(window), font_(gui::font(fontId)), top_(top) {
    if (!font_)
        return;
    pitch_ = float(font_->cellHeight()) + float(font_->lineGap());
    bottomEdge_ = top + pitch_ * float(visibleLines);
    float widest = 0.0f;
    size_t start = 0;
    // The test includes the end of the text, so an empty text still gives one empty line, and a
    // closing LF adds an empty line that shows as a gap in the ring.
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        std::u16string_view line = text.substr(start, end - start);
        // Takes the CR off CR LF line ends so that it is neither drawn nor measured.
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        Line l{TextMesh(textLayer()), top + pitch_ * (float(lines_.size()) + 0.5f), 0.0f};
        l.mesh.setText(*font_, line);
        l.mesh.move(400.0f, l.y);
        widest = std::max(widest, l.mesh.width());
        lines_.push_back(std::move(l));
        start = end + 1;
    }
    for (Line& l : lines_) {
        l.alpha = alphaAt(l.y);
        l.mesh.setAlpha(l.alpha);
    }
    setBounds(int32_t(400.0f - widest * 0.5f), int32_t(top), int32_t(400.0f + widest * 0.5f),
              int32_t(bottomEdge_));
}

float mGUICreditsText::alphaAt(float y) const {
    // With top 100, bottom edge 300 and pitch 20, a line at 290 is half faded in, one at 105 half
    // faded out, and one at 300 or below invisible.
    if (y >= bottomEdge_ || y < top_)
        return 0.0f;
    if (y > bottomEdge_ - pitch_)
        return (bottomEdge_ - y) / pitch_;
    if (y < top_ + kFadeOut)
        return (y - top_) / kFadeOut;
    return 1.0f;
}

void mGUICreditsText::draw(float dt) {
    if (wait_ > 0.0f) {
        wait_ -= dt;
    } else {
        const float dy = kSpeed * dt;
        float lowest = top_;
        for (const Line& l : lines_)
            lowest = std::max(lowest, l.y);
        for (Line& l : lines_) {
            l.y -= dy;
            l.mesh.move(0.0f, -dy);
            // lowest was measured before this step, hence the dy taken off. The lower bound keeps
            // a short list from popping up in view: with bottom edge 300 and pitch 20 a line comes
            // back at 310 or lower, where its alpha is 0.
            if (l.y < top_) {
                // Round again, one pitch below the last line.
                const float to = std::max(lowest - dy, bottomEdge_ - pitch_ * 0.5f) + pitch_;
                l.mesh.move(0.0f, to - l.y);
                l.y = to;
                lowest = to;
            }
            l.alpha = alphaAt(l.y);
            l.mesh.setAlpha(l.alpha);
        }
    }
    for (const Line& l : lines_)
        l.mesh.draw();
}

} // namespace lv
