/*
 * Draws figures pixel by pixel; all of them end in plot, which moves screen coordinates to the
 * canvas, clips, grows the ink box and applies the raster operation. A frame starts with begin,
 * which resets pixels, texts and drawing state, and takeChanged then compares the result with the
 * copy kept from the last reported frame. Texts are only collected, in a list whose valid part is
 * given by textCount_.
 */
#include "editor/EditorCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lv {

namespace {

// Full alpha marks a pixel as drawn; plot treats alpha 0 as nothing there yet.
constexpr uint32_t kOpaque = 0xFF000000u;

} // namespace

// Negative sizes become 0. The buffers are sized from the clamped members, which works because
// width_ and height_ are declared before pixels_, and pixels_ before shown_.
EditorCanvas::EditorCanvas(int left, int top, int width, int height, bool transparent)
    : left_(left), top_(top), width_(std::max(0, width)), height_(std::max(0, height)),
      transparent_(transparent), pixels_(size_t(width_) * size_t(height_), 0), shown_(pixels_.size(), 0) {}

bool EditorCanvas::inkBounds(int& left, int& top, int& right, int& bottom) const {
    if (inkRight_ <= inkLeft_ || inkBottom_ <= inkTop_)
        return false;
    left = inkLeft_;
    top = inkTop_;
    right = inkRight_;
    bottom = inkBottom_;
    return true;
}

void EditorCanvas::begin(uint32_t clearColour) {
    // The clear colour's own top byte is dropped, so 0xE0E0E0 is stored as 0xFFE0E0E0.
    std::fill(pixels_.begin(), pixels_.end(), transparent_ ? 0u : (kOpaque | (clearColour & 0xFFFFFFu)));
    inkLeft_ = inkTop_ = 0;
    // An opaque canvas counts as inked all over from the start, a transparent one as empty.
    inkRight_ = transparent_ ? 0 : width_;
    inkBottom_ = transparent_ ? 0 : height_;
    // Only the count is reset; the entries and their string memory stay for the next frame.
    textCount_ = 0;
    state_ = State();
    saved_.clear();
    penX_ = penY_ = 0;
}

bool EditorCanvas::takeChanged() {
    // The cheap tests run first, and texts are compared only while everything before them matched.
    bool same = everShown_ && textCount_ == shownTextCount_ &&
                std::memcmp(pixels_.data(), shown_.data(), pixels_.size() * sizeof(uint32_t)) == 0;
    for (size_t i = 0; same && i < textCount_; ++i)
        same = texts_[i] == shownTexts_[i];
    if (same)
        return false;
    everShown_ = true;
    std::memcpy(shown_.data(), pixels_.data(), pixels_.size() * sizeof(uint32_t));
    if (shownTexts_.size() < textCount_)
        shownTexts_.resize(textCount_);
    // Assigning into existing entries reuses their strings; shownTexts_ grows but does not shrink,
    // so shownTextCount_ has to say how many are valid.
    for (size_t i = 0; i < textCount_; ++i) {
        shownTexts_[i].x = texts_[i].x;
        shownTexts_[i].y = texts_[i].y;
        shownTexts_[i].text.assign(texts_[i].text);
    }
    shownTextCount_ = textCount_;
    return true;
}

// Saves pen, brush, raster operation and the two colours, but not the line position penX_, penY_.
void EditorCanvas::save() {
    saved_.push_back(state_);
}

void EditorCanvas::restore() {
    // A restore without a matching save leaves the state unchanged.
    if (saved_.empty())
        return;
    state_ = saved_.back();
    saved_.pop_back();
}

uint32_t EditorCanvas::pixel(int x, int y) const {
    x -= left_;
    y -= top_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void EditorCanvas::plot(int x, int y, uint32_t colour, bool withRop) {
    x -= left_;
    y -= top_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    uint32_t& p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    // An empty box first collapses onto the new pixel, or its old zeros would stay inside. A first
    // pixel at x = 5 gives 5 to 5, then 5 to 6 below. The box grows even when the raster operation
    // leaves the pixel as it was.
    if (inkRight_ <= inkLeft_) {
        inkLeft_ = inkRight_ = x;
        inkTop_ = inkBottom_ = y;
    }
    inkLeft_ = std::min(inkLeft_, x);
    inkTop_ = std::min(inkTop_, y);
    inkRight_ = std::max(inkRight_, x + 1);
    inkBottom_ = std::max(inkBottom_, y + 1);
    colour &= 0xFFFFFFu;
    if (!withRop || state_.rop == CanvasRop::Copy) {
        p = kOpaque | colour;
        return;
    }
    if ((p & kOpaque) == 0) {
        // Over nothing, only a result that does not depend on what lies below is known:
        // masking with black and merging with white.
        if (state_.rop == CanvasRop::MaskPen && colour == 0)
            p = kOpaque;
        else if (state_.rop == CanvasRop::MergePen && colour == 0xFFFFFFu)
            p = kOpaque | 0xFFFFFFu;
        return;
    }
    // Masking is an AND that keeps the alpha, merging an OR. With 0xFF336699 below and 0x00FF00 on
    // top, masking gives 0xFF006600 and merging 0xFF33FF99.
    p = state_.rop == CanvasRop::MaskPen ? (p & (kOpaque | colour)) : (p | colour);
}

void EditorCanvas::plotBrush(int x, int y, const CanvasBrush& brush, bool withRop) {
    switch (brush.kind) {
    case CanvasBrush::Kind::Null:
        return;
    case CanvasBrush::Kind::Solid:
        plot(x, y, brush.colour, withRop);
        return;
    case CanvasBrush::Kind::Pattern: {
        // The pattern is tied to screen coordinates, not to the figure, so neighbouring figures
        // line up. In a row of 0xAA, x = 0 reads bit 7, a 1, and takes the background colour; x =
        // 1 takes the text colour.
        const bool bit = (brush.pattern[y & 7] >> (7 - (x & 7))) & 1;
        plot(x, y, bit ? state_.backgroundColour : state_.textColour, withRop);
        return;
    }
    }
}

void EditorCanvas::plotPen(int x, int y) {
    if (!state_.pen.visible)
        return;
    // A wide pen is centred on the outline.
    const int w = std::max(1, state_.pen.width);
    // Width 3 covers -1 to 1; width 2 covers 0 to 1, its extra pixel going right and down.
    // Neighbouring stamps overlap, which does no harm, as repeating the same copy, AND or OR gives
    // the same value.
    const int from = -(w - 1) / 2;
    for (int dy = from; dy < from + w; ++dy)
        for (int dx = from; dx < from + w; ++dx)
            plot(x + dx, y + dy, state_.pen.colour, true);
}

void EditorCanvas::fillRect(int left, int top, int right, int bottom, const CanvasBrush& brush) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            plotBrush(x, y, brush, false);
}

void EditorCanvas::frameRect(int left, int top, int right, int bottom, const CanvasBrush& brush) {
    if (right <= left || bottom <= top)
        return;
    for (int x = left; x < right; ++x) {
        plotBrush(x, top, brush, false);
        plotBrush(x, bottom - 1, brush, false);
    }
    // The sides skip the first and last row, which the loop above has drawn.
    for (int y = top + 1; y < bottom - 1; ++y) {
        plotBrush(left, y, brush, false);
        plotBrush(right - 1, y, brush, false);
    }
}

void EditorCanvas::ellipse(int left, int top, int right, int bottom) {
    // Without a pen the interior is one pixel smaller on the right and at the bottom.
    if (!state_.pen.visible) {
        --right;
        --bottom;
    }
    if (right - left < 1 || bottom - top < 1)
        return;
    // Centres are in pixel positions, hence the -1: a box from 0 to 11 has its centre on pixel 5.
    const double cx = (left + right - 1) / 2.0;
    const double cy = (top + bottom - 1) / 2.0;
    const double ax = (right - left) / 2.0;
    const double ay = (bottom - top) / 2.0;
    const bool pen = state_.pen.visible;
    const double w = pen ? double(std::max(1, state_.pen.width)) : 0.0;
    // The pen covers the pixels inside the outline grown by half its width and not
    // inside it shrunk by half; the brush fills what lies inside the shrunk one.
    const double outerGrow = pen ? w / 2.0 - 0.5 : -0.5;
    // In an 11 x 11 box at 0 with a 1-pixel pen, the middle row has an outer half-width of 5.5,
    // pixels 0 to 10, and an inner one of 4.5, pixels 1 to 9. The pen thus gets 0 and 10, the
    // brush the rest.
    const double innerGrow = pen ? -w / 2.0 - 0.5 : -0.5;
    // The pixel span [from, to] of row y inside the outline grown by g; false when none.
    auto span = [&](double g, int y, int& from, int& to) {
        const double a = ax + g, b = ay + g;
        // An outline shrunk to nothing has no span, and the division by b below needs b above
        // zero.
        if (a <= 0.0 || b <= 0.0)
            return false;
        const double dy = y - cy;
        const double t = 1.0 - (dy * dy) / (b * b);
        if (t < 0.0)
            return false;
        const double half = a * std::sqrt(t);
        from = int(std::ceil(cx - half));
        to = int(std::floor(cx + half));
        return from <= to;
    };
    // A wide pen reaches beyond the box, so extra rows are tried; span rejects those that hold
    // nothing.
    const int extra = int(w) + 1;
    for (int y = top - extra; y < bottom + extra; ++y) {
        if (y < top_ || y >= top_ + height_)
            continue;
        int of = 0, ot = -1, inf = 0, intt = -1;
        const bool hasOuter = span(outerGrow, y, of, ot);
        const bool hasInner = span(innerGrow, y, inf, intt);
        if (hasInner && state_.brush.kind != CanvasBrush::Kind::Null)
            for (int x = std::max(inf, left_); x <= std::min(intt, left_ + width_ - 1); ++x)
                plotBrush(x, y, state_.brush, true);
        if (!pen || !hasOuter)
            continue;
        for (int x = std::max(of, left_); x <= std::min(ot, left_ + width_ - 1); ++x) {
            if (hasInner && x >= inf && x <= intt) {
                // Jumps over the part that belongs to the brush; the loop's own step then goes on
                // to the right-hand arc.
                x = intt;
                continue;
            }
            plot(x, y, state_.pen.colour, true);
        }
    }
}

void EditorCanvas::roundRect(int left, int top, int right, int bottom) {
    if (right - left < 3 || bottom - top < 3)
        return;
    // The last column and row belong to the outline. From 0 to 10, r is 9, the top edge runs from
    // 2 to 7, and the pixels at (1, 1) and (8, 1) lead over to the sides.
    const int r = right - 1, b = bottom - 1;
    for (int y = top + 1; y < b; ++y)
        for (int x = left + 1; x < r; ++x)
            plotBrush(x, y, state_.brush, true);
    if (!state_.pen.visible)
        return;
    // The 5 x 5 corner ellipse leaves the corner pixel out and rounds it by one step.
    for (int x = left + 2; x <= r - 2; ++x) {
        plotPen(x, top);
        plotPen(x, b);
    }
    for (int y = top + 2; y <= b - 2; ++y) {
        plotPen(left, y);
        plotPen(r, y);
    }
    plotPen(left + 1, top + 1);
    plotPen(r - 1, top + 1);
    plotPen(left + 1, b - 1);
    plotPen(r - 1, b - 1);
}

void EditorCanvas::polygon(const int (*points)[2], int count) {
    if (count < 3)
        return;
    int minY = points[0][1], maxY = points[0][1];
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, points[i][1]);
        maxY = std::max(maxY, points[i][1]);
    }
    // Even-odd rule, sampled at pixel centres.
    double xs[64];
    for (int y = minY; y <= maxY; ++y) {
        const double sy = y + 0.5;
        int n = 0;
        for (int i = 0; i < count && n < 64; ++i) {
            const int* a = points[i];
            const int* c = points[(i + 1) % count];
            // An edge counts only if its ends lie on different sides of the sample row. That drops
            // horizontal edges, so the division below cannot be by zero.
            if ((a[1] <= sy) == (c[1] <= sy))
                continue;
            xs[n++] = a[0] + (sy - a[1]) * double(c[0] - a[0]) / double(c[1] - a[1]);
        }
        // Once sorted, the crossings pair up as entry and exit.
        std::sort(xs, xs + n);
        for (int k = 0; k + 1 < n; k += 2)
            for (int x = int(std::ceil(xs[k] - 0.5)); x + 0.5 < xs[k + 1]; ++x)
                plotBrush(x, y, state_.brush, true);
    }
    // Each line omits its end point, which the next one draws as its start, so the outline closes.
    for (int i = 0; i < count; ++i)
        line(points[i][0], points[i][1], points[(i + 1) % count][0], points[(i + 1) % count][1]);
}

void EditorCanvas::moveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void EditorCanvas::lineTo(int x, int y) {
    line(penX_, penY_, x, y);
    penX_ = x;
    penY_ = y;
}

void EditorCanvas::line(int x0, int y0, int x1, int y1) {
    if (!state_.pen.visible)
        return;
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's method: err tracks the distance from the true line, with dy kept negative. From
    // (0, 0) to (3, 1) it plots (0, 0), (1, 0) and (2, 1), then stops at the end point without
    // drawing it. Equal ends draw nothing.
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        plotPen(x0, y0);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void EditorCanvas::text(int x, int y, std::u16string_view s) {
    if (s.empty())
        return;
    // A new entry is made only when this frame needs more texts than the list has held before.
    if (textCount_ == texts_.size())
        texts_.emplace_back();
    CanvasText& t = texts_[textCount_++];
    t.x = x;
    t.y = y;
    t.text.assign(s);
}

} // namespace lv
