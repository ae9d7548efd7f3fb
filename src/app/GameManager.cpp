#include "app/GameManager.h"

#include "app/BackgroundBag.h"
#include "app/FullscreenDefault.h"
#include "app/GameState.h"
#include "app/ProfileServices.h"
#include "app/Profiler.h"
#include "app/ShellWindow.h"
#include "audio/SoundManager.h"
#include "board/MoneyManager.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/Font.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/TextOutput.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "levels/LevelContext.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/AppDataFolder.h"
#include "platform/Clock.h"
#include "platform/CrashHandler.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Thread.h"
#include "platform/Window.h"
#include "players/HighScoresManager.h"
#include "players/UserProfileManager.h"
#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {

constexpr char16_t kResourcesFailedText[] =
    u"One or more game resources were failed to load\nSee log.txt for more information";

const Font* fontOf(const GameContentProvider* provider, int id) {
    return provider ? provider->font(id) : nullptr;
}

int32_t lineHeight(const Font& font) {
    return int32_t(font.cellHeight()) + font.lineGap();
}

} // namespace

GameManager::GameManager(ShellWindow& window, bool editorMode, Clock& clock,
                         std::unique_ptr<DeviceBackend> backend)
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
    // and GameStateLevelEditor in editor mode) through addState.

    renderer_ = std::make_unique<Renderer>(backend ? std::move(backend) : createSdlDeviceBackend());
    contentProvider_ = std::make_unique<GameContentProvider>(editorMode_, renderer_.get());
    // Silent until the loading thread has initialised it.
    soundManager_ = std::make_unique<SoundManager>();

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

    // Without the application-data folder the players' files go to the game folder.
    profiles_ = std::make_unique<UserProfileManager>(appDataFolder_.empty() ? gameFolder() : appDataFolder_,
                                                     editorMode_, editorMode_ ? false : fullscreenDefault());
    tutorialManager_ = std::make_unique<TutorialManager>();
    profileServices_ =
        std::make_unique<ProfileServices>(*profiles_, *this, soundManager_.get(), tutorialManager_.get());
    spriteRenderer_ = std::make_unique<SpriteRenderer>(renderer_.get());

    lastFrameTime_ = clock_.nowMs();
}

GameManager::~GameManager() {
    editorClipboard_.clear();
    editorClipboard_.shrink_to_fit();
    spriteRenderer_.reset();
    if (currentState_)
        currentState_->deactivate(nullptr);
    currentState_ = nullptr;
    // A level left by the deactivation above has retired its context; nothing is on
    // the stack any more.
    levelContext_.reset();
    collectRetired();
    if (profilesStarted_) {
        profiles_->saveProfileList(true);
        highScores_->_saveHighScores();
    }
    // The loader may still be filling the registry and initialising sound: it must be
    // gone before either is destroyed, however long its current file takes.
    stopLoader();
    if (soundManager_)
        soundManager_->shutdown();
    profileServices_.reset();
    soundManager_.reset();
    tutorialManager_.reset();
    contentProvider_.reset();
    renderer_.reset();
    profiler_.reset();
    profileSnapshot_.clear();
    states_.clear();
    backgroundBag_.reset();
    highScores_.reset();
    profiles_.reset();
    levelsSequence_.reset();
    levelsDatabase_.reset();
    titles_.reset();
    settings_.reset();
}

uint32_t GameManager::clockMs() const {
    return clock_.nowMs();
}

void GameManager::grantDebugResources() {
    MoneyManager* money = MoneyManager::instance();
    if (!money)
        return;
    money->setUnlockedKinds(5);
    const ResourceSet& wallet = money->wallet();
    ResourceSet gift;
    gift[0] = std::min<uint32_t>(100000u, 9999999u - std::min(wallet[0], 9999999u));
    for (uint32_t k = 1; k < ResourceKindCount; ++k)
        gift[k] = std::min<uint32_t>(500u, 99999u - std::min(wallet[k], 99999u));
    money->addToWallet(gift);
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

void GameManager::onWindowCreated() {
    if (setupRenderer()) {
        postInitialize();
        return;
    }
    messageBox(u"Failed to setup renderer", u"Error", MessageIcon::Error);
    window_.postClose();
}

bool GameManager::setupRenderer() {
    const bool fullscreen = editorMode_ ? false : fullscreenDefault();
    if (!renderer_->init(window_.nativeHandle(), fullscreen))
        return false;
    // The window was created in this mode; the toggles start from it.
    fullscreen_ = fullscreen;
    copyViewport();
    return true;
}

void GameManager::copyViewport() {
    const lv::Viewport& v = renderer_->viewport();
    viewport_ = {int(v.x), int(v.y), int(v.width), int(v.height)};
}

void GameManager::resourcesFailed() {
    running_ = false;
    logLine(u"postInitialize() - one or more resources were failed to load, exiting");
    messageBox(kResourcesFailedText, u"Error", MessageIcon::Error);
    window_.postClose();
}

void GameManager::postInitialize() {
    if (!contentProvider_->preload()) {
        resourcesFailed();
        return;
    }
    // The picture is drawn centred, the settings name its hotspot from the top-left.
    float half[2] = {0.0f, 0.0f};
    if (const TextureFrame* cursor = contentProvider_->frame(kCursorPictureId); cursor && cursor->texture) {
        half[0] = (cursor->u1 - cursor->u0) * float(cursor->texture->width()) * 0.5f;
        half[1] = (cursor->v1 - cursor->v0) * float(cursor->texture->height()) * 0.5f;
    }
    const auto hotspot = settings_->getFloatPair(u"cursorOffset");
    const auto textOffset = settings_->getFloatPair(u"cursorTextOffset");
    cursorOffset_[0] = int(half[0] - hotspot.first + 0.5f);
    cursorOffset_[1] = int(half[1] - hotspot.second + 0.5f);
    cursorTextOffset_[0] = int(textOffset.first + 0.5f);
    cursorTextOffset_[1] = int(textOffset.second + 0.5f);
    // A cursor text set before the fonts existed gets its width now.
    setCursorText(std::u16string(cursorText()));

    resourcesLoaded_.store(false, std::memory_order_release);
    resourceLoadFailed_.store(false, std::memory_order_release);
    renderer_->setClearColour(0xEEEEEEu);
    if (findState(GameStateId::GameStateLoadingScreen))
        switchState(GameStateId::GameStateLoadingScreen);
    lastFrameTime_ = clock_.nowMs();
}

void GameManager::runLoader() {
    // Decoding the effects here keeps them off the first frames.
    if (soundManager_)
        soundManager_->init();
    if (!contentProvider_->loadAll())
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
        switchState(editorMode_ ? GameStateId::GameStateLevelEditor : GameStateId::GameStateMainMenu);
}

void GameManager::stopLoader() {
    if (contentProvider_)
        contentProvider_->cancel();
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
    // Here, as their subsystems arrive: the MoneyManager gets the resource icon cell
    // width; outside the editor the land's dwellers and the reward registry are set up.
    // The first frames must not stall on textures the loader filled.
    renderer_->uploadPending();
    for (const auto& state : states_)
        state->onResourcesLoaded();
    highScores_ = std::make_unique<HighScoresManager>(profiles_->profilesFolder() / "highscores",
                                                      levelsDatabase_->count());
    profiles_->applyStartupRenumbering(*highScores_);
    profiles_->postInitialize();
    profilesStarted_ = true;
    return true;
}

void GameManager::drawOverlays() {
    profiler_->beginStage(u"SpriteRenderer: flush buffers");
    spriteRenderer_->flush();
    profiler_->endStage();

    profiler_->beginStage(u"Show profiler info");
    if (setting(Setting::EnableProfiler) != 0)
        drawProfilerPanel();
    profiler_->endStage();

    profiler_->beginStage(u"Render cursor");
    if (customCursorShown_ && cursorY_ > 0) {
        if (const TextureFrame* cursor = contentProvider_->frame(kCursorPictureId))
            renderer_->drawFrame(*cursor, float(cursorX_ + cursorOffset_[0]),
                                 float(cursorY_ + cursorOffset_[1]));
        const Font* font = fontOf(contentProvider_.get(), kCursorFontId);
        if (cursorTextLength_ > 0 && font) {
            const int left = cursorX_ + cursorTextOffset_[0] - cursorTextWidth_ / 2;
            const int top = cursorY_ + cursorTextOffset_[1] - lineHeight(*font) / 2;
            drawText(*font, nullptr, float(left), float(top), cursorText());
        }
    }
    profiler_->endStage();
}

void GameManager::drawProfilerPanel() {
    const Font* font = fontOf(contentProvider_.get(), kBigFontId);
    if (!font)
        return;
    constexpr uint32_t kPanel = 0x80FFFFFFu;
    constexpr uint32_t kInk = 0xFF000000u;
    constexpr float kScale = 0.47f;
    const float h = 20.0f * float(profileSnapshot_.size()) + 30.0f;
    const float left = 235.0f - 230.0f, right = 235.0f + 230.0f;
    const float top = h / 2.0f + 15.0f - h / 2.0f, bottom = h / 2.0f + 15.0f + h / 2.0f;
    const Vertex panel[6] = {
        {left, top, 0.5f, kPanel, 0.0f, 0.0f},     {left, bottom, 0.5f, kPanel, 0.0f, 1.0f},
        {right, bottom, 0.5f, kPanel, 1.0f, 1.0f}, {left, top, 0.5f, kPanel, 0.0f, 0.0f},
        {right, bottom, 0.5f, kPanel, 1.0f, 1.0f}, {right, top, 0.5f, kPanel, 1.0f, 0.0f},
    };
    renderer_->setTexture(nullptr);
    renderer_->drawTriangles(panel, 6);

    // A zero duration (the very first frame) shows 0 rather than dividing by it.
    auto perSecond = [](float seconds) { return seconds > 0.0f ? int(1.0f / seconds) : 0; };
    drawTextScaled(kInk, *font, nullptr, kScale, 10.0f, 20.0f, u"FPS: %d", perSecond(frameTime_));
    for (size_t i = 0; i < profileSnapshot_.size(); ++i) {
        const ProfilerStage& stage = profileSnapshot_[i];
        const float x = float(stage.depth + 1) * 10.0f;
        const float y = 40.0f + 20.0f * float(i);
        const double ms = double(stage.seconds) * 1000.0;
        if (stage.parent < 0)
            drawTextScaled(kInk, *font, nullptr, kScale, x, y, u"%s (frame time: %3.2f ms, FPS: %d)",
                           stage.name, ms, perSecond(stage.seconds));
        else
            drawTextScaled(kInk, *font, nullptr, kScale, x, y, u"%s: %3.2f ms (%02d%%)", stage.name, ms,
                           int(stage.percentOfParent + 0.5f));
    }
}

bool GameManager::takeLevelSnapshot(uint32_t level, Surface* target) {
    const LevelRecord* record = levelsDatabase_->record(level);
    if (!record || !target || !renderer_->setRenderTarget(target))
        return false;
    if (!renderer_->beginScene(false)) {
        logFormat(u"Renderer failed to start frame to take snaphot of level %u", level);
        renderer_->setRenderTarget(nullptr);
        renderer_->restoreView();
        return false;
    }
    renderer_->setFrameSize();
    renderer_->setProjectionSize(128.0f, 120.0f);
    spriteRenderer_->beginFrame();

    const GameContentProvider& content = *contentProvider_;
    // Background b is the b-th level background: the first is preloaded, the rest follow.
    const int background = levelBackground(level);
    if (const TextureFrame* frame = content.frame(background == 0 ? 20 : 20 + background)) {
        Sprite2D sprite(*frame, 0, 157.0f, 120.0f);
        sprite.setHalfSize(157.538f, 120.0f);
        sprite.submit();
    }

    // The board is 650 x 600; the preview 128 x 120.
    constexpr float kScaleX = 0.19692308f;
    constexpr float kScaleY = 0.2f;
    auto px = [](float x) { return std::floor(x * kScaleX); };
    auto py = [](float y) { return std::floor(y * kScaleY); };
    auto submitFrame = [](const TextureFrame* frame, uint32_t layer, float x, float y) {
        if (frame && frame->texture)
            Sprite2D(*frame, layer, x, y).submit();
    };
    auto gridFrame = [&content](int id, uint32_t index) -> const TextureFrame* {
        const FrameGrid* grid = content.grid(id);
        return grid && index < grid->frameCount() ? &grid->frames[index] : nullptr;
    };

    const size_t sphereCount = record->spheres.size();
    std::vector<bool> frozen(sphereCount, false);
    for (uint32_t slot : record->frozen)
        if (slot < sphereCount)
            frozen[slot] = true;
    for (size_t i = 0; i < sphereCount; ++i) {
        const BallRecord& ball = record->spheres[i];
        if (ball.size > BallBig)
            continue;
        const int size = int(ball.size);
        const float x = px(ball.x), y = py(ball.y);
        submitFrame(gridFrame(90 + size, ball.colour), 4, x, y);
        if (ball.rim != RimNone)
            submitFrame(gridFrame((ball.rim == RimGold ? 93 : 96) + size, ball.colour), 5, x, y);
        if (frozen[i])
            submitFrame(content.frame(106 + size), 8, x, y);
    }
    for (const BonusTag& tag : record->bonuses) {
        // Kinds above the last mean "no bonus" on the board, and so here.
        if (tag.kind() > BonusMagicSphere || tag.slot() >= sphereCount)
            continue;
        const BallRecord& ball = record->spheres[tag.slot()];
        if (ball.size > BallBig)
            continue;
        const TextureFrame* icon =
            tag.kind() == BonusMagicSphere ? content.frame(103 + int(ball.size)) : gridFrame(102, tag.kind());
        submitFrame(icon, 7, ball.x * kScaleX, ball.y * kScaleY);
    }
    for (const ObstacleRecord& obstacle : record->obstacles) {
        // Only two kinded pictures exist; the unbreakable kind shares the last one.
        const uint32_t picture = std::min<uint32_t>(obstacle.type() + 1, 2);
        submitFrame(content.frame(99 + int(picture)), 4, px(obstacle.x), py(obstacle.y));
    }
    for (const PointRecord& point : record->invObstacles)
        submitFrame(content.frame(99), 4, px(point.x), py(point.y));

    spriteRenderer_->flush();
    renderer_->endScene(false);
    renderer_->setRenderTarget(nullptr);
    renderer_->restoreView();
    return true;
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
    renderer_->statistics() = {};
    if (renderer_->deviceLost()) {
        if (!renderer_->restoreSurfaces()) {
            // Frames are skipped until the device is back.
            profiler_->endStage();
            if (profiling) {
                profiler_->endStage();
                profiler_->endFrame();
            }
            return;
        }
        // The pictures belong to the loader until it has finished; they are restored
        // afterwards, and the flag stays up until they are.
        if (resourcesLoaded() && contentProvider_->restoreAll())
            renderer_->setDeviceLost(false);
    }
    profiler_->endStage();

    profiler_->beginStage(u"Update viewport & start timer");
    renderer_->updateWindowRect();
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
    // The device is never re-created under a loader that is still filling textures,
    // nor before it exists (its set-up failed and the window is closing).
    if ((loadingThread_.joinable() && !resourcesLoaded()) || !renderer_->primarySurface())
        return;
    fullscreen_ = fullscreen;
    const char16_t* failure = fullscreen ? u"Failed to switch to fullscreen mode, exiting"
                                         : u"Failed to switch to windowed mode, exiting";
    if (!window_.setFullscreen(fullscreen)) {
        logLine(failure);
        window_.postClose();
        return;
    }
    void* handle = window_.nativeHandle();
    if (!(fullscreen ? renderer_->switchToFullscreen(handle) : renderer_->switchToWindowed(handle))) {
        logLine(failure);
        window_.postClose();
        return;
    }
    contentProvider_->restoreAll();
    copyViewport();
    if (currentState_)
        currentState_->onDisplayModeChanged();
    // With the profiles: saving them here records the new mode.
}

void GameManager::pause() {
    // The loader still owns the sound system and the screen is a progress bar.
    if (currentState_ && currentState_->id() == GameStateId::GameStateLoadingScreen)
        return;
    if (!paused_) {
        if (soundManager_)
            soundManager_->pauseAll();
        if (currentState_)
            currentState_->onPause();
    }
    paused_ = true;
}

void GameManager::resume() {
    if (paused_) {
        if (soundManager_)
            soundManager_->resumeAll();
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
    const Font* font = fontOf(contentProvider_.get(), kCursorFontId);
    cursorTextWidth_ = font && cursorTextLength_ ? measureText(0, cursorText(), *font) : 0;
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
