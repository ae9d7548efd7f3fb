#pragma once
// The clock of the loading screen, apart from its pictures so that it runs headless:
// each splash stands three seconds (the black sheet thins out during the first, the
// splash fades with the time left during the last while the sheet thickens again), then
// the loading phase waits for the loader and afterwards for a click, a key or the set
// time in the foreground.
#include <cstddef>

namespace lv {

class LoadingScreenTimeline {
public:
    static constexpr float kSplashTime = 3.0f;

    enum class Action {
        None,
        NextSplash,   // the next splash fades in from transparent
        StartLoading, // the splashes are over: start the loader
        Finish,       // loading has finished and the player moved on (or the time ran out)
    };

    // What one splash frame does, in drawing order: the splash's alpha (when set),
    // then the action, then the black sheet.
    struct SplashFrame {
        bool setSplashAlpha = false;
        float splashAlpha = 1.0f;
        Action action = Action::None;
        bool drawOverlay = false;
        float overlayAlpha = 1.0f;
    };

    // loadingScreenTime: seconds of foreground time the prompt waits after loading.
    // With no splash the loading phase begins at once (StartLoading).
    Action begin(size_t splashCount, float loadingScreenTime);
    // A click or a key.
    Action skip(bool resourcesLoaded);
    // A frame while a splash shows.
    SplashFrame splashFrame(float dt);
    // A frame of the loading phase; the countdown runs only once loaded and only while
    // the game is in the foreground.
    Action loadingFrame(float dt, bool resourcesLoaded, bool foreground);

    bool inSplashes() const { return current_ < splashCount_; }
    size_t currentSplash() const { return current_; }
    float remaining() const { return remaining_; }
    float overlayAlpha() const { return overlayAlpha_; }

    // The progress bar's value: loaded over total, 0 while nothing is known.
    static float progress(unsigned loaded, unsigned total);

private:
    Action advance();

    size_t splashCount_ = 0;
    size_t current_ = 0;
    float remaining_ = kSplashTime;
    float overlayAlpha_ = 1.0f;
    float loadingScreenTime_ = 20.0f;
};

} // namespace lv
