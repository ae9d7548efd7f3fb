/*
 * Shows the player a sample chain: picks a random move on the full board, finds a place for the
 * hint window clear of it and runs a drawn cursor along it. update() drives the lesson and shown_
 * holds its state. While shown_ is empty, update() waits for full slots and then calls begin();
 * once it is filled, update() moves the cursor and draw() marks the chain. A shuffle empties
 * shown_, so the search runs again later. A completed chain ends the lesson, as does a search that
 * finds no move or no room for the window.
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

// w and h are half sizes. The circle's centre is clamped to the rectangle to get the nearest
// point, and merely touching does not count. With half sizes 10 and 5 at (0, 0), a circle at (13,
// 9) of radius 5 has nearest point (10, 5) and squared distance 25, which is not below 25, so they
// do not meet.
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
        // A length of 20 is tested at 0, 8 and 16; the sphere at the far end has had its own test
        // above. Two spheres at one point give length 0, and k then stays 0 rather than dividing
        // by zero.
        const float len = std::hypot(s.x - p.x, s.y - p.y);
        for (float t = 0.0f; t <= len; t += 8.0f) {
            const float k = len > 0.0f ? t / len : 0.0f;
            if (circleMeetsRect(p.x + (s.x - p.x) * k, p.y + (s.y - p.y) * k, kHintGap, x, y, w, h))
                return false;
        }
    }
    return true;
}

} // namespace

// x and y are written only when a place is found; on false they keep the caller's values.
bool findClearWindowCentre(const std::vector<ShownSphere>& spheres, const std::vector<ShownSphere>& others,
                           float w, float h, float& x, float& y) {
    float mx = 0.0f, my = 0.0f;
    for (const ShownSphere& s : spheres) {
        mx += s.x;
        my += s.y;
    }
    if (!spheres.empty()) {
        mx /= float(spheres.size());
        my /= float(spheres.size());
    }
    HintScene scene;
    for (const ShownSphere& o : others)
        scene.spheres.push_back(HintCircle{o.x, o.y, ballRadius(o.size)});
    // The board first, so the window does not cover the panel; then the whole screen.
    for (float right : {float(kBoardWidth), kHintScreenWidth}) {
        bool found = false;
        float best = 0.0f;
        float bestCovered = 0.0f;
        // Starting at the half size plus the gap keeps the whole window inside the area. A window
        // too big for it gets no pass at all.
        for (float cy = h + kHintGap; cy <= kHintScreenHeight - h - kHintGap; cy += 10.0f)
            for (float cx = w + kHintGap; cx <= right - w - kHintGap; cx += 10.0f) {
                if (!clearOf(spheres, cx, cy, w, h))
                    continue;
                // Least of the other spheres hidden first, then nearest to the chain.
                const float covered = hintCoverCost(cx, cy, w, h, scene);
                const float d = (cx - mx) * (cx - mx) + (cy - my) * (cy - my);
                // Costs less than 0.5 apart count as equal and distance decides: against a best of
                // 3.0, a nearer place at 3.2 wins but one at 3.6 loses.
                const bool same = std::abs(covered - bestCovered) < 0.5f;
                if (!found || (!same && covered < bestCovered) || (same && d < best)) {
                    found = true;
                    best = d;
                    bestCovered = covered;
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
        // Sizes above 2 share the mark of size 2.
        mark.resource = art::kActive + int32_t(std::min(s.size, 2u));
        mark.x = s.x;
        mark.y = s.y;
        mark.alpha = alpha;
        mark.layer = LayerHighlight;
        canvas.sprite(mark);
    }
}

Tutorial_DragNDrop::Tutorial_DragNDrop(TutorialManager& manager)
    : Tutorial(tutorial_class::DragNDrop, manager), window_(manager.view(), manager.services()) {}

// The cursor is on view only while shown_ is filled, so only then is it hidden.
Tutorial_DragNDrop::~Tutorial_DragNDrop() {
    window_.hide();
    if (!shown_.empty())
        manager().view().hideCursor();
}

// A null slot is a sphere still to come. A board without slots counts as not ready, so begin()
// does not run on it.
bool Tutorial_DragNDrop::allSpheresIn() const {
    if (!board() || board()->slotCount() == 0)
        return false;
    for (Ball* b : board()->slots())
        if (!b)
            return false;
    return true;
}

// Relies on update() having found a board through allSpheresIn(). The window is measured first
// because the search for a place needs its half size.
void Tutorial_DragNDrop::begin() {
    const std::u16string text = window_.textOf(u"DragHint");
    float w, h, x = 0.0f, y = 0.0f;
    manager().view().windowHalfSize(chooseWindow(text), w, h);
    // Each search starts from another random sphere; a chain that leaves the window no
    // room is passed over for the next, so the lesson is not lost to one bad draw.
    std::vector<ShownSphere> others;
    for (const Ball* b : board()->slots())
        if (b)
            others.push_back(ShownSphere{b->x(), b->y(), b->size()});
    std::vector<ChainLink> move;
    std::vector<ShownSphere> spheres;
    bool found = false, placed = false;
    for (uint32_t attempt = 0; attempt < kMoveAttempts && !placed; ++attempt) {
        move.clear();
        // Without a move there is no point in trying again. found stays true if an earlier attempt
        // had one, so the log tells a missing chain from a missing place.
        if (!moves::findRandomMove(move, *board(), kMoveLength))
            break;
        found = true;
        spheres.clear();
        for (const ChainLink& l : move)
            spheres.push_back(ShownSphere{l.ball->x(), l.ball->y(), l.ball->size()});
        placed = findClearWindowCentre(spheres, others, w, h, x, y);
    }
    if (!found) {
        logLine(u"Tutorial_DragNDrop - failed to find a chain");
        finish();
        return;
    }
    if (!placed) {
        logLine(u"Tutorial_DragNDrop - can not find position to place the hint window");
        finish();
        return;
    }
    std::vector<float> path;
    for (const ShownSphere& s : spheres) {
        path.push_back(s.x);
        path.push_back(s.y);
    }
    // The path was copied out before this move empties spheres. From here on update() runs the
    // cursor instead of searching.
    shown_ = std::move(spheres);
    window_.centreOn(u"DragHint", x, y);
    cursor_.setPoints(std::move(path));
    manager().view().showCursor(cursor_.x(), cursor_.y());
}

void Tutorial_DragNDrop::onBoardShuffled() {
    if (shown_.empty())
        return;
    shown_.clear();
    window_.hide();
    manager().view().hideCursor();
}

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
        // begin() may have finished the lesson, so done() is read again.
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
