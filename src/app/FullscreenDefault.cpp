/*
 * Holds one process-wide atomic flag, so it can be read and set from different threads.
 */
#include "app/FullscreenDefault.h"

#include <atomic>

namespace lv {
namespace {
std::atomic<bool> g_fullscreenDefault{true};
}

bool fullscreenDefault() {
    return g_fullscreenDefault.load();
}

void setFullscreenDefault(bool fullscreen) {
    g_fullscreenDefault.store(fullscreen);
}

} // namespace lv
