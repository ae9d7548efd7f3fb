// The manager over a fake device: set-up and its failures, the early pictures, the
// lost-device recovery, display-mode switches and the loading thread at shutdown.
#include "app/GameWindow.h"

#include "AppFakes.h"

#include "app/FullscreenDefault.h"
#include "app/GameCursor.h"
#include "data/GameSettings.h"
#include "graphics/Font.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/Surface.h"
#include "platform/AppDataFolder.h"
#include "platform/Log.h"
#include "platform/MessageBoxRecorder.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "players/HighScoresManager.h"
#include "players/UserProfileManager.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace lv::test {
namespace {

using Journal = std::vector<std::string>;
using namespace std::chrono_literals;

// Gives the position of the first matching line, or the number of lines when there is none. A
// missing line therefore sorts behind those that exist, which comparisons of two positions have to
// allow for.
size_t indexOf(const LogCapture& capture, const std::u16string& line) {
    const auto lines = capture.lines();
    return size_t(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// Runs a real GameManager over a fake device, clock and window. A test picks the game folder,
// makes the manager, adds its screens and then creates the window, in that order. The clock, the
// window and the journal are declared before the manager so that they outlive it and the screens
// it owns.
class DeviceShellTest : public ::testing::Test {
protected:
    // The manager goes first, while its game folder still exists. After it the process-wide game
    // folder and fullscreen default are put back for the next test.
    void TearDown() override {
        manager.reset();
        setGameFolder({});
        setFullscreenDefault(true);
        // With an error code the removal reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        if (!emptyFolder_.empty())
            std::filesystem::remove_all(emptyFolder_, ec);
    }
    // The built game's pictures, or a game folder without any.
    void useGameContent() { setGameFolder(LV_GAME_DIR); }
    void useEmptyGameFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lv-app-empty-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        emptyFolder_ = pattern;
        std::filesystem::create_directories(emptyFolder_ / "system");
        setGameFolder(emptyFolder_);
    }
    // The game folder has to be chosen before this, because the manager reads its settings from
    // there while it is being built. The backend moves into the manager, so device is a borrowed
    // pointer, used to steer results and read the recorded calls, and it dangles once the manager
    // is gone.
    void makeManager(bool editorMode = false) {
        auto backend = std::make_unique<FakeDeviceBackend>();
        device = backend.get();
        manager = std::make_unique<GameManager>(
            window, clock, ServicesConfig{.editorMode = editorMode, .device = std::move(backend)});
    }
    // The manager owns the screen, and the returned reference stays good as long as the manager
    // keeps it. The order of these calls matters, since the screens are told about loaded pictures
    // in the order they were added.
    FakeState& addState(GameStateId id) {
        auto state = std::make_unique<FakeState>(id, journal);
        FakeState& ref = *state;
        manager->addState(std::move(state));
        return ref;
    }
    // What the window's creation does, windowed.
    void createWindowed() {
        // Has to come before onCreate, which sets up the device in the mode chosen here.
        setFullscreenDefault(false);
        gameWindow.attachManager(*manager);
        gameWindow.onCreate();
    }
    // The loader is a real thread, so this waits on the real clock and not on the fake one. The
    // deadline turns a loader that hangs into a failed test instead of an endless run.
    void waitForLoader() {
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (!manager->host().resourcesLoaded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(manager->host().resourcesLoaded());
    }

    FakeClock clock;
    FakeShellWindow window;
    Journal journal;
    std::unique_ptr<GameManager> manager;
    FakeDeviceBackend* device = nullptr;
    GameWindow gameWindow;
    MessageBoxRecorder boxes;

private:
    std::filesystem::path emptyFolder_;
};

TEST_F(DeviceShellTest, WithoutADeviceTheWindowShowsTheBoxAndCloses) {
    useGameContent();
    makeManager();
    // Set between making the manager and creating the window: the device is not created until
    // onCreate, so the failure can still be arranged here.
    device->createDeviceResult = DeviceResult::Failed;
    addState(GameStateId::GameStateLoadingScreen);
    createWindowed();

    const auto shown = boxes.boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"Failed to setup renderer");
    EXPECT_EQ(shown[0].caption, u"Error");
    EXPECT_EQ(window.closesPosted, 1);
    EXPECT_TRUE(manager->stoppedOnError());
    // Nothing was loaded and no screen started.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->services().contentProvider().frame(GameCursor::kPictureId), nullptr);
    // Input that still arrives before the close does not touch the missing device.
    manager->host().switchDisplayMode(true);
    EXPECT_FALSE(manager->host().isFullscreen());
}

// The device works here but the game folder holds no pictures, so the start fails one step later
// than without a device. The box, the log line and the close request are expected exactly once.
TEST_F(DeviceShellTest, MissingEarlyPicturesStopTheGameWithOneBox) {
    useEmptyGameFolder();
    makeManager();
    FakeState& loading = addState(GameStateId::GameStateLoadingScreen);
    LogCapture capture;
    createWindowed();

    EXPECT_FALSE(manager->isRunning());
    EXPECT_TRUE(capture.has(u"postInitialize() - one or more resources were failed to load, exiting"));
    const auto shown = boxes.boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              u"One or more game resources were failed to load\nSee log.txt for more information");
    EXPECT_EQ(shown[0].caption, u"Error");
    EXPECT_EQ(shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(window.closesPosted, 1);
    EXPECT_TRUE(manager->stoppedOnError());
    // The loading screen never starts and no frame runs.
    EXPECT_TRUE(journal.empty());
    // A frame that is still asked for after the stop must neither update the loading screen nor
    // bring up a second box.
    manager->runFrame();
    EXPECT_TRUE(loading.dts.empty());
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(DeviceShellTest, EarlyPicturesGiveTheCursorGeometryAndTheLoadingScreen) {
    useGameContent();
    makeManager();
    // Fed in by hand before the window is created, because the cursor's offsets combine these
    // values with the size of a picture that is loaded at that point.
    GameSettings::instance()->readText(
        u"cursorOffset = \"3.4 -2.6\"\r\ncursorTextOffset = \"35.5 -4.2\"\r\n");
    addState(GameStateId::GameStateMainMenu);
    addState(GameStateId::GameStateLoadingScreen);
    clock.now = 5000;
    createWindowed();

    ASSERT_TRUE(manager->isRunning());
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(manager->stoppedOnError());
    EXPECT_EQ(manager->viewport().width, 800);
    EXPECT_EQ(manager->viewport().height, 600);
    EXPECT_EQ(manager->services().renderer().clearColour(), 0xEEEEEEu);
    // The loading screen, id 4, is started although the menu was added before it, and -1 says that
    // no screen came before it.
    EXPECT_EQ(journal, Journal{"4:activate -1"});
    EXPECT_FALSE(manager->host().resourcesLoaded());

    const TextureFrame* cursor = manager->services().contentProvider().frame(GameCursor::kPictureId);
    ASSERT_NE(cursor, nullptr);
    const float halfW = float(cursor->texture->imageWidth()) * 0.5f;
    const float halfH = float(cursor->texture->imageHeight()) * 0.5f;
    int x = 0, y = 0;
    manager->cursor().offset(x, y);
    // The offset is half the picture's size less the configured value, rounded by adding 0.5 and
    // cutting off the fraction. For a picture 32 pixels wide and high, x is 16 - 3.4 + 0.5 = 13.1,
    // so 13, and y is 16 + 2.6 + 0.5 = 19.1, so 19.
    EXPECT_EQ(x, int(halfW - 3.4f + 0.5f));
    EXPECT_EQ(y, int(halfH + 2.6f + 0.5f));
    manager->cursor().textOffset(x, y);
    // The text offset is used without the picture's size: 35.5 + 0.5 is 36, while -4.2 + 0.5 is
    // -3.7, which becomes -3 where rounding to the nearest would give -4.
    EXPECT_EQ(x, 36);
    EXPECT_EQ(y, -3); // +0.5 then truncation toward zero

    // The cursor text is measured in the cursor font.
    const Font* font = manager->services().contentProvider().font(GameCursor::kFontId);
    ASSERT_NE(font, nullptr);
    manager->cursor().setText(u"12");
    EXPECT_GT(manager->cursor().textWidth(), 0);
    EXPECT_EQ(manager->cursor().textWidth(), measureText(0, u"12", *font));
    // Seven characters measure as wide as the first four, so the cursor's text is cut to four.
    manager->cursor().setText(u"1234567");
    EXPECT_EQ(manager->cursor().textWidth(), measureText(0, u"1234", *font));
    manager->cursor().setText({});
    EXPECT_EQ(manager->cursor().textWidth(), 0);
}

TEST_F(DeviceShellTest, AfterTheLoaderEveryScreenHearsOfThePicturesInListOrder) {
    // The editor's set: the built pack has every picture of it (no land art yet).
    useGameContent();
    makeManager(true);
    addState(GameStateId::GameStateLevel);
    addState(GameStateId::GameStateMainMenu);
    addState(GameStateId::GameStateLoadingScreen);
    addState(GameStateId::GameStateLevelEditor);
    createWindowed();
    // Drops the loading screen's activation, so the comparison below sees nothing but the calls
    // made by finishLoading.
    journal.clear();

    manager->host().startResourceLoading();
    manager->host().startResourceLoading(); // once only
    waitForLoader();
    EXPECT_FALSE(manager->resourceLoadFailed());
    EXPECT_EQ(manager->services().contentProvider().loadedCount(),
              manager->services().contentProvider().total());
    // Forgets the device calls of the set-up, so the uploads counted below are those made by
    // finishLoading.
    device->reset();
    ASSERT_TRUE(manager->host().finishLoading());
    // The order is that of the addState calls, not of the ids: level 1, menu 2, loading screen 4,
    // editor 0. The loading screen hears of the pictures too.
    EXPECT_EQ(journal, (Journal{"1:loaded", "2:loaded", "4:loaded", "0:loaded"}));
    EXPECT_TRUE(boxes.boxes().empty());
    // The loader's textures reached the device before the first frame needs them.
    EXPECT_GT(device->count(FakeDeviceBackend::Call::Upload), 100);
    const TextureFrame* background = manager->services().contentProvider().frame(21);
    ASSERT_NE(background, nullptr);
    EXPECT_NE(background->texture->native(), nullptr);
}

// The window is not created here, so the early pictures are not tried and the failure comes from
// the loader thread alone. resourcesLoaded turns true after a failed load as well, because it
// means that the loader has finished. resourceLoadFailed tells how it went, and finishLoading is
// what shows the box and stops the game.
TEST_F(DeviceShellTest, ALoaderFailureEndsTheGameWithTheSameBox) {
    useEmptyGameFolder();
    makeManager();
    addState(GameStateId::GameStateLoadingScreen);
    manager->host().startResourceLoading();
    waitForLoader();
    EXPECT_TRUE(manager->resourceLoadFailed());
    EXPECT_FALSE(manager->host().finishLoading());
    EXPECT_FALSE(manager->isRunning());
    const auto shown = boxes.boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              u"One or more game resources were failed to load\nSee log.txt for more information");
    EXPECT_EQ(window.closesPosted, 1);
    EXPECT_TRUE(manager->stoppedOnError());
    EXPECT_TRUE(journal.empty());
}

// The process's exit status is read after the window has destroyed its manager.
TEST_F(DeviceShellTest, TheWindowKeepsAStopOnErrorAfterItsManagerIsGone) {
    // The run with a working device shows that the flag is not simply true after any shutdown.
    for (const bool deviceFails : {true, false}) {
        SCOPED_TRACE(deviceFails ? "no device" : "a device");
        useGameContent();
        makeManager();
        if (deviceFails)
            device->createDeviceResult = DeviceResult::Failed;
        addState(GameStateId::GameStateLoadingScreen);
        GameWindow owner;
        // This window takes ownership, unlike the fixture's own, which is merely attached to a
        // manager it does not own. The fixture's pointer is empty afterwards, and makeManager
        // fills it again on the next turn.
        owner.adoptManager(std::move(manager));
        setFullscreenDefault(false);
        owner.onCreate();
        EXPECT_EQ(owner.stoppedOnError(), deviceFails);
        // Destroys the manager, so the answer checked next can come only from what the window
        // itself has kept.
        owner.destroyManager();
        EXPECT_EQ(owner.stoppedOnError(), deviceFails);
    }
}

// Walks through the recovery one obstacle at a time: the device refuses, then the device is back
// while the loader still has the pictures, then a single picture refuses, and at last everything
// is restored. The renderer's lost flag may fall only at the end, since it is what makes the next
// frame try again.
TEST_F(DeviceShellTest, ALostDeviceIsRestoredSurfacesFirstThenPicturesOnceLoaded) {
    useGameContent();
    makeManager();
    FakeState& menu = addState(GameStateId::GameStateMainMenu);
    createWindowed();
    manager->host().switchState(GameStateId::GameStateMainMenu);
    manager->collectRetired();
    Renderer& renderer = manager->services().renderer();
    LogCapture capture;

    // The device refuses: the frame is skipped and the next one tries again.
    renderer.primarySurface()->setLostFlag(true);
    renderer.setDeviceLost(true);
    device->restoreResult = DeviceResult::Failed;
    manager->runFrame();
    EXPECT_TRUE(menu.dts.empty());
    EXPECT_TRUE(renderer.deviceLost());
    // 0x80004005 is the HRESULT E_FAIL, the code under which a Failed result is logged.
    EXPECT_TRUE(capture.has(u"'PrimarySurface' - Restore() returns 0x80004005"));

    // Back, but the loader still owns the pictures: frames run, the flag stays up.
    device->restoreResult = DeviceResult::Ok;
    manager->runFrame();
    EXPECT_EQ(menu.dts.size(), 1u);
    EXPECT_TRUE(capture.has(u"PrimarySurface restored"));
    EXPECT_TRUE(renderer.deviceLost());

    manager->host().startResourceLoading();
    waitForLoader();

    // A picture that cannot be restored keeps the flag up for the next frame...
    Surface* cursor = manager->services().contentProvider().frame(GameCursor::kPictureId)->texture;
    cursor->setLostFlag(true);
    device->restoreResult = DeviceResult::Failed;
    // Cleared before each of the last two frames, so that lines from an earlier step cannot
    // satisfy the checks that follow.
    capture.clear();
    manager->runFrame();
    EXPECT_TRUE(renderer.deviceLost());
    EXPECT_TRUE(capture.has(u"'gfx\\interface\\cursor.png' - Restore() returns 0x80004005"));

    // ...which restores it after the surfaces and clears the flag.
    device->restoreResult = DeviceResult::Ok;
    // The back surface is lost as well, so that the log can show a surface being restored ahead of
    // the picture.
    renderer.backSurface()->setLostFlag(true);
    capture.clear();
    manager->runFrame();
    EXPECT_FALSE(renderer.deviceLost());
    // A missing line counts as the last position, so this check alone would also pass without a
    // line for the picture. The next one rules that out, and the two together prove that both
    // lines are there and in order.
    EXPECT_LT(indexOf(capture, u"Backsurface restored"),
              indexOf(capture, u"gfx\\interface\\cursor.png restored"));
    EXPECT_LT(indexOf(capture, u"gfx\\interface\\cursor.png restored"), capture.lines().size());
    EXPECT_FALSE(cursor->isLostFlag());
}

TEST_F(DeviceShellTest, DisplayModeSwitchesMoveTheDeviceAndTheViewport) {
    useGameContent();
    makeManager();
    addState(GameStateId::GameStateMainMenu);
    createWindowed();
    manager->host().switchState(GameStateId::GameStateMainMenu);
    manager->collectRetired();
    // The screen's activation is dropped, so the journal shows nothing but what the mode switches
    // tell it.
    journal.clear();
    LogCapture capture;

    manager->host().switchDisplayMode(true);
    EXPECT_TRUE(manager->host().isFullscreen());
    EXPECT_EQ(window.modeRequests, std::vector<bool>{true});
    EXPECT_TRUE(capture.has(u"Successfully switched to fullscreen mode"));
    const GameManager::Viewport& v = manager->viewport();
    // The 800 x 600 picture keeps its shape: a height of 1080 gives a width of 1080 x 4 / 3 =
    // 1440, and 240 free pixels on the left centre it on a screen 1920 wide.
    EXPECT_EQ((std::vector<int>{v.left, v.top, v.width, v.height}), (std::vector<int>{240, 0, 1440, 1080}));
    EXPECT_EQ(journal, Journal{"2:modechanged"});
    EXPECT_FALSE(manager->stoppedOnError());
    // The switch leaves the device to be restored by the next frame.
    EXPECT_TRUE(manager->services().renderer().deviceLost());

    // The device cannot go back: logged, closed, the screen is not told.
    device->fullscreenResult = DeviceResult::Failed;
    manager->host().switchDisplayMode(false);
    EXPECT_TRUE(capture.has(u"Failed to switch to windowed mode, exiting"));
    EXPECT_EQ(window.closesPosted, 1);
    // Still the single entry from the first switch, so the failed one did not reach the screen.
    EXPECT_EQ(journal, Journal{"2:modechanged"});
    EXPECT_TRUE(manager->stoppedOnError());
}

TEST_F(DeviceShellTest, PauseShowsAPausedFrameOnlyInAWindowAndRepresentsTheLast) {
    useGameContent();
    makeManager();
    FakeState& menu = addState(GameStateId::GameStateMainMenu);
    createWindowed();
    manager->host().switchState(GameStateId::GameStateMainMenu);
    manager->collectRetired();
    const Font* font = manager->services().contentProvider().font(ProfilerOverlay::kFontId);
    ASSERT_NE(font, nullptr);
    // Counts the draws that use the overlay font's texture, which tells text from pictures. The
    // pause text is expected as a single draw.
    auto textDraws = [&] {
        return std::count_if(
            device->calls.begin(), device->calls.end(), [&](const FakeDeviceBackend::Call& c) {
                return c.kind == FakeDeviceBackend::Call::Draw && c.surface == font->texture();
            });
    };

    // Reset right before the pause, so the counts belong to the paused frame and not to the
    // set-up.
    device->reset();
    manager->events().pause();
    EXPECT_EQ(textDraws(), 1);
    EXPECT_EQ(device->count(FakeDeviceBackend::Call::Present), 1);
    EXPECT_EQ(device->count(FakeDeviceBackend::Call::Clear), 0); // drawn over the last frame
    EXPECT_EQ(menu.maxFps(), GameState::kPausedMaxFps);

    // While paused the last frame is shown again; a lost surface is noticed.
    device->reset();
    // Queues the answer for the next Present, which the paused update below makes.
    device->presentResults.push_back(DeviceResult::SurfaceLost);
    // FakeState overrides updatePaused just to record the time, so the base version is called by
    // its qualified name.
    menu.GameState::updatePaused(0.1f);
    EXPECT_EQ(device->count(FakeDeviceBackend::Call::Present), 1);
    EXPECT_EQ(textDraws(), 0);
    EXPECT_TRUE(manager->services().renderer().deviceLost());
    // Lowered by hand, so that the fullscreen half of the test does not begin with a device
    // waiting to be recovered.
    manager->services().renderer().setDeviceLost(false);

    manager->events().resume();
    manager->host().switchDisplayMode(true);
    device->reset();
    manager->events().pause();
    // In fullscreen the pause presents nothing, yet the lower frame limit still applies.
    EXPECT_EQ(device->count(FakeDeviceBackend::Call::Present), 0);
    EXPECT_EQ(menu.maxFps(), GameState::kPausedMaxFps);
}

TEST_F(DeviceShellTest, ShutdownWaitsForALoaderThatIsStillRunning) {
    useEmptyGameFolder();
    makeManager();
    addState(GameStateId::GameStateMainMenu);
    createWindowed();
    manager->host().switchState(GameStateId::GameStateMainMenu);
    manager->collectRetired();

    // A slow load: every slot takes a while.
    auto events = std::make_shared<std::atomic<int>>(0);
    // The observer runs on the loader's thread and slows the load by sleeping at every event. It
    // holds its own share of the counter, so the counter lives as long as either the observer or
    // the test needs it.
    manager->services().contentProvider().setObserver([events](int, GameContentProvider::SlotEvent) {
        events->fetch_add(1);
        std::this_thread::sleep_for(2ms);
    });
    manager->host().startResourceLoading();
    // Waits for the first event, so the loader is known to be at work when the mode switch and the
    // shutdown come. Without this the test could pass with the thread not yet started.
    while (events->load() == 0)
        std::this_thread::sleep_for(1ms);

    // No mode switch while the loader may be creating textures.
    manager->host().switchDisplayMode(true);
    EXPECT_FALSE(manager->host().isFullscreen());
    EXPECT_TRUE(window.modeRequests.empty());

    // Has to cancel the loader and wait for its thread, which otherwise would go on using a
    // provider that no longer exists.
    manager.reset();
    // Joined: nothing of the loader runs any more.
    const int atDestruction = events->load();
    // Ten times the sleep of one event, long enough for a loader that was still running to raise
    // the count.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(events->load(), atDestruction);
    // Cancelled: it stopped long before the last slot.
    EXPECT_LT(atDestruction, 2 * 424);
}

} // namespace
} // namespace lv::test

namespace lv::test {
namespace {

// Only a start that reached the player's progress may write it back at exit: a failed
// start must not replace the files with what it never loaded.
TEST_F(DeviceShellTest, WithoutAFullStartThePlayersFilesAreLeftAlone) {
    useEmptyGameFolder();
    // Asks for the folder before there is a manager, so that the player's files are in place when
    // the manager reads them.
    const std::filesystem::path profiles = prepareAppDataFolder().path / "profiles";
    std::filesystem::remove_all(profiles); // what earlier starts of this run left
    std::filesystem::create_directories(profiles / "_Ann");
    const std::string list = std::string("\xFF\xFE", 2) +
                             encodeUtf16LE(u"globals { selectedProfile \"0\" } Profile0 { name \"Ann\" }");
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the manager is made. list keeps the exact bytes for the comparison at the end.
    std::ofstream(profiles / "profiles.txt", std::ios::binary) << list;
    makeManager();
    ASSERT_NE(UserProfileManager::instance(), nullptr);
    EXPECT_EQ(UserProfileManager::instance()->currentIndex(), 0u);
    addState(GameStateId::GameStateLoadingScreen);
    manager->host().startResourceLoading();
    waitForLoader();
    EXPECT_FALSE(manager->host().finishLoading());
    // The high scores were not brought up, which shows that the start stopped before it reached
    // the player's progress.
    EXPECT_EQ(HighScoresManager::instance(), nullptr);
    // Stands for the exit: this is the moment at which progress would be written back.
    manager.reset();
    EXPECT_EQ(UserProfileManager::instance(), nullptr);
    std::ifstream in(profiles / "profiles.txt", std::ios::binary);
    // Compared byte for byte, so even a rewrite with the same meaning but another layout would be
    // noticed.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), list);
    EXPECT_FALSE(std::filesystem::exists(profiles / "_Ann" / "progress"));
    EXPECT_FALSE(std::filesystem::exists(profiles / "highscores"));
    // The data folder is shared by the tests of this run, so the made-up profile must not be left
    // for a later one.
    std::filesystem::remove_all(profiles);
}

} // namespace
} // namespace lv::test
