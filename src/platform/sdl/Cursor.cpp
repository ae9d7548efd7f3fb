#include "platform/Window.h"
#include "platform/sdl/PlatformInternal.h"

#include <SDL.h>
#include <atomic>

namespace lv {
namespace {
// A show counter, visible while >= 0 (Cursor.ShowCounterNestsHidesAndShows). SDL only
// knows shown or hidden, and a plain flag would hide the pointer on the second of two
// balanced calls.
std::atomic<int> g_showCount{0};
} // namespace

namespace detail {
void applyCursorVisibility() {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(g_showCount.load() >= 0 ? SDL_ENABLE : SDL_DISABLE);
}
} // namespace detail

int showCursor(bool show) {
    int count = show ? ++g_showCount : --g_showCount;
    detail::applyCursorVisibility();
    return count;
}

} // namespace lv
