/*
 * Points at the first inverse barrier on the board until a chain ends the hint.
 */
#include "tutorial/Tutorial_InvObstacle.h"

#include "board/InvBarrier.h"
#include "board/SceneManager.h"

namespace lv {

Tutorial_InvObstacle::Tutorial_InvObstacle(TutorialManager& manager)
    : Tutorial_SimpleHint(tutorial_class::InvObstacle, manager, kEndOnChain) {}

void Tutorial_InvObstacle::start() {
    // front() needs a non-empty list; without a board or barrier the hint finishes unseen.
    if (board() && !board()->invBarriers().empty()) {
        const InvBarrier* b = board()->invBarriers().front();
        pointAt(u"InvObstacleHint", HintTarget{b->x(), b->y(), b->radius(), 0.0f, 0.0f});
        return;
    }
    finish();
}

} // namespace lv
