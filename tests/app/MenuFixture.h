#pragma once
// The game's own screens over the built content pack with a recording device: the
// manager up to the loading screen, the loader's run, and the way on to the main menu.
// Every test gets a data folder of its own, so profiles never leak between tests.
#include "AppFakes.h"

#include "app/FullscreenDefault.h"
#include "app/GameManager.h"
#include "app/GameWindow.h"
#include "platform/MessageBoxRecorder.h"
#include "platform/Paths.h"
#include "players/UserProfileManager.h"
#include "screens/loading/GameStateLoadingScreen.h"
#include "screens/mainmenu/GameStateMainMenu.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace lv::test {

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(LV_GAME_DIR) / "system" / "game.ini")) {
            GTEST_SKIP() << "the game's content is not built";
        }
        setGameFolder(LV_GAME_DIR);
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            oldDataHome_ = old;
        std::string pattern = (std::filesystem::temp_directory_path() / "lv-menu-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataHome_ = pattern;
        ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    }
    void TearDown() override {
        manager.reset();
        setGameFolder({});
        setFullscreenDefault(true);
        if (oldDataHome_.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
        std::error_code ec;
        if (!dataHome_.empty())
            std::filesystem::remove_all(dataHome_, ec);
    }

    // The manager with the game's screens, shown the loading screen. Editor mode: the
    // built pack has its picture set complete (no land art yet), and with no editor
    // screen the game goes on to the main menu.
    // editor false: the game with its land, whose pictures the loader then loads too.
    void start(bool editor = true) {
        auto backend = std::make_unique<FakeDeviceBackend>();
        device = backend.get();
        manager = std::make_unique<GameManager>(
            window, clock, ServicesConfig{.editorMode = editor, .device = std::move(backend)}, true);
        setFullscreenDefault(false);
        gameWindow.attachManager(*manager);
        gameWindow.onCreate();
        loading =
            static_cast<GameStateLoadingScreen*>(manager->findState(GameStateId::GameStateLoadingScreen));
        menu = static_cast<GameStateMainMenu*>(manager->findState(GameStateId::GameStateMainMenu));
        ASSERT_NE(loading, nullptr);
        ASSERT_NE(menu, nullptr);
    }
    // Through the splash pictures (frames of 0.1 s), then until the loader is done.
    void waitForLoader() {
        for (int i = 0; i < 200 && loading->timeline().inSplashes(); ++i)
            frame(100);
        ASSERT_FALSE(loading->timeline().inSplashes());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!manager->host().resourcesLoaded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(manager->host().resourcesLoaded());
    }
    // Loaded, then a click on the loading screen, as the window forwards it.
    void toMainMenu(bool editor = true) {
        start(editor);
        waitForLoader();
        frame();
        gameWindow.onLButtonDown(10, 10);
        ASSERT_EQ(manager->currentState(), menu);
    }
    void frame(uint32_t ms = 25) {
        clock.now += ms;
        manager->runFrame();
    }
    UserProfileManager& players() { return *UserProfileManager::instance(); }

    FakeClock clock;
    FakeShellWindow window;
    GameWindow gameWindow;
    MessageBoxRecorder boxes;
    std::unique_ptr<GameManager> manager;
    FakeDeviceBackend* device = nullptr; // owned by the manager's renderer
    GameStateLoadingScreen* loading = nullptr;
    GameStateMainMenu* menu = nullptr;

private:
    std::string oldDataHome_;
    std::string dataHome_;
};

} // namespace lv::test
