// lvtool render-screen quickplay|help GAME_FOLDER OUT.png [--won N] [--page N] [--select S]
//   [--after SECONDS] [--previews DIR] [--seed S]
//   [--record L]
// A menu screen drawn by the real device on a hidden window, after the given play time:
// the quick play chooser with the first N levels won (page turned N times with the next
// button, slot S selected), or the help dialog turned to a page.
#include "HiddenWindow.h"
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

// Starts the game on a hidden window, brings one screen into the requested state, advances it in
// fixed steps of 1/40 second and saves the picture. HiddenWindow and StepClock take the place of
// the real window and clock, and HelpScreen gives the help dialog a state to live in. Order is
// essential: folders and environment come before SDL and the manager, resources before records and
// won levels, and those before the switch to the screen. Player files go to a scratch folder that
// is removed at the end. The exit code stays 1 until the screenshot has been saved.
constexpr float kStep = 1.0f / 40.0f;
const char* const kUsage =
    "usage: lvtool render-screen quickplay|help GAME_FOLDER OUT.png [--won N] [--page N] "
    "[--select S] [--after SECONDS] [--previews DIR] [--seed S]\n";

class ShellOnSdl final : public ShellWindow {
public:
    explicit ShellOnSdl(SDL_Window* sdl) : sdl_(sdl) {}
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
    void* nativeHandle() const override { return sdl_; }

private:
    SDL_Window* sdl_;
    int counter_ = 0;
};

// Time moves only when sleepMs is called, so the speed of the machine does not enter into it. A
// frequency of 1000 makes one counter tick a millisecond, which keeps perfCounter in step with
// nowMs.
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
    explicit HelpScreen(GameManager& gm) : GameState(GameStateId::GameStateMainMenu), gm_(gm) {}
    void onResourcesLoaded() override {}
    void activate(GameState*) override { help.open(stack, nullptr); }
    void deactivate(GameState*) override { help.close(); }
    void update(float dt) override {
        if (!gm_.services().renderer().beginScene(true))
            return;
        gm_.services().spriteRenderer().beginFrame();
        if (TextureHandle* bg = gm_.services().contentProvider().texture(20); bg && bg->texture())
            gm_.services().renderer().drawSurface(bg->texture());
        stack.update(dt);
        gm_.host().drawOverlays();
        gm_.services().renderer().endScene(true);
        stack.collectRetired();
    }
    GUIWindowStack stack;
    HelpDialog help;

private:
    GameManager& gm_;
};

// The two screens the command draws; the one asked for is the manager's.
struct Screens {
    GameStateQuickPlay* quickplay = nullptr;
    HelpScreen* help = nullptr;
};

// The run's files (saved games, the player's files, the previews unless given) go to a
// scratch folder; empty when it cannot be made.
std::string makeScratch(const ToolArgs& options) {
    char folderTemplate[] = "/tmp/lvtool-screen-XXXXXX";
    const char* scratch = mkdtemp(folderTemplate);
    if (!scratch)
        return {};
    setSavedGameFolder(scratch);
    setenv("XDG_DATA_HOME", scratch, 1);
    std::error_code ec;
    setPreviewFolder(options.has("--previews") ? std::filesystem::absolute(options.value("--previews"), ec)
                                               : std::filesystem::path(scratch) / "previews");
    return scratch;
}

Screens addScreen(GameManager& gm, bool quickplay) {
    Screens screens;
    if (quickplay) {
        auto quick = std::make_unique<GameStateQuickPlay>(gm, gm.services().screens());
        quick->setLevelStarter([](uint32_t) {});
        screens.quickplay = quick.get();
        gm.addState(std::move(quick));
    } else {
        auto help = std::make_unique<HelpScreen>(gm);
        screens.help = help.get();
        gm.addState(std::move(help));
    }
    return screens;
}

// Loads the pictures. The land's pictures are not all in the pack yet: the loader's
// verdict then stops start-up before the records exist, so the tool reads them itself.
std::unique_ptr<HighScoresManager> loadResources(GameManager& gm, const std::string& scratch) {
    gm.host().startResourceLoading();
    while (!gm.host().resourcesLoaded())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!gm.host().finishLoading() && !HighScoresManager::instance())
        return std::make_unique<HighScoresManager>(gm.services().profiles(),
                                                   std::filesystem::path(scratch) / "highscores",
                                                   LevelsDatabase::instance()->count());
    return nullptr;
}

// A win of the current player on one level, as a level's context records it.
void recordWin(uint32_t level) {
    HighScoresManager* records = HighScoresManager::instance();
    if (!records)
        return;
    if (UserProfileManager* profiles = UserProfileManager::instance(); profiles && !profiles->currentPlayer())
        profiles->createProfile(u"Tester") && profiles->selectProfile(profiles->count() - 1);
    ResourceSet amounts;
    for (uint32_t k = 0; k < ResourceKindCount; ++k)
        amounts[k] = 100000;
    records->recordLevelResult(level, 1, amounts, 99);
}

void markWon(uint32_t levels) {
    if (LevelsSequence* sequence = LevelsSequence::instance())
        for (uint32_t i = 0; i < levels; ++i)
            sequence->markDone(i);
}

// Shows the screen asked for and does what a player would: turns its pages, clicks a slot.
void showScreen(GameManager& gm, const Screens& screens, bool quickplay, const ToolArgs& options) {
    gm.host().switchState(quickplay ? GameStateId::GameStateQuickPlay : GameStateId::GameStateMainMenu);
    gm.collectRetired();
    const uint32_t pages = options.u32("--page", 0);
    for (uint32_t i = 0; i < pages; ++i) {
        if (quickplay)
            screens.quickplay->onClick(GameStateQuickPlay::kNextButton);
        else
            screens.help->help.nextPage();
    }
    if (quickplay && options.has("--select")) {
        const uint32_t s = options.u32("--select", 0) % GameStateQuickPlay::kSlots;
        const int x = int(GameStateQuickPlay::kSlotX[s]), y = int(GameStateQuickPlay::kSlotY[s]);
        screens.quickplay->onLButtonDown(x, y);
        screens.quickplay->onLButtonUp(x, y);
    }
}

void playFor(GameManager& gm, float seconds) {
    for (float t = 0.0f; t < seconds; t += kStep) {
        if (GameState* s = gm.currentState())
            s->update(kStep);
        gm.collectRetired();
    }
}

// The manager on the hidden window, the screen, the records and the picture; 0 when the
// picture was saved.
int drawScreen(SDL_Window* sdl, const ToolArgs& options, const std::string& scratch) {
    const bool quickplay = options.positional()[0] == "quickplay";
    std::error_code ec;
    const std::u16string out = fromUtf8(std::filesystem::absolute(options.positional()[2], ec).string());
    ShellOnSdl shell(sdl);
    StepClock clock;
    GameWindow window;
    auto owned = std::make_unique<GameManager>(shell, clock, ServicesConfig{});
    GameManager& gm = *owned;
    window.adoptManager(std::move(owned));
    const bool fullscreen = fullscreenDefault();
    setFullscreenDefault(false);
    window.onCreate();
    setFullscreenDefault(fullscreen);
    if (!window.manager() || !gm.isRunning()) {
        std::fprintf(stderr, "lvtool render-screen: the device could not be set up\n");
        return 1;
    }
    const Screens screens = addScreen(gm, quickplay);
    const std::unique_ptr<HighScoresManager> records = loadResources(gm, scratch);
    if (options.has("--record"))
        recordWin(options.u32("--record", 0));
    markWon(options.u32("--won", 12));
    showScreen(gm, screens, quickplay, options);
    playFor(gm, float(std::strtod(options.value("--after", "1.5").c_str(), nullptr)));
    if (!saveScreenshot(gm.services().renderer(), out))
        return 1;
    std::printf("{\"screen\": %s, \"file\": %s}\n", jsonString(options.positional()[0]).c_str(),
                jsonString(options.positional()[2]).c_str());
    return 0;
}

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
    std::error_code ec;
    setGameFolder(std::filesystem::absolute(options.positional()[1], ec));
    LogCapture capture;
    seedRandom(options.u32("--seed", 1));
    const std::string scratch = makeScratch(options);
    if (scratch.empty()) {
        std::fprintf(stderr, "lvtool render-screen: cannot make a scratch folder\n");
        return 1;
    }
    int rc = 1;
    {
        const HiddenWindow sdl("lvtool render-screen", 800, 600);
        if (sdl.started())
            rc = drawScreen(sdl.get(), options, scratch);
        if (rc != 0)
            for (const std::u16string& line : capture.lines())
                std::fprintf(stderr, "%s\n", toUtf8(line).c_str());
        std::filesystem::remove_all(scratch, ec);
    }
    return rc;
}

// Built before main runs, like the tool's other commands, and hands renderScreen over under its
// command name.
ToolCommand
    renderScreenCommand("render-screen",
                        "render-screen quickplay|help GAME_FOLDER OUT.png [--won N] [--page N] [--select S] "
                        "[--after SECONDS] [--previews DIR]",
                        renderScreen);

} // namespace
} // namespace lv::tool
