/*
 * Holds what the placing tools share. Pointer moves carry the ghost along, and a release that
 * follows a press calls the derived class's place() at the ghost's position; a false result makes
 * the host beep. crowded() is the distance test a derived class can run before it adds an item.
 */
#include "editor/EditorEntity.h"

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/BoardCanvas.h"
#include "board/InvBarrier.h"
#include "editor/EditorReach.h"

namespace lv {

namespace {

float dist2(float ax, float ay, float bx, float by) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

} // namespace

bool EditorEntity::crowded(const SceneManager& board, float x, float y, float r, bool checkObstacles) {
    for (const Ball* b : board.slots()) {
        if (!b)
            continue;
        // Compares squares, so no root is needed. The test is a strict less-than, so circles that
        // just touch are not crowded.
        const float d = r + b->radius();
        if (dist2(x, y, b->x(), b->y()) < d * d)
            return true;
    }
    if (!checkObstacles)
        return false;
    const float d = r + kObstacleReach;
    for (const Barrier* b : board.barriers())
        if (dist2(x, y, b->x(), b->y()) < d * d)
            return true;
    for (const InvBarrier* b : board.invBarriers())
        if (dist2(x, y, b->x(), b->y()) < d * d)
            return true;
    return false;
}

void EditorEntity::onLButtonUp(int, int) {
    // A release without a press places nothing, and clearing pressed_ afterwards limits each press
    // to one placement.
    if (pressed_ && !place())
        host_.beep();
    pressed_ = false;
}

void EditorEntity::onMouseMove(int x, int y) {
    ghost_.x = float(x);
    ghost_.y = float(y);
}

void EditorEntity::attach(Point2 position) {
    ghost_.x = position.x;
    ghost_.y = position.y;
}

void EditorEntity::drawSprites(BoardCanvas& canvas) {
    canvas.sprite(ghost_);
}

} // namespace lv
