/*
 * Freezes the sphere under the ghost; one that is frozen already is left alone but still counts as
 * placed, so no beep follows.
 */
#include "editor/EditorEntity_Freeze.h"

#include "board/Ball.h"
#include "board/BoardTypes.h"

namespace lv {

EditorEntity_Freeze::EditorEntity_Freeze(SceneManager& board, ToolHost& host) : EditorEntity(board, host) {
    ghost_.resource = art::kFreezeAppear;
    const uint32_t frames = board_.environment().art.freezeAppearFrames[0];
    // Shows the last frame; the test keeps a count of 0 from wrapping to a huge unsigned number.
    ghost_.frame = frames ? frames - 1 : 0;
    ghost_.layer = LayerObstacle;
}

bool EditorEntity_Freeze::place() {
    Ball* b = board_.findBallContaining(ghost_.x, ghost_.y);
    if (!b)
        return false;
    if (!b->frozen())
        b->freezeNow();
    return true;
}

void EditorEntity_Freeze::revert() {
    if (Ball* b = board_.findBallContaining(ghost_.x, ghost_.y))
        b->unfreeze(false);
}

} // namespace lv
