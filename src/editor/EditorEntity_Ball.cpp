/*
 * Places spheres. place() checks the board's edges and the neighbours at the ghost's position,
 * then hands the board a record with size_ and colour_. The ghost's picture is derived from the
 * same two fields, so refreshGhost() has to run after either one changes.
 */
#include "editor/EditorEntity_Ball.h"

#include "board/BoardTypes.h"
#include "editor/EditorReach.h"

#include <algorithm>

namespace lv {

EditorEntity_Ball::EditorEntity_Ball(SceneManager& board, ToolHost& host, uint32_t size, uint32_t colour)
    : EditorEntity(board, host), size_(std::min(size, 2u)), colour_(std::min(colour, kRandomColour)) {
    ghost_.layer = LayerSphere;
    refreshGhost();
}

void EditorEntity_Ball::refreshGhost() {
    if (colour_ == kRandomColour) {
        ghost_.resource = art::kRandomSphere + int32_t(size_);
        ghost_.frame = 0;
    } else {
        ghost_.resource = art::kSpheres + int32_t(size_);
        // The frames of one colour follow those of the colour before: with 30 frames each, colour
        // 2 starts at frame 60.
        ghost_.frame = colour_ * board_.environment().art.sphereFrames[size_];
    }
}

void EditorEntity_Ball::setSize(uint32_t size) {
    size_ = std::min(size, 2u);
    refreshGhost();
}

bool EditorEntity_Ball::place() {
    const float r = editorBallRadius(size_);
    const float x = ghost_.x, y = ghost_.y;
    // The whole circle must lie inside 650 by 600. Size 0 has radius 18.5, so x may run from 18.5
    // to 631.5, both ends included.
    if (x - r < 0.0f || y - r < 0.0f || x + r > 650.0f || y + r > 600.0f)
        return false;
    if (crowded(board_, x, y, r, true))
        return false;
    BallRecord rec;
    rec.x = x;
    rec.y = y;
    rec.size = size_;
    rec.colour = colour_;
    rec.rim = RimNone;
    board_.addBallForEdit(rec);
    return true;
}

void EditorEntity_Ball::revert() {
    board_.removeAt(ghost_.x, ghost_.y);
}

void EditorEntity_Ball::reset() {
    // A colour the board no longer allows: back to selecting, once this call is over.
    if (colour_ != kRandomColour && colour_ >= board_.colourCount())
        host_.requestSelectTool();
}

} // namespace lv
