/*
 * Limits the sphere hint to balls with a silver rim; the base class picks among them, and a
 * completed chain ends it.
 */
#include "tutorial/Tutorial_SilverRim.h"

#include "board/Ball.h"
#include "board/LevelRecord.h"

namespace lv {

Tutorial_SilverRim::Tutorial_SilverRim(TutorialManager& manager)
    : Tutorial_SphereHint(tutorial_class::SilverRim, manager, kEndOnChain, u"SilverRimHint") {}

bool Tutorial_SilverRim::wants(const Ball& ball) const {
    return ball.rim() == RimSilver;
}

} // namespace lv
