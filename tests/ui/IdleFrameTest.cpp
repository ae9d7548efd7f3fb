// A screen of widgets drawn frame after frame, the pointer moving over it, allocates
// nothing once the first frame is done.
#include "UiWorld.h"
#include "support/AllocationCounter.h"

#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "testing/WidgetGallery.h"
#include "ui/GUIWindow.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

TEST(IdleWidgetFrames, AllocateNothing) {
    if (!uiContentLoaded())
        GTEST_SKIP() << "no content in the game folder";
    ListenerJournal events;
    SoundJournal sounds;
    sounds.played.reserve(256);
    std::unique_ptr<GUIWindow> screen = makeBusyScreen(&events, 4);
    ASSERT_EQ(screen->widgetCount(), 40u);
    Renderer& renderer = *Renderer::instance();
    SpriteRenderer& sprites = *SpriteRenderer::instance();
    auto frame = [&](int i) {
        // The pointer sweeps over the buttons: hover looks and sounds change.
        screen->onMouseMove(20 + (i * 37) % 760, 30 + (i % 3) * 50);
        ASSERT_TRUE(renderer.beginScene(true));
        sprites.beginFrame();
        screen->update(1.0f / 40.0f);
        sprites.flush();
        renderer.endScene(true);
    };
    for (int i = 0; i < 3; ++i)
        frame(i);
    const AllocationCounter counter;
    for (int i = 3; i < 60; ++i)
        frame(i);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_FALSE(sounds.played.empty());
}

} // namespace
} // namespace lv::test
