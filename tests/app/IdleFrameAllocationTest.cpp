// Idle frames allocate nothing, with the profiler on or off. Counts every allocation
// the test executable makes; only the window between two marks matters.
#include "ManagerFixture.h"
#include "support/AllocationCounter.h"

#include "graphics/Font.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "platform/Paths.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace lv::test {
namespace {

using IdleFrameAllocationTest = ManagerFixture;

TEST_F(IdleFrameAllocationTest, FramesAfterTheFirstAllocateNothing) {
    addState(GameStateId::GameStateMainMenu);
    manager->host().switchState(GameStateId::GameStateMainMenu);
    manager->collectRetired();
    FakeState& menu = static_cast<FakeState&>(*manager->currentState());
    menu.dts.reserve(64);
    clock.sleeps.reserve(256); // the fakes must not be what allocates
    for (int profiler : {0, 1}) {
        setSetting(Setting::EnableProfiler, profiler);
        manager->cursor().show();
        manager->runFrame(); // the first profiled frame sizes the snapshot
        const AllocationCounter counter;
        for (int i = 0; i < 20; ++i) {
            window.pointerY = i % 2 ? -5 : 5; // in and out of the picture
            clock.now += 7;
            manager->runFrame();
        }
        EXPECT_EQ(counter.count(), 0) << "profiler " << profiler;
        menu.dts.clear();
    }
}

// A screen's frame as every screen draws it: its sprites, then drawOverlays, then the
// present.
class OverlayFrameTest : public ManagerFixture {
protected:
    void SetUp() override {
        setGameFolder(LV_GAME_DIR);
        ManagerFixture::SetUp();
        manager->postInitialize();
        ASSERT_TRUE(manager->isRunning());
        FakeState& menu = addState(GameStateId::GameStateMainMenu);
        manager->host().switchState(GameStateId::GameStateMainMenu);
        manager->collectRetired();
        menu.dts.reserve(64);
        menu.onUpdate = [this] {
            Renderer& renderer = manager->services().renderer();
            if (!renderer.beginScene(true))
                return;
            manager->services().spriteRenderer().beginFrame();
            manager->host().drawOverlays();
            renderer.endScene(true);
        };
        clock.sleeps.reserve(256);
        device->calls.reserve(4096);
        device->drawnVertices.reserve(1 << 16);
    }
    void TearDown() override {
        ManagerFixture::TearDown();
        setGameFolder({});
    }
    int drawsWith(ResourceId fontId) const {
        const Font* font = manager->services().contentProvider().font(fontId);
        int n = 0;
        for (const FakeDeviceBackend::Call& call : device->calls)
            n +=
                call.kind == FakeDeviceBackend::Call::Draw && font && call.surface == font->texture() ? 1 : 0;
        return n;
    }
};

TEST_F(OverlayFrameTest, ProfilerDrawsALinePerStageAndIdleFramesAllocateNothing) {
    setSetting(Setting::EnableProfiler, 1);
    manager->cursor().show();
    manager->cursor().setText(u"12");
    window.pointerX = 300;
    window.pointerY = 200;
    for (int i = 0; i < 3; ++i) { // the snapshot and the text buffers reach their size
        clock.now += 7;
        manager->runFrame();
    }

    device->reset();
    clock.now += 7;
    manager->runFrame();
    const size_t stages = manager->profileSnapshot().size();
    ASSERT_GT(stages, 5u);
    // "FPS: %d" and one line per stage of the previous frame, in the panel font.
    EXPECT_EQ(drawsWith(ProfilerOverlay::kFontId), int(stages) + 1);
    // The cursor picture and its text.
    const TextureFrame* cursor = manager->services().contentProvider().frame(GameCursor::kPictureId);
    EXPECT_EQ(std::count_if(device->calls.begin(), device->calls.end(),
                            [&](const FakeDeviceBackend::Call& c) {
                                return c.kind == FakeDeviceBackend::Call::Draw &&
                                       c.surface == cursor->texture;
                            }),
              1);
    EXPECT_EQ(drawsWith(GameCursor::kFontId), 1);

    // Above the picture the game cursor is not drawn.
    device->reset();
    window.pointerY = -3;
    clock.now += 7;
    manager->runFrame();
    EXPECT_EQ(drawsWith(GameCursor::kFontId), 0);
    window.pointerY = 200;

    device->recording = false;
    const AllocationCounter counter;
    for (int i = 0; i < 20; ++i) {
        clock.now += 7;
        manager->runFrame();
    }
    EXPECT_EQ(counter.count(), 0);
}

} // namespace
} // namespace lv::test
