// The game manager's sound: created with the services, started by the loading thread,
// paused with the window, shut down once the loader is gone. With the disk driver the
// mixer really opens and decodes the pack; with the dummy one the game stays silent.
#include "app/GameWindow.h"

#include "AppFakes.h"

#include "app/FullscreenDefault.h"
#include "audio/SoundManager.h"
#include "platform/Log.h"
#include "platform/MessageBoxRecorder.h"
#include "platform/Paths.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace lv::test {
namespace {

using namespace std::chrono_literals;

// Takes the game manager through loading under SDL's disk or dummy audio driver and checks the
// sound service from its creation to its shutdown. A test first sets the driver through
// ScopedEnvValue, because the loader opens the mixer inside startAndLoad() and the variable must
// be in place by then. startAndLoad() waits for the loading thread, finishes loading and enters a
// fake editor screen. A LogCapture made before that gathers the lines countStartingWith() counts,
// and the tests reset the manager themselves so that the shutdown is captured too.
class ScopedEnvValue {
public:
    ScopedEnvValue(const char* name, const std::string& value) : name_(name) {
        // Copied before the variable is overwritten, since setenv may invalidate what getenv
        // returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvValue() {
        // The optional tells an unset variable from an empty one: the first is removed again, the
        // second is set back to empty.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

size_t countStartingWith(const LogCapture& capture, const std::u16string& prefix) {
    size_t n = 0;
    for (const std::u16string& line : capture.lines())
        if (line.rfind(prefix, 0) == 0)
            ++n;
    return n;
}

class SoundServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(LV_GAME_DIR) / "sound" / "freeze.ogg"))
            GTEST_SKIP() << "the game's content is not built";
        setGameFolder(LV_GAME_DIR);
    }
    void TearDown() override {
        // The manager goes first, while the window and clock it was built with still exist and
        // before the driver's output file is removed.
        manager.reset();
        setGameFolder({});
        setFullscreenDefault(true);
        std::error_code ec;
        // The path is empty unless diskFile() was called; the error_code form keeps a failed
        // removal from throwing.
        std::filesystem::remove(diskFile_, ec);
    }
    // The manager up to the end of loading, as the loading screen drives it.
    void startAndLoad() {
        auto backend = std::make_unique<FakeDeviceBackend>();
        // The editor's picture set: the built pack has all of it (no land art yet).
        manager = std::make_unique<GameManager>(
            window, clock, ServicesConfig{.editorMode = true, .device = std::move(backend)});
        // A fatal assertion returns from this helper only, so the tests check the pointer again
        // before they use it.
        ASSERT_NE(SoundManager::instance(), nullptr);
        // Silent until the loader has run.
        EXPECT_FALSE(SoundManager::instance()->enabled());
        manager->addState(std::make_unique<FakeState>(GameStateId::GameStateMainMenu, journal));
        manager->addState(std::make_unique<FakeState>(GameStateId::GameStateLoadingScreen, journal));
        manager->addState(std::make_unique<FakeState>(GameStateId::GameStateLevelEditor, journal));
        setFullscreenDefault(false);
        gameWindow.attachManager(*manager);
        gameWindow.onCreate();
        manager->host().startResourceLoading();
        // Real time, not the fake clock, because the loader works on its own thread; the limit
        // turns a hung load into a failure.
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (!manager->host().resourcesLoaded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(manager->host().resourcesLoaded());
        ASSERT_TRUE(manager->host().finishLoading());
        manager->host().switchState(GameStateId::GameStateLevelEditor);
        // switchState() only queues the change; this call carries it out.
        manager->collectRetired();
    }
    std::string diskFile() {
        // The process id keeps test processes that run side by side from sharing a file, and the
        // member remembers the path for TearDown.
        diskFile_ =
            std::filesystem::temp_directory_path() / ("lv-sound-" + std::to_string(::getpid()) + ".raw");
        return diskFile_.string();
    }

    // The window, clock and journal are declared before the manager, so they are destroyed after
    // it.
    FakeClock clock;
    FakeShellWindow window;
    std::vector<std::string> journal;
    std::unique_ptr<GameManager> manager;
    GameWindow gameWindow;
    MessageBoxRecorder boxes;

private:
    std::filesystem::path diskFile_;
};

TEST_F(SoundServiceTest, TheLoaderOpensTheMixerAndTheManagerClosesIt) {
    ScopedEnvValue driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvValue file("SDL_DISKAUDIOFILE", diskFile());
    LogCapture capture;
    startAndLoad();
    SoundManager* sound = SoundManager::instance();
    ASSERT_NE(sound, nullptr);
    if (!sound->enabled())
        GTEST_SKIP() << "SDL has no disk audio driver here";
    // Every file of the pack loaded.
    EXPECT_EQ(countStartingWith(capture, u"Sound effect"), 0u);
    EXPECT_EQ(countStartingWith(capture, u"Menu music load"), 0u);
    EXPECT_GT(sound->effectLengthMs(SoundEffect::Freeze), 0u);

    sound->startMenuMusic();
    // A played effect returns zero or more, against -1 in the silent case below.
    EXPECT_GE(sound->playEffect(SoundEffect::Water, true), 0);
    manager->events().pause();
    manager->events().resume();
    // Reset here, while the capture is still listening; TearDown's own reset then finds nothing to
    // do.
    manager.reset();
    EXPECT_EQ(SoundManager::instance(), nullptr);
    EXPECT_EQ(countStartingWith(capture, u"SoundManager deinitialization time: "), 1u);
}

TEST_F(SoundServiceTest, WithTheDummyDriverTheGameRunsSilently) {
    ScopedEnvValue driver("SDL_AUDIODRIVER", "dummy");
    LogCapture capture;
    startAndLoad();
    SoundManager* sound = SoundManager::instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->enabled());
    // The dummy driver counts as a failed start: one line is logged, sound stays off and the game
    // goes on.
    EXPECT_EQ(
        countStartingWith(capture, u"SoundManager initialization - Squall: error SQUALL_ERROR_NO_SOUND"), 1u);
    EXPECT_EQ(sound->playEffect(SoundEffect::Water, true), -1);
    manager->events().pause();
    manager->events().resume();
    EXPECT_TRUE(manager->isRunning());
    // Missing sound is not reported to the player in a message box.
    EXPECT_TRUE(boxes.boxes().empty());
    manager.reset();
    // A mixer that never started has no shutdown to log.
    EXPECT_EQ(countStartingWith(capture, u"SoundManager deinitialization"), 0u);
}

} // namespace
} // namespace lv::test
