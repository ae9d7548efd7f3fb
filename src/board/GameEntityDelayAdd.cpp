/*
 * Counts the delay down in its own update, then hands the wrapped effect to the manager and
 * removes itself.
 */
#include "board/GameEntityDelayAdd.h"

#include "board/GameEntityManager.h"

namespace lv {

GameEntityDelayAdd::GameEntityDelayAdd(std::unique_ptr<GameEntity> wrapped, float delay)
    : GameEntity(effect::kShort), wrapped_(std::move(wrapped)), delay_(delay) {}

void GameEntityDelayAdd::update(float dt) {
    if (!wrapped_)
        return;
    delay_ -= dt;
    if (delay_ > 0.0f || !manager_)
        return;
    // Both calls only queue, so this object outlives its own update.
    manager_->add(std::move(wrapped_));
    manager_->remove(this);
}

} // namespace lv
