// lvtool render-screen quickplay|help GAME_FOLDER OUT.png [--won N] [--page N] [--select S]
//   [--after SECONDS] [--previews DIR] [--seed S]
//   [--record L]
// A menu screen drawn by the real device on a hidden window, after the given play time:
// the quick play chooser with the first N levels won (page turned N times with the next
// button, slot S selected), or the help dialog turned to a page.
#include "ToolArgs.h"
#include "ToolCommand.h"

#include "app/FullscreenDefault.h"
#include "app/GameManager.h"
#include "app/GameWindow.h"
#include "app/ShellWindow.h"
#include "contexts/GameState.h"
#include "contexts/SavedGames.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/ScreenCapture.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/TextureHandle.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "players/HighScoresManager.h"
#include "players/UserProfileManager.h"
#include "screens/quickplay/GameStateQuickPlay.h"
#include "screens/quickplay/LevelPreview.h"
#include "ui/GUIWindowStack.h"
#include "ui/HelpDialog.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace lv::tool {
namespace {

constexpr float kStep = 1.0f / 40.0f;
const char* const kUsage =
    "usage: lvtool render-screen quickplay|help GAME_FOLDER OUT.png [--won N] [--page N] "
    "[--select S] [--after SECONDS] [--previews DIR] [--seed S]\n";

class HiddenWindow final : public ShellWindow {
public:
    bool isMinimized() const override { return false; }
    void pointerPosition(int& x, int& y) const override {
        x = 0;
        y = 0;
    }
    void warpPointer(int, int) override {}
    bool setFullscreen(bool) override { return false; }
    void postClose() override {}
    int showCursor(bool show) override { return counter_ += show ? 1 : -1; }
    bool isAltDown() const override { return false; }
    void raise() override {}
    void* nativeHandle() const override { return sdl; }
    SDL_Window* sdl = nullptr;

private:
    int counter_ = 0;
};

class StepClock final : public Clock {
public:
    uint32_t nowMs() override { return now; }
    uint64_t perfCounter() override { return now; }
    uint64_t perfFrequency() override { return 1000; }
    void sleepMs(uint32_t ms) override { now += ms; }
    uint32_t now = 1000;
};

// A bare screen under the help dialog: the first background and the dialog's stack.
class HelpScreen final : public GameState {
public:
    HelpScreen() : GameState(GameStateId::GameStateMainMenu) {}
    void onResourcesLoaded() override {}
    void activate(GameState*) override { help.open(stack, nullptr); }
    void deactivate(GameState*) override { help.close(); }
    void update(float dt) override {
        GameManager& gm = *GameManager::instance();
        if (!gm.services().renderer().beginScene(true))
            return;
        gm.services().spriteRenderer().beginFrame();
        if (TextureHandle* bg = gm.services().contentProvider().texture(20); bg && bg->texture())
            gm.services().renderer().drawSurface(bg->texture());
        stack.update(dt);
        gm.host().drawOverlays();
        gm.services().renderer().endScene(true);
        stack.collectRetired();
    }
    GUIWindowStack stack;
    HelpDialog help;
};

int renderScreen(const std::vector<std::string>& args) {
    const ToolArgs options("render-screen", args,
                           {{"--won", true},
                            {"--page", true},
                            {"--select", true},
                            {"--after", true},
                            {"--previews", true},
                            {"--seed", true},
                            {"--record", true}});
    if (!options.ok())
        return 2;
    if (options.positional().size() != 3 ||
        (options.positional()[0] != "quickplay" && options.positional()[0] != "help")) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const bool quickplay = options.positional()[0] == "quickplay";
    std::error_code ec;
    setGameFolder(std::filesystem::absolute(options.positional()[1], ec));
    const std::u16string out = fromUtf8(std::filesystem::absolute(options.positional()[2], ec).string());
    LogCapture capture;
    seedRandom(options.u32("--seed", 1));
    char folderTemplate[] = "/tmp/lvtool-screen-XXXXXX";
    const char* scratch = mkdtemp(folderTemplate);
    if (!scratch) {
        std::fprintf(stderr, "lvtool render-screen: cannot make a scratch folder\n");
        return 1;
    }
    setSavedGameFolder(scratch);
    // The player's files of this run stay in the scratch folder.
    setenv("XDG_DATA_HOME", scratch, 1);
    setPreviewFolder(options.has("--previews") ? std::filesystem::absolute(options.value("--previews"), ec)
                                               : std::filesystem::path(scratch) / "previews");

    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "lvtool render-screen: %s\n", SDL_GetError());
        return 1;
    }
    HiddenWindow shell;
    shell.sdl = SDL_CreateWindow("Lanternvale Divarir", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800,
                                 600, SDL_WINDOW_HIDDEN);
    StepClock clock;
    int rc = 1;
    {
        GameWindow window;
        window.adoptManager(std::make_unique<GameManager>(shell, clock, ServicesConfig{}));
        const bool fullscreen = fullscreenDefault();
        setFullscreenDefault(false);
        window.onCreate();
        setFullscreenDefault(fullscreen);
        GameManager* gm = GameManager::instance();
        if (!window.manager() || !gm || !gm->isRunning()) {
            std::fprintf(stderr, "lvtool render-screen: the device could not be set up\n");
        } else {
            auto quick = std::make_unique<GameStateQuickPlay>(*gm, gm->services().screens());
            GameStateQuickPlay* quickState = quick.get();
            quick->setLevelStarter([](uint32_t) {});
            auto help = std::make_unique<HelpScreen>();
            HelpScreen* helpState = help.get();
            gm->addState(quickplay ? std::unique_ptr<GameState>(std::move(quick)) : std::move(help));
            gm->host().startResourceLoading();
            while (!gm->host().resourcesLoaded())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The land's pictures are not all in the pack yet: the loader's verdict then
            // stops start-up before the records exist, so the tool reads them itself.
            std::unique_ptr<HighScoresManager> records;
            if (!gm->host().finishLoading() && !HighScoresManager::instance())
                records = std::make_unique<HighScoresManager>(gm->services().profiles(),
                                                              std::filesystem::path(scratch) / "highscores",
                                                              LevelsDatabase::instance()->count());
            if (options.has("--record") && HighScoresManager::instance()) {
                // A win of the current player, as a level's context records it.
                if (UserProfileManager* profiles = UserProfileManager::instance();
                    profiles && !profiles->currentPlayer())
                    profiles->createProfile(u"Tester") && profiles->selectProfile(profiles->count() - 1);
                ResourceSet amounts;
                for (uint32_t k = 0; k < ResourceKindCount; ++k)
                    amounts[k] = 100000;
                HighScoresManager::instance()->recordLevelResult(options.u32("--record", 0), 1, amounts, 99);
            }
            if (LevelsSequence* sequence = LevelsSequence::instance()) {
                const uint32_t won = options.u32("--won", 12);
                for (uint32_t i = 0; i < won; ++i)
                    sequence->markDone(i);
            }
            gm->host().switchState(quickplay ? GameStateId::GameStateQuickPlay
                                             : GameStateId::GameStateMainMenu);
            gm->collectRetired();
            const uint32_t pages = options.u32("--page", 0);
            for (uint32_t i = 0; i < pages; ++i) {
                if (quickplay)
                    quickState->onClick(GameStateQuickPlay::kNextButton);
                else
                    helpState->help.nextPage();
            }
            if (quickplay && options.has("--select")) {
                const uint32_t s = options.u32("--select", 0) % GameStateQuickPlay::kSlots;
                const int x = int(GameStateQuickPlay::kSlotX[s]), y = int(GameStateQuickPlay::kSlotY[s]);
                quickState->onLButtonDown(x, y);
                quickState->onLButtonUp(x, y);
            }
            const float after = float(std::strtod(options.value("--after", "1.5").c_str(), nullptr));
            for (float t = 0.0f; t < after; t += kStep) {
                if (GameState* s = gm->currentState())
                    s->update(kStep);
                gm->collectRetired();
            }
            if (saveScreenshot(gm->services().renderer(), out)) {
                std::printf("{\"screen\": %s, \"file\": %s}\n", jsonString(options.positional()[0]).c_str(),
                            jsonString(options.positional()[2]).c_str());
                rc = 0;
            }
        }
        window.destroyManager();
    }
    if (rc != 0)
        for (const std::u16string& line : capture.lines())
            std::fprintf(stderr, "%s\n", toUtf8(line).c_str());
    std::error_code ignore;
    std::filesystem::remove_all(scratch, ignore);
    SDL_DestroyWindow(shell.sdl);
    SDL_Quit();
    return rc;
}

ToolCommand
    renderScreenCommand("render-screen",
                        "render-screen quickplay|help GAME_FOLDER OUT.png [--won N] [--page N] [--select S] "
                        "[--after SECONDS] [--previews DIR]",
                        renderScreen);

} // namespace
} // namespace lv::tool
