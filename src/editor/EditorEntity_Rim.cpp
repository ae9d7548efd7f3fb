/*
 * Sets the rim of the sphere under the ghost, whatever rim it had, and revert() takes it back to
 * RimNone.
 */
#include "editor/EditorEntity_Rim.h"

#include "board/Ball.h"
#include "board/BoardTypes.h"

namespace lv {

// Every value other than RimGold becomes RimSilver.
EditorEntity_Rim::EditorEntity_Rim(SceneManager& board, ToolHost& host, uint32_t rim)
    : EditorEntity(board, host), rim_(rim == RimGold ? RimGold : RimSilver) {
    ghost_.resource = art::kRims;
    ghost_.frame = rim_ == RimGold ? 0u : kColourCount;
    ghost_.layer = LayerRim;
}

bool EditorEntity_Rim::place() {
    Ball* b = board_.findBallContaining(ghost_.x, ghost_.y);
    if (!b)
        return false;
    b->setRim(rim_);
    return true;
}

void EditorEntity_Rim::revert() {
    if (Ball* b = board_.findBallContaining(ghost_.x, ghost_.y); b && b->rim() != RimNone)
        b->setRim(RimNone);
}

} // namespace lv
