#pragma once
// The spine of the program: owns the services (built by Services from a config), the
// screens and the level being played; carries out the screens' requests (ScreenHost)
// and runs one frame per idle turn of the message loop. Main thread only.
#include "app/GameCursor.h"
#include "app/ProfilerOverlay.h"
#include "app/ScreenNotice.h"
#include "app/Services.h"
#include "app/WindowEvents.h"
#include "contexts/GameStateId.h"
#include "contexts/ProfilerStage.h"
#include "contexts/ScreenHost.h"
#include "graphics/DeviceBackend.h"
#include "platform/Singleton.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace lv {

class Clock;
class GameCursor;
class GameState;
class LevelContext;
class ShellWindow;
class ProfileServices;
class WidgetTrace;

class GameManager final : public Singleton<GameManager>, public ScreenHost, public WindowEvents {
public:
    // Where the 800 x 600 picture lies in the client area.
    struct Viewport {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    static constexpr int kVirtualWidth = 800;
    static constexpr int kVirtualHeight = 600;
    // The frame cap while no screen is current yet.
    static constexpr float kNoStateMaxFps = 40.0f;
    static constexpr uint32_t kIdleSleepMs = 50;

    // The services are built from the config first (its device null: the SDL one; tests
    // pass a fake). withScreens: the game's own screens are created (tests that bring
    // their own leave them out).
    GameManager(ShellWindow& window, Clock& clock, ServicesConfig config, bool withScreens = false);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Screens. The manager owns them for its whole life.
    void addState(std::unique_ptr<GameState> state);
    GameState* findState(GameStateId id) const;
    GameState* currentState() const { return currentState_; }
    // What the screens ask for, as they see it (the program's own callers too: start-up,
    // the window, tools and tests).
    ScreenHost& host() { return *this; }
    // What the window reports; its listener's way in (tools and tests too).
    WindowEvents& events() { return *this; }
    // Carries out the waiting screen change (and any that the screens' activations ask
    // for), then destroys what was retired. Only the frame loop, the window's event
    // forwarding and callers outside every screen (start-up, tools, tests) call it;
    // from inside an activation or deactivation it does nothing.
    void collectRetired();

    // The device in the start-up mode (windowed for the editor); false when it cannot
    // be built.
    bool setupRenderer();
    // The early pictures, the cursor geometry and the loading screen. A failure stops
    // the game (box, close).
    void postInitialize();
    bool resourceLoadFailed() const { return resourceLoadFailed_.load(std::memory_order_acquire); }

    void runFrame();
    // F12: the last drawn frame as "screenshots/screenshotNNN.png" in the data folder,
    // the first free number, confirmed on screen; false (logged) when it cannot be
    // written.
    bool saveScreenshot();
    const ScreenNotice& notice() const { return notice_; }
    // The clamped duration of the last frame, in seconds.
    float frameTime() const { return frameTime_; }
    float frameSleepDebt() const { return frameSleepDebt_; }
    // The stages of the previous profiled frame.
    const std::vector<ProfilerStage>& profileSnapshot() const { return profilerOverlay_.snapshot(); }
    // Cleared when resources fail to load; runFrame then does nothing.
    bool isRunning() const { return running_; }
    void stopRunning() { running_ = false; }
    // The game was closed because something failed (the device, the content, a display
    // mode switch), not by the player: the process then ends with a failure status.
    bool stoppedOnError() const { return stoppedOnError_; }

    // The game's own cursor, read from the pointer every frame.
    GameCursor& cursor() override { return *cursor_; }
    void setViewport(const Viewport& viewport) { viewport_ = viewport; }
    const Viewport& viewport() const { return viewport_; }
    // Client pixels to virtual pixels; false while the viewport is empty. Rounds down,
    // so every virtual pixel covers the same client pixels at any scale and a point in
    // the bars left of or above the picture is negative.
    bool toVirtual(int x, int y, int& virtualX, int& virtualY) const;

    Services& services() { return *services_; }
    ShellWindow& window() { return window_; }

private:
    // ScreenHost. Screen changes are only ever asked for here: the manager carries them
    // out in collectRetired, after the input event or frame step that asked has
    // returned, so no screen is deactivated (and none of its windows destroyed) while
    // one of its own handlers is on the stack. One change waits at a time: the first
    // request of an event wins, because whatever runs after it runs on a screen that is
    // already leaving; a later one is logged and dropped (a level context it carried is
    // destroyed).
    //
    // Queues the switch; false (and nothing changes) when no state has that id or a
    // change is already waiting. Switching to the current state's own id deactivates
    // and re-activates it.
    bool switchState(GameStateId id) override;
    bool hasState(GameStateId id) const override { return findState(id) != nullptr; }
    bool hasQueuedSwitch() const override { return queued_.has_value(); }
    // The main menu's way into the adventure: the level the sequence names next, or the
    // current profile's interrupted one. False when no level start was queued.
    bool startAdventure() override;
    // After an adventure day: the main menu state comes back showing the land view.
    void returnToLand() override;
    // Read once by the main menu's activation.
    bool takeReturnToLand() override {
        const bool r = returnToLand_;
        returnToLand_ = false;
        return r;
    }
    // The current profile's saved quick play game; false (logged) when it cannot start.
    bool continueQuickPlay() override;
    // Takes the context. An invalid one is logged at once and destroyed after the event
    // (the current state stays); a valid one waits, and becomes the level being played
    // with the level screen current when the change is carried out. False unless queued.
    bool startLevel(std::unique_ptr<LevelContext> context) override;
    // Builds the context only once the current state has been deactivated: a restart,
    // whose old level writes its saved game on the way out, or the next level straight
    // after the results. The new context is then checked and started as by startLevel;
    // an invalid one leaves no state current.
    bool startFreshLevel(ContextFactory make) override;
    LevelContext* levelContext() const override { return levelContext_.get(); }
    void destroyLevelContext() override;
    // Queues the deactivation of the current state, leaving none current.
    void deactivateCurrentState() override;
    // Sharp pixels (a profile option): the picture at the largest whole-number scale
    // that fits, sampled nearest; off: the smooth fit. Pointer positions follow at once.
    void setSharpPixels(bool on) override;
    bool sharpPixels() const override;
    void switchDisplayMode(bool fullscreen) override;
    bool isFullscreen() const override { return fullscreen_; }
    bool isEditorMode() const override { return services_->editorMode(); }
    bool isActive() const override { return active_; }
    void closeWindow() override;
    void sleepMs(uint32_t ms) override;
    uint32_t nowMs() const override;
    void setCursorPosition(float x, float y) override;
    // Every state calls this once per frame inside its scene, before presenting: the
    // sprite batches, the profiler panel, the notice and the game cursor.
    void drawOverlays() override;
    // The loading screen starts the bulk load once; it then polls resourcesLoaded.
    void startResourceLoading() override;
    bool resourcesLoaded() const override { return resourcesLoaded_.load(std::memory_order_acquire); }
    // After the loader has finished: false (box, close) when anything failed to load.
    bool finishLoading() override;

    // WindowEvents.
    void onWindowCreated() override;
    void onWindowSize(int width, int height, bool minimized) override;
    void pause() override;
    void resume() override;
    bool isPaused() const override { return paused_; }
    void setActive(bool active) override { active_ = active; }
    bool isClosing() const override { return closing_; }
    void setClosing() override { closing_ = true; }

    // Once a frame: the back surface follows the client area in both display modes.
    void followClientSize();
    // What collectRetired carries out.
    struct ScreenChange {
        enum class Kind { Switch, Level, FreshLevel, Deactivate };
        Kind kind = Kind::Switch;
        GameStateId id = GameStateId::GameStateMainMenu;
        std::unique_ptr<LevelContext> context;
        ContextFactory make;
        // The main menu opens on the land view.
        bool toLand = false;
    };
    // False when a change is already waiting (logged; a carried context is retired).
    bool queueChange(ScreenChange change);
    void carryOut(ScreenChange& change);
    bool enterState(GameState* next, std::unique_ptr<LevelContext>* context);
    void leaveCurrentState();
    void readPointer();
    void copyViewport();
    // What the loading thread runs (or the main thread, when no thread can be started).
    void runLoader();
    void stopLoader();
    // The box and the close that end the game when pictures are missing.
    void resourcesFailed();
    // Closes the window on a failure the game cannot go on from.
    void stopOnError();
    void drawProfilerPanel();

    ShellWindow& window_;
    Clock& clock_;
    // Test hook (LV_TEST_WIDGETS); null in a player's game.
    std::unique_ptr<WidgetTrace> widgetTrace_;
    std::unique_ptr<Services> services_;
    std::vector<std::unique_ptr<GameState>> states_;
    GameState* currentState_ = nullptr;
    std::optional<ScreenChange> queued_;
    // collectRetired is carrying a change out: a nested call leaves the rest to it.
    bool applyingChanges_ = false;
    std::unique_ptr<LevelContext> levelContext_;
    std::vector<std::unique_ptr<LevelContext>> retiredContexts_;
    ProfilerOverlay profilerOverlay_;
    ScreenNotice notice_;
    std::unique_ptr<ProfileServices> profileServices_;
    // The next activation of the main menu shows the land (a finished adventure day).
    bool returnToLand_ = false;
    // Start-up reached the current profile's progress: only then is it saved at exit.
    bool profilesStarted_ = false;
    std::unique_ptr<GameCursor> cursor_;
    bool drawnSinceTrace_ = false;
    // The main menu's first frame since start-up has been logged.
    bool menuFrameLogged_ = false;
    std::thread loadingThread_;
    // Written once by the loader, polled by the loading screen on the main thread.
    std::atomic<bool> resourcesLoaded_{false};
    std::atomic<bool> resourceLoadFailed_{false};

    bool running_ = true;
    bool stoppedOnError_ = false;
    bool active_ = true;
    bool fullscreen_ = false;
    bool paused_ = false;
    bool closing_ = false;
    // Without a loading screen (the editor), the frame loop finishes the load itself.
    bool finishLoadInFrames_ = false;

    uint32_t lastFrameTime_ = 0;
    float frameTime_ = 0.0f;
    float frameSleepDebt_ = 0.0f;
    Viewport viewport_;
};

} // namespace lv
