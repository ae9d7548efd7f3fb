/*
 * Demonstrates a move by running a drawn cursor along a chain found on the current board, with a
 * hint window kept clear of it. update waits until no slot is empty, then begin finds a move,
 * places the window and starts the cursor; later updates advance the cursor. shown_ holds copies
 * of the sphere positions and doubles as the sign that the demonstration has begun. A completed
 * chain ends the lesson, as does failing to find a move or a place for the window.
 */
#include "tutorial/Tutorial_DragNDrop.h"

#include "board/Ball.h"
#include "board/BoardArt.h"
#include "board/BoardCanvas.h"
#include "board/BoardTypes.h"
#include "board/MoveFinder.h"
#include "board/SceneManager.h"
#include "platform/Log.h"
#include "tutorial/HintLayout.h"
#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {

// x and y are the rectangle's centre, w and h its half sizes. The clamp finds the rectangle's
// point nearest to the circle's centre. Touching is not meeting: with radius 10 and that point 10
// away, 100 < 100 is false.
bool circleMeetsRect(float cx, float cy, float r, float x, float y, float w, float h) {
    const float nx = std::clamp(cx, x - w, x + w), ny = std::clamp(cy, y - h, y + h);
    return (nx - cx) * (nx - cx) + (ny - cy) * (ny - cy) < r * r;
}

bool clearOf(const std::vector<ShownSphere>& spheres, float x, float y, float w, float h) {
    for (size_t i = 0; i < spheres.size(); ++i) {
        const ShownSphere& s = spheres[i];
        if (circleMeetsRect(s.x, s.y, ballRadius(s.size) + kHintGap, x, y, w, h))
            return false;
        if (i == 0)
            continue;
        // The line to the previous sphere, as a row of small circles.
        const ShownSphere& p = spheres[i - 1];
        const float len = std::hypot(s.x - p.x, s.y - p.y);
        for (float t = 0.0f; t <= len; t += 8.0f) {
            // Two spheres at the same place give length 0; the loop still runs once, and k stays 0
            // instead of dividing by zero.
            const float k = len > 0.0f ? t / len : 0.0f;
            if (circleMeetsRect(p.x + (s.x - p.x) * k, p.y + (s.y - p.y) * k, kHintGap, x, y, w, h))
                return false;
        }
    }
    return true;
}

} // namespace

// Tries centres on a grid of 10 units and keeps the clear one nearest the spheres' mean position;
// on a tie the first found stays, the higher one or, in the same row, the one further left. w and
// h are half sizes. x and y are written only on success.
bool findClearWindowCentre(const std::vector<ShownSphere>& spheres, float w, float h, float& x, float& y) {
    float mx = 0.0f, my = 0.0f;
    for (const ShownSphere& s : spheres) {
        mx += s.x;
        my += s.y;
    }
    if (!spheres.empty()) {
        mx /= float(spheres.size());
        my /= float(spheres.size());
    }
    // The board first, so the window does not cover the panel; then the whole screen.
    for (float right : {float(kBoardWidth), kHintScreenWidth}) {
        bool found = false;
        float best = 0.0f;
        for (float cy = h + kHintGap; cy <= kHintScreenHeight - h - kHintGap; cy += 10.0f)
            for (float cx = w + kHintGap; cx <= right - w - kHintGap; cx += 10.0f) {
                if (!clearOf(spheres, cx, cy, w, h))
                    continue;
                const float d = (cx - mx) * (cx - mx) + (cy - my) * (cy - my);
                if (!found || d < best) {
                    found = true;
                    best = d;
                    x = cx;
                    y = cy;
                }
            }
        if (found)
            return true;
    }
    return false;
}

void drawShownChain(BoardCanvas& canvas, const std::vector<ShownSphere>& spheres, float alpha) {
    for (size_t i = 1; i < spheres.size(); ++i)
        canvas.line(art::kLineVariant, spheres[i - 1].x, spheres[i - 1].y, spheres[i].x, spheres[i].y, alpha,
                    LayerLines);
    for (const ShownSphere& s : spheres) {
        BoardSprite mark;
        // Sizes above 2 share the picture of size 2.
        mark.resource = art::kActive + int32_t(std::min(s.size, 2u));
        mark.x = s.x;
        mark.y = s.y;
        mark.alpha = alpha;
        mark.layer = LayerHighlight;
        canvas.sprite(mark);
    }
}

Tutorial_DragNDrop::Tutorial_DragNDrop(TutorialManager& manager)
    : Tutorial(tutorial_class::DragNDrop, manager), window_(manager.view()) {}

Tutorial_DragNDrop::~Tutorial_DragNDrop() {
    window_.hide();
    if (!shown_.empty())
        manager().view().hideCursor();
}

bool Tutorial_DragNDrop::allSpheresIn() const {
    if (!board() || board()->slotCount() == 0)
        return false;
    for (Ball* b : board()->slots())
        if (!b)
            return false;
    return true;
}

// Needs a board, which update ensures through allSpheresIn. shown_ is filled after both searches
// succeed, so a failure leaves nothing to draw and no cursor for the destructor to hide.
void Tutorial_DragNDrop::begin() {
    std::vector<ChainLink> move;
    if (!moves::findRandomMove(move, *board(), kMoveLength)) {
        logLine(u"Tutorial_DragNDrop - failed to find a chain");
        finish();
        return;
    }
    std::vector<ShownSphere> spheres;
    std::vector<float> path;
    for (const ChainLink& l : move) {
        spheres.push_back(ShownSphere{l.ball->x(), l.ball->y(), l.ball->size()});
        path.push_back(l.ball->x());
        path.push_back(l.ball->y());
    }
    const std::u16string text = HintWindow::textOf(u"DragHint");
    float w, h, x, y;
    manager().view().windowHalfSize(chooseWindow(text), w, h);
    if (!findClearWindowCentre(spheres, w, h, x, y)) {
        logLine(u"Tutorial_DragNDrop - can not find position to place the hint window");
        finish();
        return;
    }
    shown_ = std::move(spheres);
    window_.centreOn(u"DragHint", x, y);
    cursor_.setPoints(std::move(path));
    manager().view().showCursor(cursor_.x(), cursor_.y());
}

// Any completed chain counts, not just the one demonstrated, even if the demonstration is still
// waiting to begin.
void Tutorial_DragNDrop::onChainCompleted(const std::vector<ChainLink>&) {
    finish();
}

bool Tutorial_DragNDrop::update(float dt) {
    if (done())
        return false;
    // The demonstration waits for the board to be whole again after the last lesson.
    if (shown_.empty()) {
        if (allSpheresIn())
            begin();
        // begin may have finished the lesson, so done is asked again.
        return !done();
    }
    cursor_.update(dt);
    manager().view().showCursor(cursor_.x(), cursor_.y());
    return true;
}

void Tutorial_DragNDrop::draw(BoardCanvas& canvas) const {
    drawShownChain(canvas, shown_, kMarkAlpha);
}

} // namespace lv
