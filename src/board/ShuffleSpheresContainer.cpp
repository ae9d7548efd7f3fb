/*
 * Keeps the spheres a re-deal displaced alive and drawn until new ones arrive. The constructor
 * counts the occupied slots, so it must run while the old spheres are still in them; keep() takes
 * them over afterwards. Each onBallAdded() drops one, and the last ends the effect.
 */
#include "board/ShuffleSpheresContainer.h"

#include "board/Ball.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"

namespace lv {

ShuffleSpheresContainer::ShuffleSpheresContainer(SceneManager& board)
    : GameEntity(effect::kShuffle), board_(board) {
    for (uint32_t s = 0; s < board.slotCount(); ++s)
        if (board.ball(s))
            ++waiting_;
    board.addSceneListener(this);
}

ShuffleSpheresContainer::~ShuffleSpheresContainer() {
    if (listening_)
        board_.removeSceneListener(this);
}

void ShuffleSpheresContainer::keep(std::vector<std::unique_ptr<Ball>> old) {
    old_ = std::move(old);
}

void ShuffleSpheresContainer::update(float dt) {
    for (const std::unique_ptr<Ball>& b : old_)
        if (b)
            b->update(dt);
}

void ShuffleSpheresContainer::draw(BoardCanvas& canvas) const {
    for (const std::unique_ptr<Ball>& b : old_)
        if (b)
            b->draw(canvas);
}

void ShuffleSpheresContainer::onBallAdded(Ball& ball) {
    uint32_t s = ball.slot();
    // Only a slot still holding an old sphere counts, so a second arrival there cannot lower
    // waiting_ again.
    if (s >= old_.size() || !old_[s])
        return;
    old_[s].reset();
    if (--waiting_ == 0) {
        listening_ = false;
        board_.removeSceneListener(this);
        if (manager_)
            manager_->remove(this);
    }
}

} // namespace lv
