/*
 * Runs the start-up screen by carrying out what a timeline object decides. Splash frames, loading
 * frames and input each ask the timeline for an action, and apply() performs it: prepare the next
 * splash, start the loader or leave. activate() builds the pictures and widgets first, since the
 * opening action may already need them. update() then draws either a splash or the loading view,
 * and finish() picks the next screen once the host agrees that loading is done.
 */
#include "screens/loading/GameStateLoadingScreen.h"

#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "ui/GUIWindow.h"
#include "ui/UiResources.h"
#include "ui/mGUIClickAnywhereLabel.h"
#include "ui/mGUIProgressBar.h"
#include "ui/mGUIStaticSprite.h"

#include <algorithm>

namespace lv {

namespace {

// The early pictures this screen draws.
constexpr int kCompanySplash = 16;
constexpr int kPartnerSplash = 17;
constexpr int kGameLogo = 18;
constexpr int kBlackSheet = 19;
constexpr int kFirstBackground = 20;

constexpr float kBarY = 486.0f;
constexpr float kLogoY = 254.0f;
constexpr uint32_t kPromptInk = 0xFFF3C4u;

uint32_t withAlpha(uint32_t colour, float alpha) {
    // Alpha goes into the top byte and the other three are kept: 0.5 gives 127, so 0x00F3C4
    // becomes 0x7F00F3C4.
    const uint32_t a = uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    return (colour & 0x00FFFFFFu) | (a << 24);
}

} // namespace

GameStateLoadingScreen::GameStateLoadingScreen(ScreenHost& host, const ScreenServices& services)
    : GameState(GameStateId::GameStateLoadingScreen), host_(host), services_(services) {}

GameStateLoadingScreen::~GameStateLoadingScreen() = default;

void GameStateLoadingScreen::activate(GameState*) {
    services_.renderer.setClearColour(0);
    leaving_ = false;

    window_ = std::make_unique<GUIWindow>(this, kLayer);
    // progressBar_ and prompt_ point at widgets inside window_, so they are valid no longer than
    // it is; deactivate() clears all three together.
    progressBar_ = window_->accepted(
        window_->add<mGUIProgressBar>(400.0f, kBarY, uires::kLoadingBar, uires::kLoadingBase));
    if (progressBar_)
        progressBar_->setFraction(0.0f);
    mGUIClickAnywhereLabel& prompt =
        window_->add<mGUIClickAnywhereLabel>(kBarY, uires::kInGameFont, title(u"LoadingText"));
    prompt.setHidden(true);
    // The menus' dark ink would vanish on the night-blue background.
    prompt.setInk(kPromptInk);
    prompt_ = window_->accepted(prompt);
    window_->add(mGUIStaticSprite::centred(*window_, kGameLogo, 400.0f, kLogoY));

    const GameContentProvider& content = services_.content;
    // A splash without a picture is left out, so the vector holds none, one or two. The timeline
    // is given this count, and its currentSplash() indexes this vector.
    splashes_.clear();
    for (int id : {kCompanySplash, kPartnerSplash})
        if (const TextureFrame* frame = content.frame(id); frame && frame->texture)
            splashes_.push_back(std::make_unique<Sprite2D>(*frame, kLayer, 400.0f, 300.0f));
    setMaxFps(kSplashMaxFps);

    if (const TextureFrame* black = content.frame(kBlackSheet); black && black->texture) {
        overlay_ = std::make_unique<Sprite2D>(*black, kLayer, 400.0f, 300.0f);
        // One unit wider than the screen on each side: around x 400 it reaches from -1 to 801, and
        // around y 300 from 0 to 600.
        overlay_->setHalfSize(401.0f, 300.0f);
    }
    // Has to come after the splashes are filled, because a NextSplash action reads them at once.
    apply(timeline_.begin(splashes_.size(), float(setting(Setting::LoadingScreenTime))));
}

void GameStateLoadingScreen::deactivate(GameState*) {
    window_.reset();
    progressBar_ = nullptr;
    prompt_ = nullptr;
}

bool GameStateLoadingScreen::canSwitchDisplayMode() {
    return host_.resourcesLoaded();
}

void GameStateLoadingScreen::onDoubleClick(int, int) {
    skip();
}
void GameStateLoadingScreen::onLButtonDown(int, int) {
    skip();
}
void GameStateLoadingScreen::onRButtonDown(int, int) {
    skip();
}
void GameStateLoadingScreen::onKeyDown(uint32_t) {
    skip();
}

void GameStateLoadingScreen::skip() {
    // The timeline decides what a skip means at this moment; the screen only tells it whether the
    // resources are in.
    apply(timeline_.skip(host_.resourcesLoaded()));
}

void GameStateLoadingScreen::apply(LoadingScreenTimeline::Action action) {
    switch (action) {
    case LoadingScreenTimeline::Action::None:
        break;
    case LoadingScreenTimeline::Action::NextSplash: {
        Sprite2D& next = *splashes_[timeline_.currentSplash()];
        // Only the alpha byte is cleared, so the picture keeps its colour when it appears.
        next.setColour(withAlpha(next.colour(), 0.0f));
        next.setFadeSpeed(1.0f);
        break;
    }
    case LoadingScreenTimeline::Action::StartLoading:
        // The frame cap drops from 150 to 60 before the loader starts to compete for the
        // processor.
        setMaxFps(kLoadingMaxFps);
        host_.startResourceLoading();
        break;
    case LoadingScreenTimeline::Action::Finish:
        finish();
        break;
    }
}

void GameStateLoadingScreen::finish() {
    // Once: a click after the switch was asked for, or a failed load, changes nothing.
    if (leaving_ || !host_.finishLoading())
        return;
    // Set only after finishLoading() has agreed, so a refusal leaves it clear and a later click
    // can ask again.
    leaving_ = true;
    GameStateId next = GameStateId::GameStateMainMenu;
    if (host_.isEditorMode()) {
        if (host_.hasState(GameStateId::GameStateLevelEditor))
            next = GameStateId::GameStateLevelEditor;
        else
            logLine(u"GameStateLoadingScreen::skip() - no level editor screen, going to the main menu");
    }
    // This screen's window is destroyed by the switch, after the current input event or
    // frame.
    host_.switchState(next);
}

void GameStateLoadingScreen::setOverlayAlpha(float alpha) {
    if (overlay_)
        overlay_->setColour(withAlpha(overlay_->colour(), alpha));
}

void GameStateLoadingScreen::update(float dt) {
    // When no scene can begin, the timeline is not advanced either. Otherwise splashFrame() or
    // loadingFrame() ends the scene begun here.
    if (!services_.renderer.beginScene(true))
        return;
    services_.sprites.beginFrame();
    if (timeline_.inSplashes())
        splashFrame(dt);
    else
        loadingFrame(dt);
}

void GameStateLoadingScreen::splashFrame(float dt) {
    // Taken before splashFrame(), which may move currentSplash() on: this frame still draws the
    // splash it began with, while apply() below prepares the next one.
    Sprite2D& splash = *splashes_[timeline_.currentSplash()];
    const LoadingScreenTimeline::SplashFrame f = timeline_.splashFrame(dt);
    if (f.setSplashAlpha)
        splash.setColour(withAlpha(splash.colour(), f.splashAlpha));
    splash.update(dt);
    splash.submit();
    apply(f.action);
    if (f.drawOverlay && overlay_) {
        setOverlayAlpha(f.overlayAlpha);
        overlay_->submit();
    }
    host_.drawOverlays();
    services_.renderer.endScene(true);
}

void GameStateLoadingScreen::loadingFrame(float dt) {
    if (const TextureFrame* background = services_.content.frame(kFirstBackground))
        services_.renderer.drawSurface(background->texture);
    const GameContentProvider& content = services_.content;
    if (progressBar_)
        progressBar_->setFraction(LoadingScreenTimeline::progress(content.loadedCount(), content.total()));
    if (window_)
        window_->update(dt);
    host_.drawOverlays();
    services_.renderer.endScene(true);

    // Asked after endScene(), so the sleep falls between frames. At 20 ms a frame, the loading
    // view stays below 50 frames a second.
    const bool loaded = host_.resourcesLoaded();
    if (!loaded) {
        // Leaves the processor to the loader.
        host_.sleepMs(kLoaderSleepMs);
        // The timeline's loadingFrame() is not reached until loading is done, so time spent
        // loading is not passed to it.
        return;
    }
    // The prompt takes the bar's place: its pale text would not read on the full bar.
    if (prompt_ && prompt_->hidden()) {
        // The hidden() test makes this swap happen once, on the first frame that finds everything
        // loaded.
        prompt_->setHidden(false);
        if (progressBar_)
            progressBar_->setHidden(true);
    }
    apply(timeline_.loadingFrame(dt, loaded, host_.isActive()));
}

} // namespace lv
