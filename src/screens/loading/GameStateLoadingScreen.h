#pragma once
// The first screen: the splash pictures that exist, each faded in from black and out
// to black, then the game logo with the loading progress, then a pulsing prompt; a
// click, a key or the set time moves on to the main menu (the editor with "-editor").
// It draws only the early pictures, the only ones that exist before the loader ends.
#include "contexts/GameState.h"
#include "contexts/ScreenHost.h"
#include "contexts/ScreenServices.h"
#include "ui/LoadingScreenTimeline.h"
#include "ui/mGUIWidgetEventListener.h"

#include <memory>
#include <vector>

namespace lv {

class GUIWindow;
class Sprite2D;
class mGUIClickAnywhereLabel;
class mGUIProgressBar;

class GameStateLoadingScreen : public GameState, public mGUIWidgetEventListener {
public:
    static constexpr float kSplashMaxFps = 150.0f;
    static constexpr float kLoadingMaxFps = 60.0f;
    static constexpr uint32_t kLayer = 13;
    static constexpr uint32_t kLoaderSleepMs = 20;

    GameStateLoadingScreen(ScreenHost& host, const ScreenServices& services);
    ~GameStateLoadingScreen() override;

    void onDoubleClick(int x, int y) override;
    void onLButtonDown(int x, int y) override;
    void onRButtonDown(int x, int y) override;
    void onKeyDown(uint32_t virtualKey) override;
    // No display-mode switch while the loader may be creating textures.
    bool canSwitchDisplayMode() override;
    void onResourcesLoaded() override {}
    void activate(GameState* previous) override;
    void deactivate(GameState* next) override;
    void update(float dt) override;

    const LoadingScreenTimeline& timeline() const { return timeline_; }
    size_t splashCount() const { return splashes_.size(); }
    const mGUIProgressBar* progressBar() const { return progressBar_; }
    const mGUIClickAnywhereLabel* prompt() const { return prompt_; }
    // Set once the screen has asked to move on (the switch follows after the event).
    bool leaving() const { return leaving_; }

private:
    ScreenHost& host_;
    ScreenServices services_;
    void skip();
    void apply(LoadingScreenTimeline::Action action);
    void finish();
    void splashFrame(float dt);
    void loadingFrame(float dt);
    void setOverlayAlpha(float alpha);

    LoadingScreenTimeline timeline_;
    std::vector<std::unique_ptr<Sprite2D>> splashes_;
    std::unique_ptr<Sprite2D> overlay_;
    std::unique_ptr<GUIWindow> window_;
    mGUIProgressBar* progressBar_ = nullptr;
    mGUIClickAnywhereLabel* prompt_ = nullptr;
    bool leaving_ = false;
};

} // namespace lv
