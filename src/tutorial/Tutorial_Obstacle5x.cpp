/*
 * Points a hint at the first barrier of type 1 in the board's list, and finishes at once when
 * there is no board or no such barrier.
 */
#include "tutorial/Tutorial_Obstacle5x.h"

#include "board/Barrier.h"
#include "board/SceneManager.h"

namespace lv {

Tutorial_Obstacle5x::Tutorial_Obstacle5x(TutorialManager& manager)
    : Tutorial_SimpleHint(tutorial_class::Obstacle5x, manager, kEndOnChain) {}

void Tutorial_Obstacle5x::start() {
    if (board())
        for (Barrier* b : board()->barriers())
            if (b->type() == 1) {
                pointAt(u"Obstacle5Hint", HintTarget{b->x(), b->y(), b->radius(), 0.0f, 0.0f});
                return;
            }
    finish();
}

} // namespace lv
