/*
 * Attaches a bonus to the sphere that contains the ghost's position, and deletes it on revert();
 * place() fails when no sphere is there or createBonus() returns nothing.
 */
#include "editor/EditorEntity_Bonus.h"

#include "board/Ball.h"
#include "board/BoardTypes.h"
#include "board/Bonus.h"

#include <algorithm>

namespace lv {

EditorEntity_Bonus::EditorEntity_Bonus(SceneManager& board, ToolHost& host, uint32_t kind)
    : EditorEntity(board, host), kind_(std::min(kind, uint32_t(BonusMagicSphere))) {
    if (kind_ == BonusMagicSphere) {
        ghost_.resource = art::kBonusSphere;
        ghost_.frame = 0;
    } else {
        ghost_.resource = art::kBonuses;
        // Each kind takes bonusFrames frames in a row: with 20 of them, kind 3 starts at frame 60.
        ghost_.frame = kind_ * board_.environment().art.bonusFrames;
    }
    ghost_.layer = LayerBonus;
}

bool EditorEntity_Bonus::place() {
    Ball* b = board_.findBallContaining(ghost_.x, ghost_.y);
    if (!b)
        return false;
    auto bonus = createBonus(*b, BallBonusTag{uint16_t(kind_), 0});
    if (!bonus)
        return false;
    b->attachBonus(std::move(bonus));
    return true;
}

void EditorEntity_Bonus::revert() {
    if (Ball* b = board_.findBallContaining(ghost_.x, ghost_.y))
        b->deleteBonus();
}

} // namespace lv
