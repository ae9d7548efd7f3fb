/*
 * Finds a random move of three spheres, copies their positions and blinks them until the player
 * adds a sphere to a chain or the time runs out. start() fills the list and the timer, update()
 * swings the alpha between 0 and kTopAlpha while counting down, and draw() passes both list and
 * alpha to the shared chain drawing.
 */
#include "tutorial/Tutorial_MoveTip.h"

#include "board/Ball.h"
#include "board/MoveFinder.h"
#include "data/GameSettings.h"
#include "platform/Log.h"

#include <cmath>

namespace lv {

Tutorial_MoveTip::Tutorial_MoveTip(TutorialManager& manager) : Tutorial(tutorial_class::MoveTip, manager) {}

float Tutorial_MoveTip::showSeconds() {
    const float t = float(setting(Setting::MoveTipShowTime));
    return t + std::fmod(t, 2.8f);
}

void Tutorial_MoveTip::start() {
    std::vector<ChainLink> move;
    if (!board() || !moves::findRandomMove(move, *board(), 3)) {
        logLine(u"Tutorial_MoveTip - can not find a move");
        finish();
        return;
    }
    for (const ChainLink& l : move)
        shown_.push_back(ShownSphere{l.ball->x(), l.ball->y(), l.ball->size()});
    timeLeft_ = showSeconds();
}

void Tutorial_MoveTip::onBallAddedToChain(Ball&, const std::vector<ChainLink>&) {
    finish();
}

bool Tutorial_MoveTip::update(float dt) {
    if (done())
        return false;
    alpha_ += (rising_ ? kBlinkRate : -kBlinkRate) * dt;
    if (alpha_ >= kTopAlpha) {
        // The overshoot is reflected, not cut off: 0.72 becomes 1.4 - 0.72 = 0.68, already on its
        // way down.
        alpha_ = 2.0f * kTopAlpha - alpha_;
        rising_ = false;
    } else if (alpha_ <= 0.0f) {
        alpha_ = -alpha_;
        rising_ = true;
    }
    timeLeft_ -= dt;
    if (timeLeft_ <= 0.0f) {
        // This is the one place that sets it, so a tip ended by the player, or one that found no
        // move, leaves it false.
        ranFullTime_ = true;
        finish();
    }
    return !done();
}

void Tutorial_MoveTip::draw(BoardCanvas& canvas) const {
    if (!done())
        drawShownChain(canvas, shown_, alpha_);
}

} // namespace lv
