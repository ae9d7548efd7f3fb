// The editor's screen sounds the beep of a refused placement through the sound manager:
// a sphere placed over the board's edge beeps, one placed on free ground does not.
#include "app/GameWindow.h"
#include "screens/editor/GameStateLevelEditor.h"

#include "AppFakes.h"
#include "audio/FakeMixer.h"

#include "app/FullscreenDefault.h"
#include "audio/SoundManager.h"
#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/InvBarrier.h"
#include "board/SceneManager.h"
#include "editor/EditorEntity_Ball.h"
#include "editor/GUIIcon.h"
#include "platform/MessageBoxRecorder.h"
#include "platform/Paths.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace lv::test {
namespace {

using namespace std::chrono_literals;

class EditorBeepTest : public ::testing::Test {
protected:
    void SetUp() override {
        setGameFolder(LV_GAME_DIR);
        // Built first, this manager is the one the game reaches; the game manager's own
        // stays unregistered (and silent under the dummy driver).
        auto owned = std::make_unique<FakeMixer>();
        mixer = owned.get();
        sound = std::make_unique<SoundManager>(std::move(owned));
        ASSERT_TRUE(sound->init());
        manager = std::make_unique<GameManager>(
            window, clock,
            ServicesConfig{.editorMode = true, .device = std::make_unique<FakeDeviceBackend>()});
        auto state = std::make_unique<GameStateLevelEditor>(*manager, manager->services().screens());
        editor = state.get();
        manager->addState(std::move(state));
        setFullscreenDefault(false);
        gameWindow.attachManager(*manager);
        gameWindow.onCreate();
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (!manager->host().resourcesLoaded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(manager->host().resourcesLoaded());
        frame();
        ASSERT_EQ(manager->currentState(), editor);
        ASSERT_EQ(SoundManager::instance(), sound.get());
    }
    void TearDown() override {
        manager.reset();
        sound.reset();
        setGameFolder({});
        setFullscreenDefault(true);
    }
    void frame() {
        clock.now += 15;
        manager->runFrame();
    }
    void click(int x, int y) {
        GameState* s = manager->currentState();
        s->onMouseMove(x, y);
        s->onLButtonDown(x, y);
        s->onLButtonUp(x, y);
        frame();
    }
    // A place on the board where a small sphere fits.
    bool freeSpot(int& x, int& y) const {
        const SceneManager& b = *editor->editor()->board();
        for (y = 40; y <= 560; y += 10)
            for (x = 40; x <= 610; x += 10) {
                bool near = false;
                auto within = [&](float ex, float ey, float reach) {
                    near = near || (ex - float(x)) * (ex - float(x)) + (ey - float(y)) * (ey - float(y)) <
                                       (reach + 2.0f) * (reach + 2.0f);
                };
                for (const Ball* ball : b.slots())
                    if (ball)
                        within(ball->x(), ball->y(), 18.5f + ball->radius());
                for (const Barrier* o : b.barriers())
                    within(o->x(), o->y(), 18.5f + 15.0f);
                for (const InvBarrier* o : b.invBarriers())
                    within(o->x(), o->y(), 18.5f + 15.0f);
                if (!near)
                    return true;
            }
        return false;
    }

    MessageBoxRecorder boxes;
    FakeClock clock;
    FakeShellWindow window;
    GameWindow gameWindow;
    FakeMixer* mixer = nullptr;
    std::unique_ptr<SoundManager> sound;
    std::unique_ptr<GameManager> manager;
    GameStateLevelEditor* editor = nullptr;
};

} // namespace

TEST_F(EditorBeepTest, OnlyARefusedPlacementBeeps) {
    LevelEditor& e = *editor->editor();
    // The first icon of the palette: a small sphere of colour 0.
    const GUIIcon* sphere = e.icons().at(0);
    click(sphere->centreX(), sphere->centreY());
    ASSERT_NE(dynamic_cast<EditorEntity_Ball*>(e.tool()), nullptr);
    ASSERT_TRUE(mixer->beeps.empty());

    int x = 0, y = 0;
    ASSERT_TRUE(freeSpot(x, y));
    const uint32_t before = e.board()->slotCount();
    click(x, y);
    EXPECT_EQ(e.board()->slotCount(), before + 1);
    EXPECT_TRUE(mixer->beeps.empty());

    // Over the left edge: refused, and heard once.
    click(10, y);
    EXPECT_EQ(e.board()->slotCount(), before + 1);
    ASSERT_EQ(mixer->beeps.size(), 1u);
    // At the same place as the sphere just placed: refused again.
    click(x, y);
    EXPECT_EQ(mixer->beeps.size(), 2u);
    EXPECT_TRUE(mixer->plays.empty());
}

} // namespace lv::test
