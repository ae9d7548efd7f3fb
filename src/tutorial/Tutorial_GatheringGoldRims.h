#pragma once
// Points at a gold-rimmed sphere; ends when a chain takes one.
#include "tutorial/Tutorial_SphereHint.h"

namespace lv {

class Tutorial_GatheringGoldRims : public Tutorial_SphereHint {
public:
    explicit Tutorial_GatheringGoldRims(TutorialManager& manager);
    void onChainCompleted(const std::vector<ChainLink>& chain) override;

protected:
    bool wants(const Ball& ball) const override;
};

} // namespace lv
