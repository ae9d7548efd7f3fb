#include "tutorial/Tutorial_SphereHint.h"
#include "tutorial/TutorialManager.h"

#include "board/Ball.h"
#include "board/SceneManager.h"

namespace lv {

void Tutorial_SphereHint::start() {
    choose();
}

bool Tutorial_SphereHint::update(float dt) {
    if (!done() && !window().shown())
        choose();
    return Tutorial_SimpleHint::update(dt);
}

void Tutorial_SphereHint::choose() {
    if (!board())
        return;
    // While spheres are still being dealt the choice waits for the whole board.
    for (Ball* b : board()->slots())
        if (!b)
            return;
    // Of the spheres it could point at, the one whose window hides least of the play
    // (the first in slot order on a tie).
    const std::u16string text = window().textOf(key_);
    const Ball* best = nullptr;
    float bestCost = 0.0f;
    for (Ball* b : board()->slots())
        if (b && wants(*b)) {
            const float cost = window().placementCost(text, ballTarget(manager().settings(), *b));
            if (!best || cost < bestCost) {
                best = b;
                bestCost = cost;
            }
        }
    if (best)
        pointAtBall(key_, *best);
}

} // namespace lv
