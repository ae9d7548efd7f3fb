#include "app/GameManager.h"

#include "app/BackgroundBag.h"
#include "app/GameState.h"
#include "app/Profiler.h"
#include "app/ShellWindow.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "levels/LevelContext.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/AppDataFolder.h"
#include "platform/Clock.h"
#include "platform/CrashHandler.h"
#include "platform/Log.h"

#include <algorithm>

namespace lv {

GameManager::GameManager(ShellWindow& window, bool editorMode, Clock& clock)
    : window_(window), clock_(clock), editorMode_(editorMode) {
    const AppDataFolder folder = prepareAppDataFolder();
    appDataFolder_ = folder.path;
    if (folder.status == AppDataFolderStatus::NoBaseFolder)
        logLine(u"GameManager ctr - SHGetSpecialFolderPath failed");
    else if (folder.status == AppDataFolderStatus::CreateFailed)
        logLine(u"GameManager ctr - CreateDirectory for game app data failed, trying to use game folder "
                u"instead");

    profiler_ = std::make_unique<Profiler>(clock_);
    settings_ = std::make_unique<GameSettings>();
    setGenerateCrashDumps(setting(Setting::GenerateCrashDumps));
    titles_ = std::make_unique<Titles>();

    levelsDatabase_ = std::make_unique<LevelsDatabase>(u"system\\levels", editorMode_);
    levelsSequence_ = std::make_unique<LevelsSequence>();
    backgroundBag_ = std::make_unique<BackgroundBag>();

    // Next, as their subsystems arrive: the reward registry, the MoneyManager, the
    // enabled-bonus-kind flags, the BuildingManager with its DwellerManager; the states
    // (GameStateLevel, GameStateMainMenu, GameStateQuickPlay, GameStateLoadingScreen,
    // and GameStateLevelEditor in editor mode) through addState; the Renderer, the
    // GameContentProvider and the SoundManager.

    // Quick play, saved games, previews and the editor show a level always on the
    // same background.
    const uint32_t levels = levelsDatabase_->count();
    levelBackgrounds_.reserve(levels);
    for (uint32_t i = 0; i < levels; ++i)
        levelBackgrounds_.push_back(backgroundBag_->next());

    // The windowed picture, until the renderer reports where it really lies.
    viewport_ = {0, 0, kVirtualWidth, kVirtualHeight};
    window_.pointerPosition(cursorX_, cursorY_);
    setCursorText({});

    // Next, as their subsystems arrive: the UserProfileManager, the TutorialManager and
    // the SpriteRenderer.

    lastFrameTime_ = clock_.nowMs();
}

GameManager::~GameManager() {
    editorClipboard_.clear();
    editorClipboard_.shrink_to_fit();
    // The SpriteRenderer is destroyed here once it exists.
    if (currentState_)
        currentState_->deactivate(nullptr);
    currentState_ = nullptr;
    // A level left by the deactivation above has retired its context; nothing is on
    // the stack any more.
    levelContext_.reset();
    collectRetired();
    // Here, as their subsystems arrive: save the profiles and high scores when loading
    // succeeded; shut down the SoundManager; stop the content provider's loader, join
    // the loading thread and destroy the provider; destroy the Renderer.
    profiler_.reset();
    profileSnapshot_.clear();
    states_.clear();
    backgroundBag_.reset();
    levelsSequence_.reset();
    levelsDatabase_.reset();
    titles_.reset();
    settings_.reset();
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

bool GameManager::switchState(GameStateId id) {
    return enterState(findState(id), nullptr);
}

void GameManager::startLevel(std::unique_ptr<LevelContext> context) {
    if (!context || !context->isValid()) {
        logLine(u"GameManager::startLevel() - level context is invalid");
        // The caller may be a method of the context being replaced; destroy later.
        if (context)
            retiredContexts_.push_back(std::move(context));
        return;
    }
    GameState* level = findState(GameStateId::GameStateLevel);
    if (!level) {
        logLine(u"GameManager::startLevel() - no level state");
        retiredContexts_.push_back(std::move(context));
        return;
    }
    enterState(level, &context);
}

void GameManager::destroyLevelContext() {
    if (levelContext_)
        retiredContexts_.push_back(std::move(levelContext_));
}

void GameManager::deactivateCurrentState() {
    GameState* state = currentState_;
    currentState_ = nullptr;
    if (state)
        state->deactivate(nullptr);
}

void GameManager::collectRetired() {
    // Destructors may retire more (a context owning another); loop until empty.
    while (!retiredContexts_.empty()) {
        std::vector<std::unique_ptr<LevelContext>> batch;
        batch.swap(retiredContexts_);
        batch.clear();
    }
}

void GameManager::runFrame() {
    if (!running_)
        return;
    if (fullscreen_ && !active_) {
        clock_.sleepMs(kIdleSleepMs);
        return;
    }
    const bool profiling = setting(Setting::EnableProfiler) != 0;
    if (profiling)
        profiler_->beginFrame();

    profiler_->beginStage(u"Check window placement");
    if (window_.isMinimized()) {
        clock_.sleepMs(kIdleSleepMs);
        return;
    }
    profiler_->endStage();

    profiler_->beginStage(u"Check for Lost & Restore");
    // The renderer's per-frame counters and the lost-device restore come here with the
    // renderer.
    profiler_->endStage();

    profiler_->beginStage(u"Update viewport & start timer");
    // The renderer's present rectangle is refreshed here once it exists.
    const uint32_t now = clock_.nowMs();
    // Unsigned difference: a wrap of the millisecond counter still gives the short
    // real interval.
    float dt = float(uint32_t(now - lastFrameTime_)) * 0.001f;
    lastFrameTime_ = now;
    dt = std::clamp(dt, 0.002f, 0.1f);
    profiler_->endStage();

    profiler_->beginStage(u"Clamp to max FPS");
    const float maxFps = currentState_ ? currentState_->maxFps() : kNoStateMaxFps;
    // A smoothed debt instead of a busy wait: frames shorter than the cap pile up
    // debt that is slept off, with a slight decay so that it cannot run away.
    frameSleepDebt_ += 0.1f * ((1.0f / maxFps - dt) - 0.1f * frameSleepDebt_);
    if (frameSleepDebt_ > 0.0f)
        clock_.sleepMs(uint32_t(frameSleepDebt_ * 1000.0f));
    profiler_->endStage();

    readPointer();
    frameTime_ = dt;

    profiler_->beginStage(u"Current state update");
    if (currentState_) {
        if (paused_)
            currentState_->updatePaused(dt);
        else
            currentState_->update(dt);
    }
    profiler_->endStage();

    if (profiling) {
        profiler_->endStage();
        profiler_->endFrame();
        profileSnapshot_ = profiler_->stages();
    }
    collectRetired();
}

bool GameManager::toVirtual(int x, int y, int& virtualX, int& virtualY) const {
    // A zero-size client area (seen at set-up) has no picture to point into.
    if (viewport_.width <= 0 || viewport_.height <= 0)
        return false;
    virtualX = (x - viewport_.left) * kVirtualWidth / viewport_.width;
    virtualY = (y - viewport_.top) * kVirtualHeight / viewport_.height;
    return true;
}

void GameManager::readPointer() {
    int x = 0;
    int y = 0;
    window_.pointerPosition(x, y);
    toVirtual(x, y, cursorX_, cursorY_);
    // Above the picture (the title bar) the player needs the system cursor back
    // while the game draws its own.
    if (cursorY_ < 0 && pointerInside_) {
        pointerInside_ = false;
        if (customCursorShown_) {
            window_.showCursor(true);
            systemCursorShownByGame_ = true;
        }
    } else if (cursorY_ >= 0 && !pointerInside_) {
        pointerInside_ = true;
        if (systemCursorShownByGame_) {
            window_.showCursor(false);
            systemCursorShownByGame_ = false;
        }
    }
}

void GameManager::switchDisplayMode(bool fullscreen) {
    if (fullscreen == fullscreen_)
        return;
    // The loading screen refuses until the loader no longer uses the device.
    if (currentState_ && !currentState_->canSwitchDisplayMode())
        return;
    fullscreen_ = fullscreen;
    // The renderer switches its back surface here once it exists.
    if (!window_.setFullscreen(fullscreen)) {
        logLine(fullscreen ? u"Failed to switch to fullscreen mode, exiting"
                           : u"Failed to switch to windowed mode, exiting");
        window_.postClose();
        return;
    }
    // With the graphics work: the content provider's restoreAll and the renderer's new
    // viewport come here; with the profiles, saving them records the new mode.
    if (currentState_)
        currentState_->onDisplayModeChanged();
}

void GameManager::pause() {
    // The loader still owns the sound system and the screen is a progress bar.
    if (currentState_ && currentState_->id() == GameStateId::GameStateLoadingScreen)
        return;
    if (!paused_) {
        // All sound pauses here once the SoundManager exists.
        if (currentState_)
            currentState_->onPause();
    }
    paused_ = true;
}

void GameManager::resume() {
    if (paused_) {
        // Sound resumes here once the SoundManager exists.
        if (currentState_)
            currentState_->onResume();
    }
    paused_ = false;
    // The time spent paused is not a frame.
    lastFrameTime_ = clock_.nowMs();
}

void GameManager::showGameCursor() {
    if (!customCursorShown_ && !quickCursor_) {
        customCursorShown_ = true;
        window_.showCursor(false);
    }
}

void GameManager::hideGameCursor() {
    if (customCursorShown_ && !quickCursor_) {
        customCursorShown_ = false;
        window_.showCursor(true);
    }
}

void GameManager::setQuickCursor(bool on) {
    if (customCursorShown_ && !quickCursor_)
        hideGameCursor();
    quickCursor_ = on;
}

void GameManager::setCursorText(std::u16string_view text) {
    cursorTextLength_ = std::min(text.size(), kMaxCursorText);
    std::copy_n(text.data(), cursorTextLength_, cursorText_);
    cursorText_[cursorTextLength_] = 0;
    // The width in the cursor font is measured here once fonts exist.
    cursorTextWidth_ = 0;
}

void GameManager::setCursorPosition(float x, float y) {
    window_.warpPointer(int(x * float(viewport_.width) / float(kVirtualWidth) + float(viewport_.left)),
                        int(y * float(viewport_.height) / float(kVirtualHeight) + float(viewport_.top)));
}

int GameManager::nextBackground() {
    return backgroundBag_->next();
}

int GameManager::levelBackground(uint32_t level) const {
    return level < levelBackgrounds_.size() ? levelBackgrounds_[level] : 0;
}

void GameManager::addExtraLevels(std::u16string_view prefix) {
    // The settings key "<prefix>Levels" is at most 255 characters.
    constexpr size_t kMaxPrefix = 255 - 6;
    levelsSequence_->addExtraLevels(std::u16string(prefix.substr(0, kMaxPrefix)));
}

} // namespace lv
