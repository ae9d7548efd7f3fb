#include "app/GameManager.h"

#include "app/BoardStateFile.h"
#include "app/FullscreenDefault.h"
#include "app/GameCursor.h"
#include "app/ShellWindow.h"
#include "audio/SoundManager.h"
#include "audio/sdl/SdlMixerBackend.h"
#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "contexts/AdventureLevelContext.h"
#include "contexts/GameState.h"
#include "contexts/LevelContext.h"
#include "contexts/ProfileServices.h"
#include "contexts/Profiler.h"
#include "contexts/QuickplayLevelContext.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/Font.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/ScreenCapture.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "land/BuildingManager.h"
#include "land/DwellerPictures.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/AppDataFolder.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Thread.h"
#include "platform/Window.h"
#include "players/HighScoresManager.h"
#include "players/UserProfileManager.h"
#include "screens/level/GameStateLevel.h"
#include "screens/loading/GameStateLoadingScreen.h"
#include "screens/mainmenu/GameStateMainMenu.h"
#include "screens/mainmenu/LandSpriteCanvas.h"
#include "screens/quickplay/GameStateQuickPlay.h"
#include "screens/quickplay/LevelSnapshot.h"
#include "ui/WidgetTrace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <malloc.h>

namespace lv {

namespace {

constexpr char16_t kResourcesFailedText[] =
    u"One or more game resources were failed to load\nSee log.txt for more information";

// Integer division rounding towards minus infinity (the divisor is positive).
int floorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The first client pixel at or after a virtual coordinate: mapped back through
// toVirtual it gives the same virtual pixel at every scale of 1 or more.
int toClient(float virtualPos, int origin, int extent, int virtualExtent) {
    return origin + int(std::ceil(double(virtualPos) * double(extent) / double(virtualExtent)));
}

const char* stateName(GameStateId id) {
    switch (id) {
    case GameStateId::GameStateLevelEditor:
        return "editor";
    case GameStateId::GameStateLevel:
        return "level";
    case GameStateId::GameStateMainMenu:
        return "mainmenu";
    case GameStateId::GameStateQuickPlay:
        return "quickplay";
    case GameStateId::GameStateLoadingScreen:
        return "loading";
    }
    return "unknown";
}

} // namespace

GameManager::GameManager(ShellWindow& window, Clock& clock, ServicesConfig config, bool withScreens)
    : window_(window), clock_(clock) {
    widgetTrace_ = WidgetTrace::fromEnvironment();
    if (widgetTrace_)
        WidgetTrace::setCurrent(widgetTrace_.get());
    services_ = std::make_unique<Services>(clock_, std::move(config));
    // The states in their order: GameStateLevel, GameStateMainMenu, GameStateQuickPlay,
    // GameStateLoadingScreen; the program adds GameStateLevelEditor in editor mode.
    if (withScreens) {
        const ScreenServices screens = services_->screens();
        auto level = std::make_unique<GameStateLevel>(*this, screens);
        level->setWatcher(BoardStateFile::fromEnvironment());
        addState(std::move(level));
        addState(std::make_unique<GameStateMainMenu>(*this, screens));
        addState(std::make_unique<GameStateQuickPlay>(*this, screens));
        addState(std::make_unique<GameStateLoadingScreen>(*this, screens));
    }

    // The windowed picture, until the renderer reports where it really lies.
    viewport_ = {0, 0, kVirtualWidth, kVirtualHeight};
    cursor_ = std::make_unique<GameCursor>(window_, &services_->contentProvider());
    profileServices_ = std::make_unique<ProfileServices>(services_->profiles(), *this, &services_->sound(),
                                                         &services_->tutorials());
    lastFrameTime_ = clock_.nowMs();
}

GameManager::~GameManager() {
    if (widgetTrace_)
        WidgetTrace::setCurrent(nullptr);
    // A change asked for by the last event, or by the deactivation below, is not
    // carried out at exit.
    auto dropQueued = [this] {
        if (queued_ && queued_->context)
            retiredContexts_.push_back(std::move(queued_->context));
        queued_.reset();
    };
    dropQueued();
    services_->editorClipboard().clear();
    services_->editorClipboard().shrink_to_fit();
    services_->releaseSprites();
    leaveCurrentState();
    dropQueued();
    // A level left by the deactivation above has retired its context; nothing is on
    // the stack any more.
    levelContext_.reset();
    collectRetired();
    if (profilesStarted_) {
        services_->profiles().saveProfileList(true);
        services_->highScores()->_saveHighScores();
    }
    // The screens hold the land, its canvas and the sound by reference: they go first.
    states_.clear();
    // The land goes before the sound and the pictures it uses.
    services_->releaseLand();
    // The loader may still be filling the registry and initialising sound: it must be
    // gone before either is destroyed, however long its current file takes.
    stopLoader();
    profileServices_.reset();
    services_->releaseSoundAndDevice();
    cursor_.reset();
    profilerOverlay_.clear();
    services_.reset();
}

void GameManager::closeWindow() {
    window_.postClose();
}

void GameManager::sleepMs(uint32_t ms) {
    clock_.sleepMs(ms);
}

uint32_t GameManager::nowMs() const {
    return clock_.nowMs();
}

void GameManager::addState(std::unique_ptr<GameState> state) {
    if (state)
        states_.push_back(std::move(state));
}

GameState* GameManager::findState(GameStateId id) const {
    for (const auto& state : states_)
        if (state->id() == id)
            return state.get();
    return nullptr;
}

bool GameManager::enterState(GameState* next, std::unique_ptr<LevelContext>* context) {
    if (!next)
        return false;
    GameState* previous = currentState_;
    if (previous)
        previous->deactivate(next);
    // The new context goes in between, so that the old level's deactivation can only
    // ever retire the old context.
    if (context) {
        if (levelContext_)
            retiredContexts_.push_back(std::move(levelContext_));
        levelContext_ = std::move(*context);
    }
    currentState_ = next;
    next->activate(previous);
    return true;
}

void GameManager::leaveCurrentState() {
    GameState* state = currentState_;
    currentState_ = nullptr;
    if (state)
        state->deactivate(nullptr);
}

bool GameManager::queueChange(ScreenChange change) {
    if (queued_) {
        logFormat(u"GameManager::switchState() - a screen change is already waiting, the change to screen %d "
                  u"is dropped",
                  int(change.kind == ScreenChange::Kind::Switch ? change.id : GameStateId::GameStateLevel));
        // The caller may be a method of the context being replaced; destroy later.
        if (change.context)
            retiredContexts_.push_back(std::move(change.context));
        return false;
    }
    queued_ = std::move(change);
    return true;
}

bool GameManager::switchState(GameStateId id) {
    if (!findState(id))
        return false;
    ScreenChange change;
    change.kind = ScreenChange::Kind::Switch;
    change.id = id;
    return queueChange(std::move(change));
}

bool GameManager::startLevel(std::unique_ptr<LevelContext> context) {
    if (!context || !context->isValid()) {
        logLine(u"GameManager::startLevel() - level context is invalid");
        // The caller may be a method of the context being replaced; destroy later.
        if (context)
            retiredContexts_.push_back(std::move(context));
        return false;
    }
    if (!findState(GameStateId::GameStateLevel)) {
        logLine(u"GameManager::startLevel() - no level state");
        retiredContexts_.push_back(std::move(context));
        return false;
    }
    ScreenChange change;
    change.kind = ScreenChange::Kind::Level;
    change.context = std::move(context);
    return queueChange(std::move(change));
}

bool GameManager::startFreshLevel(ContextFactory make) {
    if (!make)
        return false;
    ScreenChange change;
    change.kind = ScreenChange::Kind::FreshLevel;
    change.make = std::move(make);
    return queueChange(std::move(change));
}

bool GameManager::startAdventure() {
    // The context resumes the profile's interrupted level when there is one.
    return startLevel(std::make_unique<AdventureLevelContext>(*this, services_->screens()));
}

void GameManager::returnToLand() {
    ScreenChange change;
    change.kind = ScreenChange::Kind::Switch;
    change.id = GameStateId::GameStateMainMenu;
    change.toLand = true;
    queueChange(std::move(change));
}

bool GameManager::continueQuickPlay() {
    return startLevel(
        std::make_unique<QuickplayLevelContext>(*this, services_->screens(), QuickplayLevelContext::kResume));
}

void GameManager::destroyLevelContext() {
    if (levelContext_)
        retiredContexts_.push_back(std::move(levelContext_));
}

void GameManager::deactivateCurrentState() {
    ScreenChange change;
    change.kind = ScreenChange::Kind::Deactivate;
    queueChange(std::move(change));
}

void GameManager::carryOut(ScreenChange& change) {
    switch (change.kind) {
    case ScreenChange::Kind::Switch:
        if (change.toLand)
            returnToLand_ = true;
        if (!enterState(findState(change.id), nullptr))
            logFormat(u"GameManager::switchState() - no screen with id %d", int(change.id));
        break;
    case ScreenChange::Kind::Level:
        enterState(findState(GameStateId::GameStateLevel), &change.context);
        break;
    case ScreenChange::Kind::FreshLevel: {
        // The old level writes or drops its saved game here, before the new context
        // looks for one.
        leaveCurrentState();
        std::unique_ptr<LevelContext> context = change.make();
        if (!context || !context->isValid()) {
            logLine(u"GameManager::startLevel() - level context is invalid");
            if (context)
                retiredContexts_.push_back(std::move(context));
            break;
        }
        enterState(findState(GameStateId::GameStateLevel), &context);
        break;
    }
    case ScreenChange::Kind::Deactivate:
        leaveCurrentState();
        break;
    }
    // A context that found no level state to take it.
    if (change.context)
        retiredContexts_.push_back(std::move(change.context));
}

void GameManager::collectRetired() {
    if (applyingChanges_)
        return;
    // An activation may ask for the next change at once; a few in a row are carried
    // out here, anything beyond waits for the next event or frame.
    constexpr int kMaxChangesAtOnce = 8;
    applyingChanges_ = true;
    for (int i = 0; i < kMaxChangesAtOnce && queued_; ++i) {
        ScreenChange change = std::move(*queued_);
        queued_.reset();
        carryOut(change);
    }
    applyingChanges_ = false;
    // Destructors may retire more (a context owning another); loop until empty.
    while (!retiredContexts_.empty()) {
        std::vector<std::unique_ptr<LevelContext>> batch;
        batch.swap(retiredContexts_);
        batch.clear();
    }
}

void GameManager::onWindowCreated() {
    if (setupRenderer()) {
        postInitialize();
        return;
    }
    messageBox(u"Failed to setup renderer", u"Error", MessageIcon::Error);
    stopOnError();
}

bool GameManager::setupRenderer() {
    const bool fullscreen = services_->editorMode() ? false : fullscreenDefault();
    if (!services_->renderer().init(window_.nativeHandle(), fullscreen))
        return false;
    // The window was created in this mode; the toggles start from it.
    fullscreen_ = fullscreen;
    copyViewport();
    return true;
}

void GameManager::copyViewport() {
    const lv::Viewport& v = services_->renderer().viewport();
    viewport_ = {int(v.x), int(v.y), int(v.width), int(v.height)};
}

void GameManager::resourcesFailed() {
    running_ = false;
    logLine(u"postInitialize() - one or more resources were failed to load, exiting");
    messageBox(kResourcesFailedText, u"Error", MessageIcon::Error);
    stopOnError();
}

void GameManager::stopOnError() {
    stoppedOnError_ = true;
    window_.postClose();
}

void GameManager::postInitialize() {
    if (!services_->contentProvider().preload()) {
        resourcesFailed();
        return;
    }
    cursor_->configure(services_->settings());

    resourcesLoaded_.store(false, std::memory_order_release);
    resourceLoadFailed_.store(false, std::memory_order_release);
    services_->renderer().setClearColour(0xEEEEEEu);
    if (findState(GameStateId::GameStateLoadingScreen)) {
        switchState(GameStateId::GameStateLoadingScreen);
    } else if (services_->editorMode() && findState(GameStateId::GameStateLevelEditor)) {
        // No loading screen to drive the load: start it here and let the frames finish it.
        finishLoadInFrames_ = true;
        startResourceLoading();
        // Loaded on this thread when no loader could start: the switch is asked for.
        if (currentState_ || queued_)
            finishLoadInFrames_ = false;
    }
    // Start-up, with no screen on the stack: the first screen is entered now.
    collectRetired();
    lastFrameTime_ = clock_.nowMs();
}

void GameManager::runLoader() {
    // Decoding the effects here keeps them off the first frames.
    services_->sound().init();
    if (!services_->contentProvider().loadAll())
        resourceLoadFailed_.store(true, std::memory_order_release);
    // Last: the loading screen reads everything above once it sees this.
    resourcesLoaded_.store(true, std::memory_order_release);
}

void GameManager::startResourceLoading() {
    if (loadingThread_.joinable() || resourcesLoaded())
        return;
    int error = 0;
    if (startThread(
            loadingThread_, [this] { runLoader(); }, &error))
        return;
    logFormat(u"postInitialize() - failed to create loading resources thread (error = 0x%x), trying to load "
              u"within the current thread",
              unsigned(error));
    runLoader();
    if (finishLoading())
        switchState(services_->editorMode() ? GameStateId::GameStateLevelEditor
                                            : GameStateId::GameStateMainMenu);
}

void GameManager::stopLoader() {
    services_->contentProvider().cancel();
    // The loader checks the cancel flag after every file, so this ends after one file.
    if (loadingThread_.joinable())
        loadingThread_.join();
}

bool GameManager::finishLoading() {
    // Called once the loader reported; the join only collects the finished thread.
    if (loadingThread_.joinable())
        loadingThread_.join();
    if (resourceLoadFailed()) {
        resourcesFailed();
        return false;
    }
    // Here, as its subsystem arrives: the MoneyManager gets the resource icon cell width.
    // The first frames must not stall on textures the loader filled.
    services_->renderer().uploadPending();
    // The loader's freed CPU copies go back to the system, not only to the allocator.
    malloc_trim(0);
    // The land learns its pictures' sizes before the current profile rebuilds it.
    if (BuildingManager* land = services_->buildings())
        installLandArt(services_->contentProvider(), *land);
    for (const auto& state : states_)
        state->onResourcesLoaded();
    services_->startHighScores();
    services_->profiles().applyStartupRenumbering(*services_->highScores());
    services_->profiles().postInitialize();
    profilesStarted_ = true;
    return true;
}

void GameManager::drawOverlays() {
    services_->profiler().beginStage(u"SpriteRenderer: flush buffers");
    services_->spriteRenderer().flush();
    services_->profiler().endStage();

    services_->profiler().beginStage(u"Show profiler info");
    if (setting(Setting::EnableProfiler) != 0)
        drawProfilerPanel();
    services_->profiler().endStage();

    notice_.draw(services_->renderer(), &services_->contentProvider());

    services_->profiler().beginStage(u"Render cursor");
    cursor_->draw(services_->renderer());
    services_->profiler().endStage();
}

void GameManager::drawProfilerPanel() {
    profilerOverlay_.draw(services_->renderer(), &services_->contentProvider(), frameTime_);
}

void GameManager::runFrame() {
    if (!running_)
        return;
    // Every turn of the loop, drawn or idle, so that a stuck game shows as one.
    if (widgetTrace_) {
        widgetTrace_->endFrame(currentState_ ? stateName(currentState_->id()) : "none", drawnSinceTrace_,
                               clock_.nowMs());
        drawnSinceTrace_ = false;
    }
    if (fullscreen_ && !active_) {
        clock_.sleepMs(kIdleSleepMs);
        return;
    }
    const bool profiling = setting(Setting::EnableProfiler) != 0;
    if (profiling)
        services_->profiler().beginFrame();

    services_->profiler().beginStage(u"Check window placement");
    if (window_.isMinimized()) {
        clock_.sleepMs(kIdleSleepMs);
        return;
    }
    services_->profiler().endStage();

    services_->profiler().beginStage(u"Check for Lost & Restore");
    services_->renderer().statistics() = {};
    if (services_->renderer().deviceLost()) {
        if (!services_->renderer().restoreSurfaces()) {
            // Frames are skipped until the device is back.
            services_->profiler().endStage();
            if (profiling) {
                services_->profiler().endStage();
                services_->profiler().endFrame();
            }
            return;
        }
        // The pictures belong to the loader until it has finished; they are restored
        // afterwards, and the flag stays up until they are.
        if (resourcesLoaded() && services_->contentProvider().restoreAll())
            services_->renderer().setDeviceLost(false);
    }
    services_->profiler().endStage();

    services_->profiler().beginStage(u"Update viewport & start timer");
    services_->renderer().updateWindowRect();
    const uint32_t now = clock_.nowMs();
    // Unsigned difference: a wrap of the millisecond counter still gives the short
    // real interval.
    float dt = float(uint32_t(now - lastFrameTime_)) * 0.001f;
    lastFrameTime_ = now;
    dt = std::clamp(dt, 0.002f, 0.1f);
    services_->profiler().endStage();

    services_->profiler().beginStage(u"Clamp to max FPS");
    const float maxFps = currentState_ ? currentState_->maxFps() : kNoStateMaxFps;
    // A smoothed debt instead of a busy wait: frames shorter than the cap pile up
    // debt that is slept off, with a slight decay so that it cannot run away.
    frameSleepDebt_ += 0.1f * ((1.0f / maxFps - dt) - 0.1f * frameSleepDebt_);
    if (frameSleepDebt_ > 0.0f)
        clock_.sleepMs(uint32_t(frameSleepDebt_ * 1000.0f));
    services_->profiler().endStage();

    followClientSize();
    readPointer();
    frameTime_ = dt;
    notice_.update(dt);

    // Pictures reach the device while the loader decodes the next ones, so that each is
    // held twice only briefly.
    if (loadingThread_.joinable() && !resourcesLoaded())
        services_->renderer().uploadDecoded();
    if (finishLoadInFrames_ && !currentState_ && resourcesLoaded()) {
        finishLoadInFrames_ = false;
        // No screen is current, so none is on the stack: the editor is entered now and
        // draws this very frame.
        if (finishLoading() && switchState(GameStateId::GameStateLevelEditor))
            collectRetired();
    }

    services_->profiler().beginStage(u"Current state update");
    if (currentState_) {
        const GameState* drawing = currentState_;
        if (paused_)
            currentState_->updatePaused(dt);
        else
            currentState_->update(dt);
        drawnSinceTrace_ = true;
        // How long start-up took, as the player saw it: the menu's first presented frame.
        if (!menuFrameLogged_ && currentState_ == drawing &&
            drawing->id() == GameStateId::GameStateMainMenu) {
            menuFrameLogged_ = true;
            logLine(u"Main menu: first frame");
        }
    }
    services_->profiler().endStage();

    if (profiling) {
        services_->profiler().endStage();
        services_->profiler().endFrame();
        profilerOverlay_.capture(services_->profiler());
    }
    collectRetired();
}

bool GameManager::saveScreenshot() {
    const std::filesystem::path folder =
        (services_->appDataFolder().empty() ? gameFolder() : services_->appDataFolder()) / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        logFormat(u"GameManager::saveScreenshot() - failed to create folder '%s'",
                  folder.u16string().c_str());
        return false;
    }
    for (unsigned n = 0; n < 1000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screenshot%03u.png", n);
        const std::filesystem::path file = folder / name;
        if (std::filesystem::exists(file, ec))
            continue;
        if (!lv::saveScreenshot(services_->renderer(), file.u16string())) {
            logFormat(u"GameManager::saveScreenshot() - failed to write '%s'", file.u16string().c_str());
            notice_.show(title(u"ScreenshotFailed"));
            return false;
        }
        logFormat(u"GameManager::saveScreenshot() - saved '%s'", file.u16string().c_str());
        notice_.show(title(u"ScreenshotSaved") + u" " + file.filename().u16string());
        return true;
    }
    logLine(u"GameManager::saveScreenshot() - every screenshot number is taken");
    return false;
}

bool GameManager::toVirtual(int x, int y, int& virtualX, int& virtualY) const {
    // A zero-size client area (seen at set-up) has no picture to point into.
    if (viewport_.width <= 0 || viewport_.height <= 0)
        return false;
    virtualX = floorDiv((x - viewport_.left) * kVirtualWidth, viewport_.width);
    virtualY = floorDiv((y - viewport_.top) * kVirtualHeight, viewport_.height);
    return true;
}

void GameManager::readPointer() {
    int x = 0;
    int y = 0;
    window_.pointerPosition(x, y);
    int virtualX = cursor_->x();
    int virtualY = cursor_->y();
    // An empty viewport leaves the last position.
    toVirtual(x, y, virtualX, virtualY);
    cursor_->moveTo(virtualX, virtualY);
}

void GameManager::switchDisplayMode(bool fullscreen) {
    if (fullscreen == fullscreen_)
        return;
    // The loading screen refuses until the loader no longer uses the device.
    if (currentState_ && !currentState_->canSwitchDisplayMode())
        return;
    // The device is never re-created under a loader that is still filling textures,
    // nor before it exists (its set-up failed and the window is closing).
    if ((loadingThread_.joinable() && !resourcesLoaded()) || !services_->renderer().primarySurface())
        return;
    fullscreen_ = fullscreen;
    const char16_t* failure = fullscreen ? u"Failed to switch to fullscreen mode, exiting"
                                         : u"Failed to switch to windowed mode, exiting";
    if (!window_.setFullscreen(fullscreen)) {
        logLine(failure);
        stopOnError();
        return;
    }
    void* handle = window_.nativeHandle();
    if (!(fullscreen ? services_->renderer().switchToFullscreen(handle)
                     : services_->renderer().switchToWindowed(handle))) {
        logLine(failure);
        stopOnError();
        return;
    }
    services_->contentProvider().restoreAll();
    copyViewport();
    if (currentState_)
        currentState_->onDisplayModeChanged();
    // The player's choice is kept at once, not only by a regular exit. A profile being
    // loaded is only taking on its own stored mode.
    if (profilesStarted_ && !services_->profiles().isLoading())
        services_->profiles().saveProfileList(true);
}

void GameManager::setSharpPixels(bool on) {
    if (on == services_->renderer().sharpPixels())
        return;
    services_->renderer().setSharpPixels(on);
    copyViewport();
}

bool GameManager::sharpPixels() const {
    return services_->renderer().sharpPixels();
}

void GameManager::onWindowSize(int width, int height, bool minimized) {
    if (minimized || width <= 0 || height <= 0 || !services_->renderer().primarySurface())
        return;
    const Surface* back = services_->renderer().backSurface();
    if (back && back->width() == uint32_t(width) && back->height() == uint32_t(height))
        return;
    // Only the back surface changes; the pictures stay as they are.
    if (services_->renderer().resizeBackSurface(uint32_t(width), uint32_t(height)))
        copyViewport();
}

void GameManager::followClientSize() {
    // Fullscreen starts at the desktop's size before the window system has resized the
    // window, and without a window manager it never does: the picture must fit the
    // window as it really is, or part of it is cut off.
    if (window_.isMinimized())
        return;
    int width = 0, height = 0;
    window_.clientSize(width, height);
    onWindowSize(width, height, false);
}

void GameManager::pause() {
    // The loader still owns the sound system and the screen is a progress bar.
    if (currentState_ && currentState_->id() == GameStateId::GameStateLoadingScreen)
        return;
    if (!paused_) {
        services_->sound().pauseAll();
        if (currentState_)
            currentState_->onPause(fullscreen_);
    }
    paused_ = true;
}

void GameManager::resume() {
    if (paused_) {
        services_->sound().resumeAll();
        if (currentState_)
            currentState_->onResume();
    }
    paused_ = false;
    // The time spent paused is not a frame.
    lastFrameTime_ = clock_.nowMs();
}

void GameManager::setCursorPosition(float x, float y) {
    window_.warpPointer(toClient(x, viewport_.left, viewport_.width, kVirtualWidth),
                        toClient(y, viewport_.top, viewport_.height, kVirtualHeight));
}

} // namespace lv
