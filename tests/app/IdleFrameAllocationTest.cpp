// Idle frames allocate nothing, with the profiler on or off. Counts every allocation
// the test executable makes; only the window between two marks matters.
#include "ManagerFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace lv::test {
namespace {

using IdleFrameAllocationTest = ManagerFixture;

TEST_F(IdleFrameAllocationTest, FramesAfterTheFirstAllocateNothing) {
    addState(GameStateId::GameStateMainMenu);
    manager->switchState(GameStateId::GameStateMainMenu);
    FakeState& menu = static_cast<FakeState&>(*manager->currentState());
    menu.dts.reserve(64);
    clock.sleeps.reserve(256); // the fakes must not be what allocates
    for (int profiler : {0, 1}) {
        setSetting(Setting::EnableProfiler, profiler);
        manager->showGameCursor();
        manager->runFrame(); // the first profiled frame sizes the snapshot
        const long before = g_allocations.load();
        for (int i = 0; i < 20; ++i) {
            window.pointerY = i % 2 ? -5 : 5; // in and out of the picture
            clock.now += 7;
            manager->runFrame();
        }
        EXPECT_EQ(g_allocations.load() - before, 0) << "profiler " << profiler;
        menu.dts.clear();
    }
}

} // namespace
} // namespace lv::test
