/*
 * Counts a delay down, then in a single update explodes and removes those obstacles of the group
 * that are still on the board, and finally takes itself out of its manager.
 */
#include "board/BarriersGroupDelayedExplode.h"

#include "board/Barrier.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"

namespace lv {

BarriersGroupDelayedExplode::BarriersGroupDelayedExplode(SceneManager& board, std::vector<Barrier*> group,
                                                         float delay)
    : GameEntity(effect::kShort), board_(board), group_(std::move(group)), delay_(delay) {}

void BarriersGroupDelayedExplode::update(float dt) {
    delay_ -= dt;
    if (delay_ > 0.0f)
        return;
    for (Barrier* b : group_) {
        // The obstacle may already have left the board (a last chain's wave).
        bool present = false;
        for (Barrier* on : board_.barriers())
            present = present || on == b;
        if (!present)
            continue;
        board_.effects().barrierExploded(*b);
        board_.removeItem(b);
    }
    group_.clear();
    // Removal comes last because the manager may destroy this object, so no member is touched
    // afterwards.
    if (manager_)
        manager_->remove(this);
}

} // namespace lv
