#pragma once
// A hint window that ends at the next completed chain (end flag 1), when a sphere is
// added to a chain (end flag 2), or when its time is up. The classes that derive from
// it only choose their target.
#include "tutorial/HintWindow.h"
#include "tutorial/Tutorial.h"

#include <string>

namespace lv {

class Ball;

class Tutorial_SimpleHint : public Tutorial {
public:
    static constexpr uint32_t kEndOnChain = 1;
    static constexpr uint32_t kEndOnSphereAdded = 2;

    Tutorial_SimpleHint(uint32_t classNumber, TutorialManager& manager, uint32_t endFlags);
    ~Tutorial_SimpleHint() override;

    void onBallAddedToChain(Ball& ball, const std::vector<ChainLink>& chain) override;
    void onChainCompleted(const std::vector<ChainLink>& chain) override;
    // The window keeps clear of the chain as it grows.
    void onChainChanged(const std::vector<ChainLink>& chain,
                        const std::vector<ChainLink>& candidates) override;
    bool update(float dt) override;
    // A hint on the screen waits to be read: the level's clock stands still meanwhile.
    bool holdsClock() const override { return window_.shown(); }

    const HintWindow& window() const { return window_; }
    float timeLeft() const { return timeLeft_; }
    uint32_t endFlags() const { return endFlags_; }

protected:
    // Points at a sphere from its radius plus "TutorialArrowOffset".
    void pointAtBall(std::u16string_view key, const Ball& ball);
    void pointAtBallText(std::u16string_view key, std::u16string_view text, const Ball& ball);
    void pointAt(std::u16string_view key, const HintTarget& target);
    HintWindow& window() { return window_; }

private:
    HintWindow window_;
    uint32_t endFlags_;
    float timeLeft_;
};

// "TutorialArrowOffset" (x y), 0 0 without it.
void readArrowOffset(const GameSettings& settings, float& ox, float& oy);
// A sphere as a hint's target: its edge, plus "TutorialArrowOffset".
HintTarget ballTarget(const GameSettings& settings, const Ball& ball);

} // namespace lv
