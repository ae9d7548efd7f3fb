#pragma once
// A screen. Exactly one is current; it alone receives input (in 800 x 600 virtual
// pixels) and update, which advances and draws one frame.
#include "contexts/GameStateId.h"
#include "platform/PadPointer.h"

#include <cstdint>
#include <vector>

namespace lv {

class GameState {
public:
    static constexpr float kDefaultMaxFps = 70.0f;
    static constexpr float kPausedMaxFps = 15.0f;

    explicit GameState(GameStateId id) : id_(id) {}
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    GameStateId id() const { return id_; }
    float maxFps() const { return maxFps_; }

    virtual void onMouseMove(int x, int y);
    virtual void onDoubleClick(int x, int y);
    virtual void onLButtonDown(int x, int y);
    virtual void onLButtonUp(int x, int y);
    virtual void onRButtonDown(int x, int y);
    virtual void onRButtonUp(int x, int y);
    virtual void onKeyDown(uint32_t virtualKey);
    // Shift is held: Shift+Tab moves a dialog's focus backwards.
    static bool shiftHeld();
    virtual void onKeyUp(uint32_t virtualKey);
    virtual void onChar(char16_t character);
    // What a controller's d-pad steps the pointer between: the centres of what can be
    // clicked now, in virtual pixels. None by default.
    virtual void pointerTargets(std::vector<PointerPoint>& out) const { (void)out; }
    // The key a controller's Start button presses here: Enter confirms by default.
    virtual uint32_t startButtonKey() const { return 0x0D; }
    virtual bool canSwitchDisplayMode();
    virtual void onDisplayModeChanged();
    virtual ~GameState() = default;
    // Once for every state after the bulk load.
    virtual void onResourcesLoaded() = 0;
    virtual void activate(GameState* previous) = 0;
    // `next` is null at shutdown.
    virtual void deactivate(GameState* next) = 0;
    // Draws the paused picture once (a window only; fullscreen is out of sight): the screen's picture under a
    // dimming veil, with the word on a plate in the middle.
    virtual void onPause(bool fullscreen);
    virtual void updatePaused(float dt);
    virtual void onResume();
    // Begin a scene, draw, GameManager::drawOverlays, present.
    virtual void update(float dt) = 0;

protected:
    void setMaxFps(float fps) { maxFps_ = fps; }
    // Inside the paused frame's scene: what lies under the veil. By default the last
    // frame stays as it is; a screen whose picture must not be studied at leisure draws
    // its own.
    virtual void drawPausedPicture() {}

private:
    GameStateId id_;
    float maxFps_ = kDefaultMaxFps;
};

} // namespace lv
