/*
 * Counts a delay down, then tells the host once that the level is over and has itself removed.
 */
#include "board/LevelEnder.h"

#include "board/BoardHost.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"

namespace lv {

LevelEnder::LevelEnder(SceneManager& board, float delay)
    : GameEntity(effect::kLevelEnder), board_(board), delay_(delay) {}

void LevelEnder::update(float dt) {
    if (done_)
        return;
    delay_ -= dt;
    if (delay_ > 0.0f)
        return;
    // Set before the host is called, so a nested or later update cannot report again.
    done_ = true;
    if (BoardHost* host = board_.environment().host)
        host->onLevelOver();
    if (manager_)
        manager_->remove(this);
}

} // namespace lv
