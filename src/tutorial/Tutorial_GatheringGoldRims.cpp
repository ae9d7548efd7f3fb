/*
 * Hints at a gold-rimmed sphere and passes no end flags, since onChainCompleted() itself decides
 * when to finish.
 */
#include "tutorial/Tutorial_GatheringGoldRims.h"

#include "board/Ball.h"
#include "board/LevelRecord.h"

namespace lv {

Tutorial_GatheringGoldRims::Tutorial_GatheringGoldRims(TutorialManager& manager)
    : Tutorial_SphereHint(tutorial_class::GatheringGoldRims, manager, 0, u"GatherGoldRims") {}

bool Tutorial_GatheringGoldRims::wants(const Ball& ball) const {
    return ball.rim() == RimGold;
}

// A chain without a gold-rimmed sphere leaves the hint running.
void Tutorial_GatheringGoldRims::onChainCompleted(const std::vector<ChainLink>& chain) {
    for (const ChainLink& l : chain)
        if (l.ball && l.ball->rim() == RimGold)
            finish();
}

} // namespace lv
