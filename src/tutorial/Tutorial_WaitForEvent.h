#pragma once
// Shows nothing: holds the queue until the next completed chain (flag 1) or until an
// obstacle has no hits left (flag 2), so that the next step follows the player's move.
#include "tutorial/Tutorial.h"

namespace lv {

class Tutorial_WaitForEvent : public Tutorial {
public:
    static constexpr uint32_t kChainCompleted = 1;
    static constexpr uint32_t kObstacleDestroyed = 2;

    Tutorial_WaitForEvent(TutorialManager& manager, uint32_t flags);
    void onChainCompleted(const std::vector<ChainLink>& chain) override;
    void onBarrierDamaged(Barrier& barrier, unsigned damage) override;
    uint32_t classId() const override;

private:
    uint32_t flags_;
};

} // namespace lv
