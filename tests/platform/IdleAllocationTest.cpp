// What runs on every frame must not allocate: the event translation of mouse and key
// events, the single-instance poll, the key state and the pointer position.
#include "platform/SingleInstance.h"
#include "platform/Window.h"
#include "platform/sdl/EventTranslator.h"

#include "TestSupport.h"
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <new>
#include <unistd.h>

namespace lv {
namespace {

// Supplies the windowed answer that Window and the translator need from a listener and leaves the
// other callbacks at their defaults.
class NullListener : public WindowListener {
public:
    bool isFullscreen() const override { return false; }
};

using test::AllocationCounter;

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e;
    // SDL_Event is a union, so the whole of it is zeroed first; fields not set below then read as
    // 0 instead of stack garbage.
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

TEST(IdleFrame, TranslationPollAndPointerDoNotAllocate) {
    test::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    NullListener listener;
    Window window(listener);
    ASSERT_TRUE(window.create("Lanternvale Divarir", false));
    // The process id keeps two runs of this test from claiming the same name, which would make
    // acquire() return something other than First.
    SingleInstance instance("Lanternvale Divarir test idle." + std::to_string(getpid()));
    ASSERT_EQ(instance.acquire(), SingleInstance::Result::First);
    EventTranslator translator(listener);
    SDL_Event key;
    std::memset(&key, 0, sizeof(key));
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F5;
    key.key.keysym.scancode = SDL_SCANCODE_F5;

    // Counting starts only here, after the window, the instance, the translator and the key event
    // are ready, so their one-time setup is left out.
    AllocationCounter counter;
    int x = 0, y = 0;
    for (int frame = 0; frame < 100; ++frame) {
        translator.translate(mouseMotion(frame, frame));
        translator.translate(key);
        instance.poll();
        window.pointerPosition(x, y);
        isKeyDown(0x10);
    }
    EXPECT_EQ(counter.count(), 0);

    // The counter itself works.
    int* volatile probe = new int(1);
    // The volatile pointer keeps the compiler from dropping the new and delete pair. One of each
    // gives a count of 1, so a delete adds nothing.
    delete probe;
    EXPECT_EQ(counter.count(), 1);
}

} // namespace
} // namespace lv
