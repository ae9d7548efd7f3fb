/*
 * Runs a countdown through the splashes and then through the loading phase, and returns an Action
 * when the caller has something to do. remaining_ serves both phases: begin() and advance() load
 * it with the splash time or the prompt time. current_ reaching splashCount_ marks the change of
 * phase, after which loadingFrame() takes over from splashFrame().
 */
#include "ui/LoadingScreenTimeline.h"

#include <algorithm>

namespace lv {

LoadingScreenTimeline::Action LoadingScreenTimeline::begin(size_t splashCount, float loadingScreenTime) {
    splashCount_ = splashCount;
    current_ = 0;
    remaining_ = kSplashTime;
    overlayAlpha_ = 1.0f;
    loadingScreenTime_ = loadingScreenTime;
    if (splashCount_ == 0) {
        remaining_ = loadingScreenTime_;
        return Action::StartLoading;
    }
    return Action::None;
}

LoadingScreenTimeline::Action LoadingScreenTimeline::advance() {
    ++current_;
    if (current_ < splashCount_) {
        remaining_ = kSplashTime;
        return Action::NextSplash;
    }
    current_ = splashCount_;
    remaining_ = loadingScreenTime_;
    return Action::StartLoading;
}

LoadingScreenTimeline::Action LoadingScreenTimeline::skip(bool resourcesLoaded) {
    // During the splashes a skip ends just the current one, whether or not loading is done.
    if (inSplashes())
        return advance();
    return resourcesLoaded ? Action::Finish : Action::None;
}

LoadingScreenTimeline::SplashFrame LoadingScreenTimeline::splashFrame(float dt) {
    SplashFrame f;
    if (!inSplashes())
        return f;
    // The alpha uses the time left before this frame's dt is taken off: 0.4 seconds left gives
    // 0.4.
    if (remaining_ <= 1.0f) {
        f.setSplashAlpha = true;
        f.splashAlpha = std::max(remaining_, 0.0f);
    }
    remaining_ -= dt;
    // advance() refills remaining_, and the tests below see the new value. After NextSplash it is
    // 3, so the sheet already begins to thin out from 1 in this frame.
    if (remaining_ < 0.0f) {
        f.action = advance();
        overlayAlpha_ = 1.0f;
    }
    if (remaining_ >= 2.0f) {
        overlayAlpha_ = std::clamp(overlayAlpha_ - dt, 0.0f, 1.0f);
        f.drawOverlay = true;
    }
    if (remaining_ <= 1.0f) {
        overlayAlpha_ = std::clamp(overlayAlpha_ + dt, 0.0f, 1.0f);
        f.drawOverlay = true;
    }
    f.overlayAlpha = overlayAlpha_;
    return f;
}

LoadingScreenTimeline::Action LoadingScreenTimeline::loadingFrame(float dt, bool resourcesLoaded,
                                                                  bool foreground) {
    if (inSplashes() || !resourcesLoaded)
        return Action::None;
    if (foreground)
        remaining_ -= dt;
    return remaining_ < 0.0f ? Action::Finish : Action::None;
}

float LoadingScreenTimeline::progress(unsigned loaded, unsigned total) {
    if (total == 0)
        return 0.0f;
    // The division is done in double, since whole numbers would give 0 until the end; 3 of 4 gives
    // 0.75.
    return std::clamp(float(double(loaded) / double(total)), 0.0f, 1.0f);
}

} // namespace lv
