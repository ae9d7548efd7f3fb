#include "board/ShuffleSpheresContainer.h"

#include "board/Ball.h"
#include "board/GameEntityManager.h"
#include "board/SceneManager.h"

namespace lv {

ShuffleSpheresContainer::ShuffleSpheresContainer(SceneManager& board)
    : GameEntity(effect::kShuffle), board_(board), old_(board.slotCount(), nullptr) {
    for (uint32_t s = 0; s < board.slotCount(); ++s) {
        old_[s] = board.ball(s);
        if (old_[s])
            ++waiting_;
    }
    board.addSceneListener(this);
}

ShuffleSpheresContainer::~ShuffleSpheresContainer() {
    if (listening_)
        board_.removeSceneListener(this);
    for (Ball* b : old_)
        delete b;
}

void ShuffleSpheresContainer::update(float dt) {
    for (Ball* b : old_)
        if (b)
            b->update(dt);
}

void ShuffleSpheresContainer::draw(BoardCanvas& canvas) const {
    for (const Ball* b : old_)
        if (b)
            b->draw(canvas);
}

void ShuffleSpheresContainer::onBallAdded(Ball& ball) {
    uint32_t s = ball.slot();
    if (s >= old_.size() || !old_[s])
        return;
    delete old_[s];
    old_[s] = nullptr;
    if (--waiting_ == 0) {
        listening_ = false;
        board_.removeSceneListener(this);
        if (manager_)
            manager_->remove(this);
    }
}

} // namespace lv
