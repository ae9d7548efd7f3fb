#pragma once
// The window icon: a small gold lantern, drawn in code so that no picture file is
// needed before the content is found.
#include <cstdint>
#include <vector>

namespace lv {

// size × size pixels, 32-bit ARGB, row-major, with soft (supersampled) edges.
std::vector<uint32_t> makeLanternIcon(int size);

} // namespace lv
