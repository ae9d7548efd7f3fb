/*
 * Places obstacles: kind_ picks both the ghost's picture and the board call, and this tool's own
 * distance test looks at spheres alone.
 */
#include "editor/EditorEntity_Barrier.h"

#include "board/BoardTypes.h"
#include "editor/EditorReach.h"

#include <algorithm>

namespace lv {

EditorEntity_Barrier::EditorEntity_Barrier(SceneManager& board, ToolHost& host, uint32_t kind)
    : EditorEntity(board, host), kind_(std::min(kind, 2u)) {
    // Pictures and kinds are numbered differently: kind 0 shows kObstacle1, kind 1 kObstacle2 and
    // kind 2 kObstacle0.
    ghost_.resource = kind_ == 0 ? art::kObstacle1 : kind_ == 1 ? art::kObstacle2 : art::kObstacle0;
    ghost_.frame = 0;
    ghost_.layer = LayerSphere;
}

bool EditorEntity_Barrier::place() {
    if (crowded(board_, ghost_.x, ghost_.y, kObstacleReach, false))
        return false;
    if (kind_ == 2)
        board_.addInvBarrier(ghost_.x, ghost_.y);
    else
        board_.addBarrier(kind_, ghost_.x, ghost_.y);
    return true;
}

void EditorEntity_Barrier::revert() {
    board_.removeAt(ghost_.x, ghost_.y);
}

} // namespace lv
