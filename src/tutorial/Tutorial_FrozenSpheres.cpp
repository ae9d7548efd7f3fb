#include "tutorial/Tutorial_FrozenSpheres.h"

#include "board/Ball.h"
#include "board/SceneManager.h"
#include "tutorial/TutorialManager.h"

namespace lv {

Tutorial_FrozenSpheres::Tutorial_FrozenSpheres(TutorialManager& manager, bool fromStart)
    : Tutorial_SimpleHint(fromStart ? tutorial_class::FrozenSpheres : tutorial_class::GradualFrozenSpheres,
                          manager, kEndOnChain),
      fromStart_(fromStart) {}

// Points at the first sphere whose freeze has completed. A sphere of the right kind
// still freezing is waited for; with none at all the tutorial ends and may be asked
// for again.
bool Tutorial_FrozenSpheres::look() {
    if (!board())
        return false;
    bool freezing = false;
    for (Ball* b : board()->slots()) {
        if (!b || !b->frozen() || b->bornFrozen() != fromStart_)
            continue;
        if (b->isFullyFrozen()) {
            pointAtBall(fromStart_ ? u"FrozenSpheresHint" : u"GradualFreeze", *b);
            return true;
        }
        freezing = true;
    }
    if (!freezing) {
        TutorialFlags& f = manager().flags();
        (fromStart_ ? f.frozenAsked : f.gradualAsked) = false;
        finish();
    }
    return false;
}

void Tutorial_FrozenSpheres::start() {
    look();
}

bool Tutorial_FrozenSpheres::update(float dt) {
    if (!done() && !window().shown())
        look();
    return Tutorial_SimpleHint::update(dt);
}

} // namespace lv
