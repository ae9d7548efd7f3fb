#pragma once
#include <cstdint>

namespace lv {

// One timed section of a frame. A plain record with a fixed name buffer, so that
// copying a frame's stages into the snapshot never allocates.
struct ProfilerStage {
    static constexpr int kMaxName = 63;
    char16_t name[kMaxName + 1] = {};
    float seconds = 0.0f;
    float percentOfParent = 0.0f;
    int depth = 0;
    uint64_t start = 0;
    // Index of the enclosing stage in the same list; -1 for the root "Frame".
    int parent = -1;
};

} // namespace lv
