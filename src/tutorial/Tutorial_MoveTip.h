#pragma once
// The move tip: three spheres of a possible chain marked with blinking highlights and
// the lines between them, shown when the player has done nothing for a while.
#include "tutorial/Tutorial.h"
#include "tutorial/Tutorial_DragNDrop.h"

namespace lv {

class Tutorial_MoveTip : public Tutorial {
public:
    static constexpr float kTopAlpha = 0.7f;
    static constexpr float kBlinkRate = 0.5f; // alpha per second

    explicit Tutorial_MoveTip(TutorialManager& manager);

    void start() override;
    void onBallAddedToChain(Ball& ball, const std::vector<ChainLink>& chain) override;
    bool update(float dt) override;
    void draw(BoardCanvas& canvas) const override;

    // Whether the tip lasted its whole time (the player did not act on it).
    bool ranFullTime() const { return ranFullTime_; }
    float alpha() const { return alpha_; }
    float timeLeft() const { return timeLeft_; }
    const std::vector<ShownSphere>& shownChain() const { return shown_; }
    // MoveTipShowTime T gives T + (T mod 2.8) seconds, which ends a blink at zero.
    static float showSeconds();

private:
    std::vector<ShownSphere> shown_;
    float timeLeft_ = 0.0f;
    float alpha_ = 0.0f;
    bool rising_ = true;
    bool ranFullTime_ = false;
};

} // namespace lv
