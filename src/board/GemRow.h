#pragma once
#include "board/BoardTypes.h"

namespace lv {

// One row of the gem award table: a chain of at least minLength spheres earns count
// gems of kind, or the fallback while that kind is still locked.
struct GemRow {
    uint32_t kind = ResourceRuby;
    uint32_t count = 1;
    uint32_t minLength = 5;
    float scale = 0.35f;
    ResourceSet fallback;
    const char16_t* textKey = u"";
};

} // namespace lv
