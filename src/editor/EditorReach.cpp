/*
 * Looks up a sphere's radius; sizes above 2 get the largest.
 */
#include "editor/EditorReach.h"

#include <algorithm>

namespace lv {

float editorBallRadius(uint32_t size) {
    static constexpr float kRadii[3] = {18.5f, 22.5f, 27.0f};
    return kRadii[std::min(size, 2u)];
}

} // namespace lv
