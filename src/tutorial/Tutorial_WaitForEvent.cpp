/*
 * Stays unfinished until an event selected by its flags arrives; it sets no time limit of its own.
 */
#include "tutorial/Tutorial_WaitForEvent.h"

#include "board/Barrier.h"

namespace lv {

Tutorial_WaitForEvent::Tutorial_WaitForEvent(TutorialManager& manager, uint32_t flags)
    : Tutorial(tutorial_class::WaitForEvent, manager), flags_(flags) {}

void Tutorial_WaitForEvent::onChainCompleted(const std::vector<ChainLink>&) {
    if (flags_ & kChainCompleted)
        finish();
}

void Tutorial_WaitForEvent::onBarrierDamaged(Barrier& barrier, unsigned) {
    // Damage that leaves hits remaining is ignored, even with the flag set.
    if ((flags_ & kObstacleDestroyed) && barrier.remaining() == 0)
        finish();
}

uint32_t Tutorial_WaitForEvent::classId() const {
    return tutorial_class::make(tutorial_class::WaitForEvent, flags_);
}

} // namespace lv
