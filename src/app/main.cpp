// Entry point: one window, one GameManager, the message loop.
//
// Test runs only: the environment variable LV_QUIT_AFTER_FRAMES, set to a positive
// number, makes the game close its window by itself after that many frames, so that
// automated start-up tests end without input. Nothing a player does sets it.
#include "app/CommandLine.h"
#include "app/FullscreenDefault.h"
#include "app/GameManager.h"
#include "app/GameWindow.h"
#include "app/LauncherIcon.h"
#include "app/PlatformShellWindow.h"
#include "app/WindowSizeFile.h"
#include "platform/AppDataFolder.h"
#include "platform/Clock.h"
#include "platform/CrashHandler.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/SingleInstance.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "players/UserProfileManager.h"
#include "screens/editor/GameStateLevelEditor.h"

#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Every stop on an error; a refused command line ends with kUsageExitStatus.
constexpr int kFailureExitStatus = 1;

uint32_t quitAfterFrames() {
    const char* value = std::getenv("LV_QUIT_AFTER_FRAMES");
    if (!value)
        return 0;
    char* end = nullptr;
    unsigned long frames = std::strtoul(value, &end, 10);
    return end != value && *end == '\0' && frames <= 0xFFFFFFFFul ? uint32_t(frames) : 0;
}

} // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // One heap for every thread: the pictures are decoded on several threads and their
    // pixels freed on the main thread once the device holds them; with a heap per thread
    // the freed space stays spread over heaps the next picture does not come from.
    mallopt(M_ARENA_MAX, 1);
    // Each picture's CPU copy is freed once the device holds it. With the allocator's
    // self-raising thresholds those megabytes stay mapped in the loader's arena, which
    // made the start-up peak; fixed thresholds hand large blocks back when freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
#endif
    lv::installSystemMessageBox();
    if (lv::runCrashMessageHelperIfAsked(argc, argv))
        return 0;

    const lv::CommandLine commandLine = lv::parseCommandLine(argc, argv);
    if (!commandLine.unknown.empty()) {
        for (const std::string& option : commandLine.unknown)
            std::fprintf(stderr, "lanternvale: unknown option '%s'\n", option.c_str());
        std::fputs(lv::commandLineUsage().c_str(), stderr);
        std::fputs("Try 'lanternvale --help' for more information.\n", stderr);
        return lv::kUsageExitStatus;
    }
    if (commandLine.help || commandLine.version) {
        std::fputs(commandLine.help ? lv::commandLineHelp().c_str() : lv::commandLineVersion().c_str(),
                   stdout);
        return 0;
    }

    // Before the log is recreated: a second start must not wipe the running game's log.
    lv::SingleInstance instance;
    if (instance.acquire() == lv::SingleInstance::Result::AnotherRunning)
        return 0;

    lv::installCrashHandler();
    lv::seedRandom(lv::systemClock().nowMs());

    lv::setLogMirror(lv::logMirrorWanted());
    const lv::AppDataFolder dataFolder = lv::prepareAppDataFolder();
    if (dataFolder.status != lv::AppDataFolderStatus::Ok) {
        // Without its folder the game could keep nothing the player does, and the
        // install folder is not the player's to write into.
        lv::messageBox(lv::appDataFolderProblem(dataFolder), u"Error", lv::MessageIcon::Error);
        return kFailureExitStatus;
    }
    lv::setCrashReportFolder(dataFolder.path);
    lv::logStart(dataFolder.path);
    lv::logFormat(u"main() - the log is %s", lv::fromUtf8(lv::logPath().string()).c_str());
    const lv::ContentFolder content = lv::findContentFolder();
    lv::setGameFolder(content.path);
    lv::logFormat(u"main() - the content is %S: %s", lv::describeContentSource(content.source),
                  lv::fromUtf8(content.path.string()).c_str());

    const bool editorMode = commandLine.editor;

    lv::GameWindow gameWindow;
    gameWindow.setSingleInstance(&instance);
    gameWindow.setQuitAfterFrames(quitAfterFrames());
    lv::Window window(gameWindow);
    lv::PlatformShellWindow shell(window);
    // The folder prepared above.
    auto owned = std::make_unique<lv::GameManager>(
        shell, lv::systemClock(), lv::ServicesConfig{.editorMode = editorMode, .dataFolder = dataFolder},
        /*withScreens=*/true);
    lv::GameManager& manager = *owned;
    gameWindow.adoptManager(std::move(owned));
    if (editorMode)
        manager.addState(std::make_unique<lv::GameStateLevelEditor>(manager, manager.services().screens()));

    // The stored choice of the current player; without one the first start is fullscreen.
    lv::chooseStartupDisplayMode(editorMode, &manager.services().profiles());

    // The launcher's picture, where the desktop finds it too; without it the drawn lantern.
    lv::IconPicture icon =
        lv::loadLauncherIcon(lv::launcherIconThemes(content.path, lv::executableFolder()), 64);
    window.setIcon(std::move(icon.argb), icon.size);

    const lv::WindowSize rememberedSize = lv::loadWindowSize(dataFolder.path);
    if (!window.create(lv::kGameTitle, lv::fullscreenDefault(), rememberedSize)) {
        std::fprintf(stderr, "lanternvale: %s\n", window.createFailure().c_str());
        lv::messageBox(u"Failed to create window", u"Error", lv::MessageIcon::Error);
        gameWindow.destroyManager();
        return kFailureExitStatus;
    }
    const lv::WindowSize openedSize = window.windowedSize();
    const int exitCode = window.run();
    gameWindow.destroyManager();
    // Also when the game ends in fullscreen: the size it returns to next time. A size
    // the player never chose is not kept, so that another desktop gets its own.
    const lv::WindowSize finalSize = window.windowedSize();
    const bool resized = finalSize.width != openedSize.width || finalSize.height != openedSize.height;
    if (resized || rememberedSize.width != 0)
        lv::saveWindowSize(dataFolder.path, finalSize);
    if (exitCode == 0 && gameWindow.stoppedOnError())
        return kFailureExitStatus;
    return exitCode;
}
