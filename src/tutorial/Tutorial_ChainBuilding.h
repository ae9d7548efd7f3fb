#pragma once
// The first lesson: click the spheres of a chain one by one. One window walks along
// with the chain: "Click1Hint" at the training sphere, "Click2Hint" and "Click3Hint"
// at the next sphere to click, "Click4Hint" at the last one to click again.
#include "tutorial/HintWindow.h"
#include "tutorial/Tutorial.h"

namespace lv {

class Tutorial_ChainBuilding : public Tutorial {
public:
    explicit Tutorial_ChainBuilding(TutorialManager& manager);
    ~Tutorial_ChainBuilding() override;

    void start() override;
    void onBallAdded(Ball& ball) override;
    void onChainChanged(const std::vector<ChainLink>& chain,
                        const std::vector<ChainLink>& candidates) override;
    void onChainCompleted(const std::vector<ChainLink>& chain) override;
    bool update(float dt) override;
    bool holdsClock() const override { return window_.shown(); }

    uint32_t step() const { return step_; }
    uint32_t trainingSlot() const { return trainingSlot_; }
    const HintWindow& window() const { return window_; }

private:
    void pointAt(const Ball& ball);

    HintWindow window_;
    uint32_t trainingSlot_ = 0;
    uint32_t step_ = 1;
};

} // namespace lv
